/*
 * Stores new contracts and rewrites existing ones in the loan database. It settles which contract
 * and own numbers are free against both live and archived contracts (HeldContractNumbers).
 * RenumberedText makes a number from a counter value, and FirstUnheldCounter walks the values
 * upward until the number made is held by no one. create wraps createInOpenTransaction and commits
 * with a contractHolds check, which can tell afterwards whether the row landed. update checks the
 * row's stamp, parties and own number before it writes. Card rows go in as multi-row inserts.
 */
#include "contractstore.h"

#include "admin/settingsrow.h"
#include "common/dates.h"
#include "common/messagetitles.h"
#include "common/preparedsql.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "contracts/contractnumber.h"
#include "contracts/contractparties.h"
#include "contracts/contractreading.h"
#include "customers/partylookup.h"
#include "customers/store/customerlookup.h"

#include "heldcontractnumbers.h"

#include <QSet>

#include <algorithm>

namespace vonu {

namespace {

QString counterColumn(const QString &prefix)
{
    // A prefix that PeriodFromPrefix does not recognise falls back to the Monthly period's
    // counter.
    const std::optional<ContractPeriod> kind = PeriodFromPrefix(prefix);
    return SettingsRow::contractCounter(kind.value_or(ContractPeriod::Monthly));
}

void setValue(PolicyValues &values, const QString &column, const QVariant &value)
{
    // An existing column has its value replaced in place; a new one is appended to both lists.
    // This keeps `columns` and `values` paired index by index, which the INSERT and the landed
    // check rely on.
    const qsizetype i = values.columns.indexOf(column);
    if (i < 0) {
        values.columns.append(column);
        values.values.append(value);
    } else {
        values.values[i] = value;
    }
}

QVariant optional(const std::optional<double> &value)
{
    // An absent amount becomes a null QVariant, so the card column stores Null rather than 0.
    return value ? QVariant(*value) : QVariant();
}

// The contract row `policyNo` as a write leaves it: it holds `values`, so a commit whose answer was
// lost is known stored by the row itself, not by its number alone (a number that did not land
// goes to the next contract stored). What it made is the number.
LandedCheck contractHolds(const QString &what, const QString &policyNo, const PolicyValues &values)
{
    return {what, QStringLiteral("สัญญาเลขที่ ") + policyNo + QStringLiteral(" ในหน้าจอค้นหาสัญญา"),
            [policyNo, values](const QSqlDatabase &db) -> std::optional<bool> {
                // The first placeholder takes policyNo, then the values follow in the order of
                // values.columns, which {matches} is built from. A count of exactly 1 means the
                // row as written is there.
                QVariantList bound{policyNo};
                bound << values.values;
                return scalarSql(db,
                                 SqlStatement::withNames("SELECT COUNT(*) FROM Policy WHERE Policy_no = ? AND {matches}",
                                                         values.columns, Columns::policy()),
                                 bound)
                           ->toInt()
                    == 1;
            },
            policyNo};
}

} // namespace

const QString ContractStore::HeldOwnNumber = QStringLiteral("Ref_no-held");

ContractStore::ContractStore(QSqlDatabase db, QSqlDatabase customers, ArchiveSite archive)
    : m_db(std::move(db)), m_customers(std::move(customers)), m_archive(std::move(archive))
{
}

namespace {

// The first value from `from` on whose number `made` gives no contract holds as `column`'s.
qint64 firstUnheld(const HeldContractNumbers &held, qint64 from, const std::function<QString(qint64)> &made, bool ownNumber)
{
    return FirstUnheldCounter(
        from, made,
        [&](const QString &text) { return ownNumber ? held.ownNumber(text) : held.contractNumber(text); },
        [&](const QString &first, const QString &last) {
            // Ranges are asked in one lookup, so a long run of held numbers is not probed one
            // number at a time.
            return ownNumber ? held.ownNumbersBetween(first, last) : held.contractNumbersBetween(first, last);
        });
}

} // namespace

OwnNumber ContractStore::unheldOwnNumber(const QString &proposal, qint64 madeFrom, qint64 counter) const
{
    // made(v) gives the proposal as it would read if it had been made from v instead of madeFrom.
    const auto made = [&](qint64 value) { return RenumberedText(proposal, madeFrom, value); };
    const qint64 value = firstUnheld(HeldContractNumbers(m_db, m_archive), counter, made, true);
    return OwnNumber{made(value), value};
}

ShownNumbers ContractStore::unheldNumbers(const QString &policyNo, const QString &ownNumber, qint64 counter) const
{
    const qint64 value = firstUnheld(
        HeldContractNumbers(m_db, m_archive), counter, [&](qint64 v) { return RenumberedText(policyNo, counter, v); }, false);
    // The own number's search starts at the contract number's free value, so the own number is
    // never made from a value below it.
    const OwnNumber own = unheldOwnNumber(ownNumber, counter, value);
    return ShownNumbers{value, RenumberedText(policyNo, counter, value), own.text, own.counter};
}

std::optional<Refusal> ContractStore::checkParties(const PolicyValues &values, const std::optional<QSqlRecord> &stored) const
{
    // The three parties are checked in index order, and the first refusal is returned.
    for (int index = 0; index < 3; ++index) {
        const ContractParty party =
            ContractParty::of(index, [&](const QString &column) { return values.value(column).toString(); });
        // When checking an update, a party identical to the stored one passes without a customer
        // lookup.
        if (stored && party == ContractParty::of(index, [&](const QString &column) { return stored->value(column).toString(); }))
            continue;
        std::vector<PartyDetails> withCode;
        // A party without a code is checked against an empty list of customers.
        if (!party.code.isEmpty())
            for (const CustomerRow &row : CustomerLookup::withCode(m_customers, party.code))
                withCode.push_back(LookedUpParty(row));
        if (std::optional<Refusal> refused = CheckContractParty(party, withCode))
            return refused;
    }
    return std::nullopt;
}

std::optional<Refusal> ContractStore::ownNumberHeld(const QString &ownNumber, const QString &policyNo, const QString &shared) const
{
    // An empty own number, or the one the user already agreed to share, raises no question.
    if (ownNumber.isEmpty() || ownNumber == shared)
        return std::nullopt;
    const std::optional<HeldContractNumbers::Holder> holder = HeldContractNumbers(m_db, m_archive).ownNumberHolder(ownNumber, policyNo);
    if (!holder)
        return std::nullopt;
    const QString message = QStringLiteral("เลขสัญญากำหนดเอง ") + ownNumber + QStringLiteral(" มีอยู่แล้วในสัญญาเลขที่ ") + holder->policyNo
        + QStringLiteral(" (") + holder->borrower + u')'
        + (holder->archived ? QStringLiteral(" ซึ่งปิดบัญชีและย้ายไปเก็บที่ฐานข้อมูลรองแล้ว") : QString())
        + QStringLiteral(" เอกสารของสองสัญญาจะพิมพ์เลขเดียวกัน ต้องการจัดเก็บเลขนี้ซ้ำหรือไม่ (ตอบ No เพื่อกลับไปแก้เลข)");
    // The refusal carries the info title, not the error title: its message is a yes/no question,
    // and a yes saves again with the number as `sharedOwnNumber`.
    return Refusal{message, HeldOwnNumber, InfoTitle};
}

ContractStore::~ContractStore() = default;

// A schedule is written a few rows to a statement: fewer statements than rows, yet few enough
// values each that binding them stays cheap (the driver looks each one up among the statement's).
void ContractStore::insertCardRows(const QString &policyNo, const std::vector<NewCardRow> &rows)
{
    const auto statement = [this](int count) {
        // Each row takes 14 placeholders, in the order of the column list.
        return PreparedSql(m_db,
                           SqlStatement::withRows("INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay,"
                                                  " Lastest_PayDate, YodYokMa, YodYokMa2, deduc, Interest, Fee, Net_pay,"
                                                  " Balance, balance2, recv_no) VALUES ",
                                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", count));
    };
    QVariantList values;
    std::size_t done = 0;
    while (done < rows.size()) {
        // A batch takes up to CardRowsPerStatement rows: 10 rows go in as 4, 4 and 2.
        const int count = int(std::min<std::size_t>(CardRowsPerStatement, rows.size() - done));
        values.clear();
        values.reserve(count * 14);
        for (int i = 0; i < count; ++i) {
            const NewCardRow &row = rows[done + std::size_t(i)];
            values << policyNo << row.pay_no << IsoDate(row.plan_date) << IsoDate(row.last_cal_after_pay)
                   << IsoDate(row.Lastest_PayDate) << row.YodYokMa << row.YodYokMa2 << optional(row.deduc)
                   << optional(row.Interest) << optional(row.Fee) << optional(row.Net_pay) << row.Balance << row.balance2
                   << row.recv_no;
        }
        // Only a full batch reuses the prepared statement kept in m_insertCards, which is prepared
        // once per store. A shorter last batch is prepared for its own size and then dropped. With
        // 10 rows, the kept statement runs twice and a two-row statement runs once.
        if (count == CardRowsPerStatement) {
            if (!m_insertCards)
                m_insertCards = std::make_unique<PreparedSql>(statement(count));
            m_insertCards->run(values);
        } else {
            statement(count).run(values);
        }
        done += std::size_t(count);
    }
}

Result<StoredNumbers> ContractStore::create(const NewContract &contract)
{
    Transaction transaction(m_db);
    PolicyValues written;
    Result<StoredNumbers> stored = createInOpenTransaction(contract, &written);
    // No commit is made on a refusal. As promised above, nothing is kept then, the counter taken
    // inside included.
    if (stored)
        transaction.commit(contractHolds(QStringLiteral("สัญญาใหม่เลขที่ ") + stored->policy_no, stored->policy_no, written));
    return stored;
}

Result<StoredNumbers> ContractStore::createInOpenTransaction(const NewContract &contract, PolicyValues *written)
{
    PolicyValues values = contract.write.policy;
    StoredNumbers numbers{values.value(QStringLiteral("Policy_no")).toString(),
                          values.value(QStringLiteral("Ref_no")).toString()};
    // This check comes before the counter is taken.
    if (numbers.policy_no.trimmed().isEmpty())
        return Refusal{QStringLiteral("ช่อง เลขที่สัญญา ว่างอยู่ สัญญาต้องมีเลขที่ จึงยังไม่ได้จัดเก็บ"
                                      " กรุณาใส่เลขที่สัญญาแล้วจัดเก็บอีกครั้ง"),
                       QStringLiteral("Policy_no"), ErrorTitle};
    const QString counterName = counterColumn(contract.prefix);
    qint64 counter = SettingsRow::takeNext(m_db, counterName);
    const HeldContractNumbers given(m_db, m_archive);
    if (const auto &shown = contract.shown) {
        // A number still as the window showed it is made anew from the counter taken now. A number
        // the user typed is kept as typed and only checked below.
        if (numbers.policy_no == shown->policy_no) {
            // A counter set back by hand gives a number another contract holds: the next free one
            // is taken, and the counter passes it.
            const auto made = [&](qint64 value) { return RenumberedText(shown->policy_no, shown->counter, value); };
            const qint64 taken = firstUnheld(given, counter, made, false);
            // The counter is raised past the value used. With the counter at 40 and the numbers
            // made from 40 to 42 held, taken is 43 and the counter is raised to 44.
            if (taken != counter)
                SettingsRow::raiseTo(m_db, counterName, taken + 1);
            counter = taken;
            numbers.policy_no = made(counter);
        }
        if (numbers.ref_no == shown->ref_no) {
            // The numbers the proposal skipped were held then and still are: the search goes on
            // from the one shown, unless the counter has passed it.
            const qint64 madeFrom = shown->refCounter.value_or(shown->counter);
            numbers.ref_no = unheldOwnNumber(numbers.ref_no, madeFrom, std::max(counter, madeFrom)).text;
        }
    }
    // This catches a typed number another contract already holds. A number remade above can only
    // be caught here if another transaction stored it in the meantime.
    if (given.contractNumber(numbers.policy_no))
        return Refusal{QStringLiteral("หมายเลขสัญญาซ้ำ"), QStringLiteral("duplicate"), ErrorTitle};
    if (std::optional<Refusal> refused = checkParties(values, std::nullopt))
        return *refused;
    // The own number is checked against the final contract number, so the contract's own record is
    // not counted as another holder.
    if (std::optional<Refusal> held = ownNumberHeld(numbers.ref_no, numbers.policy_no, contract.sharedOwnNumber))
        return *held;

    SqlQuery lender(m_db, "SELECT company_name, address1, address2 FROM config_setting");
    lender.next(); // the counter was just taken from this row
    const QString issued = IsoDate(contract.issueDate);
    setValue(values, QStringLiteral("Policy_no"), numbers.policy_no);
    setValue(values, QStringLiteral("Ref_no"), numbers.ref_no);
    for (const char *column : {"company_name", "address1", "address2"}) {
        const QVariant value = lender.value(QLatin1StringView(column));
        // Only company_name starts with 'c', and it is stored as Company_name. The address columns
        // keep their names. A null setting is stored as empty text.
        setValue(values, column[0] == 'c' ? QStringLiteral("Company_name") : QLatin1StringView(column),
                 value.isNull() ? QVariant(QStringLiteral("")) : value);
    }
    // The settings query is finished before the INSERT runs on the same connection.
    lender.finish();
    setValue(values, QStringLiteral("last_pay"), issued);
    setValue(values, QStringLiteral("last_int_cal"), issued);
    setValue(values, QStringLiteral("last_cal_after_pay"), issued);
    execSql(m_db,
            SqlStatement::withNames("INSERT INTO Policy ({names}) VALUES ({placeholders})", values.columns, Columns::policy()),
            values.values);
    insertCardRows(numbers.policy_no, contract.write.cardRows);
    // The stamp is read from the row as the database now holds it, so it matches what find gives a
    // later update's `asRead`.
    numbers.stamp = StampOf(*find(numbers.policy_no));
    if (written)
        *written = values;
    return numbers;
}

Result<RowStamp> ContractStore::update(const QString &policyNo, const PolicyValues &values, const RowStamp &asRead,
                                       const QString &sharedOwnNumber)
{
    // This refusal comes before the transaction starts, so nothing is read or locked for values
    // under another number.
    if (values.value(QStringLiteral("Policy_no")).toString() != policyNo)
        return Refusal{QStringLiteral("เลขที่สัญญาของสัญญาที่จัดเก็บแล้ว แก้ไขไม่ได้ (") + policyNo + u')', QStringLiteral("Policy_no"),
                       ErrorTitle};
    Transaction transaction(m_db);
    const std::optional<QSqlRecord> stored = find(policyNo);
    if (!stored)
        return Refusal{QStringLiteral("ไม่พบสัญญาเลขที่ ") + policyNo, QStringLiteral("contract-gone"), ErrorTitle};
    // Any difference from the stamp read means another write came between. The message names no
    // changes here; ExplainRefusal adds them.
    if (StampOf(*stored) != asRead)
        return Refusal{ChangedSinceReadText(policyNo, {}, ChangedText::SaveNotDone), QStringLiteral("changed-elsewhere"),
                       ErrorTitle};
    if (std::optional<Refusal> refused = checkParties(values, stored))
        return *refused;
    // A number the contract already had was asked about when it was given.
    const QString ownNumber = values.value(QStringLiteral("Ref_no")).toString();
    // An own number the contract already holds is not asked about again.
    if (stored->value(QStringLiteral("Ref_no")).toString() != ownNumber)
        if (std::optional<Refusal> held = ownNumberHeld(ownNumber, policyNo, sharedOwnNumber))
            return *held;
    // The SET values come first, then policyNo for the WHERE placeholder.
    QVariantList bound = values.values;
    bound.append(policyNo);
    execSql(m_db,
            SqlStatement::withNames("UPDATE Policy SET {assignments} WHERE Policy_no = ?", values.columns, Columns::policy()),
            bound);
    // The stamp is read inside the transaction, before the commit, so it is the row as this update
    // wrote it.
    const RowStamp written = StampOf(*find(policyNo));
    transaction.commit(contractHolds(QStringLiteral("การแก้ไขสัญญาเลขที่ ") + policyNo, policyNo, values));
    return written;
}

std::optional<QSqlRecord> ContractStore::find(const QString &policyNo)
{
    SqlQuery query(m_db, "SELECT * FROM Policy WHERE Policy_no = ?", {policyNo});
    if (!query.next())
        return std::nullopt;
    QSqlRecord row = query.record();
    // Finishing the query before returning leaves the connection free for the next statement in
    // the same transaction.
    query.finish();
    return row;
}

} // namespace vonu
