#include "appservices.h"

#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "app/datafolder.h"
#include "app/serverrefusal.h"
#include "common/actionboundary.h"
#include "common/scopedconnection.h"
#include "common/database.h"
#include "common/ownerfiles.h"
#include "common/schema/archiveschema.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vonu::AppServices {

namespace {

FirstRunError errorOf(const Failure &e)
{
    return {e.number(), e.message()};
}

// The archive, where there is one, is brought up to date as the other databases are: the checks
// of a number already given read its indexes. A folder without the file has archived nothing.
void ensureArchiveSchema(const LoginState &state)
{
    if (const std::optional<ServerSettings> &server = state.server) {
        if (DataFolder::schemaExists(*server, server->archiveSchema))
            ArchiveSchema::ensure(ScopedConnection(QStringLiteral("archive-schema"), *server, server->archiveSchema).db());
    } else if (QFileInfo::exists(state.archivePath())) {
        ArchiveSchema::ensure(ScopedConnection(QStringLiteral("archive-schema"), state.archivePath()).db());
    }
}

} // namespace

void takeStartup(LoginState &state, const QString &programFolder, const SettingsFile::Startup &s)
{
    state.programFolder = programFolder;
    state.drivePath = s.drivePath;
    state.loanDbPath = s.loanDbPath;
    state.custDbPath = s.custDbPath;
    state.dbPwd = s.dbPwd;
    state.masterPassword = s.masterPassword;
    state.useIdCardReader = s.useIdCardReader;
    state.server = s.server;
    // A workstation's settings file may name only the server: the places of its databases (where
    // the set-up's lock lies) are those of its own folder.
    if (state.server) {
        const auto own = SettingsFile::FirstRunPaths::inFolder(programFolder);
        if (state.loanDbPath.isEmpty())
            state.loanDbPath = own.loanDbPath;
        if (state.custDbPath.isEmpty())
            state.custDbPath = own.custDbPath;
    }
}

std::optional<Database::OpenError> openSharedDatabases(LoginState &state)
{
    if (state.server) {
        if (auto error = Database::openServer(*state.server))
            return error;
    } else {
        state.loanConnStr = Database::connectionString(state.loanDbPath, state.dbPwd);
        state.custConnStr = Database::connectionString(state.custDbPath, state.dbPwd);
        if (auto error = Database::openDatabases(state.loanDbPath, state.custDbPath))
            return error;
    }
    // Files of an older version get their tables brought up to date before anyone works on them.
    try {
        LoanSchema::ensure(Database::loan());
        CustomerSchema::ensure(Database::customers());
        ensureArchiveSchema(state);
    } catch (const LockWait &held) {
        return Database::OpenError{held.number(), held.message(), true};
    } catch (const Failure &e) {
        return Database::OpenError{e.number(), e.message()};
    }
    return std::nullopt;
}

ServerStart connectServer(LoginState &state)
{
    const ServerSettings &server = *state.server;
    const auto refusal = [&](const QString &driverText) {
        return ServerStart{ServerRefusal::text(server, driverText, SettingsFile::path(state.programFolder))};
    };
    try {
        if (!DataFolder::schemaExists(server, server.loanSchema))
            return ServerStart{{}, true};
    } catch (const Failure &e) {
        return refusal(e.message());
    }
    if (const auto error = openSharedDatabases(state)) {
        if (error->lockWait)
            return ServerStart{{}, false, error->description};
        return refusal(error->description);
    }
    return {};
}

LoginCheck checkLogin(const QString &code, const QString &password)
{
    try {
        // The server may have been restarted since start-up: a dropped connection is opened again.
        std::optional<EmployeeStore::LoginCheck> found;
        runReconnecting([&] { found = EmployeeStore(Database::loan()).login(code, password); });
        const EmployeeStore::LoginCheck &check = *found;
        switch (check.outcome) {
        case EmployeeStore::LoginOutcome::UnknownCode:
            return {LoginCheck::Outcome::UnknownCode, {}, false, {}};
        case EmployeeStore::LoginOutcome::WrongPassword:
            return {LoginCheck::Outcome::WrongPassword, {}, false, {}};
        case EmployeeStore::LoginOutcome::Ok:
            break;
        }
        const Employee &e = *check.employee;
        return {LoginCheck::Outcome::Ok, Rights{e.policy, e.card, e.tool, e.blacklist, e.bk, e.rs}, e.admin, {}};
    } catch (const Failure &e) {
        return {LoginCheck::Outcome::Error, {}, false, e.message()};
    }
}

