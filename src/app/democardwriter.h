#pragma once

#include "contracts/cardrows.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vonu {

// The instalments of a demo schedule paid as they are written: those due before `today` (all of
// them when `closed`) are paid on their due day, at the latest today, in cash by "admin", each
// with receipt number `prefix` + `counter`, `counter` + 1, ... in instalment order.
struct DemoPayment
{
    QString today; // ISO date
    bool closed = false;
    QString prefix;
    qint64 counter = 1;
};

// What a schedule's payment came to.
struct DemoPaid
{
    int rows = 0;
    QString lastPayDate; // the latest pay_date among them; empty when none is paid
};

// Writes the card rows of the demo's new contracts straight through SQLite on the connection's
// own handle (in its open transaction), one prepared statement reused for every row: the same
// columns and values the contract store writes, plus the paid columns of a paid instalment. A
// demo of millions of rows spends most of its time here. On a server connection each contract's
// rows go in one multi-row INSERT instead. Throws DbFailure on a database error.
class DemoCardWriter
{
public:
    explicit DemoCardWriter(const QSqlDatabase &loan);
    ~DemoCardWriter();
    DemoCardWriter(const DemoCardWriter &) = delete;
    DemoCardWriter &operator=(const DemoCardWriter &) = delete;

    // Writes `rows` under `policyNo`, paid as `payment` says when there is one.
    DemoPaid write(const QString &policyNo, const std::vector<NewCardRow> &rows, const DemoPayment *payment);

private:
    DemoPaid writeOnServer(const QString &policyNo, const std::vector<NewCardRow> &rows, const DemoPayment *payment);
    sqlite3_stmt *prepare(const char *sql, int size);
    void check(int rc) const;

    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_unpaid = nullptr; // the columns the contract store writes
    sqlite3_stmt *m_paid = nullptr;   // those and the paid columns
};

} // namespace vonu
