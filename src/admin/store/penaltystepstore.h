#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu {

// One step of a penalty table: up to `duration` days late, `fee` percent a year of the
// outstanding principal. A row written outside the system may lack either value.
struct StoredPenaltyStep
{
    qint64 id = 0;
    std::optional<qint64> duration;
    std::optional<double> fee;
};

// The rows of one of the six penalty step tables. The database assigns each new row a larger ID,
// so rows added in ascending days keep stored order and ID order in agreement.
class PenaltyStepStore
{
public:
    // True for the six table names, written exactly as the tables are named.
    static bool isTable(const QString &name);

    // Throws Failure for any other name than the six (no query is run).
    PenaltyStepStore(QSqlDatabase db, const QString &table);

    const QString &table() const { return m_table; }
    // The rows in ID order.
    QList<StoredPenaltyStep> steps() const;
    // Each write is a transaction of its own: its answer lost, the row is looked up
    // (Transaction::commit), never written again. Appends a row and returns its ID.
    qint64 add(qint64 duration, double fee);
    // Writes both values of the row `step.id`; found stored when that row holds them.
    void update(const StoredPenaltyStep &step);
    // Found stored when no row has that ID.
    void remove(qint64 id);

    // Whether every row has its days and they grow strictly from row to row (in ID order), as the
    // penalty rule needs: it takes the first row whose days reach the days late.
    static bool durationsAscending(const QList<StoredPenaltyStep> &steps);

private:
    QSqlDatabase m_db;
    QString m_table;
};

} // namespace vonu
