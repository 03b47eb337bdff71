#pragma once

#include "common/serversettings.h"

#include <QString>

namespace vonu::ServerRefusal {

// What the user reads when the server that the settings file names cannot be used at start-up:
// the server's place, the cause in Thai, what to set and where (`settingsPath`), and the driver's
// own words. The password is never part of it.
QString text(const ServerSettings &server, const QString &driverText, const QString &settingsPath);

// Said before the first-run set-up on a server whose database holds no Vonu data yet.
QString noDataText(const ServerSettings &server);

} // namespace vonu::ServerRefusal
