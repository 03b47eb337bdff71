/*
 * Reproduces the text a spreadsheet shows for a number under its format code, and classifies codes
 * as date or General. shown picks the section for the value's sign, tokens breaks that section
 * into literals and placeholders, formatted derives decimals, grouping and scaling from their
 * positions, and rounded gives the digits. Rounding works on the number's 15-significant-digit
 * decimal text, not on the binary double. General codes and any Unsupported token fall back to
 * NumberText.
 */
#include "numberformat.h"

#include "common/numbers.h"

#include <QList>
#include <QRegularExpression>

#include <cmath>

namespace vonu::NumberFormat {

namespace {

// Literal and Percent carry the text they show, and Digit carries its placeholder. An Unsupported
// token makes shown drop the section.
struct Token
{
    enum Kind { Literal, Digit, Point, Comma, Percent, General, Unsupported } kind;
    QString text; // the literal, or the placeholder 0 # ?
};

// The sections of a code, split at ";" outside quotes, brackets and escapes.
QStringList sections(const QString &code)
{
    // Starts with one empty section, so "" gives one section and "0;;" gives "0", "", "". An
    // escaped character is copied together with its backslash, so it neither splits the code nor
    // toggles a quote.
    QStringList out(1);
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (!quoted && !bracket && ch == u'\\' && i + 1 < code.size()) {
            out.last() += ch;
            out.last() += code.at(++i);
            continue;
        }
        if (ch == u'"' && !bracket)
            quoted = !quoted;
        else if (ch == u'[' && !quoted)
            bracket = true;
        else if (ch == u']' && !quoted)
            bracket = false;
        else if (ch == u';' && !quoted && !bracket) {
            out.append(QString());
            continue;
        }
        out.last() += ch;
    }
    return out;
}

QList<Token> tokens(const QString &section)
{
    QList<Token> out;
    const auto literal = [&out](const QString &text) { out.append(Token{Token::Literal, text}); };
    // Only the first "." becomes the Point; a later one falls through to a literal.
    bool point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (ch == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            literal(section.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            if (i + 1 < section.size())
                literal(ch == u'\\' ? QString(section.at(i + 1)) : ch == u'_' ? QStringLiteral(" ") : QString());
            ++i;
        } else if (ch == u'[') {
            const qsizetype end = section.indexOf(u']', i);
            const QString inside = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            // [$฿-41E] shows its currency sign; colours, conditions and locales show nothing.
            if (inside.startsWith(u'$'))
                literal(inside.mid(1).section(u'-', 0, 0));
            i = end < 0 ? section.size() : end;
        } else if (ch == u'0' || ch == u'#' || ch == u'?') {
            out.append(Token{Token::Digit, QString(ch)});
        } else if (ch == u'.' && !point) {
            point = true;
            out.append(Token{Token::Point, {}});
        } else if (ch == u',') {
            out.append(Token{Token::Comma, {}});
        } else if (ch == u'%') {
            out.append(Token{Token::Percent, QStringLiteral("%")});
        } else if (section.mid(i, 7).compare(QLatin1StringView("General"), Qt::CaseInsensitive) == 0) {
            out.append(Token{Token::General, {}});
            i += 6;
        } else if (ch == u'@' || ch == u'/' || ((ch == u'E' || ch == u'e') && i + 1 < section.size()
                                                  && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-'))) {
            out.append(Token{Token::Unsupported, {}});
        } else {
            literal(QString(ch));
        }
    }
    return out;
}

// `value` (not negative) with `decimals` decimals, half away from zero, from its 15-significant-
// digit text: the whole digits (empty below 1) and exactly `decimals` fraction digits.
std::pair<QString, QString> rounded(double value, int decimals)
{
    // digitAt gives the digit at a power of ten (firstPower is the power of digits[0]), and '0'
    // outside the stored digits. Example: 1234.567 with 2 decimals builds "123456"; the next
    // digit, 7, carries it to "123457", giving "1234" and "57".
    const DecimalDigits d = ExactDigits(NumberText(value).toStdString());
    const auto digitAt = [&d](long long power) {
        const long long index = d.firstPower - power;
        return index >= 0 && index < qsizetype(d.digits.size()) ? QChar(QLatin1Char(d.digits[std::size_t(index)])) : QChar(u'0');
    };
    QString all; // whole and fraction digits together
    for (long long p = std::max(d.firstPower, 0LL); p >= -decimals; --p)
        all += digitAt(p);
    // A carry runs through trailing nines: 999.5 with no decimals turns "999" into "000" and then
    // into "1000".
    if (!d.digits.empty() && digitAt(-decimals - 1) >= u'5') {
        qsizetype i = all.size() - 1;
        for (; i >= 0 && all.at(i) == u'9'; --i)
            all[i] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
    }
    QString whole = all.left(all.size() - decimals);
    // So 0.25 with no decimals gives an empty whole part, and the placeholders decide whether a 0
    // shows.
    while (!whole.isEmpty() && whole.front() == u'0')
        whole.remove(0, 1);
    return {whole, all.right(decimals)};
}

QString formatted(double value, const QList<Token> &section)
{
    qsizetype pointAt = section.size();
    qsizetype firstDigit = -1;
    qsizetype lastDigit = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section.at(i).kind == Token::Point && pointAt == section.size())
            pointAt = i;
        if (section.at(i).kind == Token::Digit) {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
        }
    }
    // A comma between digit placeholders groups thousands; one after the last scales by 1000.
    bool grouping = false;
    int decimals = 0;
    // Each % multiplies the value by 100 and each scaling comma divides it by 1000, both before
    // rounding. decimals counts the placeholders after the point.
    for (qsizetype i = 0; i < section.size(); ++i) {
        const Token &t = section.at(i);
        if (t.kind == Token::Percent)
            value *= 100;
        else if (t.kind == Token::Digit && i > pointAt)
            ++decimals;
        else if (t.kind == Token::Comma && firstDigit >= 0 && firstDigit < i) {
            // A comma past the point but before the last placeholder neither groups nor scales.
            if (i < lastDigit && i < pointAt)
                grouping = true;
            else if (i > lastDigit)
                value /= 1000;
        }
    }
    const auto [whole, fraction] = rounded(value, decimals);

