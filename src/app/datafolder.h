#pragma once

#include <QString>

namespace vonu::DataFolder {

// The database files of a data folder.
inline constexpr auto LoanFile = "koo.mdb";
inline constexpr auto CustomerFile = "QXcustomer.mdb";
inline constexpr auto ArchiveFile = "ClosedPolicy.mdb";

// Makes a new data folder at `dir`: the folder with Images, Temp and Excel, the loan, customer
// and archive databases with their tables and settings rows, the report definitions and, last,
// the settings file (so a folder with a settings file is complete). Never replaces an existing
// database file. Returns an error text, or an empty text on success.
QString create(const QString &dir);

// Creates whichever of the three database files does not exist yet, each with its tables and
// settings rows; an existing file is left as it is. Returns an error text, or an empty text.
QString createMissingDatabases(const QString &loanPath, const QString &custPath, const QString &archivePath);

// Copies the shipped report definitions into `dir`, keeping any already there. Returns an error
// text, or an empty text.
QString installReportDefinitions(const QString &dir);

} // namespace vonu::DataFolder
