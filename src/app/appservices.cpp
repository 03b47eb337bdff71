#include "appservices.h"

// Filled in once the employee store exists.
namespace vonu::AppServices {
LoginCheck checkLogin(const QString &, const QString &) { return {}; }
bool needsFirstRun(const LoginState &) { return false; }
std::optional<FirstRunError> runFirstRun(const LoginState &, const FirstRunInput &) { return std::nullopt; }
} // namespace vonu::AppServices
