#include "databasecopy.h"

#include "common/failure.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace vonu::DatabaseCopy {

namespace {

constexpr int PagesPerStep = 1024;
constexpr int BusyTimeoutMs = 10000;
constexpr int BusyPauseMs = 20;

struct Closer
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

Connection open(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    Connection connection(db);
    if (rc != SQLITE_OK)
        throw Failure(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + QStringLiteral(": ") + path, rc);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return connection;
}

} // namespace

bool isDatabase(const QString &path)
{
    QFile file(path);
    static const QByteArray header("SQLite format 3\0", 16);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

void copy(const QString &source, const QString &target, const std::function<void(double)> &progress)
{
    Connection from = open(source, SQLITE_OPEN_READONLY);
    Connection to = open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        throw Failure(QString::fromUtf8(sqlite3_errmsg(to.get())), sqlite3_errcode(to.get()));
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total > 0 ? double(total - sqlite3_backup_remaining(backup)) / total : 1.0);
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(BusyPauseMs);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw Failure(QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(": ") + source, rc);
}

} // namespace vonu::DatabaseCopy
