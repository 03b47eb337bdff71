/*
 * Builds contract numbers from a date, a kind prefix and a counter, and finds the first counter
 * whose number is not yet taken. CounterText gives the counter's padded form, which ContractNumber
 * appends and RenumberedText swaps at the end of a shown number. FirstUnheldCounter uses
 * LastCounterOfItsWidth to split its search into runs of equal text width, so each run needs only
 * one range query.
 */
#include "contractnumber.h"

namespace vonu {

QString CounterText(qint64 counter)
{
    // Negatives recurse on the magnitude: -5 gives "-05".
    if (counter < 0)
        return u'-' + CounterText(-counter);
    if (counter == 0 || counter >= 1000)
        return QString::number(counter);
    return u'0' + QString::number(counter);
}

qint64 LastCounterOfItsWidth(qint64 counter)
{
    if (counter <= 0)
        return counter;
    if (counter < 10)
        return 9;
    if (counter < 100)
        return 99;
    // Starts at 9999 because 100 to 999 print as four characters.
    qint64 last = 9999; // 100..999 carry their "0": as wide as 1000..9999
    while (last < counter)
        last = last * 10 + 9;
    return last;
}

QString ContractNumber(const QDate &today, const QString &prefix, qint64 counter)
{
    const QString yy = QString::number(today.year() + 543).right(2);
    const QString mm = QStringLiteral("-%1-").arg(today.month(), 2, 10, QLatin1Char('0'));
    return yy + mm + prefix + CounterText(counter);
}

QString RenumberedText(const QString &shown, qint64 shownCounter, qint64 counter)
{
    const QString old = CounterText(shownCounter);
    if (!shown.endsWith(old))
        return shown;
    return shown.left(shown.size() - old.size()) + CounterText(counter);
}

qint64 FirstUnheldCounter(qint64 from, const std::function<QString(qint64)> &made, const std::function<bool(const QString &)> &held,
                          const std::function<QSet<QString>(const QString &, const QString &)> &heldBetween)
{
    const QString first = made(from);
    // Returns `from` at once when its number is free or empty, or when the number does not change
    // with the counter.
    if (first.isEmpty() || !held(first) || made(from + 1) == first)
        return from;
    qint64 value = from;
    for (;;) {
        const qint64 last = LastCounterOfItsWidth(value);
        // If every number up to `last` is held, `value` ends at last+1 and the next pass covers
        // the next width.
        const QSet<QString> taken = heldBetween(made(value), made(last));
        while (value <= last && taken.contains(made(value)))
            ++value;
        if (value <= last)
            return value;
    }
}

} // namespace vonu
