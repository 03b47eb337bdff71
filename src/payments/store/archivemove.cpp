#include "archivemove.h"

#include "common/connectionlost.h"
#include "common/database.h"
#include "common/schema/columns.h"
#include "common/preparedsql.h"
#include "common/jointconnection.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"

#include <QElapsedTimer>

namespace vonu {

namespace {

// A transaction holds up to this many contracts, or what it took this long to move, so that a
// long move commits often and other workstations wait only briefly for the files.
constexpr int MostContractsPerCommit = 200;
constexpr qint64 LongestCommitMs = 250;

enum class Fate { Moved, AlreadyInTarget, NotInSource, StillOpen, PidInUse };

// The move's own connection (JointConnection). On the files: the source as "main", the target
// attached as "target". On the server: a connection on the loan schema, the statements naming both.
class MoveConnection
{
public:
    MoveConnection(const QString &sourcePath, const QString &targetPath)
        : m_connection(QStringLiteral("archive-move"), sourcePath, targetPath, QStringLiteral("target")),
          m_from(m_connection.first()),
          m_to(m_connection.second())
    {
        for (const SqlStatement &tables :
             {SqlStatement("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name IN ('Policy', 'card')"),
              SqlStatement("SELECT COUNT(*) FROM target.sqlite_master WHERE type = 'table' AND name IN ('Policy', 'card')")})
            if (scalarSql(db(), tables).value_or(0).toInt() != 2)
                throw DbFailure(QStringLiteral("The database has no Policy and card tables: '") + targetPath + u'\'');
    }

    MoveConnection(const ServerSettings &server, bool toArchive)
        : m_connection(QStringLiteral("archive-move"), server, server.loanSchema, server.archiveSchema),
          m_from(toArchive ? server.loanSchema : server.archiveSchema),
          m_to(toArchive ? server.archiveSchema : server.loanSchema)
    {
        // The schemas exist (JointConnection); each must hold the tables a move writes.
        for (const QString &schema : {server.loanSchema, server.archiveSchema})
            if (scalarSql(db(),
                          "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ?"
                          " AND table_name IN ('policy', 'card')",
                          {schema})
                    .value_or(0)
                    .toInt()
                != 2)
                throw DbFailure(QStringLiteral("The database has no Policy and card tables: schema '") + schema + u'\'');
    }

    const QSqlDatabase &db() const { return m_connection.db(); }
    // The statement with its "{from}" and "{to}" naming the source and the target.
    SqlStatement named(const SqlStatement &statement) const { return statement.withSchemas(m_from, m_to); }
    // Within a batch's transaction, which holds the write lock of the connection's own database:
    // on the server also the archive schema's, after the loan schema's as every mover takes them.
    void lockArchive() const { m_connection.lockSecond(); }
    bool onServer() const { return m_connection.onServer(); }
    const QString &target() const { return m_to; }

private:
    JointConnection m_connection;
    QString m_from, m_to;
};

QStringList numbersOf(SqlQuery &&query)
{
    QStringList numbers;
    while (query.next())
        numbers.append(query.at(0).toString());
    return numbers;
}

// One contract at a time, inside the caller's transaction: copy, check the copy against the
// source rows, delete the source rows. A check that fails throws, so the transaction takes the
// copy back. The statements are prepared once for the whole move.
class ContractMover
{
public:
    ContractMover(const MoveConnection &c, ArchiveMove::Direction direction)
        : m_connection(c),
          m_direction(direction),
          // Whether it may move, and what it has: its P_status (no row: not in the source), its
          // number in the target (contract or card rows), its PID in the target, its card rows,
          // the target's rows with the IDs of those card rows.
          m_look(c.db(),
                 c.named("SELECT p.P_status,"
                         " EXISTS (SELECT 1 FROM {to}.Policy WHERE Policy_no = ?)"
                         " OR EXISTS (SELECT 1 FROM {to}.card WHERE Policy_no = ?),"
                         " EXISTS (SELECT 1 FROM {to}.Policy t WHERE t.PID = p.PID),"
                         " (SELECT COUNT(*) FROM {from}.card WHERE Policy_no = ?),"
                         " (SELECT COUNT(*) FROM {to}.card WHERE ID IN (SELECT ID FROM {from}.card WHERE Policy_no = ?))"
                         " FROM {from}.Policy p WHERE p.Policy_no = ?")),
          m_copyPolicy(c.db(),
                       c.named(SqlStatement::withNames(
                           "INSERT INTO {to}.Policy ({names}) SELECT {names} FROM {from}.Policy WHERE Policy_no = ?",
                           Columns::policy(), Columns::policy()))),
          m_copyCards(c.db(), c.named(copyCards(Columns::card()))),
          m_copyCardsRenumbered(c.db(), c.named(copyCards(Columns::card().mid(1)))),
          m_checkPolicy(c.db(),
                        c.named(SqlStatement::withNames(
                            "SELECT (SELECT COUNT(*) FROM (SELECT {names} FROM {from}.Policy WHERE Policy_no = ?"
                            " EXCEPT SELECT {names} FROM {to}.Policy WHERE Policy_no = ?) AS differing),"
                            " (SELECT COUNT(*) FROM {to}.Policy WHERE Policy_no = ?)",
                            Columns::policy(), Columns::policy()))),
          m_checkCards(c.db(), c.named(checkCards(Columns::card()))),
          m_checkCardsRenumbered(c.db(), c.named(checkCards(Columns::card().mid(1)))),
          m_deleteCards(c.db(), c.named("DELETE FROM {from}.card WHERE Policy_no = ?")),
          m_deletePolicy(c.db(), c.named("DELETE FROM {from}.Policy WHERE Policy_no = ?"))
    {
    }

