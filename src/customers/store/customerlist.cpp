#include "customerlist.h"

#include "common/dates.h"
#include "common/report/formulaparser.h"
#include "common/report/querybuilder.h"
#include "common/report/reportdata.h"
#include "common/sqlquery.h"

#include <QSet>
#include <QSqlRecord>

namespace vonu {

namespace {

constexpr qsizetype CacheLimit = 4000;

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
    SqlQuery q(m_db, query.statement, query.values);
    QList<qint64> ids;
    while (q.next())
        ids.append(q.at(0).toLongLong());
    return ids;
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
    if (from < 0 || from >= size())
        return -1;
    // The matching rows need no order: the list's own order decides which comes first.
    const QList<qint64> matching = idsFor(m_formula, criterion, false);
    const QSet<qint64> hits(matching.cbegin(), matching.cend());
    for (int p = from; p < size(); ++p)
        if (hits.contains(m_ids.at(p)))
            return p;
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
