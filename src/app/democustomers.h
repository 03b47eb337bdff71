#pragma once

#include <QSqlDatabase>
#include <QString>

namespace vonu::DemoCustomers {

// The customer database's lookup lists: prefixes, groups and statuses (the postal codes come
// with every new customer database).
void addLookups(const QSqlDatabase &db);

// `count` customers with codes "1".. equal to their ID, addresses taken from the postal codes, in
// the caller's transaction, through one prepared statement. Throws Failure on a database error.
void addCustomers(const QSqlDatabase &db, int count);

// The first thousand customers take their names from short lists (a small demo looks familiar);
// the others are named by their ID from syllables, one in RareNameEvery of them with a first
// name and surname that no other customer holds.
constexpr int FirstListedNames = 1000;
constexpr int RareNameEvery = 100;
bool hasRareName(int id);
QString demoSurname(int id);
QString demoFirstName(int id);

} // namespace vonu::DemoCustomers
