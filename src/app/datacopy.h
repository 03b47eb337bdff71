#pragma once

#include <QString>

#include <vector>

namespace vonu::DataCopy {

// How many rows one table of one database received.
struct TableRows
{
    QString database; // "loan", "customer" or "archive"
    QString table;
    qint64 rows = 0;
};

struct Outcome
{
    QString error; // empty on success
    std::vector<TableRows> tables;
};

// Copies every table of the loan, customer and archive databases that `fromFolder`'s vonu.ini
// names (the files, or the schemas of its [Database] server) into new ones that `toFolder`'s
// vonu.ini names; a folder without vonu.ini keeps its databases as files in itself and gets the
// settings file, the working folders and the report definitions. The target databases must not
// exist: each is made here with the current schema under a temporary name, receives every column
// of every row (keys kept) in one transaction, has its key counters set past the highest key it
// received and past its source's counter (no key is handed out twice), and only then takes its
// name; a new folder's settings file is written whole before and takes its name last. A copy that
// fails removes what it made, so the next try finds the target as this one did. The source is
// read, never changed; it must be of the current schema version.
Outcome copy(const QString &fromFolder, const QString &toFolder);

} // namespace vonu::DataCopy
