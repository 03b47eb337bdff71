#pragma once

#include "payments/interestrun.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace vonu {

// One row of the run log `Interest`.
struct InterestLogEntry
{
    qint64 ID = 0;
    QDate when;          // the run date
    QString interes_cal; // "1" in every row a run writes
    QString who;
    QString note;
};

// The columns of the interest window's contract list, in order.
const QStringList &InterestListColumns();

struct InterestRunRequest
{
    QDate runDate;
    QString who;  // the operator code, already "ไม่ได้กำหนด" when none is known
    QString note; // may be empty
};

struct InterestRunOutcome
{
    int rows = 0;         // rows the run covers (see run)
    int changed = 0;      // rows written (the others had no days since their contract's previous run)
    QStringList problems; // one line per amount that kept the row's old value
};

// The interest run's data: the run log and the rows a run brings up to its date. Reads and the run
// throw DbFailure on a database error.
class InterestRunStore
{
public:
    // Called after each row with the rows done and the rows in all. Whatever it throws abandons
    // the run, which then leaves the database as it was (the progress bar's cancel, a test's
    // injected failure).
    using Progress = std::function<void(int done, int total)>;

    explicit InterestRunStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The log rows of methods "1" and "2" in the order they were added; the last is the newest run.
    std::vector<InterestLogEntry> log() const;
    std::optional<InterestLogEntry> lastRun() const;
    // The rows a run will touch as the interest window lists them: the columns of query2 named by
    // InterestListColumns, by contract and instalment.
    std::vector<QVariantList> pendingRows() const;
    // The settings row's Cal_Int_Follow and min_pay (its text as stored).
    bool calIntFollow() const;
    QString minPayText() const;

    // The run, in one transaction that takes the write lock first: reads the unpaid card rows of
    // the open contracts of methods "1" and "2" issued by the run date (rows paid by then are not
    // among them), checks the run date against those contracts' previous runs and today
    // (CheckRunDate; a refusal writes nothing), appends the log row, writes each row's change and
    // stamps each contract with the run date. Every row of a contract counts its days from the
    // contract's previous run as it stood when the run started. Nothing is written unless every
    // row is. A date ahead of today is the caller's to confirm first.
    Result<InterestRunOutcome> run(const InterestRunRequest &request, const Progress &progress = {});

private:
    QSqlDatabase m_db;
};

} // namespace vonu