    // On the server, a key written as it was does not move the target's key counter on (the
    // embedded engine's AUTOINCREMENT does): before the counter hands out a key, and before the
    // batch commits, it is put past the highest key, so it never gives out one already used.
    void advanceTargetKeys()
    {
        SqlDialect::advanceKeyCounters(m_connection.db(), m_connection.target());
    }

    Fate move(const QString &number)
    {
        m_look.run({number, number, number, number, number});
        if (!m_look.next())
            return Fate::NotInSource;
        const bool open = m_look.value(0).toInt() != 0;
        const bool numberInTarget = m_look.value(1).toInt() != 0;
        const bool pidInTarget = m_look.value(2).toInt() != 0;
        const int cards = m_look.value(3).toInt();
        // The card rows keep their IDs (payment snapshots point at them) unless the target uses one.
        const bool keepIds = m_look.value(4).toInt() == 0;
        m_look.finish();
        if (open && m_direction == ArchiveMove::Direction::ToArchive)
            return Fate::StillOpen;
        if (numberInTarget)
            return Fate::AlreadyInTarget;
        // PID is kept; the target may hold contracts that did not come from this source.
        if (pidInTarget)
            return Fate::PidInUse;

        if (!keepIds)
            advanceTargetKeys();
        m_copyPolicy.run({number});
        int copied = m_copyPolicy.rowsAffected();
        PreparedSql &copy = keepIds ? m_copyCards : m_copyCardsRenumbered;
        copy.run({number});
        copied += copy.rowsAffected();
        // Every source row has its equal in the target, and the target has no more of them.
        int differing = 0, inTarget = 0;
        runCheck(m_checkPolicy, number, differing, inTarget);
        runCheck(keepIds ? m_checkCards : m_checkCardsRenumbered, number, differing, inTarget);
        if (copied != 1 + cards || inTarget != 1 + cards || differing != 0)
            throw DbFailure(QStringLiteral("The copy of contract ") + number + QStringLiteral(" does not match its source"));

        m_deleteCards.run({number});
        int deleted = m_deleteCards.rowsAffected();
        m_deletePolicy.run({number});
        deleted += m_deletePolicy.rowsAffected();
        if (deleted != 1 + cards)
            throw DbFailure(QStringLiteral("Contract ") + number + QStringLiteral(" changed while it was moved"));
        return Fate::Moved;
    }

private:
    static SqlStatement copyCards(const QStringList &columns)
    {
        return SqlStatement::withNames(
            "INSERT INTO {to}.card ({names}) SELECT {names} FROM {from}.card WHERE Policy_no = ? ORDER BY ID", columns,
            Columns::card());
    }
    // How many source rows have no equal in the target, and how many rows the target has.
    static SqlStatement checkCards(const QStringList &columns)
    {
        return SqlStatement::withNames("SELECT (SELECT COUNT(*) FROM (SELECT {names} FROM {from}.card WHERE Policy_no = ?"
                                       " EXCEPT SELECT {names} FROM {to}.card WHERE Policy_no = ?) AS differing),"
                                       " (SELECT COUNT(*) FROM {to}.card WHERE Policy_no = ?)",
                                       columns, Columns::card());
    }
    // Runs a check; adds its rows without an equal to `differing` and the target's rows to `inTarget`.
    static void runCheck(PreparedSql &check, const QString &number, int &differing, int &inTarget)
    {
        check.run({number, number, number});
        if (!check.next())
            throw DbFailure(QStringLiteral("The copy of contract ") + number + QStringLiteral(" cannot be checked"));
        differing += check.value(0).toInt();
        inTarget += check.value(1).toInt();
        check.finish();
    }

