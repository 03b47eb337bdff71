#pragma once

#include "common/archivesite.h"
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
    qint64 counter = 0; // what policy_no was made from (past the counter when a held number was skipped)
    QString policy_no;
    QString ref_no;
    std::optional<qint64> refCounter = {}; // what ref_no was made from, when a held number was skipped
};

struct NewContract
{
    ContractWrite write;
    QString prefix;  // the kind's prefix the window was opened with: "01-", "02-", "03-"
    QDate issueDate; // confirmed when the contract was set up
    std::optional<ShownNumbers> shown;
    QString sharedOwnNumber = {}; // an own number the user agreed to share with another contract
};

// An own contract number proposed for a new contract and the counter value it was made from.
struct OwnNumber
{
    QString text;
    qint64 counter = 0;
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
    // `customers`: the customer register the contracts' parties are checked against. `archive`:
    // where the archived contracts lie, whose numbers stay held (ArchiveSite::shared for the
    // shared connections; none: only the loan database's contracts count).
    ContractStore(QSqlDatabase db, QSqlDatabase customers, ArchiveSite archive = {});
    ~ContractStore();

    // The code of the refusal of an own number (`Ref_no`) that another contract holds: its
    // message is the question to ask; a save the user agrees to is made again with the number
    // as `sharedOwnNumber`.
    static const QString HeldOwnNumber;

    // `proposal`, made from the counter value `madeFrom`, made anew from `counter`, then from the
    // next values as long as another contract (live or archived) holds the number, however many do.
    OwnNumber unheldOwnNumber(const QString &proposal, qint64 madeFrom, qint64 counter) const;

    // What a new contract window shows for the numbers NewContractDefaults made from the kind's
    // counter value `counter`: the contract number made from the first value from `counter` on
    // whose number no contract holds, live or archived (a counter set back by hand never shows a
    // number already given), and the own number made from that value, skipping as
    // unheldOwnNumber does. Only reads: the save takes the counter.
    ShownNumbers unheldNumbers(const QString &policyNo, const QString &ownNumber, qint64 counter) const;

    // Stores a new contract in one transaction that takes the write lock first: advances the
    // kind's counter (`Run_Policy` for "01-", `Run_Policy2` for "02-", `Run_Policy3` for any other
    // prefix), writes the contract row with the lender's name and address from the settings row
    // and the issue date as its last payment and interest dates, and its card rows. A number the
    // window still shows as it made it is made anew from the counter taken here, so two
    // workstations never store one number; an own number still as shown is made anew the same
    // way, no lower than shown, and skips the numbers other contracts hold. A contract number still
    // as shown is never one another contract holds either: the counter taken is moved past the
    // numbers held (a counter set back by hand). Numbers an archived contract holds count as held.
    // Refuses, and nothing changes, the counter included: a contract without a number (code
    // "Policy_no"); a number already stored with "หมายเลขสัญญาซ้ำ" (title "พบข้อผิดพลาด"); a
    // party that is not the customer its code names (CheckContractParty); an own number another
    // contract holds (HeldOwnNumber), unless it is `sharedOwnNumber`.
    // Throws DbFailure on a database error; nothing is stored then either.
    Result<StoredNumbers> create(const NewContract &contract);
    // The same inside the caller's open transaction (demo data); after a refusal or a failure
    // the caller must roll back. `written`, when given, gets the contract row's values as stored.
    Result<StoredNumbers> createInOpenTransaction(const NewContract &contract, PolicyValues *written = nullptr);

    // Rewrites the contract `policyNo` from `values` in one transaction, only while its stored
    // row is still the one the window read (`asRead`: the stamp of find's row, or of the last
    // write); card rows, the lender's details, the creation dates and every column `values` leaves
    // out (P_status of a closed contract kept closed) stay as they are. Refuses
    // values under another contract number (the card would lose its contract), a row changed
    // since it was read (code "changed-elsewhere": a payment, a top-up, an interest run, another
    // save; ExplainRefusal says which), a contract no longer stored ("contract-gone"), a party changed to one
    // that is not the customer its code names (CheckContractParty; a party as stored passes) and
    // an own number, changed, that another contract holds (HeldOwnNumber) unless it is
    // `sharedOwnNumber`. Returns the stamp of the row as written.
    Result<RowStamp> update(const QString &policyNo, const PolicyValues &values, const RowStamp &asRead,
                            const QString &sharedOwnNumber = {});

    // The stored row of a contract (every column: StampOf gives what the window read); nothing
    // when there is none.
    std::optional<QSqlRecord> find(const QString &policyNo);

private:
    void insertCardRows(const QString &policyNo, const std::vector<NewCardRow> &rows);
    // The first party of `values` that is not its customer; `stored`, the contract as stored,
    // lets a party that is unchanged pass.
    std::optional<Refusal> checkParties(const PolicyValues &values, const std::optional<QSqlRecord> &stored) const;
    // The refusal of `ownNumber` when a contract other than `policyNo` holds it.
    std::optional<Refusal> ownNumberHeld(const QString &ownNumber, const QString &policyNo, const QString &shared) const;

    QSqlDatabase m_db;
    QSqlDatabase m_customers;
    ArchiveSite m_archive;
    static constexpr int CardRowsPerStatement = 4;
    std::unique_ptr<PreparedSql> m_insertCards; // a full batch of rows, prepared at the first one
};

} // namespace vonu