    // The whole part: digits fill the placeholders from the right, the leftmost takes the rest.
    QString left;
    qsizetype next = whole.size();
    int placed = 0;
    const auto put = [&](QChar digit) {
        if (grouping && placed > 0 && placed % 3 == 0)
            left.prepend(u',');
        left.prepend(digit);
        ++placed;
    };
    bool anyWholePlaceholder = false;
    // Example "#,##0" with 1234567: the 0 and the two # take 7, 6 and 5, and the comma is skipped.
    // The leftmost # takes 4 and then 3, 2 and 1, while put adds the commas, giving "1,234,567".
    // For the value 0, only the "0" placeholder shows.
    for (qsizetype i = pointAt - 1; i >= 0; --i) {
        const Token &t = section.at(i);
        if (t.kind == Token::Digit) {
            anyWholePlaceholder = true;
            if (next > 0)
                put(whole.at(--next));
            else if (t.text == QLatin1StringView("0"))
                put(u'0');
            else if (t.text == QLatin1StringView("?"))
                left.prepend(u' ');
            if (i == firstDigit)
                while (next > 0)
                    put(whole.at(--next));
        } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
            left.prepend(t.text);
        } else if (t.kind == Token::Comma && (firstDigit < 0 || i < firstDigit)) {
            // Only a comma before the first placeholder shows as text.
            left.prepend(u',');
        }
    }
    // A code like ".00" has no whole placeholder, so the whole digits go just before the point:
    // 12.5 gives "12.50" and 0.5 gives ".50".
    if (!anyWholePlaceholder && pointAt < section.size())
        left += whole;

    // The fraction: a trailing zero shows only under a "0" placeholder ("?" keeps its place).
    QString right;
    // Example "0.0#" with 1.5: the fraction is "50" and lastShown is 0, so the # drops the
    // trailing 0 and the text is "1.5".
    qsizetype lastShown = fraction.size() - 1;
    while (lastShown >= 0 && fraction.at(lastShown) == u'0')
        --lastShown;
    int index = 0;
    for (qsizetype i = pointAt; i < section.size(); ++i) {
        const Token &t = section.at(i);
        if (t.kind == Token::Point) {
            // The point shows even when no fraction digit follows it: "#.##" gives "2." for 2.
            right += u'.';
        } else if (t.kind == Token::Digit) {
            if (index <= lastShown || t.text == QLatin1StringView("0"))
                right += fraction.at(index);
            else if (t.text == QLatin1StringView("?"))
                right += u' ';
            ++index;
        } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
            right += t.text;
        }
    }
    return left + right;
}

} // namespace

