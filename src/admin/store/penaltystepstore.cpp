/*
 * Reads and writes the rows of one penalty step table, accepted only when its name is one of
 * Columns::penaltyTables(). Each write runs in its own Transaction and commits with a description,
 * a hint of where the user can look, and a check that asks the database whether the write landed.
 * A lost answer is therefore settled by looking at the row, not by writing again. steps() returns
 * rows in ID order, which durationsAscending then judges.
 */
#include "penaltystepstore.h"

#include "common/failure.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"

namespace vonu {

namespace {

// An empty optional becomes a null QVariant, so a step lacking its days or fee writes NULL.
QVariant optionalValue(const auto &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

bool PenaltyStepStore::isTable(const QString &name)
{
    return Columns::penaltyTables().contains(name);
}

PenaltyStepStore::PenaltyStepStore(QSqlDatabase db, const QString &table) : m_db(std::move(db)), m_table(table)
{
    // The name is checked before anything else, so the table named in every statement below is one
    // of the listed ones.
    if (!isTable(table))
        throw Failure(QStringLiteral("ไม่มีตารางค่าปรับชื่อ \"") + table + u'"');
}

QList<StoredPenaltyStep> PenaltyStepStore::steps() const
{
    SqlQuery rows(m_db,
                  SqlStatement::withName("SELECT ID, duration, fee FROM {name} ORDER BY ID", m_table, Columns::penaltyTables()));
    QList<StoredPenaltyStep> steps;
    while (rows.next()) {
        const QSqlRecord r = rows.record();
        StoredPenaltyStep step;
        // Null days or fee stay empty optionals, so a row written without them still loads.
        step.id = r.value(0).toLongLong();
        if (!r.isNull(1))
            step.duration = r.value(1).toLongLong();
        if (!r.isNull(2))
            step.fee = r.value(2).toDouble();
        steps.append(step);
    }
    return steps;
}

qint64 PenaltyStepStore::add(qint64 duration, double fee)
{
    // A transaction of its own, so that an answer lost after the row was written is looked up
    // by the row, never written again.
    Transaction transaction(m_db);
    SqlQuery added(m_db,
                   SqlStatement::withName("INSERT INTO {name} (duration, fee) VALUES (?, ?) RETURNING ID", m_table,
                                          Columns::penaltyTables()),
                   {duration, fee});
    // RETURNING yields one row per inserted row; having none means there is no ID to hand back.
    if (!added.next())
        throw Failure(QStringLiteral("The new row got no ID"));
    const qint64 id = added.record().value(0).toLongLong();
    // The query is finished before the commit, so the statement is done with the connection when
    // the transaction ends.
    added.finish();
    const QString days = QString::number(duration) + QStringLiteral(" วัน");
    transaction.commit(
        {QStringLiteral("แถวค่าปรับ ") + days + QStringLiteral(" ของตาราง ") + m_table,
         QStringLiteral("ตาราง ") + m_table + QStringLiteral(" ในหน้าจอตาราง อัตราค่าปรับที่เปิดใหม่ ว่ามีแถว ") + days
             + QStringLiteral(" แล้วหรือยัง"),
         [table = m_table, id, duration, fee](const QSqlDatabase &look) -> std::optional<bool> {
             // The check matches ID, days and fee together, so a row with this ID but other values
             // counts as not stored.
             return scalarSql(look,
                              SqlStatement::withName("SELECT 1 FROM {name} WHERE ID = ? AND duration = ? AND fee = ?", table,
                                                     Columns::penaltyTables()),
                              {id, duration, fee})
                 .has_value();
         }});
    return id;
}

void PenaltyStepStore::update(const StoredPenaltyStep &step)
{
    // As add: a transaction of its own, whose lost answer is looked up by the row holding the values.
    Transaction transaction(m_db);
    const QVariantList values{optionalValue(step.duration), optionalValue(step.fee), step.id};
    execSql(m_db,
            SqlStatement::withName("UPDATE {name} SET duration = ?, fee = ? WHERE ID = ?", m_table, Columns::penaltyTables()),
            values);
    transaction.commit({QStringLiteral("การแก้ไขแถว ID ") + QString::number(step.id) + QStringLiteral(" ของตาราง ") + m_table,
                        QStringLiteral("ตาราง ") + m_table + QStringLiteral(" ในหน้าจอตาราง อัตราค่าปรับที่เปิดใหม่ ว่าแถว ID ")
                            + QString::number(step.id) + QStringLiteral(" เป็นค่าใหม่แล้วหรือยัง"),
                        [table = m_table, values](const QSqlDatabase &look) -> std::optional<bool> {
                            // IS is used instead of = so that a NULL days or fee written by update
                            // matches a NULL in the row; with =, such a row would never count as
                            // stored.
                            return scalarSql(
                                       look,
                                       SqlStatement::withName("SELECT 1 FROM {name} WHERE duration IS ? AND fee IS ? AND ID = ?",
                                                              table, Columns::penaltyTables()),
                                       values)
                                .has_value();
                        }});
}

void PenaltyStepStore::remove(qint64 id)
{
    // As add: a transaction of its own, whose lost answer is looked up by the row being gone.
    Transaction transaction(m_db);
    execSql(m_db, SqlStatement::withName("DELETE FROM {name} WHERE ID = ?", m_table, Columns::penaltyTables()), {id});
    transaction.commit(
        {QStringLiteral("การลบแถว ID ") + QString::number(id) + QStringLiteral(" ของตาราง ") + m_table,
         QStringLiteral("ตาราง ") + m_table + QStringLiteral(" ในหน้าจอตาราง อัตราค่าปรับที่เปิดใหม่ ว่าแถว ID ") + QString::number(id)
             + QStringLiteral(" ถูกลบแล้วหรือยัง"),
         [table = m_table, id](const QSqlDatabase &look) -> std::optional<bool> {
             // Stored means the SELECT finds no row with this ID, which also holds when the row
             // was already gone before the delete.
             return !scalarSql(look, SqlStatement::withName("SELECT 1 FROM {name} WHERE ID = ?", table, Columns::penaltyTables()),
                               {id})
                         .has_value();
         }});
}

bool PenaltyStepStore::durationsAscending(const QList<StoredPenaltyStep> &steps)
{
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // A single row without days fails the whole list. For example, days 7, 15, 30 pass; 7, 15,
        // 15 fail at the third row because equal days do not grow; an empty list passes.
        if (!steps[i].duration)
            return false;
        if (i > 0 && *steps[i].duration <= *steps[i - 1].duration)
            return false;
    }
    return true;
}

} // namespace vonu
