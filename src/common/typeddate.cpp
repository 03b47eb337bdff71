/*
 * Reads a date being typed into day, month and year sections, one character at a time. sections()
 * replays the whole typed text from a starting section on every call, so add, isComplete, text,
 * cursor and date all derive from m_typed and keep no other state. start() chooses between the
 * section where typing began and the day. date() fills untyped sections from the shown date, then
 * checks that the day exists and lies in range.
 */
#include "typeddate.h"

#include "dates.h"

#include <QStringList>

#include <algorithm>

namespace vonu {

namespace {

// The digits a full section holds, indexed day, month, year.
constexpr int SectionDigits[3] = {2, 2, 4};

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.';
}

QString shownSection(const QDate &date, int section)
{
    const int value = section == 0 ? date.day() : section == 1 ? date.month() : date.year();
    // Zero-padded to the section's width: day 5 shows "05" and year 987 shows "0987".
    return QStringLiteral("%1").arg(value, SectionDigits[section], 10, QLatin1Char('0'));
}

} // namespace

TypedDate::TypedDate(int firstSection, const QDate &shown) : m_first(std::clamp(firstSection, 0, 2)), m_shown(shown)
{
}

TypedDate::Sections TypedDate::sections(const QString &typed, int first) const
{
    Sections s;
    s.current = first;
    for (const QChar c : typed) {
        // Any character after the year is full marks the text invalid, which is how add refuses
        // input once the date is complete.
        if (s.current > 2) {
            s.valid = false;
        } else if (c >= u'0' && c <= u'9') {
            QString &section = s.typed[s.current];
            section += c;
            s.filled = section.size() == SectionDigits[s.current];
            if (s.filled)
                ++s.current;
        } else if (isSeparator(c) && s.filled) {
            // In "31/", the '/' after the full day is swallowed rather than ending the still empty
            // month.
            s.filled = false; // the separator after a full section: already passed
        } else if (isSeparator(c) && !s.typed[s.current].isEmpty() && s.current < 2) {
            ++s.current;
        } else {
            s.valid = false;
        }
    }
    return s;
}

int TypedDate::start(const QString &typed) const
{
    // Example: "15/" begun in the year puts "15" in the year and then meets '/' there, which is
    // invalid, so it is read from the day.
    return sections(typed, m_first).valid ? m_first : 0;
}

bool TypedDate::add(QChar typed)
{
    // The text with the new character is read from its own start, so one character can switch the
    // reading to the day.
    if (!sections(m_typed + typed, start(m_typed + typed)).valid)
        return false;
    m_typed += typed;
    return true;
}

void TypedDate::removeLast()
{
    m_typed.chop(1);
}

bool TypedDate::isComplete() const
{
    // "2027" begun in the year fills the year (current 3), but read from the day it is "20/27/"
    // with the year still open, so it is not yet complete.
    if (read().current <= 2)
        return false;
    // Begun in the month or year, it may still be a whole date typed from the day.
    return start(m_typed) == 0 || !sections(m_typed, 0).valid;
}

QString TypedDate::text() const
{
    const Sections s = read();
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        parts << (s.typed[i].isEmpty() ? shownSection(m_shown, i) : s.typed[i]);
    return parts.join(u'/');
}

int TypedDate::cursor() const
{
    const Sections s = read();
    const QString shown = text();
    if (s.current > 2)
        return int(shown.size());
    // The start of the current section, then what is typed in it.
    int position = 0;
    // Each step moves past the next '/' in the shown text, whose sections may be shorter than full
    // when typed short, as in "1/03/2026".
    for (int i = 0; i < s.current; ++i)
        position = int(shown.indexOf(u'/', position)) + 1;
    return position + int(s.typed[s.current].size());
}

Result<QDate> TypedDate::date(const QDate &minimum, const QDate &maximum) const
{
    const Sections s = read();
    // Example: "15" typed in the day over a shown 31/03/2026 gives 15, 3 and 2026.
    int values[3] = {m_shown.day(), m_shown.month(), m_shown.year()};
    for (int i = 0; i < 3; ++i)
        if (!s.typed[i].isEmpty())
            values[i] = s.typed[i].toInt();
    // Built from the values, not from text(), so the message shows every section zero-padded.
    const QString typed = QStringLiteral("%1/%2/%3")
                              .arg(values[0], 2, 10, QLatin1Char('0'))
                              .arg(values[1], 2, 10, QLatin1Char('0'))
                              .arg(values[2], 4, 10, QLatin1Char('0'));
    const QDate date = WrittenDate(values[0], values[1], values[2]);
    if (!date.isValid())
        return Refusal{QStringLiteral("ไม่มีวันที่ ") + typed + QStringLiteral(" ในปฏิทิน กรุณาพิมพ์วันที่ใหม่ เป็น วว/ดด/ปปปป"),
                       QStringLiteral("date")};
    // Both bounds are inclusive.
    if (date < minimum || date > maximum)
        return Refusal{QStringLiteral("วันที่ ") + typed + QStringLiteral(" อยู่นอกช่วงที่ช่องนี้รับได้ (") + ShortDate(minimum)
                           + QStringLiteral(" ถึง ") + ShortDate(maximum) + QStringLiteral(") กรุณาพิมพ์วันที่ใหม่"),
                       QStringLiteral("date")};
    return date;
}

} // namespace vonu
