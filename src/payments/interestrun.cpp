/*
 * Runs the interest adjustment for contracts. CheckRunDate checks the chosen date against today
 * and the latest run. An InterestRun then holds that date and the follow-up option, and compute is
 * called for each contract row to produce its new amounts and note. Each amount goes through
 * AmountSetter on its own, so a missing rate or a failed calculation keeps the old amount and adds
 * a problem line instead of dropping the row. The column lists name what a change carries for the
 * card and the policy.
 */
#include "interestrun.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "payments/panelrecompute.h"
#include "common/messagetitles.h"
#include "payments/penaltyrule.h"

#include <algorithm>

namespace vonu {

// Listed in the same order as compute initialises the change's amount fields, followed by the
// note.
const QStringList &InterestRunChange::CardColumns()
{
    static const QStringList list = {QStringLiteral("Interest"),   QStringLiteral("Fee"),          QStringLiteral("plub"),
                                     QStringLiteral("ton_yokma"),  QStringLiteral("int_yokma"),    QStringLiteral("fee_yokma"),
                                     QStringLiteral("plub_yokma"), QStringLiteral("follow_yokma"), QStringLiteral("C_Note")};
    return list;
}

const QStringList &InterestRunChange::PolicyColumns()
{
    static const QStringList list = {QStringLiteral("last_int_cal")};
    return list;
}

InterestRunRow InterestRunRow::of(const CardRow &card, const PolicyRow &policy)
{
    return {card.Interest,     card.Fee,         card.plub,           card.plan_date,     card.YodYokMa,
            card.C_Note,       card.ton_yokma,   card.int_yokma,      card.fee_yokma,     card.plub_yokma,
            card.follow_yokma, policy.plub,      policy.last_int_cal, policy.interes_cal, policy.last_cal_after_pay,
            policy.Int_daily,  policy.Fee_daily, policy.Amount,       policy.Policy_no};
}

// Returns how many days the run date lies ahead of today, with 0 for today or a past date. It
// refuses a missing date, a date before the latest recorded run, and a date more than
// MaxRunDaysAhead days ahead.
Result<int> CheckRunDate(const QDate &runDate, const QDate &today, const std::optional<LatestContractRun> &latest)
{
    const auto refused = [](const QString &message) { return Refusal{message, QStringLiteral("run-date"), ErrorTitle}; };
    if (!runDate.isValid())
        return refused(QStringLiteral("กรุณาเลือกวันที่ปรับดอกเบี้ย"));
    // No day count can be taken back from a date before the latest run, so the refusal names that
    // contract and its run date.
    if (latest && runDate < latest->date)
        return refused(QStringLiteral("วันที่ปรับดอกเบี้ย ") + ShortDate(runDate) + QStringLiteral(" อยู่ก่อนการปรับดอกเบี้ยครั้งล่าสุดของสัญญา ")
                       + latest->policyNo + QStringLiteral(" (") + ShortDate(latest->date)
                       + QStringLiteral(") จึงคิดจำนวนวันไม่ได้ กรุณาเลือกวันที่ตั้งแต่ ") + ShortDate(latest->date)
                       + QStringLiteral(" เป็นต้นไป"));
    const qint64 ahead = today.daysTo(runDate);
    if (ahead > MaxRunDaysAhead)
        return refused(QStringLiteral("วันที่ปรับดอกเบี้ย ") + ShortDate(runDate) + QStringLiteral(" เลยวันนี้ไป ") + QString::number(ahead)
                       + QStringLiteral(" วัน ปรับดอกเบี้ยล่วงหน้าได้ไม่เกิน ") + QString::number(MaxRunDaysAhead)
                       + QStringLiteral(" วัน กรุณาเลือกวันที่ไม่เกิน ") + ShortDate(today.addDays(MaxRunDaysAhead)));
    // A past date gives a negative gap, which is clamped to 0; e.g. a date three days ahead gives
    // 3, and yesterday gives 0.
    return int(std::max<qint64>(ahead, 0));
}

QString RunAheadQuestion(const QDate &runDate, int daysAhead)
{
    return QStringLiteral("วันที่ปรับดอกเบี้ย ") + ShortDate(runDate) + QStringLiteral(" เป็นวันล่วงหน้า ") + QString::number(daysAhead)
        + QStringLiteral(" วันจากวันนี้ ดอกเบี้ยและค่าธรรมเนียมจะคิดถึงวันนั้น ต้องการปรับดอกเบี้ยล่วงหน้าใช่หรือไม่");
}

InterestRun::InterestRun(const QDate &runDate, bool calIntFollow)
    : m_runDate(runDate), m_calIntFollow(calIntFollow), m_runDateText(ShortDate(runDate))
{
}

// Caches each date's short text by Julian day, so rows that share a date format it only once; an
// invalid date is cached under key 0.
const QString &InterestRun::dateText(const QDate &date) const
{
    const qint64 day = date.isValid() ? date.toJulianDay() : 0;
    auto it = m_dateTexts.find(day);
    if (it == m_dateTexts.end())
        it = m_dateTexts.insert(day, ShortDate(date));
    return *it;
}

namespace {

// One amount of a row, worked out on its own: a rate without a value, or a result that fails,
// keeps what the row held and adds a line to the change's problems.
class AmountSetter
{
public:
    explicit AmountSetter(InterestRunChange &change, const QString &policyNo) : m_change(change), m_policyNo(policyNo) {}

