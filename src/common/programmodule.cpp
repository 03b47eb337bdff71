/*
 * Finds and loads program modules on demand. address asks loaded, which returns a cached library
 * or tries each folder from folders() in turn and keeps the first that loads; address then
 * resolves the symbol. folders picks the build's module folder only for a program inside the
 * canonical build directory.
 */
#include "programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <memory>

namespace vonu::ProgramModule {

namespace {

// Whether `folder` lies in the build tree this program was built in (which exists).
bool inBuildTree(const QString &folder)
{
    const QString build = QFileInfo(QStringLiteral(VONU_BUILD_DIR)).canonicalFilePath();
    const QString here = QFileInfo(folder).canonicalFilePath();
    // The added slash stops a sibling such as build2 from matching build. An empty canonical path,
    // from a folder that does not exist, never matches.
    return !build.isEmpty() && !here.isEmpty() && (here == build || here.startsWith(build + u'/'));
}

QLibrary *loaded(const QString &module)
{
    // A failed load is not cached, so a later call tries again.
    static QHash<QString, std::shared_ptr<QLibrary>> modules;
    if (const auto it = modules.constFind(module); it != modules.constEnd())
        return it->get();
    for (const QString &folder : folders(QCoreApplication::applicationDirPath())) {
        auto library = std::make_shared<QLibrary>(QDir(folder).filePath(module));
        if (library->load())
            return modules.insert(module, library)->get();
    }
    return nullptr;
}

} // namespace

QStringList folders(const QString &programFolder)
{
    if (inBuildTree(programFolder))
        return {QStringLiteral(VONU_BUILD_MODULE_DIR)};
    return {QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(VONU_MODULE_DIR)))};
}

void *address(const QString &module, const char *name)
{
    QLibrary *library = loaded(module);
    return library ? reinterpret_cast<void *>(library->resolve(name)) : nullptr;
}

QString missingText(const QString &serves, const QString &module)
{
    return QStringLiteral("ไม่พบส่วนของโปรแกรมที่ใช้") + serves + QStringLiteral(" (") + module + QStringLiteral(") ติดตั้งโปรแกรมใหม่");
}

} // namespace vonu::ProgramModule
