#include "settingsfile.h"

#include "inifile.h"
#include "numbers.h"
#include "storedflag.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vonu::SettingsFile {

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString localPath(const QString &value)
{
    QString p = value;
    return p.replace(u'\\', u'/');
}

// As a stored flag reads; *valid is false when the text has no reading ("yes", empty).
bool readBoolean(const QString &text, bool *valid)
{
    const std::optional<bool> flag = ReadStoredFlag(text);
    *valid = flag.has_value();
    return flag.value_or(false);
}

int readCount(const QString &text)
{
    const double n = LeadingNumber(text);
    return n > 0 ? int(n) : 0;
}

QStringList readList(const IniFile &ini, const QString &section, const QString &stem, int count)
{
    QStringList entries;
    for (int n = 1; n <= count; ++n)
        entries << ini.value(section, stem + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    return entries;
}

} // namespace

QString path(const QString &programFolder)
{
    return withSlash(programFolder) + QLatin1StringView(FileName);
}

Startup readStartup(const QString &programFolder)
{
    Startup s;
    const QString file = path(programFolder);
    s.fileExists = QFile::exists(file);
    if (!s.fileExists) {
        s.loanDbPath = withSlash(programFolder) + QStringLiteral("koo.mdb");
        s.custDbPath = withSlash(programFolder) + QStringLiteral("QXcustomer.mdb");
        s.drivePath = withSlash(programFolder);
        s.dbPwd = QLatin1StringView(BuiltInDbPassword);
        s.masterPassword = QLatin1StringView(BuiltInMasterPassword);
        return s;
    }
    const IniFile ini = IniFile::load(file);
    s.drivePath = localPath(ini.value(QStringLiteral("Path"), QStringLiteral("drive")));
    s.loanDbPath = localPath(ini.value(QStringLiteral("Path Setting"), QStringLiteral("Database Path")));
    s.custDbPath = localPath(ini.value(QStringLiteral("Path Setting"), QStringLiteral("Customer Path")));
    s.dbPwd = ini.value(QStringLiteral("Path Setting"), QStringLiteral("pwd"));
    if (s.dbPwd.isEmpty())
        s.dbPwd = QLatin1StringView(BuiltInDbPassword);
    s.masterPassword = ini.value(QStringLiteral("Config_Setting"), QStringLiteral("MasterPassword"));
    if (s.masterPassword.isEmpty())
        s.masterPassword = QLatin1StringView(BuiltInMasterPassword);
    s.useIdCardReader = readBoolean(ini.value(QStringLiteral("Config_Setting"), QStringLiteral("IDCardReader")),
                                    &s.idCardReaderValid);
    return s;
}

BackupLists readBackupLists(const QString &programFolder)
{
    const IniFile ini = IniFile::load(path(programFolder));
    BackupLists b;
    b.drivePath = localPath(ini.value(QStringLiteral("Path"), QStringLiteral("Drive")));
    const int files = readCount(ini.value(QStringLiteral("BackupFile"), QStringLiteral("file_count")));
    const int dirs = readCount(ini.value(QStringLiteral("BackupDir"), QStringLiteral("dir_count")));
    if (files > MaxBackupEntries || dirs > MaxBackupEntries) {
        b.tooMany = true;
        return b;
    }
    b.files = readList(ini, QStringLiteral("BackupFile"), QStringLiteral("file"), files);
    b.dirs = readList(ini, QStringLiteral("BackupDir"), QStringLiteral("dir"), dirs);
    return b;
}

FirstRunPaths FirstRunPaths::inFolder(const QString &programFolder)
{
    const QString folder = withSlash(programFolder);
    return {folder, folder + QStringLiteral("koo.mdb"), folder + QStringLiteral("QXcustomer.mdb")};
}

QString firstRunText(const FirstRunPaths &paths)
{
    const QStringList lines = {
        QStringLiteral("[Path]"),
        QStringLiteral("drive = ") + withSlash(paths.drivePath),
        QString(),
        QStringLiteral("[BackupFile]"),
        QStringLiteral("file_count = 1"),
        QStringLiteral("file01 = *.mdb"),
        QString(),
        QStringLiteral("[BackupDir]"),
        QStringLiteral("dir_count = 3"),
        QStringLiteral("dir01 = Images"),
        QStringLiteral("dir02 = Temp"),
        QStringLiteral("dir03 = Excel"),
        QString(),
        QStringLiteral("[Path Setting]"),
        QStringLiteral("Database Path =  ") + paths.loanDbPath,
        QStringLiteral("Customer Path =  ") + paths.custDbPath,
        QStringLiteral("pwd = ") + QLatin1StringView(BuiltInDbPassword),
        QString(),
        QStringLiteral("[Config_Setting]"),
        QStringLiteral("IDCardReader = True"),
        QString(),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString writeFirstRun(const QString &programFolder, const FirstRunPaths &paths)
{
    QSaveFile file(path(programFolder));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(firstRunText(paths).toUtf8());
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vonu::SettingsFile

namespace vonu {

QString resolveProgramFolder(const QString &dataOption, const QString &environmentHome,
                             const QString &executableFolder)
{
    for (const QString &folder : {dataOption, environmentHome, executableFolder})
        if (!folder.isEmpty())
            return QDir::cleanPath(QDir(folder).absolutePath());
    return {};
}

} // namespace vonu
