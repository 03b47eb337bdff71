#pragma once

#include "payments/cardrow.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vonu {

// Writes the demo's card rows, payment snapshots and receipt numbers straight through SQLite on
// the connection's own handle (in its open transaction), one prepared statement reused for every
// row, every column written as the stores write it (a date as ISO text, a number or date
// without a value and an empty text as Null). A demo of millions of rows spends most of its time
// here. On a server connection the same statements go through the data layer. Throws DbFailure
// on a database error.
class DemoCardWriter
{
public:
    explicit DemoCardWriter(const QSqlDatabase &loan);
    ~DemoCardWriter();
    DemoCardWriter(const DemoCardWriter &) = delete;
    DemoCardWriter &operator=(const DemoCardWriter &) = delete;

    // Card rows with their IDs.
    void writeRows(const std::vector<CardRow> &rows);
    // LatestPayment rows: each row's columns but its ID, which becomes PayId.
    void writeSnapshots(const std::vector<CardRow> &rows);
    // The receipt number of paid row `rowId`.
    void setReceiptNumber(qint64 rowId, const QString &number);

private:
    void writeAll(const std::vector<CardRow> &rows, bool snapshot);
    void write(sqlite3_stmt *statement, const CardRow &row, bool snapshot);
    sqlite3_stmt *prepare(const QString &sql);
    void check(int rc) const;
    void step(sqlite3_stmt *statement);

    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_card = nullptr;
    sqlite3_stmt *m_snapshot = nullptr;
    sqlite3_stmt *m_number = nullptr;
};

} // namespace vonu
