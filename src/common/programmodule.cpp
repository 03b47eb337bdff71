#include "programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

#include <memory>

namespace vonu::ProgramModule {

namespace {

QLibrary *loaded(const QString &module)
{
    static QHash<QString, std::shared_ptr<QLibrary>> modules;
    if (const auto it = modules.constFind(module); it != modules.constEnd())
        return it->get();
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList folders{program.path(), program.filePath(QStringLiteral(VONU_MODULE_DIR)),
                              QStringLiteral(VONU_BUILD_MODULE_DIR)};
    for (const QString &folder : folders) {
        auto library = std::make_shared<QLibrary>(QDir(folder).filePath(module));
        if (library->load())
            return modules.insert(module, library)->get();
    }
    return nullptr;
}

} // namespace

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
