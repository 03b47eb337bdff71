/*
 * Builds the customer filter from a fixed table of 21 entries. Entries are columns 0 to 17
 * followed by three views whose column is empty. render turns a Condition into a pair of texts
 * according to kindOf: the display SQL, which shows the value as typed, and the selection formula,
 * which always passes the value through a literal or a number/date conversion. Chain stores
 * rendered conditions and joiners in order; formula checks that they alternate before handing out
 * the joined formula text.
 */
#include "customerfilter.h"

#include "customersave.h"
#include "daycondition.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/report/formulaliteral.h"

#include <array>

namespace vonu::CustomerFilter {

namespace {

struct Entry
{
    // A null caption is filled from the user captions, in table order.
    const char16_t *caption; // nullptr: the user field's caption
    const char *column;
};

constexpr std::array<Entry, 21> Entries = {{
    {u"รหัสลูกค้า", "C_code"},      {u"ชื่อ", "C_name"},          {u"นามสกุล", "C_Sname"},
    {u"กลุ่มลูกค้า", "Class"},       {u"สถานะลูกค้า", "Marrital"}, {u"เพศ", "Sex"},
    {u"วุฒิการศึกษา", "Education"}, {u"วันเกิด", "birthday"},     {u"เดือนเกิด", "month_birth"},
    {u"จังหวัด", "C_Province"},    {u"อำเภอ", "C_Ampor"},      {u"ตำบล", "C_Tumbol"},
    {nullptr, "user1"},          {nullptr, "user2"},         {nullptr, "user3"},
    {nullptr, "user4"},          {nullptr, "user5"},         {u"อายุ", "C_age"},
    {u"เฉพาะที่มีที่อยู่", ""},         {u"เฉพาะที่มี E mail", ""},    {u"ทั้งหมด", ""},
}};

const QString Malformed = QStringLiteral("เงื่อนไขอาจไม่ถูกต้อง");

} // namespace

QStringList entries(const QStringList &userCaptions)
{
    QStringList out;
    int user = 0;
    for (const Entry &e : Entries)
        out.append(e.caption ? QString::fromUtf16(e.caption) : userCaptions.value(user++));
    return out;
}

QString columnOf(int entry)
{
    // An index outside 0..20 gives an empty column, just as the views do, so render then refuses
    // it.
    if (entry < 0 || entry >= int(Entries.size()))
        return {};
    return QString::fromLatin1(Entries[entry].column);
}

Kind kindOf(const QString &column)
{
    // Case-insensitive, so "C_Age" and "Birthday" match too.
    if (column.compare(u"user4", Qt::CaseInsensitive) == 0 || column.compare(u"C_age", Qt::CaseInsensitive) == 0)
        return Kind::Number;
    if (column.compare(u"user5", Qt::CaseInsensitive) == 0 || column.compare(u"birthday", Qt::CaseInsensitive) == 0)
        return Kind::Date;
    return Kind::Text;
}

QString nextOperator(const QString &op)
{
    static const QStringList cycle = {u" = "_qs, u" <> "_qs, u" > "_qs, u" < "_qs, u"like"_qs};
    const qsizetype at = cycle.indexOf(op);
    // " > " is at index 2, so the next one is " < "; "like" is at index 4, and (4 + 1) % 5 wraps
    // to " = ".
    return at < 0 ? op : cycle.at((at + 1) % cycle.size());
}

Result<Rendered> render(const Condition &c)
{
    // An empty column covers both a view entry and no selection; it is refused before the value is
    // looked at.
    if (c.column.isEmpty())
        return Refusal{QStringLiteral("ยังไม่ได้เลือกข้อมูลที่จะกรอง"), QStringLiteral("column")};
    const QString field = QStringLiteral("{customer.") + c.column + QStringLiteral("} ");
    switch (kindOf(c.column)) {
    case Kind::Number: {
        const std::optional<double> number = StorableNumber(c.value); // "1e999" too: never a failure
        if (!number)
            return Refusal{QStringLiteral("ค่าที่ใช้กรองต้องเป็นตัวเลข"), QStringLiteral("number")};
        // The SQL text shows the value as typed, while the formula gets NumberText of the parsed
        // number.
        return Rendered{c.column + u' ' + c.op + u' ' + c.value, field + c.op + u' ' + NumberText(*number)};
    }
    case Kind::Date: {
        const QDate d = ParseTypedDate(c.value);
        // Refused both for an unparsable date and for a valid date that IsStorableDate rejects.
        // The SQL text shows the date between '#' signs, while the formula comparison is delegated
        // to DayCondition.
        if (!d.isValid() || !IsStorableDate(d))
            return Refusal{QStringLiteral("ค่าที่ใช้กรองต้องเป็นวันที่ (วว/ดด/ปปปป)"), QStringLiteral("date")};
        return Rendered{c.column + u' ' + c.op + QStringLiteral(" #") + SqlDate(d) + u'#', DayCondition(field, c.op, d)};
    }
    case Kind::Text:
        break;
    }
    // For a value "ab", the SQL text is "C_name like '%ab%' ". The formula instead wraps the
    // likeLiteral-escaped value in '*' and quotes it with textLiteral; both texts end with a
    // blank.
    if (c.op == u"like")
        return Rendered{c.column + QStringLiteral(" like '%") + c.value + QStringLiteral("%' "),
                        field + QStringLiteral(" like ") + report::textLiteral(u'*' + report::likeLiteral(c.value) + u'*')
                            + u' '};
    // Only the formula escapes the value; the quoted value in the SQL text is for display.
    return Rendered{c.column + u' ' + c.op + QStringLiteral(" '") + c.value + u'\'',
                    field + c.op + u' ' + report::textLiteral(c.value)};
}

Rendered view(int entry)
{
    // "ทั้งหมด" (20) and any other entry get both texts empty.
    if (entry == WithAddress)
        return {QStringLiteral("C_address <> ''"), QStringLiteral("{Customer.C_address} <> ''")};
    if (entry == WithEmail)
        return {QStringLiteral("email <> ''"), QStringLiteral("{Customer.email} <> ''")};
    return {};
}

void Chain::append(Part part, const Rendered &text)
{
    m_pieces.append({part, text});
}

void Chain::add(const Rendered &condition)
{
    append(Part::Condition, condition);
}

void Chain::addAnd()
{
    append(Part::Joiner, {QStringLiteral(" AND "), QStringLiteral(" AND ")});
}

void Chain::addOr()
{
    append(Part::Joiner, {QStringLiteral(" OR "), QStringLiteral(" OR ")});
}

void Chain::takeBackJoiner()
{
    // Does nothing on an empty chain or when the chain already ends with a condition, so calling
    // it twice removes at most one joiner.
    if (!m_pieces.isEmpty() && m_pieces.constLast().part == Part::Joiner)
        m_pieces.removeLast();
}

void Chain::clear()
{
    m_pieces.clear();
}

QString Chain::sqlText() const
{
    QString text;
    for (const Piece &p : m_pieces)
        text += p.text.sql;
    return text;
}

QString Chain::formulaText() const
{
    QString text;
    for (const Piece &p : m_pieces)
        text += p.text.formula;
    return text;
}

Result<QString> Chain::formula() const
{
    // A valid chain has an odd number of pieces: condition, joiner, condition gives 3. An even
    // count always has a dangling joiner or two conditions side by side.
    if (m_pieces.isEmpty() || m_pieces.size() % 2 == 0)
        return Refusal{Malformed, QStringLiteral("chain")};
    for (qsizetype i = 0; i < m_pieces.size(); ++i)
        if (m_pieces.at(i).part != (i % 2 == 0 ? Part::Condition : Part::Joiner))
            return Refusal{Malformed, QStringLiteral("chain")};
    return formulaText();
}

} // namespace vonu::CustomerFilter
