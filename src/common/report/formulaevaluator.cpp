/*
 * Evaluates parsed formula trees for one current date and a field lookup, using three-valued
 * logic. An invalid QVariant means unknown; it spreads through comparisons, Not, DateDiff and
 * InRange, and holds counts it as false. compare tries dates, then booleans, then numbers, and
 * otherwise folded text. like turns a LIKE pattern into an anchored regular expression over the
 * same folding.
 */
#include "formulaevaluator.h"

#include "formulaerror.h"
#include "likepattern.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/storedflag.h"

#include <QRegularExpression>

#include <cmath>

namespace vonu::report {

using Kind = FormulaNode::Kind;

namespace {

// Bool counts as numeric here, so like matches a boolean through numberAsText. Text such as "42"
// is not numeric and compares as text.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A number as SQLite writes it when it compares a number with a text column.
QString numberAsText(double v)
{
    return NumberText(v);
}

// Any operator not listed, ">=" included, falls through to c >= 0; the int is read as a truth
// value.
int ordered(const QString &op, int c)
{
    if (op == u"=")
        return c == 0;
    if (op == u"<>")
        return c != 0;
    if (op == u"<")
        return c < 0;
    if (op == u"<=")
        return c <= 0;
    if (op == u">")
        return c > 0;
    return c >= 0;
}

// Text as it compares: ASCII capitals as small letters, every other character as it is.
QString asciiFolded(const QString &text)
{
    // E.g. "Abc" and "aBC" fold alike; QString::compare then orders by UTF-16 code unit.
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

template<typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

FormulaEvaluator::FormulaEvaluator(QDate today, FieldLookup fields) : m_today(today), m_fields(std::move(fields))
{
}

bool FormulaEvaluator::holds(const FormulaNode &node) const
{
    const QVariant v = evaluate(node);
    return v.isValid() && v.toBool();
}

QVariant FormulaEvaluator::evaluate(const FormulaNode &node) const
{
    switch (node.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Boolean:
    case Kind::Date:
        return node.value;
    case Kind::CurrentDate:
        return m_today;
    case Kind::Field: {
        if (!m_fields)
            throw ReportError(QStringLiteral("A field has no value here: {") + node.table + u'.' + node.column + u'}');
        const QVariant v = m_fields(node.table, node.column);
        // A null field value becomes unknown, so comparing it with empty text gives unknown rather
        // than a match.
        return v.isNull() ? QVariant() : v;
    }
    case Kind::DateDiff: {
        const QVariant a = evaluate(*node.args[0]);
        const QVariant b = evaluate(*node.args[1]);
        if (!a.isValid() || !b.isValid())
            return {};
        // Each side may be a QDate or stored text. The count is a double so it compares with
        // Number nodes as a number: the 1st to the 31st of one month gives 30.
        const QDate da = a.typeId() == QMetaType::QDate ? a.toDate() : ParseStoredDate(a.toString());
        const QDate db = b.typeId() == QMetaType::QDate ? b.toDate() : ParseStoredDate(b.toString());
        if (!da.isValid() || !db.isValid())
            return {};
        return double(da.daysTo(db));
    }
    case Kind::Not: {
        const QVariant v = evaluate(*node.args[0]);
        return v.isValid() ? QVariant(!v.toBool()) : QVariant();
    }
    case Kind::And:
    case Kind::Or: {
        // The deciding value (false for And, true for Or) returns at once, even after an unknown.
        // So unknown AND false is false, and unknown AND true is unknown; with no operands, And
        // gives true and Or false.
        const bool isAnd = node.kind == Kind::And;
        bool unknown = false;
        for (const auto &arg : node.args) {
            const QVariant v = evaluate(*arg);
            if (!v.isValid())
                unknown = true;
            else if (v.toBool() != isAnd)
                return !isAnd;
        }
        return unknown ? QVariant() : QVariant(isAnd);
    }
    case Kind::Compare:
        return compare(node.op, evaluate(*node.args[0]), evaluate(*node.args[1]));
    case Kind::Like:
        return like(evaluate(*node.args[0]), evaluate(*node.args[1]));
    case Kind::InRange: {
        const QVariant v = evaluate(*node.args[0]);
        // InRange is inclusive at both ends; an unknown side makes the result unknown even when
        // the other side is false.
        const QVariant low = compare(u">="_qs, v, evaluate(*node.args[1]));
        const QVariant high = compare(u"<="_qs, v, evaluate(*node.args[2]));
        if (!low.isValid() || !high.isValid())
            return {};
        return low.toBool() && high.toBool();
    }
    }
    return {};
}

QVariant FormulaEvaluator::compare(const QString &op, const QVariant &left, const QVariant &right) const
{
    if (!left.isValid() || !right.isValid())
        return {};
    const bool leftDate = left.typeId() == QMetaType::QDate;
    const bool rightDate = right.typeId() == QMetaType::QDate;
    // A date on either side makes both sides dates; text that does not parse as one gives unknown.
    if (leftDate || rightDate) {
        const QDate a = leftDate ? left.toDate() : ParseStoredDate(left.toString());
        const QDate b = rightDate ? right.toDate() : ParseStoredDate(right.toString());
        if (!a.isValid() || !b.isValid())
            return {};
        return bool(ordered(op, threeWay(a, b)));
    }
    if (left.typeId() == QMetaType::Bool || right.typeId() == QMetaType::Bool) {
        // Booleans compare only by = and <>. Both sides are read through StoredTruth, and a null
        // side gives unknown.
        if (op != u"=" && op != u"<>")
            throw ReportError(QStringLiteral("TRUE and FALSE compare only with = and <>"));
        const std::optional<bool> a = StoredTruth(left);
        const std::optional<bool> b = StoredTruth(right);
        if (!a || !b)
            return {};
        return bool(ordered(op, *a == *b ? 0 : 1));
    }
    if (isNumeric(left) && isNumeric(right))
        return bool(ordered(op, threeWay(left.toDouble(), right.toDouble())));
    // A number against text compares as text after numberAsText, so order is by characters, not by
    // value.
    const QString a = isNumeric(left) ? numberAsText(left.toDouble()) : left.toString();
    const QString b = isNumeric(right) ? numberAsText(right.toDouble()) : right.toString();
    return bool(ordered(op, asciiFolded(a).compare(asciiFolded(b))));
}

QVariant FormulaEvaluator::like(const QVariant &value, const QVariant &pattern) const
{
    if (!value.isValid() || !pattern.isValid())
        return {};
    // Both sides are folded, so matching ignores ASCII case only. Each piece becomes .*, . or an
    // escaped literal; anchoring makes the pattern cover the whole text, with the wildcards
    // spanning line breaks.
    const QString p = isNumeric(pattern) ? numberAsText(pattern.toDouble()) : pattern.toString();
    QString rx;
    for (const LikePiece &piece : parseLikePattern(p)) {
        if (piece.kind == LikePiece::Kind::AnyText)
            rx += QStringLiteral(".*");
        else if (piece.kind == LikePiece::Kind::OneCharacter)
            rx += u'.';
        else
            rx += QRegularExpression::escape(asciiFolded(QString(piece.character)));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx), QRegularExpression::DotMatchesEverythingOption);
    const QString text = isNumeric(value) ? numberAsText(value.toDouble()) : value.toString();
    return re.match(asciiFolded(text)).hasMatch();
}

std::optional<bool> FormulaEvaluator::StoredTruth(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return StoredFlag(value);
}

QString FormulaEvaluator::displayText(const QVariant &value)
{
    // Booleans show as True or False, doubles through NumberText and dates through ShortDate;
    // other types, integers included, go through toString.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return NumberText(value.toDouble());
    case QMetaType::QDate:
        return ShortDate(value.toDate());
    default:
        return value.toString();
    }
}

} // namespace vonu::report
