#include "sqlquery.h"

#include "connectionlost.h"
#include "database.h"
#include "dates.h"
#include "numbers.h"
#include "sqldialect.h"
#include "statementfailure.h"

#include <QSqlError>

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

} // namespace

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
    // The server prepares only reads and writes of rows, so a statement without values (DDL,
    // transaction control, fixed reads) runs there as it stands: one round trip, nothing to bind.
    if (values.isEmpty() && SqlDialect::onServer(db)) {
        if (!m_query.exec(text))
            fail(db, m_query.lastError());
        m_columns = m_query.record();
        return;
    }
    if (!m_query.prepare(text))
        fail(db, m_query.lastError());
    for (const QVariant &value : values)
        m_query.addBindValue(BindableValue(value));
    if (!m_query.exec())
        fail(db, m_query.lastError());
    m_columns = m_query.record();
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
    SqlDialect::beginWrite(m_db);
    m_open = true;
}

Transaction::~Transaction()
{
    // A connection that was lost holds no transaction any more.
    if (!m_open || !m_db.isOpen())
        return;
    QSqlQuery rollback(m_db);
    rollback.exec(QStringLiteral("ROLLBACK"));
}

Transaction::Committed Transaction::commit(const LandedCheck &check)
{
    CommitWatch::noteSent();
    try {
        execSql(m_db, "COMMIT");
    } catch (const ConnectionLost &lost) {
        m_open = false; // the server ended the session, and with it the transaction
        settleUnanswered(lost.reopened(), check);
        return Committed::FoundStored;
    }
    m_open = false;
    return Committed::Answered;
}

void Transaction::settleUnanswered(bool reopened, const LandedCheck &check)
{
    const QString place = Database::placeOf(m_db);
    const QString what = check.what.isEmpty() ? QStringLiteral("รายการนี้") : check.what;
    const QString whereToLook = check.whereToLook.isEmpty()
        ? QStringLiteral("ข้อมูลในหน้าจอที่เปิดใหม่ (หน้าจอที่เปิดค้างไว้อาจยังแสดงข้อมูลเดิม)")
        : check.whereToLook;
    std::optional<bool> stored;
    if (reopened && check.stored) {
        try {
            // Under the write lock: the lost session's transaction has ended, committed or not.
            const Transaction look(m_db);
            stored = check.stored(m_db);
        } catch (const Failure &) {
            stored.reset();
        }
    }
    if (!stored) {
        const bool works = reopened && m_db.isOpen();
        throw ConnectionLost(outcomeUnknownText(place, SqlDialect::onServer(m_db), works, what, whereToLook), works);
    }
    if (!*stored)
        throw ConnectionLost(foundNotStoredText(place, what), true);
    CommitWatch::noteFoundStored(foundStoredText(place, what));
}

} // namespace vonu
