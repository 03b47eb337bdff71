/*
 * Builds the card rows saved with a new contract. Every mode except FlatFixedAtOpening gets a
 * single opening row carrying the full amount and total payback. That mode gets a row per
 * instalment, each starting from the balances the previous row left.
 */
#include "cardrows.h"

#include "common/dates.h"

#include <cmath>
#include <limits>

namespace vonu {

namespace {

NewCardRow openingRow(const CardInput &in)
{
    NewCardRow row;
    row.Policy_no = in.Policy_no;
    row.pay_no = 1;
    row.Balance = in.Amount;
    row.balance2 = in.total_payback;
    row.YodYokMa = in.Amount;
    row.YodYokMa2 = in.total_payback;
    row.last_cal_after_pay = in.Policy_date;
    row.Lastest_PayDate = in.Policy_date;
    row.plan_date = in.First_pay_date;
    return row;
}

} // namespace

Result<std::vector<NewCardRow>> NewContractCardRows(const CardInput &in)
{
    if (in.mode != InterestMethod::FlatFixedAtOpening)
        return std::vector<NewCardRow>{openingRow(in)};

    // Rows are made while the instalment number does not exceed n.
    const double whole = std::floor(in.pay_no);
    if (!(whole >= 1))
        return Refusal{QStringLiteral("จำนวนงวดเป็น 0 ไม่ได้"), QStringLiteral("instalments")};
    if (whole > std::numeric_limits<std::int32_t>::max())
        throw Failure(QStringLiteral("Overflow"), 6);
    const int count = int(whole);

    const int step = PeriodStepDays(in.period);
    // The last due date, the contract date plus count steps, is checked before any row is made; an
    // invalid contract date skips the check.
    if (in.Policy_date.isValid() && !IsStorableDate(in.Policy_date.addDays(qint64(count) * step)))
        return DateRangeRefusal();
    std::vector<NewCardRow> rows;
    rows.reserve(std::size_t(count));
    double principal = in.Amount;
    double total = in.total_payback;
    QDate due = in.Policy_date;
    for (int i = 1; i <= count; ++i) {
        NewCardRow row;
        row.Policy_no = in.Policy_no;
        row.pay_no = i;
        row.YodYokMa = principal;
        row.YodYokMa2 = total;
        row.Net_pay = in.ppp;
        row.Interest = in.Int_Periodly;
        row.Fee = in.Fee_periodly;
        // Principal repaid is the instalment less interest and fee. Example: ppp 1100, interest
        // 80, fee 20 give deduc 1000; a YodYokMa of 10000 leaves a Balance of 9000, while balance2
        // drops by the whole 1100.
        row.deduc = in.ppp - in.Int_Periodly - in.Fee_periodly;
        row.Balance = row.YodYokMa - *row.deduc;
        row.balance2 = row.YodYokMa2 - in.ppp;
        row.last_cal_after_pay = in.Policy_date;
        row.Lastest_PayDate = in.Policy_date;
        principal = row.Balance;
        total = row.balance2;
        // The date is advanced before it is stored, so row 1 falls one step after the contract
        // date, not on it.
        due = due.addDays(step);
        row.plan_date = due;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vonu