namespace {

// On a server: the loan schema is missing or has no employee. A server that cannot be reached
// needs no set-up: the login reports what is wrong.
bool serverNeedsFirstRun(const ServerSettings &server)
{
    try {
        if (!DataFolder::schemaExists(server, server.loanSchema))
            return true;
        ScopedConnection connection(QStringLiteral("first-run-check"), server, server.loanSchema);
        return !EmployeeStore(connection.db()).hasAnyEmployee();
    } catch (const Failure &) {
        return false;
    }
}

} // namespace

bool needsFirstRun(const LoginState &state)
{
    if (state.server)
        return serverNeedsFirstRun(*state.server);
    if (!QFile::exists(state.loanDbPath))
        return !QFile::exists(SettingsFile::path(state.programFolder));
    const QString name = QStringLiteral("first-run-check");
    bool none = false;
    try {
        QSqlDatabase db = Database::openPrivate(name, state.loanDbPath);
        none = !EmployeeStore(db).hasAnyEmployee();
        db.close();
    } catch (const Failure &) {
        none = false; // the login reports what is wrong with the file
    }
    QSqlDatabase::removeDatabase(name);
    return none;
}

QString installMissingReports(const LoginState &state)
{
    if (state.drivePath.isEmpty() || !QFileInfo(state.drivePath).isDir()
        || (!state.server && !QFileInfo::exists(state.loanDbPath)))
        return {};
    // A workstation of a server may start on a folder that holds only its settings file.
    if (state.server) {
        if (QString error = DataFolder::makeWorkingFolders(state.drivePath); !error.isEmpty())
            return error;
    }
    return DataFolder::installReportDefinitions(state.drivePath);
}

