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

using namespace report;

constexpr qsizetype CacheLimit = 4000;
// Keys are read a page at a time.
constexpr int PageSize = 1024;
// Selecting reads this many keys at once.
constexpr int FirstRead = 16 * PageSize;
// A find that walks the pages reads them all at once after this many.
constexpr int PagesWalkedOneByOne = 8;
// A find checks the rows its index search left, in list order, this many at a time.
constexpr int CheckBatch = 32;
// A find first checks this many rows from the start.
constexpr int NearRows = 4 * CheckBatch;
// A find with no more candidate rows than this lets the database put them in list order.
constexpr int FewCandidates = 256;
// A find that checked this many batches of candidates in vain asks for the rows that hold.
constexpr int MissedBatches = 4;

// The customers' keys, in list order when `ordered`, as the report layer selects them.
ReportDefinition keyReport(bool ordered)
{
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

// The key report with the database's schema, for the queries of one call.
struct KeyQueries
{
    KeyQueries(const QSqlDatabase &db, bool ordered) : def(keyReport(ordered)), schema(readSchema(db, def.tables())) {}
    // Without the contains index: conditions on a few given rows.
    QueryBuilder builder(bool containsIndex = true) const
    {
        QueryBuilder b(def, schema, Clock::today());
        b.setContainsIndexUsed(containsIndex);
        return b;
    }
    ReportDefinition def;
    Schema schema;
};

QList<qint64> keysOf(const QSqlDatabase &db, const ReportQuery &query)
{
    return readKeys(db, query.statement, query.values);
}

// A customer's values of the list's order columns (C_code, ID); nothing when it is gone.
std::optional<QVariantList> placeOf(const QSqlDatabase &db, qint64 id)
{
    SqlQuery q(db, "SELECT C_code, ID FROM Customer WHERE ID = ?", {id});
    if (!q.next())
        return std::nullopt;
    return QVariantList{q.at(0), q.at(1)};
}

// A formula that holds for exactly these customers.
QString amongKeys(const QList<qint64> &ids)
{
    QStringList keys;
    for (const qint64 id : ids)
        keys.append(QStringLiteral("{Customer.ID} = ") + QString::number(id));
    return u'(' + keys.join(QStringLiteral(" or ")) + u')';
}

QString both(const QString &criterion, const QString &also)
{
    return u'(' + criterion + QStringLiteral(") and ") + also;
}

} // namespace

CustomerList::CustomerList(const QSqlDatabase &db) : m_db(db)
{
}

QList<qint64> CustomerList::idsFor(const QString &formula, const QString &second, bool ordered) const
{
    const KeyQueries queries(m_db, ordered);
    const FormulaTree first = FormulaParser::parseCondition(formula);
    const FormulaTree also = FormulaParser::parseCondition(second);
    return keysOf(m_db, queries.builder().build(first.get(), also.get()));
}

void CustomerList::select(const QString &formula)
{
    const KeyQueries ordered(m_db, true);
    const FormulaTree tree = FormulaParser::parseCondition(formula);
    // The first pages in one read: a list that ends within them (most filters) needs no count.
    const QList<qint64> first = keysOf(m_db, QueryBuilder::page(ordered.builder().build(tree.get()), FirstRead, 0));
    qsizetype count = first.size();
    if (count == FirstRead) {
        const KeyQueries unordered(m_db, false);
        count = keysOf(m_db, QueryBuilder::count(unordered.builder().build(tree.get()))).value(0);
    }
    m_formula = formula;
    m_top.clear();
    m_selected = int(count);
    keepPages(first);
    m_cache.clear();
}

void CustomerList::keepPages(const QList<qint64> &keys) const
{
    m_pages.clear();
    for (int p = 0; qsizetype(p) * PageSize < keys.size(); ++p)
        m_pages.insert(p, keys.mid(qsizetype(p) * PageSize, PageSize));
}

const QList<qint64> &CustomerList::page(int number) const
{
    if (const auto it = m_pages.constFind(number); it != m_pages.constEnd())
        return *it;
    const KeyQueries ordered(m_db, true);
    const FormulaTree tree = FormulaParser::parseCondition(m_formula);
    return *m_pages.insert(
        number, keysOf(m_db, QueryBuilder::page(ordered.builder().build(tree.get()), PageSize, qint64(number) * PageSize)));
}

qint64 CustomerList::idAt(int position) const
{
    if (position < m_top.size())
        return m_top.at(position);
    const int at = position - int(m_top.size());
    return page(at / PageSize).value(at % PageSize, 0);
}

QList<qint64> CustomerList::ids() const
{
    QList<qint64> keys = idsFor(m_formula, {}, true);
    keys.resize(m_selected);
    keepPages(keys);
    return m_top + keys;
}

int CustomerList::positionOf(qint64 id) const
{
    if (const qsizetype at = m_top.indexOf(id); at >= 0)
        return int(at);
    const int at = selectedPositionOf(id);
    return at < 0 ? -1 : int(m_top.size()) + at;
}

// Among the rows the formula selects: the number of them before the customer in list order.
int CustomerList::selectedPositionOf(qint64 id) const
{
    const std::optional<QVariantList> place = placeOf(m_db, id);
    if (!place)
        return -1;
    const KeyQueries ordered(m_db, true);
    const FormulaTree listed = FormulaParser::parseCondition(m_formula);
    const FormulaTree self = FormulaParser::parseCondition(amongKeys({id}));
    if (keysOf(m_db, ordered.builder(false).build(listed.get(), self.get())).isEmpty())
        return -1;
    const qint64 before = keysOf(m_db, ordered.builder().countBefore(listed.get(), nullptr, *place)).value(0);
    return before < m_selected ? int(before) : -1;
}

