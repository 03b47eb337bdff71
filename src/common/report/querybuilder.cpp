#include "querybuilder.h"

#include "formulaerror.h"
#include "formulaevaluator.h"
#include "likepattern.h"
#include "sqlforms.h"

#include "common/dates.h"

#include <cmath>
#include <optional>

namespace vonu::report {

using Kind = FormulaNode::Kind;

namespace {

QString quoted(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString flipped(const QString &op)
{
    if (op == u">")
        return u"<"_qs;
    if (op == u"<")
        return u">"_qs;
    if (op == u">=")
        return u"<="_qs;
    if (op == u"<=")
        return u">="_qs;
    return op;
}

bool isDateKind(Kind k)
{
    return k == Kind::Date || k == Kind::CurrentDate;
}

QVariant boundNumber(double v)
{
    // A whole number binds as an integer, so a text column compares it as "5", as the
    // list's own SQL with a bare 5 does.
    if (std::floor(v) == v && std::fabs(v) < 9e15)
        return qint64(v);
    return v;
}

// The text a pattern looks for anywhere ("*abc*"), when it has no other wildcard; nothing
// otherwise.
std::optional<QString> containedText(const QList<LikePiece> &pieces)
{
    if (pieces.size() < 3 || pieces.first().kind != LikePiece::Kind::AnyText || pieces.last().kind != LikePiece::Kind::AnyText)
        return std::nullopt;
    QString text;
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        if (pieces[i].kind != LikePiece::Kind::Literal)
            return std::nullopt;
        text += pieces[i].character;
    }
    return text;
}

// The text as the trigram index folds it: ASCII letters in lower case. Nothing when it holds a
// letter of another script that has case, which the index folds by rules of its own.
std::optional<QString> foldedAsIndexed(const QString &text)
{
    QString folded;
    for (const char32_t c : text.toUcs4()) {
        if (c < 128) {
            folded += QChar(char16_t(c)).toLower();
            continue;
        }
        if (QChar::toLower(c) != c || QChar::toUpper(c) != c)
            return std::nullopt;
        folded += QString::fromUcs4(&c, 1);
    }
    return folded;
}

} // namespace

// The index search for rows holding `text`: the text as one phrase, which holds exactly where
// each of its trigrams follows the one before (the LIKE then keeps the letter case it means).
QString trigramSearch(const QString &text)
{
    QString phrase = text;
    phrase.replace(u'"', QStringLiteral("\"\""));
    return u'"' + phrase + u'"';
}

namespace {

bool isBareword(const QString &name)
{
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return !name.isEmpty();
}

} // namespace

QueryBuilder::QueryBuilder(const ReportDefinition &definition, const Schema &schema, QDate today)
    : m_def(definition), m_schema(schema), m_today(today)
{
}

QString QueryBuilder::column(const QString &table, const QString &columnName) const
{
    bool inReport = false;
    for (const QString &t : m_def.tables())
        inReport = inReport || t.compare(table, Qt::CaseInsensitive) == 0;
    if (!inReport)
        throw ReportError(QStringLiteral("The report does not read the table ") + table);
    const Schema::Table *t = m_schema.table(table);
    if (!t)
        throw ReportError(QStringLiteral("No such table in the database: ") + table);
    const Schema::Column *c = t->column(columnName);
    if (!c)
        throw ReportError(QStringLiteral("No such column in the database: ") + table + u'.' + columnName);
    return quoted(t->name) + u'.' + quoted(c->name);
}

QDate QueryBuilder::constantDate(const FormulaNode &node) const
{
    return node.kind == Kind::CurrentDate ? m_today : node.value.toDate();
}

QString QueryBuilder::operand(const FormulaNode &node, QVariantList *values) const
{
    switch (node.kind) {
    case Kind::Field:
        return column(node.table, node.column);
    case Kind::Text:
        // An empty text binds as '' (a null QString would bind as NULL).
        values->append(node.value.toString().isNull() ? u""_qs : node.value.toString());
        return u"?"_qs;
    case Kind::Number:
        values->append(boundNumber(node.value.toDouble()));
        return u"?"_qs;
    case Kind::Date:
    case Kind::CurrentDate:
        values->append(IsoDate(constantDate(node)));
        return u"?"_qs;
    default:
        throw ReportError(QStringLiteral("A value is expected here"));
    }
}

QString QueryBuilder::condition(const FormulaNode &node, QVariantList *values) const
{
    switch (node.kind) {
    case Kind::Or:
    case Kind::And: {
        const QString joiner = node.kind == Kind::And ? u" AND "_qs : u" OR "_qs;
        // Values bind in text order: the operands are built one after the other. The "contains"
        // of an AND narrow through their index together, in one search of it at the end: the
        // index intersects them far faster than the rows can be read for each one.
        QStringList parts;
        QList<ContainsMatch> matches;
        for (const auto &arg : node.args) {
            std::optional<ContainsMatch> match = node.kind == Kind::And ? containsMatch(*arg) : std::nullopt;
            if (match && (matches.isEmpty() || matches.first().table == match->table)) {
                parts.append(likeCondition(*arg, values));
                matches.append(*match);
            } else {
                parts.append(condition(*arg, values));
            }
        }
        if (!matches.isEmpty())
            parts.append(narrowedTo(*matches.first().table, matches, values));
        return u'(' + parts.join(joiner) + u')';
    }
    case Kind::Not:
        return QStringLiteral("(NOT ") + condition(*node.args[0], values) + u')';
    case Kind::Boolean:
        return node.value.toBool() ? u"(1 = 1)"_qs : u"(1 = 0)"_qs;
    case Kind::Compare:
        return compare(node, values);
    case Kind::Like: {
        const QString like = likeCondition(node, values);
        const std::optional<ContainsMatch> match = containsMatch(node);
        if (!match)
            return like;
        return u'(' + like + QStringLiteral(" AND ") + narrowedTo(*match->table, {*match}, values) + u')';
    }
    case Kind::InRange:
        return inRange(node, values);
    default:
        throw ReportError(QStringLiteral("A condition is expected"));
    }
}

QString QueryBuilder::likeCondition(const FormulaNode &node, QVariantList *values) const
{
    const FormulaNode &pattern = *node.args[1];
    const QString p = pattern.kind == Kind::Number ? FormulaEvaluator::displayText(pattern.value) : pattern.value.toString();
    QString sqlPattern;
    for (const LikePiece &piece : parseLikePattern(p)) {
        const QChar c = piece.character;
        if (piece.kind == LikePiece::Kind::AnyText)
            sqlPattern += u'%';
        else if (piece.kind == LikePiece::Kind::OneCharacter)
            sqlPattern += u'_';
        else if (c == u'%' || c == u'_' || c == u'\\')
            sqlPattern += u'\\' + QString(c);
        else
            sqlPattern += c;
    }
    const FormulaNode &subject = *node.args[0];
    QString left = operand(subject, values);
    const Schema::Table *t = subject.kind == Kind::Field ? m_schema.table(subject.table) : nullptr;
    const Schema::Column *c = t ? t->column(subject.column) : nullptr;
    if (c)
        left = SqlForms::likeSubject(left, c->kind, m_schema.onServer());
    values->append(sqlPattern);
    return u'(' + left + QStringLiteral(" LIKE ? ESCAPE '\\')");
}

std::optional<QueryBuilder::ContainsMatch> QueryBuilder::containsMatch(const FormulaNode &node, bool twoCharacters) const
{
    if (!m_containsIndexUsed || node.kind != Kind::Like || node.args[0]->kind != Kind::Field)
        return std::nullopt;
    const FormulaNode &subject = *node.args[0];
    const FormulaNode &pattern = *node.args[1];
    if (pattern.kind != Kind::Text)
        return std::nullopt;
    const Schema::Table *t = m_schema.table(subject.table);
    const Schema::Column *c = t ? t->column(subject.column) : nullptr;
    const std::optional<QString> contained = containedText(parseLikePattern(pattern.value.toString()));
    if (!c || !c->containsIndexed || t->containsIndex.isEmpty() || !contained || !isBareword(c->name))
        return std::nullopt;
    const qsizetype length = contained->toUcs4().size();
    if (length >= 3)
        return ContainsMatch{t, c->name, c->name + QStringLiteral(" : ") + trigramSearch(*contained), {}};
    // Two characters begin a trigram of every text that holds them (the mark after each text
    // completes the last one); the trigrams that begin with them are read from the index's list.
    const std::optional<QString> folded =
        twoCharacters && length == 2 && !t->containsTerms.isEmpty() ? foldedAsIndexed(*contained) : std::nullopt;
    if (!folded)
        return std::nullopt;
    return ContainsMatch{t, c->name, *folded, t->containsTerms};
}

QString QueryBuilder::narrowedTo(const Schema::Table &table, const QList<ContainsMatch> &matches, QVariantList *values) const
{
    return quoted(table.name) + QStringLiteral(".rowid IN (SELECT rowid FROM ") + quoted(table.containsIndex)
        + QStringLiteral(" WHERE ") + quoted(table.containsIndex) + QStringLiteral(" MATCH ") + indexSearch(matches, values)
        + u')';
}

// The index search of all of `matches` together: one bound text when each is known now; else an
// SQL expression that joins them, the searches for two characters filled in from the index's
// list of trigrams as it stands.
QString QueryBuilder::indexSearch(const QList<ContainsMatch> &matches, QVariantList *values)
{
    QStringList texts;
    QStringList expressions;
    QVariantList bound;
    for (const ContainsMatch &m : matches) {
        if (m.terms.isEmpty()) {
            texts.append(u'(' + m.search + u')');
            expressions.append(QStringLiteral("'(' || ? || ')'"));
            bound.append(m.search);
            continue;
        }
        // The trigrams of the column that begin with the text; a phrase no text holds (three
        // marks) when there is none.
        expressions.append(QStringLiteral("(SELECT ? || coalesce(group_concat('\"' || replace(term, '\"', '\"\"') || '\"',"
                                          " ' OR '), ?) || '))' FROM ")
                           + quoted(m.terms) + QStringLiteral(" WHERE term >= ? AND term <= ? AND col = ?)"));
        constexpr char32_t LastCharacter = 0x10FFFF;
        bound << QString(u'(' + m.column + QStringLiteral(" : (")) << QString(u'"' + QString(3, QChar(1)) + u'"') << m.search
              << QString(m.search + QString::fromUcs4(&LastCharacter, 1)) << m.column;
    }
    if (texts.size() == matches.size()) {
        values->append(texts.join(QStringLiteral(" AND ")));
        return u"?"_qs;
    }
    values->append(bound);
    return u'(' + expressions.join(QStringLiteral(" || ' AND ' || ")) + u')';
}

std::optional<ReportQuery> QueryBuilder::containsCandidates(const FormulaNode &criterion) const
{
    QList<ContainsMatch> matches;
    if (const std::optional<ContainsMatch> m = containsMatch(criterion, true))
        matches.append(*m);
    if (criterion.kind == Kind::And)
        for (const auto &arg : criterion.args)
            if (const std::optional<ContainsMatch> m = containsMatch(*arg, true);
                m && (matches.isEmpty() || matches.first().table == m->table))
                matches.append(*m);
    if (matches.isEmpty())
        return std::nullopt;
    const QString index = quoted(matches.first().table->containsIndex);
    QVariantList values;
    const QString search = indexSearch(matches, &values);
    return ReportQuery{SqlStatement::fromSchemaCheckedReport(
                           {}, QStringLiteral("SELECT rowid FROM ") + index + QStringLiteral(" WHERE ") + index
                                   + QStringLiteral(" MATCH ") + search),
                       values,
                       {}};
}

QString QueryBuilder::inRange(const FormulaNode &node, QVariantList *values) const
{
    const FormulaNode &low = *node.args[1];
    const FormulaNode &high = *node.args[2];
    if (isDateKind(low.kind) != isDateKind(high.kind))
        throw ReportError(QStringLiteral("The bounds of 'in ... to ...' must be of one kind"));
    if (node.args[0]->kind != Kind::Field)
        throw ReportError(QStringLiteral("'in ... to ...' needs a field on its left"));
    const QString col = column(node.args[0]->table, node.args[0]->column);
    if (isDateKind(low.kind)) {
        const QString from = dateCompare(col, u">="_qs, constantDate(low), values);
        const QString to = dateCompare(col, u"<="_qs, constantDate(high), values);
        return u'(' + from + QStringLiteral(" AND ") + to + u')';
    }
    const QString lowSql = operand(low, values);
    const QString highSql = operand(high, values);
    return u'(' + col + QStringLiteral(" >= ") + lowSql + QStringLiteral(" AND ") + col + QStringLiteral(" <= ") + highSql + u')';
}

QString QueryBuilder::dateCompare(const QString &col, QString op, const QDate &date, QVariantList *values) const
{
    const QString day = IsoDate(date);
    const QString next = IsoDate(date.addDays(1));
    if (op == u"=" || op == u"<>") {
        values->append(day);
        values->append(next);
        const QString inDay = u'(' + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?)");
        return op == u"=" ? inDay : QStringLiteral("(NOT ") + inDay + u')';
    }
    if (op == u"<" || op == u">=") {
        values->append(day);
        return u'(' + col + u' ' + op + QStringLiteral(" ?)");
    }
    values->append(next); // x <= d  is  x < d+1;  x > d  is  x >= d+1
    return u'(' + col + (op == u"<=" ? QStringLiteral(" < ?)") : QStringLiteral(" >= ?)"));
}

