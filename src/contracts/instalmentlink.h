#pragma once

#include "contractterms.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace vonu {

// What the number of instalments sets: the months box and the end date.
struct InstalmentLink
{
    QString total_month; // text of the months box
    QDate End_date;
};

// Months from the text of the instalments box: daily n / 30 and weekly n / 4, each rounded to
// one decimal with a half to the even digit (100 -> "3.3", 10 -> "2.5", 1 weekly -> "0.2");
// monthly copies the text unchanged ("abc" stays "abc"). The end date follows the months.
InstalmentLink LinkFromInstalments(QStringView payNoText, ContractPeriod period, const QDate &policyDate);

// Contract date plus the months' value (of the box text) times 30 days, the day count rounded
// to the nearest day (4.1 months are 123 days, not 122). An invalid date when the result lies
// outside the date range. A date beyond the storable years is returned as it is: check it with
// IsStorableDate before showing or saving it (saving refuses it with DateRangeRefusal()).
QDate EndDateFromMonths(const QDate &policyDate, QStringView monthsText);

} // namespace vonu
