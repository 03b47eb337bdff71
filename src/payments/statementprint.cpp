/*
 * Fills in the report request for one statement kind: the report file, the record selection and
 * the three formula assignments.
 */
#include "statementprint.h"

#include "common/numbers.h"
#include "common/thaitext.h"

namespace vonu {

StatementPrint StatementPrint::of(Kind kind, const QDate &lastRun, const QDate &today, const QString &minPayText)
{
    StatementPrint print;
    // Summary and SummaryDueOnly share Statement2.rpt and differ only in their selection.
    print.reportFileName = kind == Kind::Statements ? QStringLiteral("Statement.rpt") : QStringLiteral("Statement2.rpt");
    // Only SummaryDueOnly adds the plan_date test; both selections keep open contracts of methods
    // "1" and "2".
    print.selectionFormula = kind == Kind::SummaryDueOnly
        ? QStringLiteral("{card.recv_no} = '-' and {policy.P_status} = TRUE  and {card.plan_date} <= CurrentDate"
                         " and ({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')")
        : QStringLiteral("{card.recv_no} = '-' and {policy.P_status} = TRUE"
                         " and ({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')");
    // The dates go in quoted, min_pay unquoted as a bare number.
    print.formulas = {QStringLiteral("s_date = '") + ThaiDate(lastRun) + u'\'',
                      QStringLiteral("e_date = '") + ThaiDate(today) + u'\'',
                      QStringLiteral("min_pay = ") + NumberText(LeadingNumber(minPayText))};
    return print;
}

} // namespace vonu
