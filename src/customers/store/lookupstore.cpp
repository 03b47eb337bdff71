#include "lookupstore.h"

#include "customers/customerrow.h"

#include "common/dates.h"
#include "common/schema/columns.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/sqlquery.h"

#include <QSqlRecord>

namespace vonu {

namespace {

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
    const QStringList values = firstColumn(
        m_db,
        SqlStatement::withName("SELECT DISTINCT \"{name}\" FROM Customer ORDER BY \"{name}\"", name, CustomerRow::columns()));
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
    QString phrase = typed;
    phrase.replace(u'"', QStringLiteral("\"\""));
    QString pattern = typed;
    for (const QChar special : {u'\\', u'%', u'_'})
        pattern.replace(special, u'\\' + QString(special));
    QStringList values = firstColumn(
        m_db,
        SqlStatement::withName("SELECT DISTINCT \"{name}\" FROM Customer WHERE ID IN (SELECT rowid FROM Customer_contains"
                               " WHERE Customer_contains MATCH ?) AND \"{name}\" LIKE ? ESCAPE '\\' LIMIT ?",
                               name, Columns::customerContains()),
        {QString(name + QStringLiteral(" : \"") + phrase + u'"'), QString(u'%' + pattern + u'%'), limit});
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