QString QueryBuilder::dateDiffCompare(const FormulaNode &diff, QString op, double n, QVariantList *values) const
{
    const FormulaNode &from = *diff.args[0];
    const FormulaNode &to = *diff.args[1];
    // days = to - from. With the column on one side and a date on the other, "days op n" is a
    // condition on the column's day. DateDiff counts whole days, so n is rounded the way the
    // comparison needs.
    const bool columnFirst = from.kind == Kind::Field && isDateKind(to.kind);
    const bool columnSecond = to.kind == Kind::Field && isDateKind(from.kind);
    if (!columnFirst && !columnSecond)
        throw ReportError(QStringLiteral("DateDiff needs a field and a date"));
    const FormulaNode &field = columnFirst ? from : to;
    const QDate date = constantDate(columnFirst ? to : from);
    const QString col = column(field.table, field.column);
    const qint64 up = qint64(std::ceil(n));
    const qint64 down = qint64(std::floor(n));
    if ((op == u"=" || op == u"<>") && up != down)
        return op == u"=" ? u"(1 = 0)"_qs : u'(' + col + QStringLiteral(" IS NOT NULL)");
    qint64 days = 0; // the bound in whole days, with op rewritten to >= , <=, = or <>
    if (op == u">=") {
        days = up;
    } else if (op == u">") {
        days = down + 1;
        op = u">="_qs;
    } else if (op == u"<=") {
        days = down;
    } else if (op == u"<") {
        days = up - 1;
        op = u"<="_qs;
    } else {
        days = down;
    }
    if (columnFirst) // days = date - x: days >= k  <=>  x <= date - k
        return dateCompare(col, flipped(op), date.addDays(-days), values);
    return dateCompare(col, op, date.addDays(days), values); // days = x - date
}