std::optional<CustomerRow> CustomerList::row(int position) const
{
    const qint64 id = idAt(position);
    if (id == 0)
        return std::nullopt;
    if (auto it = m_cache.constFind(id); it != m_cache.constEnd())
        return *it;
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    std::optional<CustomerRow> row = readCustomer(m_db, id);
    m_cache.insert(id, row);
    return row;
}

bool CustomerList::isRead(int position) const
{
    if (position < m_top.size())
        return m_cache.contains(m_top.at(position));
    const int at = position - int(m_top.size());
    const auto page = m_pages.constFind(at / PageSize);
    return page != m_pages.constEnd() && (at % PageSize >= page->size() || m_cache.contains(page->at(at % PageSize)));
}

void CustomerList::removeAt(int position)
{
    m_cache.remove(idAt(position));
    if (position < m_top.size()) {
        m_top.removeAt(position);
        return;
    }
    // The later rows move up one: their pages are read again.
    --m_selected;
    m_pages.clear();
}

void CustomerList::insertAtTop(qint64 id)
{
    m_top.prepend(id);
}

int CustomerList::find(const QString &criterion, int from) const
{
    if (from < 0 || from >= size())
        return -1;
    // The rows put at the top are not selected by the formula, so a find never stops on them.
    const int start = std::max(0, from - int(m_top.size()));
    if (start >= m_selected)
        return -1;
    // The rows just after the start are checked first, where a frequent value is met at once.
    int found = -1;
    QList<int> near;
    for (int p = start; p < std::min(m_selected, start + NearRows); ++p)
        near.append(p);
    for (qsizetype i = 0; i < near.size() && found < 0; i += CheckBatch)
        found = firstHolding(criterion, near.mid(i, CheckBatch));
    if (found < 0 && start + NearRows < m_selected) {
        const KeyQueries unordered(m_db, false);
        const FormulaTree wanted = FormulaParser::parseCondition(criterion);
        const std::optional<ReportQuery> candidates = wanted ? unordered.builder().containsCandidates(*wanted) : std::nullopt;
        // A "contains" on an indexed column: the index names the rows that may hold (for a common
        // name, tens of thousands), and only those met first are read and checked. Without it (one
        // character, a number, a date) the rows that hold are read.
        found = candidates ? firstFrom(criterion, start + NearRows, keysOf(m_db, *candidates), false)
                           : firstFrom(criterion, start + NearRows, idsFor(m_formula, criterion, false), true);
    }
    return found < 0 ? -1 : int(m_top.size()) + found;
}

// The first position from `start` on (among the selected rows) whose customer the formula and
// `criterion` hold for, among `candidates` (exactly those rows when `exact`).
int CustomerList::firstFrom(const QString &criterion, int start, const QList<qint64> &candidates, bool exact) const
{
    if (candidates.isEmpty())
        return -1;
    const KeyQueries ordered(m_db, true);
    const FormulaTree listed = FormulaParser::parseCondition(m_formula);
    const qint64 startKey = idAt(int(m_top.size()) + start);
    const std::optional<QVariantList> startPlace = startKey != 0 ? placeOf(m_db, startKey) : std::nullopt;
    if (candidates.size() <= FewCandidates && startPlace) {
        // Few: the database puts them in list order from the start row on; the first is placed
        // by counting the rows before it.
        const FormulaTree among = FormulaParser::parseCondition(both(criterion, amongKeys(candidates)));
        const QList<qint64> next = keysOf(m_db, ordered.builder(false).firstAtOrAfter(listed.get(), among.get(), *startPlace));
        const std::optional<QVariantList> place = next.isEmpty() ? std::nullopt : placeOf(m_db, next.first());
        if (!place)
            return -1;
        const qint64 before = keysOf(m_db, ordered.builder().countBefore(listed.get(), nullptr, *place)).value(0);
        return before < m_selected ? int(before) : -1;
    }
    const QSet<qint64> mayHold(candidates.cbegin(), candidates.cend());
    QList<int> batch;
    int missedBatches = 0;
    for (int p = start; p < m_selected; ++p) {
        if ((p - start) == PagesWalkedOneByOne * PageSize)
            ids(); // far from the start: every page in one read
        if (mayHold.contains(idAt(int(m_top.size()) + p))) {
            if (exact)
                return p;
            batch.append(p);
        }
        if (batch.size() == CheckBatch || (p + 1 == m_selected && !batch.isEmpty())) {
            if (const int found = firstHolding(criterion, batch); found >= 0)
                return found;
            batch.clear();
            // Candidates that so seldom hold (the index knew only a part of the criterion, or two
            // characters of a common pair) are no guide: the rows that hold are asked for instead.
            if (++missedBatches == MissedBatches)
                return firstFrom(criterion, p + 1, idsFor(m_formula, criterion, false), true);
        }
    }
    return -1;
}

// The first of `positions` (ascending, among the selected rows) whose customer the formula and
// `criterion` hold for; -1 for none.
int CustomerList::firstHolding(const QString &criterion, const QList<int> &positions) const
{
    QList<qint64> keys;
    for (const int p : positions)
        keys.append(idAt(int(m_top.size()) + p));
    const KeyQueries unordered(m_db, false);
    const FormulaTree listed = FormulaParser::parseCondition(m_formula);
    const FormulaTree among = FormulaParser::parseCondition(both(criterion, amongKeys(keys)));
    // A few rows by key: the contains index would only read more.
    const QList<qint64> holding = keysOf(m_db, unordered.builder(false).build(listed.get(), among.get()));
    for (const int p : positions)
        if (holding.contains(idAt(int(m_top.size()) + p)))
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
