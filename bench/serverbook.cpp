/*
 * Copies a demo folder's SQLite loan database into a PostgreSQL schema for the benchmarks.
 * serverBook opens the schema and checks for the bench_copied marker table; when it is absent, it
 * creates the loan tables and calls copyBook. copyBook copies each SQLite table's shared columns
 * through a sqlite3-to-psql pipe, sets each identity sequence past the copied keys, runs ANALYZE
 * and then creates the marker. Because the marker is created last, a copy that threw part way is
 * run again in full on the next call.
 */
#include "serverbook.h"

#include "common/database.h"
#include "common/schema/loanschema.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vonu::bench {

namespace {

// The names and columns below are read from the two databases' own catalogues, never typed in.
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// Takes the query by value, so a temporary from ran() can be passed directly; it returns the first
// column of each remaining row.
QStringList column(QSqlQuery &&query)
{
    QStringList out;
    while (query.next())
        out << query.value(0).toString();
    return out;
}

// Any failure throws DbFailure carrying the server's message followed by the statement.
QSqlQuery ran(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbFailure(q.lastError().databaseText() + QStringLiteral(": ") + sql);
    return q;
}

// One table's rows, streamed by the sqlite3 and psql programs (CSV: the quickest way in).
void copyTable(const QString &file, const QString &select, const QString &copy, const ServerSettings &server)
{
    // The connection goes to psql through the standard PG* variables, so the password needs no
    // prompt.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), server.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(server.port));
    env.insert(QStringLiteral("PGUSER"), server.user);
    env.insert(QStringLiteral("PGDATABASE"), server.database);
    env.insert(QStringLiteral("PGPASSWORD"), server.password);
    QProcess pipe;
    pipe.setProcessEnvironment(env);
    // The file, the SELECT and the COPY reach bash as $0, $1 and $2, never as part of the script
    // text. pipefail makes a sqlite3 failure fail the exit code as well.
    pipe.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("set -o pipefail; sqlite3 -csv \"$0\" \"$1\" | psql -q -v ON_ERROR_STOP=1 -c \"$2\""), file,
                select, copy});
    // Waits with no timeout. On failure, psql's or sqlite3's standard error becomes the exception
    // text.
    if (!pipe.waitForFinished(-1) || pipe.exitCode() != 0)
        throw DbFailure(QString::fromUtf8(pipe.readAllStandardError()));
}

void copyBook(const QString &loanFile, const QSqlDatabase &source, const QSqlDatabase &target, const QString &schema,
              const ServerSettings &server)
{
    for (const QString &table :
         column(ran(source, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")))) {
        QSqlQuery serverColumns(target);
        serverColumns.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ?"
                                             " AND table_name = ?"));
        serverColumns.addBindValue(schema);
        // PostgreSQL keeps unquoted names in lower case, so the SQLite table name is looked up
        // lower-cased.
        serverColumns.addBindValue(table.toLower());
        if (!serverColumns.exec())
            throw DbFailure(serverColumns.lastError().databaseText());
        const QStringList onServer = column(std::move(serverColumns));
        // Holds the source's columns in source order, lower-cased and quoted. The same list feeds
        // both the SELECT and the COPY, so the CSV fields line up. For example, Code, Amount and
        // Extra against a server with code and amount give "code","amount".
        QStringList common;
        for (const QString &c : column(ran(source, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))))
            if (onServer.contains(c.toLower()))
                common << quoted(c.toLower());
        // A table with no column in common is skipped and keeps its server rows.
        if (common.isEmpty())
            continue;
        const QString qualified = quoted(schema) + u'.' + quoted(table.toLower());
        ran(target, QStringLiteral("DELETE FROM ") + qualified); // the rows a new schema starts with
        copyTable(loanFile, QStringLiteral("SELECT ") + common.join(u',') + QStringLiteral(" FROM ") + quoted(table),
                  QStringLiteral("COPY ") + qualified + u'(' + common.join(u',')
                      + QStringLiteral(") FROM STDIN WITH (FORMAT csv)"),
                  server);
    }
    // Each identity column's sequence is set to its table's largest key, so with keys up to 500
    // the next insert gets 501. GREATEST turns an empty table's NULL maximum into 1.
    QSqlQuery keys(target);
    keys.prepare(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = ?"
                                " AND is_identity = 'YES'"));
    keys.addBindValue(schema);
    if (!keys.exec())
        throw DbFailure(keys.lastError().databaseText());
    while (keys.next()) {
        const QString table = quoted(schema) + u'.' + quoted(keys.value(0).toString());
        const QString key = quoted(keys.value(1).toString());
        ran(target,
            QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), GREATEST(1, (SELECT MAX(%3) FROM %1)))")
                .arg(table, keys.value(1).toString(), key));
    }
    // Refreshes the planner statistics after the bulk load.
    ran(target, QStringLiteral("ANALYZE"));
    ran(target, QStringLiteral("CREATE TABLE bench_copied (done integer)"));
}

} // namespace

std::optional<QSqlDatabase> serverBook(const QString &folder, const QString &schema, const QString &connection)
{
    std::optional<ServerSettings> server = testServer();
    if (!server)
        return std::nullopt;
    server->loanSchema = schema;
    Database::createServerSchema(*server, schema); // fails when it is there already
    QSqlDatabase db = Database::openPrivateServer(connection, *server, schema);
    // The copy runs only when the marker table is absent. to_regclass gives NULL then, and an
    // empty result counts as NULL too.
    if (scalarSql(db, "SELECT to_regclass('bench_copied')").value_or(QVariant()).isNull()) {
        LoanSchema::ensure(db);
        const QString loanFile = QDir(folder).filePath(QStringLiteral("koo.mdb"));
        // The SQLite file is opened under its own connection name, derived from `connection`.
        const QSqlDatabase source = Database::openPrivate(connection + QStringLiteral("-source"), loanFile);
        copyBook(loanFile, source, db, schema, *server);
    }
    return db;
}

} // namespace vonu::bench
