/*
 * Builds the settings one summary report needs: the report file, the formula values it shows and
 * its record selection formula, all from the chosen option, dates and day counts. of() fills five
 * formula slots. These hold the start and end dates in Thai, a heading and the IntYokMa flag
 * (empty unless the option sets them), and the start date as ISO text. Selection formulas take
 * dates in the form dateArgument writes. datesShown tells which of the two dates an option uses.
 */
#include "summaryreport.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/thaitext.h"

namespace vonu {

namespace {

QString quoted(const QString &name, const QString &value)
{
    // Example: quoted("s_date", v) gives s_date = 'v'.
    return name + QStringLiteral(" = '") + value + u'\'';
}

// "{table.column} in Date (start) to Date (end) ", the trailing blank included.
QString dateRange(const QString &field, const QString &start, const QString &end)
{
    return field + QStringLiteral(" in Date (") + start + QStringLiteral(") to Date (") + end + QStringLiteral(") ");
}

} // namespace

QString SummaryReport::dateArgument(const QDate &date)
{
    // Numbers are not zero-padded, and only the first comma has a blank after it: day 5 of month 3
    // ends in ", 3,5".
    return QString::number(date.year()) + QStringLiteral(", ") + QString::number(date.month()) + u','
        + QString::number(date.day());
}

QString SummaryReport::dayThreshold(const QString &text)
{
    // The formula gets the number LeadingNumber reads from the typed day count, written by
    // NumberText, rather than the typed text itself.
    return NumberText(LeadingNumber(text));
}

SummaryReport::Dates SummaryReport::datesShown(Option option)
{
    switch (option) {
    // The overdue reports use the start date only, as the day they count up to. Repayments uses no
    // date, and every other option uses both.
    case Option::OverdueInstalments:
    case Option::OverdueInterest:
        return Dates::StartOnly;
    case Option::Repayments:
        return Dates::None;
    default:
        return Dates::StartAndEnd;
    }
}

SummaryReport SummaryReport::of(const Input &in)
{
    const QString start = dateArgument(in.start);
    const QString end = dateArgument(in.end);
    SummaryReport r;
    // Slot order is s_date, e_date, heading, IntYokMa, as_of. Slots 2 and 3 stay empty QStrings
    // unless a case below sets them.
    r.formulas = {quoted(QStringLiteral("s_date"), ThaiDate(in.start)), quoted(QStringLiteral("e_date"), ThaiDate(in.end)),
                  QString(), QString(), quoted(QStringLiteral("as_of"), IsoDate(in.start))};
    // Built for every option but put in slot 3 only by the two overdue reports.
    const QString intYokMa =
        quoted(QStringLiteral("IntYokMa"), in.calIntFollow ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    switch (in.option) {
    case Option::PaymentsByPayDate:
        r.reportFileName = QStringLiteral("Report1.rpt");
        r.formulas[2] = quoted(QStringLiteral("Head"), QStringLiteral("การชำระเงินประจำวัน ตามวันที่ชำระ"));
        r.selectionFormula = dateRange(QStringLiteral("{card.pay_date}"), start, end);
        break;
    case Option::PaymentsByEntryDate:
        r.reportFileName = QStringLiteral("Report1.rpt");
        r.formulas[2] = quoted(QStringLiteral("Head"), QStringLiteral("การชำระเงินประจำวัน ตามวันที่ทำรายการ"));
        r.selectionFormula = dateRange(QStringLiteral("{card.SystemDateIs}"), start, end);
        break;
    case Option::PaymentsByContract:
        r.reportFileName = QStringLiteral("Report1S.rpt");
        r.selectionFormula = dateRange(QStringLiteral("{card.pay_date}"), start, end);
        break;
    case Option::Repayments:
        r.reportFileName = QStringLiteral("Report4_new.rpt");
        // Takes no date: rows whose recv_no is not '-' on contracts whose P_Status is TRUE.
        r.selectionFormula = QStringLiteral("{Query2.recv_no} <> '-'  and {Query2.P_Status} = TRUE");
        break;
    case Option::ClosedAccounts:
        r.reportFileName = QStringLiteral("Report5_new.rpt");
        // dateRange's trailing blank lets the "and" clause follow directly.
        r.selectionFormula =
            dateRange(QStringLiteral("{query2.Close_date}"), start, end) + QStringLiteral("and {query2.P_Status} = FALSE ");
        break;
    case Option::Forecast:
        r.reportFileName = QStringLiteral("Report6_new.rpt");
        r.formulas[2] = quoted(QStringLiteral("header"), QStringLiteral("รายงานประมาณการ การชำระเงิน"));
        // Only instalments still unpaid (recv_no '-') on open contracts, due within the range.
        r.selectionFormula = dateRange(QStringLiteral("{query2.plan_date}"), start, end)
            + QStringLiteral("and {query2.recv_no} = '-'  and {query2.P_Status} = TRUE");
        break;
    case Option::ContractsIssued:
        r.reportFileName = QStringLiteral("Report2.rpt");
        r.selectionFormula = dateRange(QStringLiteral("{policy.policy_date}"), start, end);
        break;
    case Option::OverdueInstalments:
    // Both overdue reports share Report7_new.rpt and differ in heading, date column and day
    // threshold.
    case Option::OverdueInterest: {
        // Counted from the due date or from the last payment; the two tails differ in their blanks.
        const bool dueDate = in.option == Option::OverdueInstalments;
        r.reportFileName = QStringLiteral("Report7_new.rpt");
        r.formulas[2] = quoted(QStringLiteral("header"),
                               dueDate ? QStringLiteral("รายงานลูกหนี้เลยกำหนดชำระ") : QStringLiteral("รายงานลูกหนี้ค้างชำระดอกเบี้ย"));
        r.formulas[3] = intYokMa;
        // Reads as DateDiff ('d', {Query2.plan_date}, date(start)) >= threshold for due dates, or
        // {Query2.last_pay} for interest. The threshold comes from overdueDaysText or
        // interestDaysText through dayThreshold.
        r.selectionFormula = QStringLiteral("DateDiff ('d', ")
            + (dueDate ? QStringLiteral("{Query2.plan_date}") : QStringLiteral("{Query2.last_pay}")) + QStringLiteral(", date(")
            + start + QStringLiteral(")) >= ") + dayThreshold(dueDate ? in.overdueDaysText : in.interestDaysText)
            + (dueDate
                   ? QStringLiteral("  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4' and {query2.P_Status} = TRUE")
                   : QStringLiteral(
                         "  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4'  and {query2.P_Status} = TRUE"));
        break;
    }
    }
    return r;
}

} // namespace vonu
