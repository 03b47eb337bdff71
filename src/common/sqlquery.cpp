#include "sqlquery.h"

#include "connectionlost.h"
#include "database.h"
#include "dates.h"
#include "numbers.h"
#include "sqldialect.h"
#include "statementfailure.h"

#include <QHash>
#include <QSqlError>

#include <algorithm>
#include <utility>

namespace vonu {

namespace {

[[noreturn]] void fail(const QSqlDatabase &db, const QSqlError &error)
{
    Database::throwStatementFailure(db, error);
}

SqlTrace::Observer &observer()
{
    static SqlTrace::Observer current;
    return current;
}

// The Transaction open on each connection (by its name) of this thread.
QHash<QString, const Transaction *> &openTransactions()
{
    thread_local QHash<QString, const Transaction *> open;
    return open;
}

UnnamedWrites::Check &unnamedWriteCheck()
{
    static UnnamedWrites::Check check;
    return check;
}

// A write without a name that commits while an action runs: handed to the check (see
// UnnamedWrites).
void noteUnnamedWrite(const QString &what)
{
    if (CommitWatch::current() && unnamedWriteCheck())
        unnamedWriteCheck()(what);
}

// The server's own answer that it had ended the session (shut down or terminated it, an idle
// timeout): a statement sent then did not run, or ran and was rolled back with the session.
bool sessionEndedFirst(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    return state == QLatin1StringView("57P01") || state == QLatin1StringView("57P05") || state == QLatin1StringView("25P03");
}

// A write whose COMMIT (or whose own statement, outside a transaction) went out and whose answer
// never came: once the connection is open again, `check` asks the database whether it landed.
// Found stored, the watching boundary is told; not stored, or not to be told (no check, the
// check failed, the server still away), it throws ConnectionLost with the text that says which.
// One that could not be told carries its check, so that the window's next save asks again.
void settleUnanswered(const QSqlDatabase &db, bool reopened, const LandedCheck &asked)
{
    LandedCheck check = asked;
    if (check.what.isEmpty())
        check.what = QStringLiteral("รายการนี้");
    if (check.whereToLook.isEmpty())
        check.whereToLook = QStringLiteral("ข้อมูลในหน้าจอที่เปิดใหม่ (หน้าจอที่เปิดค้างไว้อาจยังแสดงข้อมูลเดิม)");
    const QString place = Database::placeOf(db);
    std::optional<bool> stored;
    if (reopened && check.stored) {
        try {
            stored = askStored(db, check);
        } catch (const Failure &) {
            stored.reset();
        }
    }
    if (!stored) {
        const bool works = reopened && db.isOpen();
        std::shared_ptr<const LandedCheck> unsettled;
        if (check.stored)
            unsettled = std::make_shared<const LandedCheck>(check);
        throw ConnectionLost(outcomeUnknownText(place, SqlDialect::onServer(db), works, check.what, check.whereToLook),
                             works, place, std::move(unsettled));
    }
    if (!*stored)
        throw ConnectionLost(foundNotStoredText(place, check.what), true, place);
    CommitWatch::noteStored(check.what);
    CommitWatch::noteFoundStored(foundStoredText(place, check.what));
}

} // namespace

std::optional<bool> askStored(const QSqlDatabase &db, const LandedCheck &check)
{
    // Under the write lock: the lost session's transaction has ended, committed or not.
    const Transaction look(db);
    return check.stored(db);
}

std::optional<QVariant> UnsettledWrite::findStored(const QSqlDatabase &db)
{
    if (!m_check)
        return std::nullopt;
    const std::optional<bool> stored = askStored(db, *m_check);
    const QString place = Database::placeOf(db);
    if (!stored)
        throw ConnectionLost(
            outcomeUnknownText(place, SqlDialect::onServer(db), true, m_check->what, m_check->whereToLook), false, place);
    const std::shared_ptr<const LandedCheck> check = std::exchange(m_check, {});
    if (!*stored)
        return std::nullopt;
    CommitWatch::noteStored(check->what);
    CommitWatch::noteFoundStored(foundStoredText(place, check->what));
    return check->made;
}

UnnamedWrites::Check UnnamedWrites::setCheck(Check check)
{
    return std::exchange(unnamedWriteCheck(), std::move(check));
}

void SqlTrace::setObserver(Observer o)
{
    observer() = std::move(o);
}

void SqlTrace::report(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (observer())
        observer()(db, sql, values);
}

QVariant BindableValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(IsoDate(value.toDate())) : value;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(IsoDateTime(value.toDateTime())) : value;
    case QMetaType::Double:
        CheckedFinite(value.toDouble());
        return value;
    case QMetaType::Bool: // Booleans are stored as 0 and 1 on both engines
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

RowStamp StampOf(const QSqlRecord &record)
{
    QVariantList values;
    values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        values << record.value(i);
    return RowStamp::of(values);
}

SqlQuery::SqlQuery(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values) : m_query(db)
{
    m_query.setForwardOnly(true);
    SqlTrace::report(db, sql.text(), values);
    const QString text = SqlDialect::textFor(db, sql);
    const bool writes = writesData(text);
    // The server prepares only reads and writes of rows, so a statement without values (DDL,
    // transaction control, fixed reads) runs there as it stands: one round trip, nothing to bind.
    if (values.isEmpty() && SqlDialect::onServer(db)) {
        runStatement(db, m_query, writes, text);
        m_columns = m_query.record();
        return;
    }
    if (!m_query.prepare(text))
        fail(db, m_query.lastError());
    for (const QVariant &value : values)
        m_query.addBindValue(BindableValue(value));
    runStatement(db, m_query, writes);
    m_columns = m_query.record();
}

bool writesData(const QString &sql)
{
    static const QStringList quiet = {QStringLiteral("SELECT"),  QStringLiteral("VALUES"),   QStringLiteral("EXPLAIN"),
                                      QStringLiteral("SHOW"),    QStringLiteral("PRAGMA"),   QStringLiteral("SET"),
                                      QStringLiteral("ATTACH"),  QStringLiteral("DETACH"),   QStringLiteral("BEGIN"),
                                      QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("ROLLBACK"),
                                      QStringLiteral("COMMIT")};
    const QStringView text = QStringView(sql).trimmed();
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    const QStringView first = text.left(end);
    return std::none_of(quiet.cbegin(), quiet.cend(),
                        [first](const QString &word) { return first.compare(word, Qt::CaseInsensitive) == 0; });
}

void runStatement(const QSqlDatabase &db, QSqlQuery &query, bool writes, const QString &text)
{
    // Outside a transaction a write is its own commit.
    const bool ownCommit = writes && !Transaction::isOpenOn(db);
    if (ownCommit)
        noteUnnamedWrite(QStringLiteral("a statement that commits itself: ") + (text.isNull() ? query.lastQuery() : text));
    if (text.isNull() ? query.exec() : query.exec(text)) {
        if (ownCommit)
            CommitWatch::noteSent();
        return;
    }
    const QSqlError error = query.lastError();
    try {
        Database::throwStatementFailure(db, error);
    } catch (const ConnectionLost &lost) {
        // The session is gone, and with it any transaction it held.
        openTransactions().remove(db.connectionName());
        if (!ownCommit || sessionEndedFirst(error))
            throw;
        CommitWatch::noteSent();
        settleUnanswered(db, lost.reopened(), {});
        throw; // not reached: without a check the outcome is not known
    }
}

QVariant SqlQuery::value(const QString &column) const
{
    for (int i = 0; i < m_columns.count(); ++i)
        if (m_columns.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_query.value(i);
    throw DbFailure(QStringLiteral("Item cannot be found in the collection: ") + column, 3265);
}

int execSql(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values)
{
    SqlQuery q(db, sql, values);
    return q.rowsAffected();
}

qint64 insertSql(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values)
{
    SqlQuery q(db, sql, values);
    return SqlDialect::lastInsertedKey(db, q.lastInsertId());
}

std::optional<QVariant> scalarSql(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values)
{
    SqlQuery q(db, sql, values);
    if (!q.next())
        return std::nullopt;
    return q.record().value(0);
}

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    // Known before BEGIN goes out: the transaction's own statements are not commits of their own.
    openTransactions().insert(m_db.connectionName(), this);
    try {
        SqlDialect::beginWrite(m_db);
    } catch (...) {
        forget();
        throw;
    }
    m_open = true;
}

Transaction::~Transaction()
{
    // A connection that was lost holds no transaction any more.
    if (!forget() || !m_open || !m_db.isOpen())
        return;
    QSqlQuery rollback(m_db);
    rollback.exec(QStringLiteral("ROLLBACK"));
}

bool Transaction::isOpenOn(const QSqlDatabase &db)
{
    return openTransactions().contains(db.connectionName());
}

bool Transaction::forget()
{
    QHash<QString, const Transaction *> &open = openTransactions();
    const auto it = open.constFind(m_db.connectionName());
    if (it == open.cend() || *it != this)
        return false;
    open.erase(it);
    return true;
}

Transaction::Committed Transaction::commit(const LandedCheck &check)
{
    if (check.what.isEmpty())
        noteUnnamedWrite(QStringLiteral("a transaction committed without a name on ") + m_db.connectionName());
    return send(check);
}

Transaction::Committed Transaction::commitHousekeeping()
{
    return send({});
}

Transaction::Committed Transaction::send(const LandedCheck &check)
{
    CommitWatch::noteSent();
    try {
        execSql(m_db, "COMMIT");
    } catch (const ConnectionLost &lost) {
        m_open = false; // the server ended the session, and with it the transaction
        forget();
        settleUnanswered(m_db, lost.reopened(), check);
        return Committed::FoundStored;
    }
    m_open = false;
    forget();
    // Answered: the write stands, whatever fails after it.
    if (!check.what.isEmpty())
        CommitWatch::noteStored(check.what);
    return Committed::Answered;
}

} // namespace vonu