QString QueryBuilder::compare(const FormulaNode &node, QVariantList *values) const
{
    const FormulaNode &left = *node.args[0];
    const FormulaNode &right = *node.args[1];
    const QString &op = node.op;

    if (left.isConstant() && right.isConstant())
        return FormulaEvaluator(m_today).holds(node) ? u"(1 = 1)"_qs : u"(1 = 0)"_qs;

    if (left.kind == Kind::DateDiff || right.kind == Kind::DateDiff) {
        const bool diffLeft = left.kind == Kind::DateDiff;
        const FormulaNode &n = diffLeft ? right : left;
        if (n.kind != Kind::Number)
            throw ReportError(QStringLiteral("DateDiff compares with a number"));
        return dateDiffCompare(diffLeft ? left : right, diffLeft ? op : flipped(op), n.value.toDouble(), values);
    }

    if (left.kind == Kind::Boolean || right.kind == Kind::Boolean) {
        if (op != u"=" && op != u"<>")
            throw ReportError(QStringLiteral("TRUE and FALSE compare only with = and <>"));
        const FormulaNode &other = left.kind == Kind::Boolean ? right : left;
        if (other.kind != Kind::Field)
            throw ReportError(QStringLiteral("TRUE and FALSE compare with a field"));
        const bool wanted = (left.kind == Kind::Boolean ? left : right).value.toBool() == (op == u"=");
        return u'(' + SqlForms::storedTruth(column(other.table, other.column), kindOf(other), m_schema.onServer())
            + (wanted ? QStringLiteral(" = 1)") : QStringLiteral(" = 0)"));
    }

    if (isDateKind(left.kind) || isDateKind(right.kind)) {
        const bool dateRight = isDateKind(right.kind);
        const FormulaNode &field = dateRight ? left : right;
        if (field.kind != Kind::Field)
            throw ReportError(QStringLiteral("A date compares with a field"));
        return dateCompare(column(field.table, field.column), dateRight ? op : flipped(op),
                           constantDate(dateRight ? right : left), values);
    }

    // Text compares without regard to ASCII letter case, by code point otherwise.
    const bool text = left.kind == Kind::Text || right.kind == Kind::Text;
    if (text && m_schema.onServer())
        if (const std::optional<QString> numeric = textWithNumberColumn(left, op, right, values))
            return *numeric;
    const QString l = operand(left, values);
    const QString r = operand(right, values);
    if (!text)
        return u'(' + l + u' ' + op + u' ' + r + u')';
    return SqlForms::caseBlind(l, op, r, m_schema.onServer());
}

