#pragma once

#include "connectionlost.h"
#include "landedcheck.h"
#include "rowstamp.h"
#include "sqlstatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace vonu {

// Every statement the data layer runs (SqlQuery, PreparedSql) with its values goes to the
// observer while one is set: the query-plan test collects the statements of the daily actions
// from the stores themselves this way. One observer at a time; an empty one ends it.
namespace SqlTrace {
using Observer = std::function<void(const QSqlDatabase &db, const QString &sql, const QVariantList &values)>;
void setObserver(Observer observer);
void report(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
} // namespace SqlTrace

// A value as every statement binds it: a date in its storage form (a valid date outside the
// storable years throws Failure, so it is never stored empty); NaN and infinity throw
// Failure("Overflow") (SQLite would keep NaN as Null).
QVariant BindableValue(const QVariant &value);

// A statement run with bound values ("?" placeholders, in order). Every failure throws DbFailure
// with the engine's number and description. Reading is forward-only. A statement that writes
// outside a Transaction commits itself: once it left it counts as a COMMIT sent (CommitWatch),
// and when its answer is lost it throws ConnectionLost saying the outcome is not known (unless
// the server's own answer says it ended the session before the statement ran).
class SqlQuery
{
public:
    SqlQuery(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {});

    bool next() { return m_query.next(); }
    // A column of the current row by name, without regard to letter case; throws when unknown.
    QVariant value(const QString &column) const;
    // A column of the current row by position (no record object made: for long reads).
    QVariant at(int column) const { return m_query.value(column); }
    QSqlRecord record() const { return m_query.record(); }
    int rowsAffected() const { return m_query.numRowsAffected(); }
    // The key the database gave the row an INSERT added.
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    // Ends the read at once, so the query holds no read lock.
    void finish() { m_query.finish(); }

private:
    QSqlQuery m_query;
    QSqlRecord m_columns; // the result's column names, read once
};

// Whether `sql` changes data, by its first word: reads, transaction control and the connection's
// own settings (SELECT, PRAGMA, SET, BEGIN, ...) do not.
bool writesData(const QString &sql);

// Runs `query` on `db` as every statement of the data layer runs (SqlQuery, PreparedSql): `text`
// as it stands, or the prepared statement when `text` is null. `writes`: the statement changes
// data (writesData). Throws as SqlQuery describes.
void runStatement(const QSqlDatabase &db, QSqlQuery &query, bool writes, const QString &text = {});

// The stamp of a row as a query gave it: every column of `record`, in the query's order.
RowStamp StampOf(const QSqlRecord &record);

// Runs a statement that returns no rows; returns the number of rows it changed.
int execSql(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {});

// Runs an INSERT of one row; returns the key the database gave it (an AUTOINCREMENT key).
qint64 insertSql(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {});

// The first column of the first row, or nothing when there is no row.
std::optional<QVariant> scalarSql(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {});

// Every write a window makes commits as a named action (Transaction::commit with a
// LandedCheck::what), so that whatever follows its COMMIT is said as stored. A write that commits
// without a name while an action runs (a CommitWatch is open: a Transaction committed without a
// name, or a statement that commits itself) is handed to the check set here, with what it was;
// without a check nothing more is done (the write is only not said as stored). The tests set a
// check that fails loudly, so that any test that makes such a write finds it. Writes no user asks
// for are committed with Transaction::commitHousekeeping and never checked.
namespace UnnamedWrites {
using Check = std::function<void(const QString &what)>;
// Sets the check (empty: none); returns the one set before.
Check setCheck(Check check);
} // namespace UnnamedWrites

// Changes that belong together: takes the write lock at once (so two workstations never read the
// same counter), rolls back in the destructor unless committed.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // How a commit ended: answered, or found stored after its answer was lost (the connection was
    // then opened anew: statements prepared on the old one are gone).
    enum class Committed { Answered, FoundStored };
    // A write is done once: when the connection is lost once COMMIT went out, the write is never
    // sent again. After the connection is opened again, `check` asks the database whether it
    // landed: found stored, commit returns FoundStored and the action boundary tells the user;
    // not stored, or not to be told, it throws ConnectionLost with the text that says which.
    // Answered or found stored, a write named by `check.what` is noted stored with the running
    // action's CommitWatch: what fails after it is said as not shown, never as not done.
    Committed commit(const LandedCheck &check = {});
    // A write no user asked for and none is told of (a schema brought up to date, shipped rows put
    // back, a scratch table filled for a view, a password's hash renewed): committed as commit()
    // does, never said as stored, and allowed without a name inside an action.
    Committed commitHousekeeping();

    // Whether a Transaction is open on `db`'s connection: a write outside one is its own commit.
    static bool isOpenOn(const QSqlDatabase &db);

private:
    bool forget();
    Committed send(const LandedCheck &check);

    QSqlDatabase m_db;
    bool m_open = false;
};

// Whether the write `check` describes landed, asked under the write lock, so that a commit still
// under way ends first: true, false, or nothing when the check cannot tell. Throws as a
// statement does.
std::optional<bool> askStored(const QSqlDatabase &db, const LandedCheck &check);

// A window's write whose answer was lost and whose outcome could not be told (the server away for
// a while): the window keeps it, so that its next save first finds out whether that write landed,
// by what it made, instead of storing it a second time.
class UnsettledWrite
{
public:
    // Runs `write` and returns what it returns; when its answer was lost and the outcome could
    // not be told, keeps the write's check before it throws on.
    template<typename F>
    decltype(auto) run(F &&write)
    {
        try {
            return write();
        } catch (const ConnectionLost &lost) {
            if (lost.unsettled())
                m_check = lost.unsettled();
            throw;
        }
    }

    // Before the window's next save: what the kept write made (LandedCheck::made) when the
    // database shows it stored (the action boundary then says so, and the save is not made
    // again); nothing when no write is kept or it did not land (the save goes on). While it still
    // cannot be told the write stays kept and this throws ConnectionLost saying so; a connection
    // that is gone throws as any statement does.
    std::optional<QVariant> findStored(const QSqlDatabase &db);
    bool holds() const { return m_check != nullptr; }
    void forget() { m_check.reset(); }

private:
    std::shared_ptr<const LandedCheck> m_check;
};

} // namespace vonu
