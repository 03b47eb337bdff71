#include "appservices.h"

#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "app/datafolder.h"
#include "common/scopedconnection.h"
#include "common/database.h"
#include "common/ownerfiles.h"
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
}

std::optional<Database::OpenError> openSharedDatabases(LoginState &state)
{
    state.loanConnStr = Database::connectionString(state.loanDbPath, state.dbPwd);
    state.custConnStr = Database::connectionString(state.custDbPath, state.dbPwd);
    if (auto error = Database::openDatabases(state.loanDbPath, state.custDbPath))
        return error;
    // Files of an older version get their tables brought up to date before anyone works on them.
    try {
        LoanSchema::ensure(Database::loan());
        CustomerSchema::ensure(Database::customers());
    } catch (const Failure &e) {
        return Database::OpenError{e.number(), e.message()};
    }
    return std::nullopt;
}

LoginCheck checkLogin(const QString &code, const QString &password)
{
    try {
        EmployeeStore store(Database::loan());
        const EmployeeStore::LoginCheck check = store.login(code, password);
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

bool needsFirstRun(const LoginState &state)
{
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
    if (state.drivePath.isEmpty() || !QFileInfo(state.drivePath).isDir() || !QFileInfo::exists(state.loanDbPath))
        return {};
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

std::optional<FirstRunError> runFirstRun(const LoginState &state, const FirstRunInput &input)
{
    if (const auto refusal = refuseFirstRunInput(input))
        return FirstRunError{FirstRunIncomplete, refusal->message};
    const QString &loanPath = state.loanDbPath;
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
            const QSqlDatabase &db = connection.db();
            Transaction tx(db);
            if (execSql(db, "UPDATE config_setting SET Company_name = ?", {input.businessName}) == 0)
                return FirstRunError{3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.")};
            const QString allowed = AccessRight::Allowed.toString();
            Employee first{input.code, input.name, allowed, allowed, allowed, allowed, allowed, allowed, {}, false};
            EmployeeStore(db).add(first, input.password);
            tx.commit();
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
    } catch (const Failure &e) {
        return errorOf(e);
    }
    return std::nullopt;
}

} // namespace vonu::AppServices