Schema::Kind QueryBuilder::kindOf(const FormulaNode &field) const
{
    const Schema::Table *t = field.kind == Kind::Field ? m_schema.table(field.table) : nullptr;
    const Schema::Column *c = t ? t->column(field.column) : nullptr;
    return c ? c->kind : Schema::Kind::Other;
}

// A text compared with a number column on the server, as SQLite compares them: a text that reads
// as a number compares as that number; any other sorts above every number. Nothing when neither
// side is a number column.
std::optional<QString> QueryBuilder::textWithNumberColumn(const FormulaNode &left, const QString &op, const FormulaNode &right,
                                                          QVariantList *values) const
{
    const bool fieldLeft = left.kind == Kind::Field;
    const FormulaNode &field = fieldLeft ? left : right;
    const FormulaNode &text = fieldLeft ? right : left;
    const Schema::Kind kind = kindOf(field);
    if (field.kind != Kind::Field || text.kind != Kind::Text || (kind != Schema::Kind::Integer && kind != Schema::Kind::Real))
        return std::nullopt;
    const QString col = column(field.table, field.column);
    const QString fieldOp = fieldLeft ? op : flipped(op);
    if (const std::optional<double> number = SqlForms::numberInText(text.value.toString())) {
        values->append(boundNumber(*number));
        return u'(' + col + u' ' + fieldOp + QStringLiteral(" ?)");
    }
    // The column's number is below the text: "col op text" holds for <>, < and <=.
    const bool holds = fieldOp == u"<>" || fieldOp == u"<" || fieldOp == u"<=";
    return QStringLiteral("(CASE WHEN ") + col + QStringLiteral(" IS NULL THEN NULL ELSE ")
        + (holds ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0")) + QStringLiteral(" END)");
}

