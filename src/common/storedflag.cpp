/*
 * Reads a stored flag by the QVariant's type: Booleans and numbers directly, and text as the
 * report layer's SQL reads it, with exact true/false words first and then the number the text
 * begins with.
 */
#include "storedflag.h"

#include "common/failure.h"
#include "common/numbers.h"

namespace vonu {

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isWhiteSpace(QChar c)
{
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(QStringView text, qsizetype i)
{
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

// An optional sign, then a digit or a point and a digit.
bool beginsWithNumber(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    // "-.5" and "+3" begin with a number; ".", "+" and "x1" do not.
    return isDigit(text, i) || (i < text.size() && text.at(i) == u'.' && isDigit(text, i + 1));
}

} // namespace

std::optional<bool> ReadStoredFlag(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Every number type is compared as a double, so 0.0 is false and 2.5 is true.
    if (isNumber(value))
        return value.toDouble() != 0;
    // As the SQL reads it: TRIM takes blanks only, CAST skips any leading white space.
    const QString text = value.toString();
    // Only spaces are trimmed around the word, so "\ttrue" is not read as true; it falls through
    // to the number reading and gets nullopt.
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    const QStringView word = QStringView(text).mid(from, to - from);
    if (word.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    qsizetype start = 0;
    while (start < text.size() && isWhiteSpace(text.at(start)))
        ++start;
    const QStringView rest = QStringView(text).mid(start);
    // An empty text, or one such as "Yes", ends here with no reading.
    if (!beginsWithNumber(rest))
        return std::nullopt;
    try {
        return LeadingNumber(rest) != 0;
    } catch (const Failure &) {
        return true;
    }
}

} // namespace vonu
