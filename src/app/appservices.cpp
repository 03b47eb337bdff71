#include "appservices.h"

#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "app/datafolder.h"
#include "common/database.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vonu::AppServices {

namespace {

FirstRunError errorOf(const Failure &e)
{
    return {e.number(), e.message()};
}

} // namespace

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

std::optional<FirstRunError> runFirstRun(const LoginState &state, const FirstRunInput &input)
{
    try {
        // A new installation: the databases and report definitions it still lacks.
        if (QString error = DataFolder::createMissingDatabases(
                state.loanDbPath, state.custDbPath, state.drivePath + QLatin1StringView(DataFolder::ArchiveFile));
            !error.isEmpty())
            return FirstRunError{75, error};
        if (QString error = DataFolder::installReportDefinitions(state.drivePath); !error.isEmpty())
            return FirstRunError{75, error};
        if (const auto error = Database::openDatabases(state.loanDbPath, state.custDbPath))
            return FirstRunError{error->number, error->description};
        const QDir folder(state.programFolder);
        for (const char *sub : {"Images", "Temp", "Excel"}) {
            const QString path = folder.filePath(QLatin1StringView(sub));
            if (!QFileInfo(path).isDir() && !folder.mkpath(QLatin1StringView(sub)))
                return FirstRunError{75, QStringLiteral("Path/File access error: ") + path};
        }

        QSqlDatabase db = Database::loan();
        Transaction tx(db);
        if (execSql(db, "UPDATE config_setting SET Company_name = ?", {input.businessName}) == 0)
            return FirstRunError{3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.")};
        const QString allowed = AccessRight::Allowed.toString();
        Employee first{input.code, input.name, allowed, allowed, allowed, allowed, allowed, allowed, {}, false};
        EmployeeStore(db).add(first, input.password);

        // The settings file last: written (atomically) only when the rows are ready to commit,
        // and put back as it was when the commit fails.
        const QString iniPath = SettingsFile::path(state.programFolder);
        QFile old(iniPath);
        const bool hadFile = old.open(QIODevice::ReadOnly);
        const QByteArray previous = hadFile ? old.readAll() : QByteArray();
        old.close();
        const SettingsFile::FirstRunPaths paths{state.drivePath, state.loanDbPath, state.custDbPath};
        if (const QString error = SettingsFile::writeFirstRun(state.programFolder, paths); !error.isEmpty())
            return FirstRunError{75, error};
        try {
            tx.commit();
        } catch (...) {
            if (hadFile) {
                QFile restore(iniPath);
                if (restore.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    restore.write(previous);
            } else {
                QFile::remove(iniPath);
            }
            throw;
        }
    } catch (const Failure &e) {
        return errorOf(e);
    }
    return std::nullopt;
}

} // namespace vonu::AppServices
