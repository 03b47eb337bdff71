#pragma once

#include <QString>
#include <QStringList>

namespace vonu {

// The settings file "vonu.ini" in the program folder: what the program must know before it can
// reach a database, and the backup lists. Windows-style "\" in its paths read as "/".
namespace SettingsFile {

inline constexpr auto FileName = "vonu.ini";
// Default of the database password and of the supervisors' master password (both may be
// overridden in the file: [Path Setting] pwd, [Config_Setting] MasterPassword).
inline constexpr auto BuiltInDbPassword = "*hkpdag36";
inline constexpr auto BuiltInMasterPassword = "mintyrobes";
inline constexpr int MaxBackupEntries = 100;

struct Startup
{
    QString drivePath;  // data folder, normally ending in "/"
    QString loanDbPath;
    QString custDbPath;
    QString dbPwd;
    QString masterPassword;
    bool useIdCardReader = false;
    // False when the file exists and its IDCardReader value is not "True"/"False" (any case) or a
    // number: start-up must stop with the conversion error.
    bool idCardReaderValid = true;
    bool fileExists = false;
};

struct BackupLists
{
    QString drivePath;
    QStringList files; // file groups (names or wildcard patterns) relative to the data folder
    QStringList dirs;  // folders relative to the data folder
    bool tooMany = false; // a count above MaxBackupEntries: the backup must report it and stop
};

QString path(const QString &programFolder);

// The start-up reading, with the defaults for a missing file.
Startup readStartup(const QString &programFolder);

// The backup reading: counts that are not numbers are 0; a missing entry reads as "".
BackupLists readBackupLists(const QString &programFolder);

// Where the first-run text points: the data folder and the two databases.
struct FirstRunPaths
{
    QString drivePath;
    QString loanDbPath;
    QString custDbPath;
    // The program folder as data folder, with koo.mdb and QXcustomer.mdb in it.
    static FirstRunPaths inFolder(const QString &programFolder);
};

// The 21-line text (CR LF) that the first-run set-up writes.
QString firstRunText(const FirstRunPaths &paths);

// Replaces the settings file in `programFolder` with the first-run text atomically: on failure
// the previous file is untouched and the error text is returned; an empty text means success.
QString writeFirstRun(const QString &programFolder, const FirstRunPaths &paths);
inline QString writeFirstRun(const QString &programFolder)
{
    return writeFirstRun(programFolder, FirstRunPaths::inFolder(programFolder));
}

} // namespace SettingsFile

// The program folder: `dataOption` (the folder given with --data), else $VONU_HOME, else
// `executableFolder`; the first that is not empty, made absolute, without a trailing "/". Empty when
// all three are (an installed program passes no executable folder: it has no folder of its own).
QString resolveProgramFolder(const QString &dataOption, const QString &environmentHome,
                             const QString &executableFolder);

} // namespace vonu
