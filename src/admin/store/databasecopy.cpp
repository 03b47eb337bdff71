/*
 * Checks whether a file starts with the SQLite header, and copies a database with SQLite's backup
 * API in batches of pages while reporting the share done. Both connections are owned by unique_ptr
 * with Closer, so a throw closes them. The backup handle is finished before the last step's code
 * is judged.
 */
#include "databasecopy.h"

#include "common/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A copy that cannot be made in the folder it goes to (a read-only share or stick, a full disk).
Failure notWritten(const QString &target, int rc)
{
    return Failure(QStringLiteral("เขียนสำเนาฐานข้อมูลลงในโฟลเดอร์ ") + QDir::toNativeSeparators(QFileInfo(target).absolutePath())
                       + QStringLiteral(" ไม่ได้ (โฟลเดอร์นี้อาจไม่ให้เขียน หรือพื้นที่เต็ม) กรุณาเลือกโฟลเดอร์อื่น แล้วสำรองข้อมูลอีกครั้ง"),
                   rc);
}

// The connection, or nullptr with the engine's code in `rc`.
Connection open(const QString &path, int flags, int &rc)
{
    sqlite3 *db = nullptr;
    rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // The handle is wrapped before the check because sqlite3_open_v2 can hand one back even when
    // opening fails, and it still has to be closed.
    Connection connection(db);
    if (rc != SQLITE_OK)
        return nullptr;
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return connection;
}

} // namespace

bool isDatabase(const QString &path)
{
    QFile file(path);
    // This is sixteen bytes including the trailing NUL, so a shorter file or one with any other
    // start reads as not a database.
    static const QByteArray header("SQLite format 3\0", 16);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

void copy(const QString &source, const QString &target, const std::function<void(double)> &progress)
{
    int rc = SQLITE_OK;
    Connection from = open(source, SQLITE_OPEN_READONLY, rc);
    if (!from)
        throw Failure(QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(": ") + source, rc);
    Connection to = open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (!to)
        throw notWritten(target, rc);
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        throw notWritten(target, sqlite3_errcode(to.get()));
    do {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            // For example, 3000 pages with 976 remaining gives 2024/3000 ≈ 0.67; a source with no
            // pages counts as done (1.0).
            progress(total > 0 ? double(total - sqlite3_backup_remaining(backup)) / total : 1.0);
        }
        // A busy or locked step pauses 20 ms and is tried again, with no limit on the number of
        // retries.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(BusyPauseMs);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    // These codes mean the target folder refused the copy, so the message names the folder; any
    // other code but SQLITE_DONE is reported against the source.
    if (rc == SQLITE_READONLY || rc == SQLITE_FULL || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM)
        throw notWritten(target, rc);
    if (rc != SQLITE_DONE)
        throw Failure(QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(": ") + source, rc);
}

} // namespace vonu::DatabaseCopy
