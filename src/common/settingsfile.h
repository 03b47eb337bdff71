#pragma once

#include "serversettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// The settings file "vonu.ini" in the program folder: what the program must know before it can
// reach a database, and the backup lists. Windows-style "\" in its paths read as "/". A relative
// path in it is relative to the folder that holds the file, so a copied, moved or restored data
// folder opens its own databases; the set-up writes the paths inside the folder that way. An
// absolute path (older files, a database kept elsewhere) is read as it stands.
namespace SettingsFile {

inline constexpr auto FileName = "vonu.ini";
// Default of the database password and of the supervisors' master password (both may be
// overridden in the file: [Path Setting] pwd, [Config_Setting] MasterPassword).
inline constexpr auto BuiltInDbPassword = "*hkpdag36";
inline constexpr auto BuiltInMasterPassword = "mintyrobes";
inline constexpr int MaxBackupEntries = 100;
// The archive database, in the data folder.
inline constexpr auto ArchiveFile = "ClosedPolicy.mdb";

struct Startup
{
    QString drivePath; // data folder, normally ending in "/"
    QString loanDbPath;
    QString custDbPath;
    QString dbPwd;
    QString masterPassword;
    bool useIdCardReader = false;
    // False when the file exists and its IDCardReader value is not "True"/"False" (any case) or a
    // number: start-up must stop with the conversion error.
    bool idCardReaderValid = true;
    bool fileExists = false;
    // The server of the [Database] section, when it names one; serverError tells what is wrong
    // with a section that cannot be read (start-up must stop with it).
    std::optional<ServerSettings> server = {};
    QString serverError = {};
};

struct BackupLists
{
    QString drivePath;
    QStringList files;    // file groups (names or wildcard patterns) relative to the data folder
    QStringList dirs;     // folders relative to the data folder
    bool tooMany = false; // a count above MaxBackupEntries: the backup must report it and stop
    // What a backup holds besides the lists, so that it is a folder the program starts on: the
    // settings file it was read from (copied with its paths made relative to the copy) and the
    // databases it names with the archive beside them (none when they are on a server). Empty:
    // nothing besides the lists.
    QString settingsFile = {};
    QStringList databases = {};
};

QString path(const QString &programFolder);

// The start-up reading, with the defaults for a missing file.
Startup readStartup(const QString &programFolder);

// The backup reading: counts that are not numbers are 0; a missing entry reads as "".
BackupLists readBackupLists(const QString &programFolder);

// Where `path` lies in a copy of `dataFolder`: its path relative to that folder, or its file
// name alone when it lies outside (the copy then holds it at its top, never points back at it).
QString placeInCopy(const QString &dataFolder, const QString &path);

// The text of the settings file in `programFolder` for a copy of the data folder `dataFolder`:
// the same lines, with the data folder as "./" and the database paths as placeInCopy gives them.
QString textForCopy(const QString &programFolder, const QString &dataFolder);

// Where the first-run text points: the data folder and the two databases.
struct FirstRunPaths
{
    QString drivePath;
    QString loanDbPath;
    QString custDbPath;
    // The program folder as data folder, with koo.mdb and QXcustomer.mdb in it.
    static FirstRunPaths inFolder(const QString &programFolder);
};

// The 21-line text (CR LF) that the first-run set-up writes. With the [Database] section of a
// folder whose databases are on a server, the text names no database file and ends with that
// section.
QString firstRunText(const FirstRunPaths &paths, const QString &databaseSection = {});

// The first-run text as the settings file in `programFolder` holds it: the paths inside
// `programFolder` relative to it.
QString firstRunFileText(const QString &programFolder, const FirstRunPaths &paths, const QString &databaseSection = {});

// Replaces the settings file in `programFolder` with the first-run text atomically, the paths
// inside `programFolder` written relative to it, the file readable by its owner only: on failure
// the previous file is untouched and the error text is returned; an empty text means success.
// `databaseSection` is the [Database] section of a data folder whose databases are on a server.
QString writeFirstRun(const QString &programFolder, const FirstRunPaths &paths, const QString &databaseSection = {});

// The [Database] section of the settings file in `programFolder` as it is written there (its
// Password line included), or "" when it has none.
QString databaseSectionText(const QString &programFolder);
inline QString writeFirstRun(const QString &programFolder)
{
    return writeFirstRun(programFolder, FirstRunPaths::inFolder(programFolder));
}

// Writes `text` as the file `path` whole (WholeFile), readable by its owner only; the error text
// (Thai, naming the file) or "".
QString writeOwnerFile(const QString &path, const QString &text);

// When the settings file in `programFolder` holds a password (the server's, the master password,
// a database password other than the built-in one) and accounts beyond its owner and group may
// read it: the Thai warning that says so with the command that closes it. Empty otherwise.
QString openPasswordWarning(const QString &programFolder);

} // namespace SettingsFile

// The program folder: `dataOption` (the folder given with --data), else $VONU_HOME, else
// `executableFolder`; the first that is not empty, made absolute, without a trailing "/". Empty when
// all three are (an installed program passes no executable folder: it has no folder of its own).
QString resolveProgramFolder(const QString &dataOption, const QString &environmentHome, const QString &executableFolder);

} // namespace vonu
