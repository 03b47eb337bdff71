#pragma once

#include <QSqlDatabase>

namespace vonu::DemoCustomers {

// The customer database's lookup lists: prefixes, groups and statuses (the postal codes come
// with every new customer database).
void addLookups(const QSqlDatabase &db);

// `count` customers with codes "1".. equal to their ID, addresses taken from the postal codes, in
// the caller's transaction, through one prepared statement. Throws Failure on a database error.
void addCustomers(const QSqlDatabase &db, int count);

} // namespace vonu::DemoCustomers
