#pragma once

#include <QDate>
#include <QSet>
#include <QString>

#include <functional>

namespace vonu {

// A counter value with the pattern "0###": 1..999 get one "0" in front (5 -> "05", 123 ->
// "0123"); 1000 and more keep their digits alone (12345 -> "12345"); 0 is "0".
QString CounterText(qint64 counter);

// The last counter value from `counter` on whose CounterText is as long as that of `counter`:
// within such a run the texts sort as the values do. 5 -> 9, 42 -> 99, 123 -> 9999 ("0123" and
// "9999" are both four long), 12345 -> 99999; 0 and below -> `counter`.
qint64 LastCounterOfItsWidth(qint64 counter);

// The contract number YY-MM-KK-NNNN: the last two digits of the Buddhist-era year of `today`,
// its month in two digits, the kind's prefix ("01-" ...) and CounterText(counter):
// 13 Nov 2014, "01-", 123 -> "57-11-01-0123".
QString ContractNumber(const QDate &today, const QString &prefix, qint64 counter);

// A number shown from the counter value `shownCounter` (a contract number or the own number,
// both ending in CounterText(shownCounter)) made anew from `counter`: the save takes the counter
// inside its transaction, and another workstation may have used the shown value meanwhile.
// "57-11-01-0123", 123, 124 -> "57-11-01-0124"; a text not ending so is returned unchanged.
QString RenumberedText(const QString &shown, qint64 shownCounter, qint64 counter);

// The first counter value from `from` on whose number `made(value)` is not held. `held(text)`
// answers for one number, asked first (a number is seldom held); then `heldBetween(first, last)`
// gives at once the held numbers from the number of one value to that of another of the same
// CounterText width (within which the numbers sort as the values do), width after width. A
// number not made from the counter (`made` gives one text for every value, or none) is returned
// as it is: there is nothing to skip to.
qint64 FirstUnheldCounter(qint64 from, const std::function<QString(qint64)> &made, const std::function<bool(const QString &)> &held,
                          const std::function<QSet<QString>(const QString &, const QString &)> &heldBetween);

} // namespace vonu
