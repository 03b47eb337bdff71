#pragma once

#include "firstrunwindow.h"
#include "loginwindow.h"
#include "common/session.h"

#include "common/database.h"
#include "common/settingsfile.h"

namespace vonu {

// The data work behind the start-up windows.
namespace AppServices {

// The paths, passwords and switches of the settings file into the login state.
void takeStartup(LoginState &state, const QString &programFolder, const SettingsFile::Startup &startup);

// Builds LoanConnStr and CustConnStr from the login state and opens (or keeps) both shared
// connections; the error to show, when that fails: before the program ends, or, for another
// workstation's lock (OpenError::lockWait), before the login is tried again.
std::optional<Database::OpenError> openSharedDatabases(LoginState &state);

// What connecting to the server before the login found: the refusal to show before the program
// ends (in Thai, naming what to set), that the named database holds no Vonu data yet, or the
// Thai text of another workstation's lock that held the data too long (said, then the login
// window opens: the login opens the databases again).
struct ServerStart
{
    QString refusal;
    bool noData = false;
    QString lockWait = {};
};
// On a workstation of a server: connects before the login window and opens the shared
// connections when the server's schemas are there.
ServerStart connectServer(LoginState &state);

// Looks the employee up by code (trailing blanks do not count) and checks the password exactly.
LoginCheck checkLogin(const QString &code, const QString &password);

// True when there is no data folder yet (no settings file and no loan database) or the loan
// database has no employee at all.
bool needsFirstRun(const LoginState &state);

// A data folder that holds its loan database (restored from an older backup, copied by hand) but
// lacks report definitions gets the shipped ones; those there are kept. A folder whose databases are
// on a server gets its working folders too. The error text, or "".
QString installMissingReports(const LoginState &state);

// Error numbers of a first run refused before it starts: another program is running one on the
// same data, or it is no longer needed (an employee exists).
inline constexpr int FirstRunBusy = 70;
inline constexpr int FirstRunDone = 3022;
// The entries lack what the first employee needs (refuseFirstRunInput).
inline constexpr int FirstRunIncomplete = 5;

// Refuses entries without a code or a password. Creates what is missing (databases, folders), stores the business name and the
// first employee, and writes the settings file last. Killed at any moment, it leaves a folder that either needs the first run
// again or is complete: the loan database is made under another name and takes its own only when it holds the first employee. A
// database that is there but cannot be opened (an empty file, say) is refused and nothing is written into it.
std::optional<FirstRunError> runFirstRun(const LoginState &state, const FirstRunInput &input);

} // namespace AppServices
} // namespace vonu
