#pragma once

#include "common/rowstamp.h"
#include "contracts/contractform.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <memory>
#include <optional>

namespace vonu {

// The numbers a new contract window shows, made from the kind's counter as it stood when the
// contract was set up.
struct ShownNumbers
{
    qint64 counter = 0;
    QString policy_no;
    QString ref_no;
};

struct NewContract
{
    ContractWrite write;
    QString prefix;  // the kind's prefix the window was opened with: "01-", "02-", "03-"
    QDate issueDate; // confirmed when the contract was set up
    std::optional<ShownNumbers> shown;
};

// The numbers a new contract was stored under, and its row as stored.
struct StoredNumbers
{
    QString policy_no;
    QString ref_no;
    RowStamp stamp;
};

// Contracts in the loan database: the `Policy` row and the card rows made with it.
class PreparedSql;

class ContractStore
{
public:
    explicit ContractStore(QSqlDatabase db);
    ~ContractStore();

    // Stores a new contract in one transaction that takes the write lock first: advances the
    // kind's counter (`Run_Policy` for "01-", `Run_Policy2` for "02-", `Run_Policy3` for any other
    // prefix), writes the contract row with the lender's name and address from the settings row
    // and the issue date as its last payment and interest dates, and its card rows. A number the
    // window still shows as it made it is made anew from the counter taken here, so two
    // workstations never store one number. Refuses a number already stored with
    // "หมายเลขสัญญาซ้ำ" (title "พบข้อผิดพลาด"): nothing changes, the counter included.
    // Throws DbFailure on a database error; nothing is stored then either.
    Result<StoredNumbers> create(const NewContract &contract);
    // The same inside the caller's open transaction (demo data); after a refusal or a failure
    // the caller must roll back. `written`, when given, gets the contract row's values as stored.
    Result<StoredNumbers> createInOpenTransaction(const NewContract &contract, PolicyValues *written = nullptr);

    // Rewrites the contract `policyNo` from `values` in one transaction, only while its stored
    // row is still the one the window read (`asRead`: the stamp of find's row, or of the last
    // write); card rows, the lender's details and the creation dates stay as they are. Refuses
    // values under another contract number (the card would lose its contract), a row another
    // workstation changed meanwhile (code "changed-elsewhere": a payment, a top-up, an interest
    // run, another save) and a contract no longer stored ("contract-gone"). Returns the stamp of
    // the row as written.
    Result<RowStamp> update(const QString &policyNo, const PolicyValues &values, const RowStamp &asRead);

    // The stored row of a contract (every column: StampOf gives what the window read); nothing
    // when there is none.
    std::optional<QSqlRecord> find(const QString &policyNo);

private:
    void insertCardRows(const QString &policyNo, const std::vector<NewCardRow> &rows);

    QSqlDatabase m_db;
    static constexpr int CardRowsPerStatement = 4;
    std::unique_ptr<PreparedSql> m_insertCards; // a full batch of rows, prepared at the first one
};

} // namespace vonu
