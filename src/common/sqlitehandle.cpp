/*
 * Gets the raw SQLite handle under a Qt connection and turns that handle's last error into a
 * DbFailure.
 */
#include "sqlitehandle.h"

#include "database.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace vonu {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Only a handle whose type name is "sqlite3*" is unwrapped; no driver gives nullptr.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void throwSqliteFailure(sqlite3 *handle)
{
    throw DbFailure(QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_extended_errcode(handle));
}

} // namespace vonu
