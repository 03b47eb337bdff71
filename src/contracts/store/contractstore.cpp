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

#include <QSet>

#include <algorithm>

namespace vonu {

namespace {

QString counterColumn(const QString &prefix)
{
    const std::optional<ContractPeriod> kind = PeriodFromPrefix(prefix);
    return SettingsRow::contractCounter(kind.value_or(ContractPeriod::Monthly));
}

void setValue(PolicyValues &values, const QString &column, const QVariant &value)
{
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
    return value ? QVariant(*value) : QVariant();
}

// The contract row `policyNo` as a write leaves it: it holds `values`, so a commit whose answer was
// lost is known stored by the row itself, not by its number alone (a number that did not land
// goes to the next contract stored). What it made is the number.
LandedCheck contractHolds(const QString &what, const QString &policyNo, const PolicyValues &values)
{
    return {what, QStringLiteral("สัญญาเลขที่ ") + policyNo + QStringLiteral(" ในหน้าจอค้นหาสัญญา"),
            [policyNo, values](const QSqlDatabase &db) -> std::optional<bool> {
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

ContractStore::ContractStore(QSqlDatabase db, QSqlDatabase customers) : m_db(std::move(db)), m_customers(std::move(customers))
{
}

OwnNumber ContractStore::unheldOwnNumber(const QString &proposal, qint64 madeFrom, qint64 counter) const
{
    const auto madeFromValue = [&](qint64 value) { return OwnNumber{RenumberedText(proposal, madeFrom, value), value}; };
    OwnNumber own = madeFromValue(counter);
    if (own.text.isEmpty() || !scalarSql(m_db, "SELECT 1 FROM Policy WHERE Ref_no = ?", {own.text}))
        return own;
    if (madeFromValue(counter + 1).text == own.text) // not made from the counter: nothing to skip to
        return own;
    // A held number: those of its width from it on are read at once (they sort as their counter
    // values do), however many the book holds, and the first of them not held is taken.
    for (;;) {
        const qint64 last = LastCounterOfItsWidth(own.counter);
        QSet<QString> held;
        SqlQuery rows(m_db, "SELECT Ref_no FROM Policy WHERE Ref_no >= ? AND Ref_no <= ?",
                      {own.text, madeFromValue(last).text});
        while (rows.next())
            held.insert(rows.at(0).toString());
        while (own.counter <= last && held.contains(own.text))
            own = madeFromValue(own.counter + 1);
        if (own.counter <= last)
            return own;
    }
}

std::optional<Refusal> ContractStore::checkParties(const PolicyValues &values, const std::optional<QSqlRecord> &stored) const
{
    for (int index = 0; index < 3; ++index) {
        const ContractParty party =
            ContractParty::of(index, [&](const QString &column) { return values.value(column).toString(); });
        if (stored && party == ContractParty::of(index, [&](const QString &column) { return stored->value(column).toString(); }))
            continue;
        std::vector<PartyDetails> withCode;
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
    if (ownNumber.isEmpty() || ownNumber == shared)
        return std::nullopt;
    SqlQuery holder(m_db, "SELECT Policy_no, Ku_name FROM Policy WHERE Ref_no = ? AND Policy_no <> ? ORDER BY Policy_no LIMIT 1",
                    {ownNumber, policyNo});
    if (!holder.next())
        return std::nullopt;
    const QString message = QStringLiteral("เลขสัญญากำหนดเอง ") + ownNumber + QStringLiteral(" มีอยู่แล้วในสัญญาเลขที่ ") + holder.at(0).toString()
        + QStringLiteral(" (") + holder.at(1).toString().trimmed()
        + QStringLiteral(") เอกสารของสองสัญญาจะพิมพ์เลขเดียวกัน ต้องการจัดเก็บเลขนี้ซ้ำหรือไม่ (ตอบ No เพื่อกลับไปแก้เลข)");
    holder.finish();
    return Refusal{message, HeldOwnNumber, InfoTitle};
}

ContractStore::~ContractStore() = default;

// A schedule is written a few rows to a statement: fewer statements than rows, yet few enough
// values each that binding them stays cheap (the driver looks each one up among the statement's).
void ContractStore::insertCardRows(const QString &policyNo, const std::vector<NewCardRow> &rows)
{
    const auto statement = [this](int count) {
        return PreparedSql(m_db,
                           SqlStatement::withRows("INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay,"
                                                  " Lastest_PayDate, YodYokMa, YodYokMa2, deduc, Interest, Fee, Net_pay,"
                                                  " Balance, balance2, recv_no) VALUES ",
                                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", count));
    };
    QVariantList values;
    std::size_t done = 0;
    while (done < rows.size()) {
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
    if (stored)
        transaction.commit(contractHolds(QStringLiteral("สัญญาใหม่เลขที่ ") + stored->policy_no, stored->policy_no, written));
    return stored;
}

Result<StoredNumbers> ContractStore::createInOpenTransaction(const NewContract &contract, PolicyValues *written)
{
    const qint64 counter = SettingsRow::takeNext(m_db, counterColumn(contract.prefix));
    PolicyValues values = contract.write.policy;
    StoredNumbers numbers{values.value(QStringLiteral("Policy_no")).toString(),
                          values.value(QStringLiteral("Ref_no")).toString()};
    if (const auto &shown = contract.shown) {
        if (numbers.policy_no == shown->policy_no)
            numbers.policy_no = RenumberedText(numbers.policy_no, shown->counter, counter);
        if (numbers.ref_no == shown->ref_no) {
            // The numbers the proposal skipped were held then and still are: the search goes on
            // from the one shown, unless the counter has passed it.
            const qint64 madeFrom = shown->refCounter.value_or(shown->counter);
            numbers.ref_no = unheldOwnNumber(numbers.ref_no, madeFrom, std::max(counter, madeFrom)).text;
        }
    }
    if (scalarSql(m_db, "SELECT 1 FROM Policy WHERE Policy_no = ?", {numbers.policy_no}))
        return Refusal{QStringLiteral("หมายเลขสัญญาซ้ำ"), QStringLiteral("duplicate"), ErrorTitle};
    if (std::optional<Refusal> refused = checkParties(values, std::nullopt))
        return *refused;
    if (std::optional<Refusal> held = ownNumberHeld(numbers.ref_no, numbers.policy_no, contract.sharedOwnNumber))
        return *held;

    SqlQuery lender(m_db, "SELECT company_name, address1, address2 FROM config_setting");
    lender.next(); // the counter was just taken from this row
    const QString issued = IsoDate(contract.issueDate);
    setValue(values, QStringLiteral("Policy_no"), numbers.policy_no);
    setValue(values, QStringLiteral("Ref_no"), numbers.ref_no);
    for (const char *column : {"company_name", "address1", "address2"}) {
        const QVariant value = lender.value(QLatin1StringView(column));
        setValue(values, column[0] == 'c' ? QStringLiteral("Company_name") : QLatin1StringView(column),
                 value.isNull() ? QVariant(QStringLiteral("")) : value);
    }
    lender.finish();
    setValue(values, QStringLiteral("last_pay"), issued);
    setValue(values, QStringLiteral("last_int_cal"), issued);
    setValue(values, QStringLiteral("last_cal_after_pay"), issued);
    execSql(m_db,
            SqlStatement::withNames("INSERT INTO Policy ({names}) VALUES ({placeholders})", values.columns, Columns::policy()),
            values.values);
    insertCardRows(numbers.policy_no, contract.write.cardRows);
    numbers.stamp = StampOf(*find(numbers.policy_no));
    if (written)
        *written = values;
    return numbers;
}

Result<RowStamp> ContractStore::update(const QString &policyNo, const PolicyValues &values, const RowStamp &asRead,
                                       const QString &sharedOwnNumber)
{
    if (values.value(QStringLiteral("Policy_no")).toString() != policyNo)
        return Refusal{QStringLiteral("เลขที่สัญญาของสัญญาที่จัดเก็บแล้ว แก้ไขไม่ได้ (") + policyNo + u')', QStringLiteral("Policy_no"),
                       ErrorTitle};
    Transaction transaction(m_db);
    const std::optional<QSqlRecord> stored = find(policyNo);
    if (!stored)
        return Refusal{QStringLiteral("ไม่พบสัญญาเลขที่ ") + policyNo, QStringLiteral("contract-gone"), ErrorTitle};
    if (StampOf(*stored) != asRead)
        return Refusal{ChangedSinceReadText(policyNo, {}, ChangedText::SaveNotDone), QStringLiteral("changed-elsewhere"),
                       ErrorTitle};
    if (std::optional<Refusal> refused = checkParties(values, stored))
        return *refused;
    // A number the contract already had was asked about when it was given.
    const QString ownNumber = values.value(QStringLiteral("Ref_no")).toString();
    if (stored->value(QStringLiteral("Ref_no")).toString() != ownNumber)
        if (std::optional<Refusal> held = ownNumberHeld(ownNumber, policyNo, sharedOwnNumber))
            return *held;
    QVariantList bound = values.values;
    bound.append(policyNo);
    execSql(m_db,
            SqlStatement::withNames("UPDATE Policy SET {assignments} WHERE Policy_no = ?", values.columns, Columns::policy()),
            bound);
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
    query.finish();
    return row;
}

} // namespace vonu
