/*
 * Creates folders and sets owner-only modes. makeFolder notes which folders are missing before
 * mkpath, so only those get FolderMode; restrict picks the mode by whether the path is a folder.
 */
#include "ownerfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vonu::OwnerFiles {

namespace {
constexpr QFileDevice::Permissions FolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions FileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
} // namespace

bool makeFolder(const QString &path)
{
    QStringList missing;
    // Missing folders are listed outermost first: with only /a existing, /a/b/c gives /a/b, then
    // /a/b/c.
    for (QString p = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(p); p = QFileInfo(p).absolutePath())
        missing.prepend(p);
    if (!QDir().mkpath(path))
        return false;
    for (const QString &made : std::as_const(missing))
        if (!QFile::setPermissions(made, FolderMode))
            return false;
    return true;
}

bool restrict(const QString &path)
{
    return QFile::setPermissions(path, QFileInfo(path).isDir() ? FolderMode : FileMode);
}

} // namespace vonu::OwnerFiles
