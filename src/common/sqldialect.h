#pragma once

#include "common/sqlstatement.h"

#include <QSqlDatabase>
#include <QString>

namespace vonu::SqlDialect {

// The statements are written once, in the embedded engine's SQL (SQLite). On a PostgreSQL
// connection the data layer runs them in that server's form; what differs lives here.

// True for a connection to the PostgreSQL server.
bool onServer(const QSqlDatabase &db);

// `sqlite` as the server runs it: quoted names in lower case (the server folds unquoted names to
// lower case, so every name is stored that way); LIKE as ILIKE (the embedded LIKE ignores ASCII
// letter case); "IS ?" and "IS NOT ?" as IS [NOT] DISTINCT FROM; in CREATE TABLE the embedded
// types as the server's (REAL as double precision, INTEGER as bigint, an AUTOINCREMENT key as an
// identity that never hands a number out twice, TEXT compared byte by byte as the embedded engine
// does); CREATE VIEW IF NOT EXISTS as CREATE OR REPLACE VIEW. Text in single quotes is kept.
QString serverText(const QString &sqlite);

// The text a connection runs for `statement`.
QString textFor(const QSqlDatabase &db, const SqlStatement &statement);

// The one of two statements that suits the connection: for the few places where the engines need
// different SQL, not just a different spelling.
inline const SqlStatement &pick(const QSqlDatabase &db, const SqlStatement &embedded, const SqlStatement &server)
{
    return onServer(db) ? server : embedded;
}

// Starts a transaction holding the database's write lock: the embedded engine's BEGIN IMMEDIATE,
// on the server a transaction-scoped lock of the connection's schema, so writers of one database
// go one after another exactly as on the embedded files (readers are never held up).
void beginWrite(const QSqlDatabase &db);

// Inside a transaction begun by beginWrite on a server connection: also takes the write lock of
// another schema of the same database (the one beginWrite takes for that schema's connections).
// Whoever needs two takes them in one fixed order, so that no two writers wait for each other.
void lockSchemaForWrite(const QSqlDatabase &db, const QString &schema);

// The schema version kept with the database (PRAGMA user_version; on the server a one-row table).
int schemaVersion(const QSqlDatabase &db);
void setSchemaVersion(const QSqlDatabase &db, int version);

// Gives a table the hidden row number that the embedded engine keeps for every row (rowid), for
// tables whose rows have no key column of their own. Nothing to do on the embedded engine.
void ensureRowNumber(const QSqlDatabase &db, const QString &table);

// After rows were written with keys of their own (the demo, copies, archive moves): moves each
// key counter of `schema` (the connection's own when empty) past the highest key its table holds,
// never back, so no key is handed out twice. The embedded engine's AUTOINCREMENT counter follows
// by itself.
void advanceKeyCounters(const QSqlDatabase &db, const QString &schema = {});

// The key the last INSERT on this connection was given (an AUTOINCREMENT / identity key).
qint64 lastInsertedKey(const QSqlDatabase &db, const QVariant &driverKey);

} // namespace vonu::SqlDialect
