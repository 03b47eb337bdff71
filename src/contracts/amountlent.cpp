/*
 * Adds the ticked one-time fees to the requested amount. Each fee is its percentage of the
 * request: 2 % of 10000 is 200.
 */
#include "amountlent.h"

namespace vonu {

Figure AmountLent(const AmountLentInput &in)
{
    double amount = in.ku_request;
    if (in.fee_one_add)
        amount = amount + in.fee_one_value;
    if (in.service_one_add)
        amount = amount + in.service_one_value;
    return Figure::of(amount);
}

OneTimeFees OneTimeFeeAmounts(double fee_one, double service_one, double ku_request)
{
    return {Figure::of(fee_one * ku_request / 100), Figure::of(service_one * ku_request / 100)};
}

} // namespace vonu
