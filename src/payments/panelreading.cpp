/*
 * Copies the contract's stamp and last_int_cal, and each card row's ID, pay_no, recv_no, plan_date
 * and stamp in order, into a ContractReading.
 */
#include "panelreading.h"

namespace vonu {

ContractReading ReadingOf(const PolicyRow &policy, std::span<const CardRow> cards)
{
    ContractReading reading{policy.stamp, policy.last_int_cal, {}};
    reading.card.reserve(cards.size());
    for (const CardRow &row : cards)
        reading.card.push_back({row.ID, row.pay_no, row.recv_no, row.plan_date, row.stamp});
    return reading;
}

} // namespace vonu
