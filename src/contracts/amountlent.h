#pragma once

#include "figure.h"

namespace vonu {

// The amount requested and the two one-time fees, as the values of their boxes.
struct AmountLentInput
{
    double ku_request = 0;
    double fee_one_value = 0;
    bool fee_one_add = false;
    double service_one_value = 0;
    bool service_one_add = false;
};

// The amount lent: the amount requested plus each ticked fee, in that order, not rounded.
Figure AmountLent(const AmountLentInput &input);

struct OneTimeFees
{
    Figure fee_one_value;
    Figure service_one_value;
};

// "Cal": each fee as its percentage of the amount requested, not rounded (2.5 % of 333 is
// 8.325). Percentages are the values of their boxes ("3%" reads 3).
OneTimeFees OneTimeFeeAmounts(double fee_one, double service_one, double ku_request);

} // namespace vonu
