#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vonu {

// What the summary-report window hands the report engine for the option that is on: the report
// file, the selection formula and the four formula slots. Nothing is kept between prints.
struct SummaryReport
{
    // The options, top to bottom as the window shows them.
    enum class Option {
        PaymentsByPayDate,   // Option1
        PaymentsByEntryDate, // Option2
        PaymentsByContract,  // Option9
        ContractsIssued,     // Option6
        ClosedAccounts,      // Option4
        Forecast,            // Option5
        OverdueInstalments,  // Option7, days from Text1
        OverdueInterest,     // Option8, days from Text2
        Repayments,          // Option3
    };
    // The date boxes an option shows.
    enum class Dates { StartAndEnd, StartOnly, None };

    struct Input
    {
        Option option = Option::PaymentsByPayDate;
        QDate start;                                    // DTPicker1
        QDate end;                                      // DTPicker2, hidden for some options and still passed in slot 1
        QString overdueDaysText = QStringLiteral("1");  // Text1
        QString interestDaysText = QStringLiteral("1"); // Text2
        bool calIntFollow = false;                      // the settings row's Cal_Int_Follow (empty: false)
    };

    QString reportFileName; // in the data folder
    QString selectionFormula;
    // Slots 0 to 4: s_date, e_date, Head/header and IntYokMa where used, as_of (the start date,
    // yyyy-mm-dd, that the overdue reports count their days to).
    QStringList formulas;

    // Throws Failure ("Overflow") for a day count beyond the double range.
    static SummaryReport of(const Input &input);

    static Dates datesShown(Option option);

    // "2014, 1,5": year, month after one blank, day, as the formula's Date ( ) takes them.
    static QString dateArgument(const QDate &date);
    // The number a day-count box starts with (none: 0) in its shortest form ("30", "1.5").
    static QString dayThreshold(const QString &text);
};

} // namespace vonu
