#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vonu {

// What the interest window hands the report engine for its two statement reports: the unpaid
// instalments of the open contracts of methods "1" and "2", with the period since the last run.
struct StatementPrint
{
    enum class Kind {
        Statements,     // "พิมพฺ์ใบแจ้งหนี้": every unpaid instalment, due or not
        Summary,        // "สรุปใบแจ้งหนี้"
        SummaryDueOnly, // the summary narrowed to instalments due today or earlier
    };

    QString reportFileName; // in the data folder
    QString selectionFormula;
    QStringList formulas; // by index: s_date, e_date, min_pay

    // `lastRun` is the date of the newest run, `today` the day of printing; `minPayText` the
    // settings row's min_pay as stored, read by its leading number (none: 0). Throws Failure
    // ("Overflow") for a min_pay beyond the double range.
    static StatementPrint of(Kind kind, const QDate &lastRun, const QDate &today, const QString &minPayText);
};

} // namespace vonu
