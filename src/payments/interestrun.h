#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/policyrow.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// One row of the run's query: an unpaid card row of an open method "1" or "2" contract with the
// contract's columns that the run uses. Values as in CardRow.
struct InterestRunRow
{
    // card
    std::optional<double> Interest;
    std::optional<double> Fee;
    std::optional<double> plub;
    QDate plan_date;
    std::optional<double> YodYokMa;
    QString C_Note;
    std::optional<double> ton_yokma;
    std::optional<double> int_yokma;
    std::optional<double> fee_yokma;
    std::optional<double> plub_yokma;
    std::optional<double> follow_yokma;
    // Policy
    std::optional<double> policyPlub; // Policy.plub, taken as baht per day late
    QDate last_int_cal;
    QString interes_cal;
    QDate last_cal_after_pay;
    std::optional<double> Int_daily; // baht per day (method "1") or percent per day (method "2")
    std::optional<double> Fee_daily;
    double Amount = 0; // the amount lent; method "1" arrears interest is relative to it
    QString Policy_no; // names the contract in the run's reports

    static InterestRunRow of(const CardRow &card, const PolicyRow &policy);
};

// What the run writes into one unpaid card row and its contract.
struct InterestRunChange
{
    std::optional<double> Interest;
    std::optional<double> Fee;
    std::optional<double> plub; // card.plub: contract plub x days late, when late
    std::optional<double> ton_yokma;
    std::optional<double> int_yokma;
    std::optional<double> fee_yokma;
    std::optional<double> plub_yokma;
    std::optional<double> follow_yokma;
    QString C_Note;
    QDate last_int_cal; // of the contract: the run date
    // One line per amount that kept what the row held: its contract rate has no value, or the
    // result is beyond the range (e.g. an interest beyond 32 bits). The run shows each, titled
    // "พบข้อผิดพลาด", writes the rest of the row and goes on.
    QStringList problems;

    static const QStringList &CardColumns();   // the card columns written, in order
    static const QStringList &PolicyColumns(); // `last_int_cal`
};

// The latest previous run among the contracts a run would change, with the contract that had it.
struct LatestContractRun
{
    QDate date;
    QString policyNo;
};

// The furthest a run may be dated after today.
inline constexpr int MaxRunDaysAhead = 31;

// The date a run is about to be made on. Refused (under ErrorTitle, code "run-date") when it is
// before `latest` (the days since that contract's run would be negative, reversing its interest)
// or more than MaxRunDaysAhead days after `today`. Otherwise the days it lies ahead of today,
// 0 for today or earlier; a run ahead is made only once the user confirms RunAheadQuestion.
Result<int> CheckRunDate(const QDate &runDate, const QDate &today, const std::optional<LatestContractRun> &latest);
QString RunAheadQuestion(const QDate &runDate, int daysAhead);

// The interest adjustment of the contracts that charge interest in advance (methods "1" and
// "2"), one row at a time. The posting code selects the unpaid rows of open contracts of those
// methods and applies each change, with the run's log row, in one transaction.
class InterestRun
{
public:
    InterestRun(const QDate &runDate, bool calIntFollow);

    // The row's new values. nullopt leaves the row and its contract unchanged: the contract has
    // no previous run date, or the days since it are zero or fewer (a run repeated on the same
    // day, or dated before the previous one), which would otherwise wipe or reverse the interest.
    // Interest and fee replace what the row held (RoundAt 0.01); a method "2" row without
    // YodYokMa keeps them. Brought-forward amounts without a value stay without one; those with
    // one grow at ArrearsPercentPerDay when the settings say so, a credit (a negative amount)
    // excepted. An amount whose rate has no value or whose result fails keeps what the row held
    // and is listed in `problems`.
    std::optional<InterestRunChange> compute(const InterestRunRow &row) const;

private:
    const QString &dateText(const QDate &date) const;

    QDate m_runDate;
    bool m_calIntFollow;
    QString m_runDateText;
    mutable QHash<qint64, QString> m_dateTexts; // short dates of the contracts' start dates
};

} // namespace vonu
