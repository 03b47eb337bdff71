#include "asidefolder.h"

#include "datafolder.h"

#include "common/ownerfiles.h"
#include "common/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace vonu {

namespace {

const QString WorkingName = QStringLiteral(".vonu-demo-making");
const QString PlacingList = QStringLiteral("placing");

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

QString settingsFileName()
{
    return QFileInfo(SettingsFile::path(QStringLiteral("/"))).fileName();
}

// Tests kill a make while it puts its folder in place: with VONU_TEST_HOLD_PLACING=N set, the make
// says "holding" on standard error once N entries are in place and waits to be killed.
void holdWhenAsked(qsizetype placed)
{
    static const QByteArray asked = qgetenv("VONU_TEST_HOLD_PLACING");
    if (asked.isEmpty() || asked.toLongLong() != placed)
        return;
    std::fputs("holding\n", stderr);
    std::fflush(stderr);
    for (;;)
        QThread::sleep(60);
}

} // namespace

AsideFolder::AsideFolder(const QString &target) : m_target(QDir::cleanPath(QDir(target).absolutePath()))
{
    m_refusal = refuse();
}

QString AsideFolder::refuse()
{
    if (taken(m_target) && !QFileInfo(m_target).isDir())
        return QStringLiteral("%1 เป็นไฟล์ ไม่ใช่โฟลเดอร์: เลือกโฟลเดอร์ใหม่หรือโฟลเดอร์ว่าง").arg(m_target);
    for (QString p = m_target; !taken(p); p = QFileInfo(p).absolutePath())
        m_madeParent = p;
    if (!OwnerFiles::makeFolder(m_target))
        return QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(m_target);
    const QDir target(m_target);
    // One make at a time in a folder; the lock of a make that was killed is taken over.
    m_lock.emplace(target.filePath(WorkingName + QStringLiteral(".lock")));
    if (!m_lock->tryLock(0)) {
        const bool busy = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        return busy ? QStringLiteral("กำลังทำข้อมูลตัวอย่างในโฟลเดอร์ %1 อยู่: รอให้ทำเสร็จก่อน").arg(m_target)
                    : QStringLiteral("เขียนในโฟลเดอร์ %1 ไม่ได้: เลือกโฟลเดอร์ที่เขียนได้").arg(m_target);
    }
    if (QString error = clearInterrupted(); !error.isEmpty())
        return error;
    // Checked before anything is built: never over an existing data folder, whole or half made,
    // nor over anything else of the names a data folder holds.
    const QStringList ownData = {QString::fromLatin1(DataFolder::LoanFile), QString::fromLatin1(DataFolder::CustomerFile),
                                 QString::fromLatin1(DataFolder::ArchiveFile), settingsFileName()};
    for (const QString &name : ownData + DataFolder::entryNames())
        if (taken(target.filePath(name)))
            return QStringLiteral("โฟลเดอร์ %1 มี %2 อยู่แล้ว: ข้อมูลตัวอย่างไม่ทับ%3 เลือกโฟลเดอร์ใหม่หรือโฟลเดอร์ว่าง")
                .arg(m_target, name, ownData.contains(name) ? QStringLiteral("ข้อมูลเดิม") : QStringLiteral("ของเดิม"));
    const QString working = target.filePath(WorkingName);
    if (!OwnerFiles::makeFolder(working))
        return QStringLiteral("สร้างโฟลเดอร์ชั่วคราวใน %1 ไม่ได้").arg(m_target);
    m_working = working;
    return {};
}

// What a killed make left: its working folder and, when it was putting its folder in place
// without the settings file yet, the entries it had moved (those it listed and no longer holds).
QString AsideFolder::clearInterrupted() const
{
    const QDir target(m_target);
    const QDir working(target.filePath(WorkingName));
    if (!taken(working.path()))
        return {};
    if (!taken(target.filePath(settingsFileName()))) {
        QFile list(working.filePath(PlacingList));
        const QString names = list.open(QIODevice::ReadOnly) ? QString::fromUtf8(list.readAll()) : QString();
        for (const QString &name : names.split(u'\n', Qt::SkipEmptyParts)) {
            if (name.contains(u'/') || name == u"." || name == u".." || taken(working.filePath(QStringLiteral("folder/") + name))
                || !taken(target.filePath(name)))
                continue;
            if (!removeEntry(target.filePath(name)))
                return QStringLiteral("ลบ %1 ที่การทำข้อมูลตัวอย่างครั้งก่อนทิ้งไว้ไม่ได้").arg(target.filePath(name));
        }
    }
    if (!removeEntry(working.path()))
        return QStringLiteral("ลบ %1 ที่การทำข้อมูลตัวอย่างครั้งก่อนทิ้งไว้ไม่ได้").arg(working.path());
    return {};
}

AsideFolder::~AsideFolder()
{
    if (!m_working.isEmpty())
        removeEntry(m_working); // what is left of the building
    m_lock.reset();
    if (!m_inPlace && !m_madeParent.isEmpty())
        QDir(m_madeParent).removeRecursively();
}

QString AsideFolder::path() const
{
    return m_working.isEmpty() ? QString() : QDir(m_working).filePath(QStringLiteral("folder"));
}

QString AsideFolder::putInPlace()
{
    const QString built = path();
    QStringList entries = QDir(built).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.removeAll(settingsFileName()) > 0)
        entries << settingsFileName();
    const QDir target(m_target);
    for (const QString &entry : std::as_const(entries))
        if (taken(target.filePath(entry)))
            return QStringLiteral("โฟลเดอร์ %1 มี %2 อยู่แล้ว: ข้อมูลตัวอย่างไม่ทับของเดิม เลือกโฟลเดอร์ใหม่หรือโฟลเดอร์ว่าง")
                .arg(m_target, entry);
    // Listed first, so that the next make knows what a kill in the middle left in the folder.
    const QString list = QDir(m_working).filePath(PlacingList);
    if (QString error = SettingsFile::writeOwnerFile(list, entries.join(u'\n')); !error.isEmpty())
        return error;
    QStringList moved;
    for (const QString &entry : std::as_const(entries)) {
        holdWhenAsked(moved.size());
        const QString from = QDir(built).filePath(entry), to = target.filePath(entry);
        if (!QDir().rename(from, to)) {
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                QDir().rename(target.filePath(*it), QDir(built).filePath(*it));
            return QStringLiteral("ย้าย %1 ไปเป็น %2 ไม่ได้").arg(from, to);
        }
        moved << entry;
    }
    m_inPlace = true;
    holdWhenAsked(moved.size());
    return {};
}

} // namespace vonu
