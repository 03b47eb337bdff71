#include "customerlist.h"

#include "common/dates.h"
#include "common/report/formulaparser.h"
#include "common/report/querybuilder.h"
#include "common/report/reportdata.h"
#include "common/keyreader.h"
#include "common/sqlquery.h"

#include <QSet>
#include <QSqlRecord>

namespace vonu {

namespace {

constexpr qsizetype CacheLimit = 4000;
// A find checks the rows its index search left, in list order, this many at a time.
constexpr int CheckBatch = 32;

// The customers' keys, in list order when `ordered`, as the report layer selects them.
report::ReportDefinition keyReport(bool ordered)
{
    using namespace report;
    ReportDefinition def;
    def.source = ReportDefinition::Source::Customers;
    def.from = QStringLiteral("Customer");
    def.columns.append(ColumnSpec{QStringLiteral("ID"), {def.from, QStringLiteral("ID")}});
    if (ordered) {
        def.order.append({{def.from, QStringLiteral("C_code")}, true});
        def.order.append({{def.from, QStringLiteral("ID")}, true});
    }
    return def;
}

// The first of `positions` (ascending) in `ids` whose customer `formula` and `criterion` hold
// for; -1 for none.
int firstHolding(const QSqlDatabase &db, const QString &formula, const QString &criterion, const QList<qint64> &ids,
                 const QList<int> &positions)
{
    using namespace report;
    QStringList keys;
    for (const int p : positions)
        keys.append(QStringLiteral("{Customer.ID} = ") + QString::number(ids.at(p)));
    const QString among = u'(' + criterion + QStringLiteral(") and (") + keys.join(QStringLiteral(" or ")) + u')';
    const ReportDefinition def = keyReport(false);
    const Schema schema = readSchema(db, def.tables());
    QueryBuilder builder(def, schema, Clock::today());
    builder.setContainsIndexUsed(false); // a few rows by key: the index would only read more
    const FormulaTree listed = FormulaParser::parseCondition(formula);
    const FormulaTree also = FormulaParser::parseCondition(among);
    const ReportQuery query = builder.build(listed.get(), also.get());
    const QList<qint64> holding = readKeys(db, query.statement, query.values);
    for (const int p : positions)
        if (holding.contains(ids.at(p)))
            return p;
    return -1;
}

} // namespace

CustomerList::CustomerList(const QSqlDatabase &db) : m_db(db)
{
}

QList<qint64> CustomerList::idsFor(const QString &formula, const QString &second, bool ordered) const
{
    using namespace report;
    const ReportDefinition def = keyReport(ordered);
    const FormulaTree first = FormulaParser::parseCondition(formula);
    const FormulaTree also = FormulaParser::parseCondition(second);
    const ReportQuery query = QueryBuilder(def, readSchema(m_db, def.tables()), Clock::today()).build(first.get(), also.get());
    return readKeys(m_db, query.statement, query.values);
}

void CustomerList::select(const QString &formula)
{
    QList<qint64> ids = idsFor(formula, {}, true);
    m_ids = std::move(ids);
    m_formula = formula;
    m_cache.clear();
}

std::optional<CustomerRow> CustomerList::row(int position) const
{
    const qint64 id = m_ids.at(position);
    if (auto it = m_cache.constFind(id); it != m_cache.constEnd())
        return *it;
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    std::optional<CustomerRow> row = readCustomer(m_db, id);
    m_cache.insert(id, row);
    return row;
}

void CustomerList::removeAt(int position)
{
    m_cache.remove(m_ids.at(position));
    m_ids.removeAt(position);
}

void CustomerList::insertAt(int position, qint64 id)
{
    m_ids.insert(position, id);
}

int CustomerList::find(const QString &criterion, int from) const
{
    using namespace report;
    if (from < 0 || from >= size())
        return -1;
    const ReportDefinition def = keyReport(false);
    const Schema schema = readSchema(m_db, def.tables());
    const FormulaTree wanted = FormulaParser::parseCondition(criterion);
    const std::optional<ReportQuery> candidates =
        wanted ? QueryBuilder(def, schema, Clock::today()).containsCandidates(*wanted) : std::nullopt;
    if (!candidates) {
        // The matching rows need no order: the list's own order decides which comes first.
        const QList<qint64> matching = idsFor(m_formula, criterion, false);
        const QSet<qint64> hits(matching.cbegin(), matching.cend());
        for (int p = from; p < size(); ++p)
            if (hits.contains(m_ids.at(p)))
                return p;
        return -1;
    }
    // A "contains" on an indexed column: the index names the rows that may hold (for a common
    // name, tens of thousands), and only those met first in list order are read and checked.
    const QList<qint64> maybe = readKeys(m_db, candidates->statement, candidates->values);
    const QSet<qint64> mayHold(maybe.cbegin(), maybe.cend());
    QList<int> batch;
    for (int p = from; p < size(); ++p) {
        if (mayHold.contains(m_ids.at(p)))
            batch.append(p);
        if (batch.size() == CheckBatch || (p + 1 == size() && !batch.isEmpty())) {
            if (const int found = firstHolding(m_db, m_formula, criterion, m_ids, batch); found >= 0)
                return found;
            batch.clear();
        }
    }
    return -1;
}

std::optional<CustomerRow> readCustomer(const QSqlDatabase &db, qint64 id)
{
    SqlQuery q(db, "SELECT * FROM Customer WHERE ID = ?", {id});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    CustomerRow row;
    for (int i = 0; i < r.count(); ++i) {
        const int at = CustomerRow::indexOf(r.fieldName(i));
        if (at >= 0)
            row.values()[at] = r.value(i);
    }
    return row;
}

} // namespace vonu
