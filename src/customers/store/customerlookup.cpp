#include "customerlookup.h"

#include "customerlist.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"

namespace vonu::CustomerLookup {

namespace {

bool hasAsciiLetter(const QString &value)
{
    for (const QChar c : value)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    return false;
}

// The server's form of a comparison that ignores ASCII letter case only: lower() under
// ucs_basic (code-point order) folds just those letters, as SQLite's NOCASE does.
std::optional<qint64> firstIdAnyCaseOnServer(const QSqlDatabase &db, LookupKey key, const QString &value, qint64 except)
{
    static const QStringList columns{QStringLiteral("C_code"), QStringLiteral("C_name"), QStringLiteral("C_ID")};
    const QString column = key == LookupKey::Code ? columns.at(0) : key == LookupKey::FirstName ? columns.at(1) : columns.at(2);
    const std::optional<QVariant> id = scalarSql(
        db,
        SqlStatement::withName(
            "SELECT ID FROM Customer WHERE lower(\"{name}\" COLLATE ucs_basic) = lower(CAST(? AS text) COLLATE ucs_basic)"
            " AND ID <> ? ORDER BY ID LIMIT 1",
            column, columns),
        {value, except});
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}

// The key of the first match other than the customer `except` (0: none, keys start at 1). A value
// without ASCII letters is compared as it is, so the code and ID indexes answer; one with letters
// ignores their case.
std::optional<qint64> firstId(const QSqlDatabase &db, LookupKey key, const QString &value, qint64 except = 0)
{
    const bool anyCase = hasAsciiLetter(value);
    if (anyCase && SqlDialect::onServer(db))
        return firstIdAnyCaseOnServer(db, key, value, except);
    const auto statement = [&]() -> SqlStatement {
        switch (key) {
        case LookupKey::Code:
            return anyCase
                ? SqlStatement("SELECT ID FROM Customer WHERE C_code = ? COLLATE NOCASE AND ID <> ? ORDER BY ID LIMIT 1")
                : SqlStatement("SELECT ID FROM Customer WHERE C_code = ? AND ID <> ? ORDER BY ID LIMIT 1");
        case LookupKey::FirstName:
            return anyCase
                ? SqlStatement("SELECT ID FROM Customer WHERE C_name = ? COLLATE NOCASE AND ID <> ? ORDER BY ID LIMIT 1")
                : SqlStatement("SELECT ID FROM Customer WHERE C_name = ? AND ID <> ? ORDER BY ID LIMIT 1");
        case LookupKey::CitizenId:
            break;
        }
        return anyCase ? SqlStatement("SELECT ID FROM Customer WHERE C_ID = ? COLLATE NOCASE AND ID <> ? ORDER BY ID LIMIT 1")
                       : SqlStatement("SELECT ID FROM Customer WHERE C_ID = ? AND ID <> ? ORDER BY ID LIMIT 1");
    };
    const std::optional<QVariant> id = scalarSql(db, statement(), {value, except});
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}

} // namespace

std::optional<CustomerRow> firstMatch(const QSqlDatabase &db, LookupKey key, const QString &value)
{
    const std::optional<qint64> id = firstId(db, key, value);
    return id ? readCustomer(db, *id) : std::nullopt;
}

std::optional<CustomerRow> otherWithCode(const QSqlDatabase &db, const QString &code, qint64 customerId)
{
    const std::optional<qint64> id = firstId(db, LookupKey::Code, code, customerId);
    return id ? readCustomer(db, *id) : std::nullopt;
}

QString NameCandidate::itemText() const
{
    return QString(firstName + u' ' + surname).trimmed() + QStringLiteral("  รหัส ") + code + QStringLiteral("  บัตร ")
        + (citizenId.isEmpty() ? QStringLiteral("-") : citizenId);
}

std::vector<NameCandidate> nameCandidates(const QSqlDatabase &db, const std::optional<QString> &firstName)
{
    const auto query = [&]() -> SqlQuery {
        if (!firstName)
            return SqlQuery(db, "SELECT ID, C_code, C_name, C_Sname, C_ID FROM Customer"
                                " WHERE C_name IS NOT NULL AND C_name <> '' ORDER BY C_name, ID");
        if (!hasAsciiLetter(*firstName))
            return SqlQuery(db, "SELECT ID, C_code, C_name, C_Sname, C_ID FROM Customer WHERE C_name = ? ORDER BY ID",
                            {*firstName});
        if (SqlDialect::onServer(db))
            return SqlQuery(db,
                            "SELECT ID, C_code, C_name, C_Sname, C_ID FROM Customer"
                            " WHERE lower(\"C_name\" COLLATE ucs_basic) = lower(CAST(? AS text) COLLATE ucs_basic) ORDER BY ID",
                            {*firstName});
        return SqlQuery(db,
                        "SELECT ID, C_code, C_name, C_Sname, C_ID FROM Customer WHERE C_name = ? COLLATE NOCASE"
                        " ORDER BY ID",
                        {*firstName});
    };
    std::vector<NameCandidate> found;
    SqlQuery q = query();
    while (q.next())
        found.push_back({q.at(0).toLongLong(), q.at(1).toString(), q.at(2).toString(), q.at(3).toString(), q.at(4).toString()});
    return found;
}

std::vector<CustomerRow> withCode(const QSqlDatabase &db, const QString &code)
{
    std::vector<qint64> ids;
    SqlQuery q(db, "SELECT ID FROM Customer WHERE C_code = ? ORDER BY ID", {code});
    while (q.next())
        ids.push_back(q.at(0).toLongLong());
    q.finish();
    std::vector<CustomerRow> rows;
    for (const qint64 id : ids)
        if (std::optional<CustomerRow> row = readCustomer(db, id))
            rows.push_back(std::move(*row));
    return rows;
}

} // namespace vonu::CustomerLookup