ReportQuery QueryBuilder::page(const ReportQuery &query, qint64 limit, qint64 offset)
{
    ReportQuery q = query;
    q.statement = SqlStatement::fromSchemaCheckedReport({}, query.statement.text() + QStringLiteral(" LIMIT ? OFFSET ?"));
    q.values << limit << offset;
    return q;
}

ReportQuery QueryBuilder::count(const ReportQuery &query)
{
    ReportQuery q = query;
    q.statement = SqlStatement::fromSchemaCheckedReport(
        {}, QStringLiteral("SELECT count(*) FROM (") + query.statement.text() + QStringLiteral(") AS listed"));
    q.fields.clear();
    return q;
}

QList<OrderSpec> QueryBuilder::orderColumns() const
{
    QList<OrderSpec> order;
    for (const GroupSpec &g : m_def.groups)
        order.append({g.by, false});
    order.append(m_def.order);
    return order;
}

// A column's rows "higher" in the list than the value `v`: a larger value in a descending column,
// a smaller one in an ascending. NULL sorts below every value (the server is told so), so NULL
// comes last in a descending column.
QString QueryBuilder::higherThan(const QString &col, const QVariant &v, bool descending, QVariantList *values) const
{
    if (descending) {
        if (v.isNull())
            return u'(' + col + QStringLiteral(" IS NOT NULL)");
        values->append(v);
        return u'(' + col + QStringLiteral(" > ?)");
    }
    if (v.isNull())
        return u"(1 = 0)"_qs;
    values->append(v);
    return u'(' + col + QStringLiteral(" < ? OR ") + col + QStringLiteral(" IS NULL)");
}

QString QueryBuilder::equalTo(const QString &col, const QVariant &v, QVariantList *values) const
{
    if (v.isNull())
        return u'(' + col + QStringLiteral(" IS NULL)");
    values->append(v);
    return u'(' + col + QStringLiteral(" = ?)");
}

// Where a row stands against the row whose order values are given, from order column `from` on:
// strictly before it, or at or after it. Columns compare as ORDER BY compares them (no case
// folding).
QString QueryBuilder::orderPlace(const QVariantList &orderValues, int from, bool before, QVariantList *values) const
{
    const QList<OrderSpec> order = orderColumns();
    if (orderValues.size() != order.size())
        throw ReportError(QStringLiteral("A row's place needs a value for each order column"));
    if (from == order.size())
        return before ? u"(1 = 0)"_qs : u"(1 = 1)"_qs;
    const QString col = column(order[from].field);
    const QVariant &v = orderValues[from];
    const bool descending = order[from].descending;
    // Before: higher; after: lower, which is "higher" read the other way round.
    const QString strictly = higherThan(col, v, before ? descending : !descending, values);
    const QString equal = equalTo(col, v, values);
    return u'(' + strictly + QStringLiteral(" OR (") + equal + QStringLiteral(" AND ")
        + orderPlace(orderValues, from + 1, before, values) + QStringLiteral("))");
}

