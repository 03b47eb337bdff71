#include "asidefolder.h"

#include "datafolder.h"

#include "common/ownerfiles.h"
#include "common/settingsfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vonu {

namespace {

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString settingsFileName()
{
    return QFileInfo(SettingsFile::path(QStringLiteral("/"))).fileName();
}

} // namespace

AsideFolder::AsideFolder(const QString &target) : m_target(QDir::cleanPath(QDir(target).absolutePath()))
{
    const QFileInfo info(m_target);
    if (taken(m_target) && !info.isDir()) {
        m_refusal = QStringLiteral("%1 เป็นไฟล์ ไม่ใช่โฟลเดอร์: เลือกโฟลเดอร์ใหม่หรือโฟลเดอร์ว่าง").arg(m_target);
        return;
    }
    // Never over an existing data folder, whole or half made.
    for (const QString &name : {QString::fromLatin1(DataFolder::LoanFile), QString::fromLatin1(DataFolder::CustomerFile),
                                QString::fromLatin1(DataFolder::ArchiveFile), settingsFileName()})
        if (taken(QDir(m_target).filePath(name))) {
            m_refusal = QStringLiteral("โฟลเดอร์ %1 มี %2 อยู่แล้ว: ข้อมูลตัวอย่างไม่ทับข้อมูลเดิม เลือกโฟลเดอร์ใหม่หรือโฟลเดอร์ว่าง")
                            .arg(m_target, name);
            return;
        }
    QString parent = info.absolutePath();
    for (QString p = parent; !taken(p); p = QFileInfo(p).absolutePath())
        m_madeParent = p;
    if (!OwnerFiles::makeFolder(parent)) {
        m_refusal = QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(parent);
        return;
    }
    m_aside.emplace(QDir(parent).filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".making-XXXXXX")));
    if (!m_aside->isValid())
        m_refusal = QStringLiteral("สร้างโฟลเดอร์ชั่วคราวใน %1 ไม่ได้: %2").arg(parent, m_aside->errorString());
}

AsideFolder::~AsideFolder()
{
    m_aside.reset(); // removes what is left of the building
    if (!m_inPlace && !m_madeParent.isEmpty())
        QDir(m_madeParent).removeRecursively();
}

QString AsideFolder::path() const
{
    return m_aside ? QDir(m_aside->path()).filePath(QStringLiteral("folder")) : QString();
}

QString AsideFolder::putInPlace()
{
    const QString built = path();
    const auto cannotMove = [&](const QString &from, const QString &to) {
        return QStringLiteral("ย้าย %1 ไปเป็น %2 ไม่ได้").arg(from, to);
    };
    if (!taken(m_target)) {
        if (!QDir().rename(built, m_target))
            return cannotMove(built, m_target);
        m_inPlace = true;
        return {};
    }
    // An existing folder keeps what it holds and takes the new entries, the settings file last:
    // a folder with a settings file is complete.
    QStringList entries = QDir(built).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.removeAll(settingsFileName()) > 0)
        entries << settingsFileName();
    const QDir target(m_target);
    for (const QString &entry : std::as_const(entries))
        if (taken(target.filePath(entry)))
            return QStringLiteral("โฟลเดอร์ %1 มี %2 อยู่แล้ว: ข้อมูลตัวอย่างไม่ทับของเดิม เลือกโฟลเดอร์ใหม่หรือโฟลเดอร์ว่าง")
                .arg(m_target, entry);
    QStringList moved;
    for (const QString &entry : std::as_const(entries)) {
        const QString from = QDir(built).filePath(entry), to = target.filePath(entry);
        if (!QDir().rename(from, to)) {
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                QDir().rename(target.filePath(*it), QDir(built).filePath(*it));
            return cannotMove(from, to);
        }
        moved << entry;
    }
    m_inPlace = true;
    return {};
}

} // namespace vonu
