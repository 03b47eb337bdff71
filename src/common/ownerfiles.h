#pragma once

#include <QString>

namespace vonu::OwnerFiles {

// A data folder holds borrowers' names, addresses and debts: what the program makes in one is
// readable by its owner only (folders 0700, files 0600), whatever the umask. Sharing with a group
// is the administrator's choice (README).

// Makes `path` and any missing folder above it, each new one 0700; an existing folder keeps its
// mode. False when a folder cannot be made.
bool makeFolder(const QString &path);

// Sets `path` to 0600 (a file) or 0700 (a folder). False when that fails.
bool restrict(const QString &path);

} // namespace vonu::OwnerFiles
