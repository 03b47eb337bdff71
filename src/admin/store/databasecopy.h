#pragma once

#include <QString>

#include <functional>

namespace vonu::DatabaseCopy {

// Whether `path` is an SQLite database file (its header says so).
bool isDatabase(const QString &path);

// Copies the database at `source` into the new file `target` with SQLite's online backup, page by
// page: the copy is the database as one transaction left it, even while other connections write.
// `progress` gets the share copied so far, 0 to 1. Throws Failure: in Thai, naming the folder,
// when the copy cannot be written there; else with the engine's description.
void copy(const QString &source, const QString &target, const std::function<void(double)> &progress = {});

} // namespace vonu::DatabaseCopy
