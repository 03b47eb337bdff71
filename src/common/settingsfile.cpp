/*
 * Reads and writes the program folder's settings file. It gives the start-up values, with built-in
 * defaults when the file is missing, and the backup lists. It also makes a copy of the file with
 * its paths rebased onto a copied data folder, and writes the first-run text readable by its owner
 * only. Paths read from the file go through resolved, which turns "\" into "/" and makes relative
 * paths absolute against the program folder. Paths written go through stored and inside, which
 * make them relative again when they lie in that folder. readBackupLists calls readStartup, so a
 * backup reading loads the file twice.
 */
#include "settingsfile.h"

#include "inifile.h"
#include "numbers.h"
#include "storedflag.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace vonu::SettingsFile {

namespace {

QString withSlash(const QString &folder)
{
    // Adds "/" only when it is missing, so "a/" stays "a/" and "a" becomes "a/"; an empty folder
    // becomes "/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString localPath(const QString &value)
{
    // A copy, since replace changes the string it is called on and `value` is const.
    QString p = value;
    return p.replace(u'\\', u'/');
}

// "/x" or, from a Windows file, "C:/x".
bool isAbsolute(const QString &path)
{
    // Static so the pattern is built once; it matches a drive letter and colon at the start, as in
    // "C:/data".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return path.startsWith(u'/') || drive.match(path).hasMatch();
}

// A path as the file holds it, made absolute against `folder` (the folder of the file) when it
// is relative; a folder written with a trailing "/" keeps it. Empty stays empty: the opening then
// fails, as with a missing key.
QString resolved(const QString &folder, const QString &value)
{
    const QString p = localPath(value);
    if (p.isEmpty() || isAbsolute(p))
        return p;
    // cleanPath folds "." and "..": folder "/srv/vonu" with "../db/koo.mdb" gives
    // "/srv/db/koo.mdb".
    const QString full = QDir::cleanPath(withSlash(folder) + p);
    // cleanPath drops the trailing "/", so it is put back: "data/" gives "/srv/vonu/data/", and
    // "." gives "/srv/vonu/".
    return p.endsWith(u'/') || p == u"." ? withSlash(full) : full;
}

// The data folder the file in `programFolder` names: its [Path] drive line, or without one (a
// workstation's file may hold only the [Database] lines) the folder the file is in, never the
// current folder.
QString dataFolderOf(const QString &programFolder, const IniFile &ini)
{
    const QString named = ini.value(QStringLiteral("Path"), QStringLiteral("drive"));
    // A blank or whitespace-only drive value counts as absent; a non-blank one is resolved
    // untrimmed, and a relative one written without "/" ends without it.
    return named.trimmed().isEmpty() ? withSlash(programFolder) : resolved(programFolder, named);
}

// `path` relative to `folder` when it lies inside it ("./" for the folder itself).
std::optional<QString> inside(const QString &folder, const QString &path)
{
    // With nothing to compare there is no answer, so stored keeps the path as it is and
    // placeInCopy falls back to the file name.
    if (folder.isEmpty() || path.isEmpty())
        return std::nullopt;
    const QString base = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    if (p == base)
        return QStringLiteral("./");
    // Compares against the folder plus "/", so "/srv/vonu2/x" is not taken as inside "/srv/vonu";
    // the comparison is case-sensitive.
    if (!p.startsWith(withSlash(base)))
        return std::nullopt;
    // Folder "/srv/vonu" and path "/srv/vonu/data/": cleaned to "/srv/vonu/data", mid gives
    // "data", and the trailing slash of the path restores "data/".
    return p.mid(withSlash(base).size()) + (path.endsWith(u'/') ? QStringLiteral("/") : QString());
}

// The path as the file stores it: relative when inside `folder`, else as it is.
QString stored(const QString &folder, const QString &path)
{
    // Folder "/srv/vonu/": "/srv/vonu/koo.mdb" is stored as "koo.mdb", "/mnt/koo.mdb" as it is,
    // and the folder itself as "./".
    return inside(folder, path).value_or(path);
}

// As a stored flag reads; *valid is false when the text has no reading ("yes", empty).
bool readBoolean(const QString &text, bool *valid)
{
    const std::optional<bool> flag = ReadStoredFlag(text);
    *valid = flag.has_value();
    // Without a reading the result is false; the caller decides what an invalid value means.
    return flag.value_or(false);
}

int readCount(const QString &text)
{
    const double n = LeadingNumber(text);
    // Zero and negative counts read as 0; a fraction is cut, so 2.7 reads as 2.
    return n > 0 ? int(n) : 0;
}

QStringList readList(const IniFile &ini, const QString &section, const QString &stem, int count)
{
    QStringList entries;
    // Keys count from 1 and are padded to two digits: stem "file" and count 3 read file01, file02
    // and file03, while 100 reads "file100". The list always has `count` entries.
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
    // Without a file the data folder is the program folder, the databases are two fixed names in
    // it and both passwords are built in. useIdCardReader stays false, idCardReaderValid stays
    // true and there is no server.
    if (!s.fileExists) {
        s.loanDbPath = withSlash(programFolder) + QStringLiteral("koo.mdb");
        s.custDbPath = withSlash(programFolder) + QStringLiteral("QXcustomer.mdb");
        s.drivePath = withSlash(programFolder);
        s.dbPwd = QLatin1StringView(BuiltInDbPassword);
        s.masterPassword = QLatin1StringView(BuiltInMasterPassword);
        return s;
    }
    const IniFile ini = IniFile::load(file);
    s.drivePath = dataFolderOf(programFolder, ini);
    s.loanDbPath = resolved(programFolder, ini.value(QStringLiteral("Path Setting"), QStringLiteral("Database Path")));
    s.custDbPath = resolved(programFolder, ini.value(QStringLiteral("Path Setting"), QStringLiteral("Customer Path")));
    s.dbPwd = ini.value(QStringLiteral("Path Setting"), QStringLiteral("pwd"));
    // An empty pwd line falls back to the built-in password, the same as a missing one.
    if (s.dbPwd.isEmpty())
        s.dbPwd = QLatin1StringView(BuiltInDbPassword);
    s.masterPassword = ini.value(QStringLiteral("Config_Setting"), QStringLiteral("MasterPassword"));
    if (s.masterPassword.isEmpty())
        s.masterPassword = QLatin1StringView(BuiltInMasterPassword);
    s.useIdCardReader =
        readBoolean(ini.value(QStringLiteral("Config_Setting"), QStringLiteral("IDCardReader")), &s.idCardReaderValid);
    s.server = readServerSettings(ini, &s.serverError);
    return s;
}

BackupLists readBackupLists(const QString &programFolder)
{
    const IniFile ini = IniFile::load(path(programFolder));
    BackupLists b;
    b.drivePath = dataFolderOf(programFolder, ini);
    const int files = readCount(ini.value(QStringLiteral("BackupFile"), QStringLiteral("file_count")));
    const int dirs = readCount(ini.value(QStringLiteral("BackupDir"), QStringLiteral("dir_count")));
    // Checked before any list is read: when either count is over the limit, only drivePath and
    // tooMany are set, with no lists, settings file or databases.
    if (files > MaxBackupEntries || dirs > MaxBackupEntries) {
        b.tooMany = true;
        return b;
    }
    b.files = readList(ini, QStringLiteral("BackupFile"), QStringLiteral("file"), files);
    b.dirs = readList(ini, QStringLiteral("BackupDir"), QStringLiteral("dir"), dirs);
    // Read again for the database paths and the server section.
    const Startup s = readStartup(programFolder);
    b.settingsFile = path(programFolder);
    // Databases on a server are not files of the folder: they are backed up on the server.
    if (s.server)
        return b;
    // The two database paths as readStartup resolved them, which are absolute unless the file left
    // them empty.
    b.databases = QStringList{s.loanDbPath, s.custDbPath};
    // An older folder may have no archive yet.
    if (const QString archive = withSlash(b.drivePath) + QLatin1StringView(ArchiveFile); QFileInfo::exists(archive))
        b.databases << archive;
    return b;
}

QString placeInCopy(const QString &dataFolder, const QString &path)
{
    // Data folder "/srv/vonu/": "/srv/vonu/db/koo.mdb" gives "db/koo.mdb", while
    // "/mnt/other/koo.mdb" gives "koo.mdb".
    return inside(dataFolder, path).value_or(QFileInfo(path).fileName());
}

QString textForCopy(const QString &programFolder, const QString &dataFolder)
{
    QFile file(path(programFolder));
    // An unreadable or missing file gives empty text.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniFile::rewritten(QString::fromUtf8(file.readAll()),
                              [&](const QString &section, const QString &key, const QString &value) -> std::optional<QString> {
                                  const auto is = [&](const char *s, const char *k) {
                                      // Section and key match in any letter case.
                                      return section.compare(QLatin1StringView(s), Qt::CaseInsensitive) == 0
                                          && key.compare(QLatin1StringView(k), Qt::CaseInsensitive) == 0;
                                  };
                                  // The copy's data folder is then the folder its settings file is
                                  // in.
                                  if (is("Path", "drive"))
                                      return QStringLiteral("./");
                                  if (is("Path Setting", "Database Path") || is("Path Setting", "Customer Path"))
                                      return placeInCopy(dataFolder, resolved(programFolder, value));
                                  return std::nullopt;
                              });
}

FirstRunPaths FirstRunPaths::inFolder(const QString &programFolder)
{
    const QString folder = withSlash(programFolder);
    // With folder "/srv/vonu": drive "/srv/vonu/", databases "/srv/vonu/koo.mdb" and
    // "/srv/vonu/QXcustomer.mdb".
    return {folder, folder + QStringLiteral("koo.mdb"), folder + QStringLiteral("QXcustomer.mdb")};
}

QString firstRunText(const FirstRunPaths &paths, const QString &databaseSection)
{
    // Databases on a server are no files of the folder: no file list to back up, no file paths
    // and no file password.
    const bool onServer = !databaseSection.isEmpty();
    QStringList lines = {
        QStringLiteral("[Path]"),
        QStringLiteral("drive = ") + withSlash(paths.drivePath),
        QString(),
        QStringLiteral("[BackupFile]"),
    };
    // On a server the backup copies no database files, since the count is 0 and no file01 line is
    // written.
    if (onServer)
        lines << QStringLiteral("file_count = 0");
    else
        lines << QStringLiteral("file_count = 1") << QStringLiteral("file01 = *.mdb");
    lines << QString() << QStringLiteral("[BackupDir]") << QStringLiteral("dir_count = 3") << QStringLiteral("dir01 = Images")
          << QStringLiteral("dir02 = Temp") << QStringLiteral("dir03 = Excel") << QString();
    if (!onServer)
        lines << QStringLiteral("[Path Setting]") << QStringLiteral("Database Path =  ") + paths.loanDbPath
              << QStringLiteral("Customer Path =  ") + paths.custDbPath
              << QStringLiteral("pwd = ") + QLatin1StringView(BuiltInDbPassword) << QString();
    lines << QStringLiteral("[Config_Setting]") << QStringLiteral("IDCardReader = True") << QString();
    // Lines are joined and ended with CR LF, and then `databaseSection` follows unchanged;
    // databaseSectionText gives its lines with the same endings.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + databaseSection;
}

QString firstRunFileText(const QString &programFolder, const FirstRunPaths &paths, const QString &databaseSection)
{
    // With the inFolder paths of "/srv/vonu": drive becomes "./", and the databases become
    // "koo.mdb" and "QXcustomer.mdb"; paths outside stay absolute.
    const FirstRunPaths relative{stored(programFolder, paths.drivePath), stored(programFolder, paths.loanDbPath),
                                 stored(programFolder, paths.custDbPath)};
    return firstRunText(relative, databaseSection);
}

QString writeFirstRun(const QString &programFolder, const FirstRunPaths &paths, const QString &databaseSection)
{
    return writeOwnerFile(path(programFolder), firstRunFileText(programFolder, paths, databaseSection));
}

QString databaseSectionText(const QString &programFolder)
{
    QFile file(path(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString kept;
    bool inSection = false;
    // Splitting on "\n" and trimming also removes "\r". Each "[" line opens a section, and only
    // [Database] is kept, its header included. Blank lines are dropped, and each kept line is
    // trimmed and ended with CR LF.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString bare = line.trimmed();
        if (bare.startsWith(u'['))
            inSection = bare.compare(QStringLiteral("[Database]"), Qt::CaseInsensitive) == 0;
        if (inSection && !bare.isEmpty())
            kept += bare + QStringLiteral("\r\n");
    }
    return kept;
}

QString writeOwnerFile(const QString &path, const QString &text)
{
    return WholeFile::writeFile(path, text.toUtf8(), WholeFile::Access::OwnerOnly);
}

QString openPasswordWarning(const QString &programFolder)
{
    const QString file = path(programFolder);
    const QFileInfo info(file);
    // Empty unless it is a regular file that accounts other than the owner and group may read.
    if (!info.isFile() || !(info.permissions() & QFileDevice::ReadOther))
        return {};
    const IniFile ini = IniFile::load(file);
    // A built-in password is no secret of this lender's.
    const auto holds = [&ini](const char *section, const char *key, const char *builtIn) {
        const QString value = ini.value(QLatin1StringView(section), QLatin1StringView(key));
        // A password counts only when it is set and differs from the built-in one; the [Database]
        // Password has no built-in to match.
        return !value.isEmpty() && value != QLatin1StringView(builtIn);
    };
    if (!holds("Database", "Password", "") && !holds("Config_Setting", "MasterPassword", BuiltInMasterPassword)
        && !holds("Path Setting", "pwd", BuiltInDbPassword))
        return {};
    QString quoted = file;
    // Shell quoting: each ' becomes '\'' so the path stays one argument inside single quotes, and
    // a'b is written 'a'\''b'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return QStringLiteral("ไฟล์ตั้งค่า ") + file
        + QStringLiteral(" มีรหัสผ่าน และทุกบัญชีผู้ใช้ในเครื่องนี้อ่านไฟล์นี้ได้\n"
                         "ให้เจ้าของไฟล์ปิดไม่ให้ผู้อื่นอ่าน (เจ้าของและกลุ่มยังใช้ได้เหมือนเดิม) ด้วยคำสั่ง\n    chmod o-rwx '")
        + quoted + QStringLiteral("'\nโปรแกรมทำงานต่อได้ตามปกติ");
}

} // namespace vonu::SettingsFile

namespace vonu {

QString resolveProgramFolder(const QString &dataOption, const QString &environmentHome, const QString &executableFolder)
{
    // The first non-empty candidate wins. A relative one is taken against the current folder, and
    // cleanPath drops any trailing "/", so "data/" run from "/home/u" gives "/home/u/data".
    for (const QString &folder : {dataOption, environmentHome, executableFolder})
        if (!folder.isEmpty())
            return QDir::cleanPath(QDir(folder).absolutePath());
    return {};
}

} // namespace vonu
