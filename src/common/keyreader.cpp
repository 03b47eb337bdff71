/*
 * Reads row keys either by stepping a prepared SQLite statement straight on the connection's
 * handle or, when there is no handle, through SqlQuery. bind turns each value into an integer,
 * real, text or null parameter, and each engine error is raised through throwSqliteFailure.
 */
#include "keyreader.h"

#include "database.h"
#include "sqlitehandle.h"
#include "sqlquery.h"

#include <memory>

#include <sqlite3.h>

namespace vonu {

namespace {

[[noreturn]] void fail(sqlite3 *handle)
{
    throwSqliteFailure(handle);
}

void bind(sqlite3 *handle, sqlite3_stmt *statement, int at, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(statement, at);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(statement, at, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement, at, value.toDouble());
            break;
        default: {
            const QString text = value.toString();
            // The length is in bytes, two for each UTF-16 unit; SQLITE_TRANSIENT makes the engine
            // copy the text, which is destroyed when this block ends.
            rc = sqlite3_bind_text16(statement, at, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(handle);
}

QList<qint64> readKeysFromSqlite(sqlite3 *handle, const SqlStatement &sql, const QVariantList &values)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.text().toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        fail(handle);
    // Finalizes the statement on every way out, including a throw from bind or fail.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owner(statement, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i)
        bind(handle, statement, i + 1, BindableValue(values.at(i)));
    QList<qint64> keys;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(statement, 0));
    // The loop also ends on an error code; only SQLITE_DONE means every row was read.
    if (rc != SQLITE_DONE)
        fail(handle);
    return keys;
}

} // namespace

QList<qint64> readKeys(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values)
{
    if (sqlite3 *handle = sqliteHandle(db)) {
        // Traced here because this path does not go through SqlQuery.
        SqlTrace::report(db, sql.text(), values);
        return readKeysFromSqlite(handle, sql, values);
    }
    SqlQuery q(db, sql, values);
    QList<qint64> keys;
    while (q.next())
        keys.append(q.at(0).toLongLong());
    return keys;
}

} // namespace vonu