    template<typename Compute>
    void set(std::optional<double> &target, const QString &column,
             std::initializer_list<std::pair<const char *, const std::optional<double> *>> rates, Compute compute)
    {
        // Every listed rate must hold a value before compute runs, because compute dereferences
        // them. The first missing rate records a problem and leaves the target unchanged.
        for (const auto &[name, rate] : rates) {
            if (!*rate) {
                m_change.problems << QStringLiteral("สัญญา ") + m_policyNo + QStringLiteral(": ไม่มีค่า ") + QLatin1StringView(name)
                        + QStringLiteral(" จึงไม่ได้ปรับ ") + column + QStringLiteral(" (คงยอดเดิมไว้)");
                return;
            }
        }
        // A Failure thrown while computing or checking the result leaves the target as it was and
        // is recorded as a problem.
        try {
            target = CheckedFinite(compute());
        } catch (const Failure &failure) {
            m_change.problems << QStringLiteral("สัญญา ") + m_policyNo + QStringLiteral(": ปรับ ") + column
                    + QStringLiteral(" ไม่ได้ (") + failure.message() + QStringLiteral(") คงยอดเดิมไว้");
        }
    }

private:
    InterestRunChange &m_change;
    const QString &m_policyNo;
};

} // namespace

std::optional<InterestRunChange> InterestRun::compute(const InterestRunRow &row) const
{
    // A contract with no earlier run has no start to count from, and one already run up to or past
    // this date (n of 0 or less) gets no change.
    if (!row.last_int_cal.isValid())
        return std::nullopt;
    const qint64 n = row.last_int_cal.daysTo(m_runDate);
    if (n <= 0)
        return std::nullopt;

    // The change starts as a copy of the row's amounts, so any amount not recomputed below is
    // written back unchanged.
    InterestRunChange c{
        row.Interest, row.Fee,   row.plub, row.ton_yokma, row.int_yokma, row.fee_yokma, row.plub_yokma, row.follow_yokma,
        QString(),    m_runDate, {}};
    AmountSetter amounts(c, row.Policy_no);
    if (row.plan_date.isValid()) {
        const qint64 late = row.plan_date.daysTo(m_runDate);
        // The penalty is recomputed only when the plan date lies before the run date; e.g. a plan
        // date 10 days earlier gives late = 10.
        if (late > 0)
            amounts.set(c.plub, QStringLiteral("plub"), {{"plub", &row.policyPlub}},
                        [&] { return RunPenalty(*row.policyPlub, late); });
    }

    // The note counts days from last_cal_after_pay, not from last_int_cal as the amounts do, and
    // leaves the count empty when that date has no value.
    c.C_Note = QStringLiteral("ดบ และ ธน ตั้งแต่วันที่ ") + dateText(row.last_cal_after_pay) + QStringLiteral(" ถึงวันที่ ") + m_runDateText
        + QStringLiteral(" รวม ")
        + (row.last_cal_after_pay.isValid() ? QString::number(row.last_cal_after_pay.daysTo(m_runDate)) : QString())
        + QStringLiteral(" วัน");

    const double days = double(n);
    const std::optional<double> &intDaily = row.Int_daily;
    const std::optional<double> &feeDaily = row.Fee_daily;
    // Method 1 charges the daily rates as flat amounts per day. The others treat them as a percent
    // per day of YodYokMa; e.g. 10000 at 0.05 for 30 days gives 150.00. Without YodYokMa, Interest
    // and Fee stay as they were.
    if (row.interes_cal == u"1") {
        amounts.set(c.Interest, QStringLiteral("Interest"), {{"Int_daily", &intDaily}},
                    [&] { return RoundAt(*intDaily * days, 0.01); });
        amounts.set(c.Fee, QStringLiteral("Fee"), {{"Fee_daily", &feeDaily}}, [&] { return RoundAt(*feeDaily * days, 0.01); });
    } else if (row.YodYokMa) {
        const double balance = *row.YodYokMa;
        amounts.set(c.Interest, QStringLiteral("Interest"), {{"Int_daily", &intDaily}},
                    [&] { return RoundAt(balance * *intDaily * days / 100, 0.01); });
        amounts.set(c.Fee, QStringLiteral("Fee"), {{"Fee_daily", &feeDaily}},
                    [&] { return RoundAt(balance * *feeDaily * days / 100, 0.01); });
    }

    // With the follow-up option, each positive arrears amount grows by a daily percent over the
    // same n days, rounded to 0.01; e.g. 2000 at 0.1 for 10 days becomes 2020.
    if (m_calIntFollow) {
        const std::pair<std::optional<double> *, QString> items[] = {{&c.ton_yokma, QStringLiteral("ton_yokma")},
                                                                     {&c.int_yokma, QStringLiteral("int_yokma")},
                                                                     {&c.fee_yokma, QStringLiteral("fee_yokma")},
                                                                     {&c.plub_yokma, QStringLiteral("plub_yokma")},
                                                                     {&c.follow_yokma, QStringLiteral("follow_yokma")}};
        for (const auto &[item, column] : items) {
            if (!*item || **item <= 0)
                continue; // nothing owed, or a credit: the borrower's money earns no interest
            const double before = **item;
            amounts.set(*item, column, {{"Int_daily", &intDaily}, {"Fee_daily", &feeDaily}}, [&] {
                // The daily percent comes from ArrearsPercentPerDay for the method and contract
                // amount, and both daily rates must hold a value before it is called.
                const double rate = ArrearsPercentPerDay(row.interes_cal, *intDaily, *feeDaily, row.Amount);
                return before + RoundAt(rate * before * days / 100, 0.01);
            });
        }
    }
    return c;
}

} // namespace vonu
