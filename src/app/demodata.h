#pragma once

#include "common/serversettings.h"

#include <QString>

#include <optional>

namespace vonu::DemoData {

inline constexpr int DefaultCustomers = 40;

// Makes a complete data folder at `dir` (DataFolder::create) and fills it with a small Thai
// business: the settings row with prefixes and counters, the penalty step tables, an
// administrator (admin / admin, supervisor) and a clerk (clerk / clerk, read-only contracts),
// postal codes of a few provinces, prefixes, groups, statuses, `customers` customers and their
// contracts with card rows (DemoContracts). The same arguments and the same today give the same
// data. Returns an error text, or an empty text on success.
// `contracts` below 0 takes DemoContracts::countFor(customers); contracts need customers.
QString make(const QString &dir, int customers = DefaultCustomers, int contracts = -1);

// The same with the databases as three new schemas on `server` (refused when any of them exists,
// unless an interrupted make left it marked as not in place: then it is dropped, see AsideSchemas):
// `dir` gets the working folders, the report definitions and a settings file whose [Database]
// section names the server, without the password.
QString makeOnServer(const QString &dir, const ServerSettings &server, int customers = DefaultCustomers, int contracts = -1);

} // namespace vonu::DemoData