QString builtIn(int id)
{
    struct BuiltIn
    {
        int id;
        int thaiId; // the same with Thai digits
        const char *code;
    };
    // Ids 37 to 49 have no Thai twin and repeat their own id. An unlisted id gives the empty code.
    static constexpr BuiltIn formats[] = {
        {1, 59, "0"},
        {2, 60, "0.00"},
        {3, 61, "#,##0"},
        {4, 62, "#,##0.00"},
        {9, 67, "0%"},
        {10, 68, "0.00%"},
        {37, 37, "#,##0 ;(#,##0)"},
        {38, 38, "#,##0 ;[Red](#,##0)"},
        {39, 39, "#,##0.00;(#,##0.00)"},
        {40, 40, "#,##0.00;[Red](#,##0.00)"},
        {49, 49, "@"},
    };
    for (const BuiltIn &f : formats)
        if (f.id == id || f.thaiId == id)
            return QString::fromLatin1(f.code);
    return {};
}

bool isDate(int id, const QString &code)
{
    // An id in these ranges counts as a date whatever its code says.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58)
        || (id >= 71 && id <= 81))
        return true;
    if (code.isEmpty())
        return false;
    // Brackets, quotes, escapes, padding, and the exponent of a scientific form ("0.00E+00").
    static const QRegularExpression noise(QStringLiteral(R"(\[[^\]]*\]|"[^"]*"|\\.|_.|\*.|[eE][+-])"));
    // Only the first section counts. After the noise goes, "[Red]0.00" leaves "0.00" and
    // "0.00E+00" leaves "0.0000", neither with a date letter.
    QString first = code.section(u';', 0, 0);
    first.remove(noise);
    if (first.contains(QLatin1StringView("General"), Qt::CaseInsensitive))
        return false;
    for (const QChar ch : first)
        if (QStringLiteral("dDmMyYeE").contains(ch))
            return true;
    return false;
}

bool isGeneral(const QString &code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1StringView("@") || c.compare(QLatin1StringView("General"), Qt::CaseInsensitive) == 0;
}

QString shown(double value, const QString &code)
{
    if (!std::isfinite(value) || isGeneral(code))
        return NumberText(value);
    const QStringList parts = sections(code);
    QString chosen = parts.first();
    bool minus = false;
    // A negative number takes the second section even when it is empty ("0;;", ";;;"), and so
    // shows nothing.
    if (value < 0 && parts.size() >= 2) {
        chosen = parts.at(1);
        value = -value;
    } else if (value < 0) {
        // With a single section, a negative is formatted as its magnitude, and the minus is added
        // back at the end.
        minus = true;
        value = -value;
    } else if (value == 0 && parts.size() >= 3) {
        chosen = parts.at(2);
    }
    const QList<Token> section = tokens(chosen);
    QString text;
    // One Unsupported token (@, /, an exponent) sends the value to NumberText. The minus comes
    // back only when the code supplies no negative section.
    for (const Token &t : section)
        if (t.kind == Token::Unsupported)
            return NumberText(minus ? -value : value);
    bool general = false;
    for (const Token &t : section)
        if (t.kind == Token::General) {
            general = true;
            break;
        }
    // Each General token is replaced by NumberText among the section's literal text, so "General\"
    // kg\"" shows the number followed by " kg".
    if (general) {
        for (const Token &t : section)
            text += t.kind == Token::General ? NumberText(value) : t.text;
    } else {
        text = formatted(value, section);
    }
    if (minus)
        text.prepend(u'-');
    return text;
}

} // namespace vonu::NumberFormat
