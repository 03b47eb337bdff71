#pragma once

#include "firstrunwindow.h"
#include "loginwindow.h"
#include "session.h"

#include "common/database.h"

namespace vonu {

// The data work behind the start-up windows.
namespace AppServices {

// Builds LoanConnStr and CustConnStr from the login state and opens (or keeps) both shared
// connections; the error to show before the program ends, when that fails.
std::optional<Database::OpenError> openSharedDatabases(LoginState &state);

// Looks the employee up by code (trailing blanks do not count) and checks the password exactly.
LoginCheck checkLogin(const QString &code, const QString &password);

// True when there is no data folder yet (no settings file and no loan database) or the loan
// database has no employee at all.
bool needsFirstRun(const LoginState &state);

// Creates what is missing (databases, folders), stores the business name and the first employee,
// and writes the settings file last.
std::optional<FirstRunError> runFirstRun(const LoginState &state, const FirstRunInput &input);

} // namespace AppServices
} // namespace vonu
