#pragma once

#include "common/failure.h"
#include "common/rowstamp.h"
#include "customers/customerrow.h"
#include "customers/partylookup.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>
#include <utility>

namespace vonu {

// Writes of the Customer table. Each call is one transaction; every failure throws Failure
// (DbFailure for the database's own errors).
class CustomerStore
{
public:
    explicit CustomerStore(const QSqlDatabase &db) : m_db(db) {}

    // A new row whose code is its own key as text (the next number no customer holds as a code,
    // when another customer holds that one), with the Bangkok flag "0"; returns it as stored
    // (read in the same transaction, so that it is known even when the answer to the commit was
    // lost and the row was then found stored).
    CustomerRow add();

    // A bare customer for a lookup that found nobody: by code, a row whose code is `value` without
    // its surrounding blanks (the customer who holds it meanwhile, as the lookup finds a code, is
    // the one returned and nothing is added); by first name or citizen ID (or a code of blanks
    // alone), a row holding `value` there whose code is its own key as text, as add() gives it, in
    // the same transaction (never found again by the name or ID, which another workstation may be
    // adding too). The other columns are the table's defaults. Returns the key.
    qint64 addBare(LookupKey key, const QString &value);

    // Writes the columns the customer window keeps (all but ID, C_income, Spare1 and C_point)
    // from `row` into the row of the same ID, only while that row is still the one the window read
    // (`asRead`, the stamp of its values as readCustomer gave them). Refused (code
    // "changed-elsewhere") when anything changed it meanwhile (another workstation, an import,
    // another window); the message does not guess which. The code is stored without its
    // surrounding blanks. Refused (code HeldCode) a code changed to one another customer holds (as
    // the lookup finds a code: ASCII letters in either case, surrounding blanks aside), naming
    // that customer. Nothing is written then. Throws Failure when that row no longer exists.
    // `stored`, when given, receives the row as the save left it (read in its transaction, so the
    // window shows it, and stamps its next save from it, without reading it again).
    std::optional<Refusal> save(const CustomerRow &row, const RowStamp &asRead, CustomerRow *stored = nullptr);
    static const QString HeldCode;

    // Deletes these customers, all or none.
    void remove(const QList<qint64> &ids);

    // C_age and month_birth of every customer with a birthday, from that birthday on `today`.
    void recomputeAges(const QDate &today);

    // Recomposes the Bangkok flag and the three address lines of these customers from their
    // stored parts (ComposeAddressLines).
    void correctAddresses(const QList<qint64> &ids);

    // The first customer (by key) with this citizen ID; nothing when there is none.
    std::optional<CustomerRow> findByCitizenId(const QString &citizenId) const;

    // What a Thai ID card read stores: `changes` (column and value) written into the first
    // customer with this citizen ID, or into a new row (its code as add() gives it, C_ID the
    // citizen ID) when there is none; zip from Post_code by district and sub-district, kept as it was
    // when there is no such row; then every derived column (ComposeDerivedColumns, ages on
    // `today`). One transaction; returns the stored row.
    CustomerRow storeCardHolder(const QString &citizenId, const QList<std::pair<QString, QVariant>> &changes,
                                const QDate &today);

    // Whether the customer `id` holds `values` in `columns` (how a write whose commit answer was
    // lost is looked for).
    static bool rowHolds(const QSqlDatabase &db, qint64 id, const QStringList &columns, const QVariantList &values);

private:
    QSqlDatabase m_db;
};

} // namespace vonu