// The rows before the given row whose first `level` order columns equal its values and whose
// next one is higher: the rows before it are these sets for every level, none sharing a row.
// Each is one range of an index on the order columns, which a count reads far faster than the
// nested OR of orderPlace().
QString QueryBuilder::beforeAtLevel(const QVariantList &orderValues, int level, QVariantList *values) const
{
    const QList<OrderSpec> order = orderColumns();
    QStringList parts;
    for (int i = 0; i < level; ++i)
        parts.append(equalTo(column(order[i].field), orderValues[i], values));
    parts.append(higherThan(column(order[level].field), orderValues[level], order[level].descending, values));
    return u'(' + parts.join(QStringLiteral(" AND ")) + u')';
}

ReportQuery QueryBuilder::countBefore(const FormulaNode *selection, const FormulaNode *second,
                                      const QVariantList &orderValues) const
{
    const qsizetype levels = orderColumns().size();
    if (levels == 0 || orderValues.size() != levels)
        return compose(Shape::CountBefore, selection, second, &orderValues);
    // The sum of one count per level of the order.
    ReportQuery sum{SqlStatement::fromSchemaCheckedReport({}, {}), {}, {}};
    QStringList counts;
    for (int level = 0; level < levels; ++level) {
        const ReportQuery part = compose(Shape::CountAtLevel, selection, second, &orderValues, level);
        counts.append(u'(' + part.statement.text() + u')');
        sum.values.append(part.values);
    }
    sum.statement = SqlStatement::fromSchemaCheckedReport({}, QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")));
    return sum;
}

ReportQuery QueryBuilder::firstAtOrAfter(const FormulaNode *selection, const FormulaNode *second,
                                         const QVariantList &orderValues) const
{
    return compose(Shape::FirstAtOrAfter, selection, second, &orderValues);
}

ReportQuery QueryBuilder::build(const FormulaNode *selection, const FormulaNode *second) const
{
    return compose(Shape::Rows, selection, second, nullptr);
}

ReportQuery QueryBuilder::compose(Shape shape, const FormulaNode *selection, const FormulaNode *second,
                                  const QVariantList *orderValues, int level) const
{
    if (shape == Shape::CountAtLevel)
        shape = Shape::CountBefore;
    else
        level = -1;
    for (const QString &t : m_def.tables())
        if (!m_schema.table(t))
            throw ReportError(QStringLiteral("No such table in the database: ") + t);

    ReportQuery q{
        SqlStatement::fromSchemaCheckedReport({}, {}), {}, shape == Shape::CountBefore ? QList<FieldRef>{} : m_def.fields()};
    QStringList select;
    for (int i = 0; i < q.fields.size(); ++i)
        select.append(column(q.fields[i]) + QStringLiteral(" AS c") + QString::number(i));
    QString sql = QStringLiteral("SELECT ") + (shape == Shape::CountBefore ? QStringLiteral("count(*)") : select.join(u", "))
        + QStringLiteral(" FROM ") + quoted(m_schema.table(m_def.from)->name);
    for (const JoinSpec &j : m_def.joins)
        sql += QStringLiteral(" JOIN ") + quoted(m_schema.table(j.table)->name) + QStringLiteral(" ON ") + column(j.left)
            + QStringLiteral(" = ") + column(j.right);
    QStringList where;
    for (const FormulaNode *f : {m_def.where.get(), selection, second})
        if (f)
            where.append(condition(*f, &q.values));
    if (orderValues)
        where.append(level >= 0 ? beforeAtLevel(*orderValues, level, &q.values)
                                : orderPlace(*orderValues, 0, shape == Shape::CountBefore, &q.values));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (shape != Shape::CountBefore) {
        QStringList order;
        for (const GroupSpec &g : m_def.groups)
            order.append(SqlForms::orderTerm(column(g.by), false, m_schema.onServer()));
        for (const OrderSpec &o : m_def.order)
            order.append(SqlForms::orderTerm(column(o.field), o.descending, m_schema.onServer()));
        if (!order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + order.join(u", ");
    }
    if (shape == Shape::FirstAtOrAfter)
        sql += QStringLiteral(" LIMIT 1");
    q.statement = SqlStatement::fromSchemaCheckedReport({}, sql);
    return q;
}

} // namespace vonu::report
