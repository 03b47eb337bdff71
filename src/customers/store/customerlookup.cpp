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
    static const QStringList columns{QStringLiteral("C_name"), QStringLiteral("C_ID")};
    const QString column = key == LookupKey::FirstName ? columns.at(0) : columns.at(1);
    const std::optional<QVariant> id = scalarSql(
        db,
        SqlStatement::withName(
            "SELECT ID FROM Customer WHERE lower(\"{name}\" COLLATE ucs_basic) = lower(CAST(? AS text) COLLATE ucs_basic)"
            " AND ID <> ? ORDER BY ID LIMIT 1",
            column, columns),
        {value, except});
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}

// The key of the first customer other than `except` (0: none, keys start at 1) whose code is
// `code`, compared without surrounding blanks on either side and ASCII letters in either case,
// in the index of the codes so compared. An empty code is no one's.
std::optional<qint64> firstIdOfCode(const QSqlDatabase &db, const QString &code, qint64 except)
{
    const QString trimmed = CustomerCodeOf(code);
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<QVariant> id = scalarSql(
        db,
        SqlDialect::pick(db, "SELECT ID FROM Customer WHERE trim(C_code) = ? COLLATE NOCASE AND ID <> ? ORDER BY ID LIMIT 1",
                         "SELECT ID FROM Customer WHERE lower(btrim(CAST(C_code AS text)) COLLATE ucs_basic)"
                         " = lower(CAST(? AS text) COLLATE ucs_basic) AND ID <> ? ORDER BY ID LIMIT 1"),
        {trimmed, except});
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}

// The key of the first match other than the customer `except` (0: none, keys start at 1). A value
// without ASCII letters is compared as it is, so the ID index answers; one with letters ignores
// their case.
std::optional<qint64> firstId(const QSqlDatabase &db, LookupKey key, const QString &value, qint64 except = 0)
{
    if (key == LookupKey::Code)
        return firstIdOfCode(db, value, except);
    const bool anyCase = hasAsciiLetter(value);
    if (anyCase && SqlDialect::onServer(db))
        return firstIdAnyCaseOnServer(db, key, value, except);
    const SqlStatement statement = key == LookupKey::FirstName
        ? (anyCase ? SqlStatement("SELECT ID FROM Customer WHERE C_name = ? COLLATE NOCASE AND ID <> ? ORDER BY ID LIMIT 1")
                   : SqlStatement("SELECT ID FROM Customer WHERE C_name = ? AND ID <> ? ORDER BY ID LIMIT 1"))
        : (anyCase ? SqlStatement("SELECT ID FROM Customer WHERE C_ID = ? COLLATE NOCASE AND ID <> ? ORDER BY ID LIMIT 1")
                   : SqlStatement("SELECT ID FROM Customer WHERE C_ID = ? AND ID <> ? ORDER BY ID LIMIT 1"));
    const std::optional<QVariant> id = scalarSql(db, statement, {value, except});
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
    const std::optional<qint64> id = firstIdOfCode(db, code, customerId);
    return id ? readCustomer(db, *id) : std::nullopt;
}

bool codeHeld(const QSqlDatabase &db, const QString &code, qint64 customerId)
{
    return firstIdOfCode(db, code, customerId).has_value();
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
