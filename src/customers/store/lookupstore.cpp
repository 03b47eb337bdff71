#include "lookupstore.h"

#include "customers/customerrow.h"

#include "common/dates.h"
#include "common/schema/columns.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/report/querybuilder.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"

#include <QSqlRecord>

#include <algorithm>

namespace vonu {

namespace {

// Suggestions are drawn from this many of the rows the index finds first: a common text (a
// frequent name) would otherwise read every one of tens of thousands of rows.
constexpr int SuggestionRowsRead = 2000;

// The filter's value list: at most this many values, from an index or from the first rows.
constexpr int ValuesListed = 500;
constexpr int ValueRowsRead = 20000;
constexpr const char *IndexedColumns[] = {"C_code", "C_ID", "user4", "user5"};

// The first column of every row, missing and empty values left out.
QStringList firstColumn(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {})
{
    SqlQuery q(db, sql, values);
    QStringList out;
    while (q.next()) {
        const QVariant v = q.record().value(0);
        if (!v.isNull() && !v.toString().isEmpty())
            out.append(v.toString());
    }
    return out;
}

} // namespace

QStringList LookupStore::groups() const
{
    return firstColumn(m_db, "SELECT size FROM size ORDER BY id");
}

QStringList LookupStore::statuses() const
{
    return firstColumn(m_db, "SELECT size FROM status_cust ORDER BY id");
}

QStringList LookupStore::prefixes() const
{
    return firstColumn(m_db, "SELECT pre_name FROM pre_name ORDER BY id");
}

std::optional<QString> LookupStore::sexOfPrefix(const QString &prefix) const
{
    const std::optional<QVariant> sex =
        scalarSql(m_db, "SELECT sex FROM pre_name WHERE pre_name = ? ORDER BY id LIMIT 1", {prefix});
    if (!sex || sex->isNull() || sex->toString().isEmpty())
        return std::nullopt;
    return sex->toString();
}

QStringList LookupStore::provinces() const
{
    return firstColumn(m_db, "SELECT DISTINCT Province FROM Post_code ORDER BY Province");
}

QStringList LookupStore::districts(const QString &province) const
{
    return firstColumn(m_db, "SELECT DISTINCT District FROM Post_code WHERE Province = ? ORDER BY District", {province});
}

QStringList LookupStore::subDistricts(const QString &province, const QString &district) const
{
    return firstColumn(m_db,
                       "SELECT DISTINCT Sub_district, Post_code FROM Post_code WHERE Province = ? AND District = ?"
                       " ORDER BY Sub_district",
                       {province, district});
}

std::optional<QString> LookupStore::postcode(const QString &province, const QString &district, const QString &subDistrict) const
{
    const std::optional<QVariant> code = scalarSql(
        m_db, "SELECT Post_code FROM Post_code WHERE Province = ? AND District = ? AND Sub_district = ? ORDER BY ID LIMIT 1",
        {province, district, subDistrict});
    if (!code)
        return std::nullopt;
    return code->isNull() ? QString() : code->toString();
}

QStringList LookupStore::allDistricts() const
{
    return firstColumn(m_db, "SELECT DISTINCT District FROM Post_code ORDER BY District");
}

QStringList LookupStore::allSubDistricts() const
{
    return firstColumn(m_db, "SELECT DISTINCT Sub_district, Post_code FROM Post_code ORDER BY Sub_district");
}

QStringList LookupStore::customerValues(const QString &column) const
{
    const int at = CustomerRow::indexOf(column);
    if (at < 0)
        throw Failure(QStringLiteral("Customer has no column ") + column);
    const QString name = CustomerRow::columns().at(at);
    // A column with an index of its own lists its first values from the index; any other lists
    // the values of the first customers (a province, a group or a prefix has few values, and
    // they all show there), so the list never reads the whole table.
    const bool indexed = std::any_of(std::begin(IndexedColumns), std::end(IndexedColumns),
                                     [&](const char *c) { return name == QLatin1StringView(c); });
    // The server lists NULL first and takes the first customers by key, as SQLite does.
    const bool server = SqlDialect::onServer(m_db);
    const QStringList values = indexed
        ? firstColumn(
              m_db,
              server ? SqlStatement::withName("SELECT DISTINCT \"{name}\" FROM Customer ORDER BY \"{name}\" NULLS FIRST LIMIT ?",
                                              name, CustomerRow::columns())
                     : SqlStatement::withName("SELECT DISTINCT \"{name}\" FROM Customer ORDER BY \"{name}\" LIMIT ?", name,
                                              CustomerRow::columns()),
              {ValuesListed})
        : firstColumn(
              m_db,
              server ? SqlStatement::withName("SELECT DISTINCT v FROM (SELECT \"{name}\" AS v FROM Customer ORDER BY ID LIMIT ?)"
                                              " AS firstrows ORDER BY v NULLS FIRST LIMIT ?",
                                              name, CustomerRow::columns())
                     : SqlStatement::withName(
                           "SELECT DISTINCT v FROM (SELECT \"{name}\" AS v FROM Customer LIMIT ?) ORDER BY v LIMIT ?", name,
                           CustomerRow::columns()),
              {ValueRowsRead, ValuesListed});
    if (name == u"birthday" || name == u"user5" || name == u"user4" || name == u"C_age") {
        QStringList shown;
        for (const QString &v : values) {
            const QDate d = ParseStoredDate(v);
            double number = 0;
            if ((name == u"birthday" || name == u"user5") && d.isValid())
                shown.append(ShortDate(d));
            else if ((name == u"user4" || name == u"C_age") && ParseNumber(v, &number))
                shown.append(NumberText(number));
            else
                shown.append(v);
        }
        return shown;
    }
    return values;
}

QStringList LookupStore::customerSuggestions(const QString &column, const QString &typed, int limit) const
{
    QString name;
    for (const QString &c : Columns::customerContains())
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            name = c;
    if (name.isEmpty() || typed.toUcs4().size() < 3 || limit <= 0)
        return {};
    QString pattern = typed;
    for (const QChar special : {u'\\', u'%', u'_'})
        pattern.replace(special, u'\\' + QString(special));
    const QString like = u'%' + pattern + u'%';
    // On the server the column's own trigram index serves its ILIKE: the first rows that hold
    // the text, by key, as the embedded index lists them.
    QStringList values = SqlDialect::onServer(m_db)
        ? firstColumn(m_db,
                      SqlStatement::withName("SELECT v FROM (SELECT \"{name}\" AS v, ID FROM Customer WHERE \"{name}\" LIKE ?"
                                             " ESCAPE '\\' ORDER BY ID LIMIT ?) AS hits GROUP BY v ORDER BY min(ID) LIMIT ?",
                                             name, Columns::customerContains()),
                      {like, SuggestionRowsRead, limit})
        : firstColumn(
              m_db,
              SqlStatement::withName("SELECT DISTINCT \"{name}\" FROM Customer WHERE ID IN (SELECT rowid FROM Customer_contains"
                                     " WHERE Customer_contains MATCH ? LIMIT ?) AND \"{name}\" LIKE ? ESCAPE '\\' LIMIT ?",
                                     name, Columns::customerContains()),
              {QString(name + QStringLiteral(" : ") + report::trigramSearch(typed)), SuggestionRowsRead, like, limit});
    values.sort();
    return values;
}

QStringList LookupStore::userCaptions() const
{
    SqlQuery q(m_db, "SELECT user_caption FROM user_column ORDER BY ID");
    QStringList out;
    while (q.next())
        out.append(q.record().value(0).toString());
    return out;
}

} // namespace vonu