namespace {

// A program killed between creating its lock file and writing its name into it leaves a file that
// names nobody, which Qt never takes for stale. Nobody holds the file's lock either (the holder
// takes it as it creates the file), so such a file is removed and the lock taken over.
bool takeOverUnwrittenLock(QLockFile &lock, const QString &path)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unheld && lock.removeStaleLockFile();
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

namespace {

// The paths the settings file names, or the data folder's own when it names none yet (a
// workstation's settings file may hold only the server's lines).
SettingsFile::FirstRunPaths firstRunPaths(const LoginState &state)
{
    if (state.drivePath.isEmpty())
        return SettingsFile::FirstRunPaths::inFolder(state.programFolder);
    return {state.drivePath, state.loanDbPath, state.custDbPath};
}

// The business name and the first employee, holding every right. Checked again under the write
// lock: a set-up started beside this one on another workstation may have stored its own.
std::optional<FirstRunError> addFirstEmployee(const QSqlDatabase &db, const FirstRunInput &input)
{
    Transaction tx(db);
    if (EmployeeStore(db).hasAnyEmployee())
        return FirstRunError{FirstRunDone, QStringLiteral("ข้อมูลชุดนี้ลงทะเบียนครั้งแรกไปแล้ว โปรดเข้าสู่ระบบด้วยรหัสพนักงานที่มีอยู่")};
    if (execSql(db, "UPDATE config_setting SET Company_name = ?", {input.businessName}) == 0)
        return FirstRunError{3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.")};
    const QString allowed = AccessRight::Allowed.toString();
    Employee first{input.code, input.name, allowed, allowed, allowed, allowed, allowed, allowed, {}, false};
    EmployeeStore(db).add(first, input.password);
    tx.commit();
    return std::nullopt;
}

// The set-up on a server: the customer and archive schemas are made when missing; a new loan
// schema gets its first employee under another name and takes its own only then, so an
// interrupted set-up is offered again. The settings file keeps its [Database] section.
std::optional<FirstRunError> runFirstRunOnServer(const LoginState &state, const ServerSettings &server,
                                                 const FirstRunInput &input)
{
    using DataFolder::DatabaseKind;
    for (const auto &[schema, kind] :
         {std::pair{server.customerSchema, DatabaseKind::Customer}, {server.archiveSchema, DatabaseKind::Archive}}) {
        if (DataFolder::schemaExists(server, schema))
            continue;
        if (QString error = DataFolder::buildSchema(server, schema, kind); !error.isEmpty())
            return FirstRunError{75, error};
        if (QString error = DataFolder::putSchemaInPlace(server, schema); !error.isEmpty())
            return FirstRunError{75, error};
    }
    const bool newLoan = !DataFolder::schemaExists(server, server.loanSchema);
    if (newLoan) {
        if (QString error = DataFolder::buildSchema(server, server.loanSchema, DatabaseKind::Loan); !error.isEmpty())
            return FirstRunError{75, error};
    }
    {
        ScopedConnection connection(QStringLiteral("first-run"), server,
                                    newLoan ? DataFolder::buildingSchema(server.loanSchema) : server.loanSchema);
        if (auto error = addFirstEmployee(connection.db(), input))
            return error;
    }
    if (newLoan) {
        if (QString error = DataFolder::putSchemaInPlace(server, server.loanSchema); !error.isEmpty())
            return FirstRunError{75, error};
    }
    if (const QString error = SettingsFile::writeFirstRun(state.programFolder, firstRunPaths(state),
                                                          SettingsFile::databaseSectionText(state.programFolder));
        !error.isEmpty())
        return FirstRunError{75, error};
    if (const auto error = Database::openServer(server))
        return FirstRunError{error->number, error->description};
    return std::nullopt;
}

} // namespace

std::optional<FirstRunError> runFirstRun(const LoginState &state, const FirstRunInput &input)
{
    if (const auto refusal = refuseFirstRunInput(input))
        return FirstRunError{FirstRunIncomplete, refusal->message};
    // On a server the lock file lies where the loan database would (the data folder's own).
    const QString loanPath = state.server ? firstRunPaths(state).loanDbPath : state.loanDbPath;
    // One first run per data folder at a time. The lock of a program that was killed is taken over
    // (its process is gone); under the lock the need is checked again, so a second set-up started
    // beside the first one never adds a second first employee.
    OwnerFiles::makeFolder(QFileInfo(loanPath).absolutePath());
    QLockFile lock(loanPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && !(takeOverUnwrittenLock(lock, loanPath + QStringLiteral(".lock")) && lock.tryLock(0)))
        return FirstRunError{FirstRunBusy, QStringLiteral("การลงทะเบียนครั้งแรกของข้อมูลชุดนี้กำลังทำอยู่ที่อีกโปรแกรมหนึ่ง")};
    if (!needsFirstRun(state))
        return FirstRunError{FirstRunDone, QStringLiteral("ข้อมูลชุดนี้ลงทะเบียนครั้งแรกไปแล้ว โปรดเข้าสู่ระบบด้วยรหัสพนักงานที่มีอยู่")};
    try {
        if (state.server) {
            if (QString error = DataFolder::makeWorkingFolders(state.programFolder); !error.isEmpty())
                return FirstRunError{75, QStringLiteral("Path/File access error: ") + error};
            if (QString error = DataFolder::installReportDefinitions(firstRunPaths(state).drivePath); !error.isEmpty())
                return FirstRunError{75, error};
            return runFirstRunOnServer(state, *state.server, input);
        }
        // A database that is already there must open: nothing is written into a file that is not one.
        const QString archivePath = state.drivePath + QLatin1StringView(DataFolder::ArchiveFile);
        for (const QString &path : {loanPath, state.custDbPath, archivePath}) {
            if (QFileInfo::exists(path))
                ScopedConnection opens(QStringLiteral("first-run:check"), path);
        }

        if (QString error = DataFolder::makeWorkingFolders(state.programFolder); !error.isEmpty())
            return FirstRunError{75, QStringLiteral("Path/File access error: ") + error};
        if (QString error = DataFolder::installReportDefinitions(state.drivePath); !error.isEmpty())
            return FirstRunError{75, error};
        // The customer database and the archive hold nothing of the set-up: whole or absent.
        if (QString error = DataFolder::createMissingDatabases({}, state.custDbPath, archivePath); !error.isEmpty())
            return FirstRunError{75, error};

        // A new loan database gets its first employee before it takes its name, so an interrupted
        // set-up leaves either no loan database (and is offered again) or a complete one.
        const bool newLoan = !QFileInfo::exists(loanPath);
        if (newLoan) {
            if (QString error = DataFolder::buildDatabase(loanPath, DataFolder::DatabaseKind::Loan); !error.isEmpty())
                return FirstRunError{75, error};
        }
        {
            ScopedConnection connection(QStringLiteral("first-run"), newLoan ? DataFolder::buildingPath(loanPath) : loanPath);
            if (auto error = addFirstEmployee(connection.db(), input))
                return error;
        }
        if (newLoan) {
            if (QString error = DataFolder::putInPlace(loanPath); !error.isEmpty())
                return FirstRunError{75, error};
        }

        // The set-up is complete from here on. The settings file names the folder the databases
        // are in; until it is written the same paths are the defaults.
        const SettingsFile::FirstRunPaths paths{state.drivePath, loanPath, state.custDbPath};
        if (const QString error = SettingsFile::writeFirstRun(state.programFolder, paths); !error.isEmpty())
            return FirstRunError{75, error};
        if (const auto error = Database::openDatabases(loanPath, state.custDbPath))
            return FirstRunError{error->number, error->description};
    } catch (const LockWait &held) {
        return FirstRunError{held.number(), held.message(), true};
    } catch (const Failure &e) {
        return errorOf(e);
    }
    return std::nullopt;
}

} // namespace vonu::AppServices