    const MoveConnection &m_connection;
    ArchiveMove::Direction m_direction;
    PreparedSql m_look;
    PreparedSql m_copyPolicy;
    PreparedSql m_copyCards;
    PreparedSql m_copyCardsRenumbered;
    PreparedSql m_checkPolicy;
    PreparedSql m_checkCards;
    PreparedSql m_checkCardsRenumbered;
    PreparedSql m_deleteCards;
    PreparedSql m_deletePolicy;
};

// How a batch whose commit answer was lost is looked for: every contract it moved is in the target
// and no longer in the source, or every one is still in the source and not in the target.
LandedCheck movedCheck(const MoveConnection &connection, const QStringList &moved, bool toArchive)
{
    const QString where = toArchive ? QStringLiteral("ฐานข้อมูลรอง") : QStringLiteral("ฐานข้อมูลหลัก");
    QString what = QStringLiteral("การย้าย %1 สัญญาไปที่").arg(moved.size()) + where;
    if (!moved.isEmpty())
        what += QStringLiteral(" (เลขที่ ") + moved.constFirst()
            + (moved.size() > 1 ? QStringLiteral(" ถึง ") + moved.constLast() : QString()) + u')';
    const SqlStatement places = connection.named("SELECT (SELECT COUNT(*) FROM {to}.Policy WHERE Policy_no = ?),"
                                                 " (SELECT COUNT(*) FROM {from}.Policy WHERE Policy_no = ?)");
    return {what, QStringLiteral("รายการสัญญาทั้งสองฝั่งในหน้าจอย้ายสัญญา (เปิดหน้าจอใหม่)"),
            [places, moved](const QSqlDatabase &db) -> std::optional<bool> {
                int inTarget = 0, inSource = 0;
                for (const QString &number : moved) {
                    SqlQuery q(db, places, {number, number});
                    if (!q.next())
                        return std::nullopt;
                    inTarget += q.at(0).toInt() == 1 && q.at(1).toInt() == 0;
                    inSource += q.at(0).toInt() == 0 && q.at(1).toInt() == 1;
                }
                if (inTarget == moved.size())
                    return true;
                if (inSource == moved.size())
                    return false;
                return std::nullopt;
            }};
}

} // namespace

QStringList ArchiveMove::closedContracts(const QSqlDatabase &loan)
{
    return numbersOf(SqlQuery(loan, "SELECT Policy_no FROM Policy WHERE P_status = 0 ORDER BY Policy_no"));
}

QStringList ArchiveMove::archivedContracts(const QSqlDatabase &archive)
{
    return numbersOf(SqlQuery(archive, "SELECT Policy_no FROM Policy ORDER BY PID"));
}

ArchiveMoveOutcome ArchiveMove::run(Direction direction, const QStringList &numbers, const Progress &progress) const
{
    ArchiveMoveOutcome outcome;
    const bool toArchive = direction == Direction::ToArchive;
    try {
        const MoveConnection connection = m_server
            ? MoveConnection(*m_server, toArchive)
            : MoveConnection(toArchive ? m_loanPath : m_archivePath, toArchive ? m_archivePath : m_loanPath);
        ContractMover mover(connection, direction);
        qsizetype next = 0;
        while (next < numbers.size()) {
            ArchiveMoveOutcome batch;
            Transaction transaction(connection.db());
            connection.lockArchive();
            QElapsedTimer time;
            time.start();
            for (int inBatch = 0; next < numbers.size() && inBatch < MostContractsPerCommit && time.elapsed() < LongestCommitMs;
                 ++inBatch) {
                const QString &number = numbers[next++];
                switch (mover.move(number)) {
                case Fate::Moved:
                    batch.moved.append(number);
                    break;
                case Fate::AlreadyInTarget:
                    batch.alreadyInTarget.append(number);
                    break;
                case Fate::NotInSource:
                    batch.notInSource.append(number);
                    break;
                case Fate::StillOpen:
                    batch.stillOpen.append(number);
                    break;
                case Fate::PidInUse:
                    batch.pidInUse.append(number);
                    break;
                }
                if (progress)
                    progress(int(next), int(numbers.size()));
            }
            mover.advanceTargetKeys();
            // What the landed check found, when it could ask: a batch it did not find unmoved is
            // not known to be where it was.
            LandedCheck check = movedCheck(connection, batch.moved, toArchive);
            std::optional<bool> found;
            check.stored = [ask = check.stored, &found](const QSqlDatabase &db) { return found = ask(db); };
            Transaction::Committed committed = Transaction::Committed::Answered;
            try {
                committed = transaction.commit(check);
            } catch (const ConnectionLost &) {
                if (found != false)
                    outcome.unsettled = batch.moved;
                throw;
            }
            outcome.moved += batch.moved;
            outcome.alreadyInTarget += batch.alreadyInTarget;
            outcome.notInSource += batch.notInSource;
            outcome.stillOpen += batch.stillOpen;
            outcome.pidInUse += batch.pidInUse;
            // The move's statements were prepared on the connection that was lost.
            if (committed == Transaction::Committed::FoundStored && next < numbers.size()) {
                outcome.error = QStringLiteral("การเชื่อมต่อกับฐานข้อมูลขาดไประหว่างย้ายสัญญา จึงหยุดย้ายไว้เท่านี้ "
                                               "ย้ายสัญญาที่เหลืออีกครั้ง");
                break;
            }
        }
    } catch (const Failure &failure) {
        outcome.error = failure.message();
    }
    return outcome;
}

} // namespace vonu
