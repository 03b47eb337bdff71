#include "democontracts.h"

#include "democardwriter.h"
#include "demoreceipts.h"

#include "common/preparedsql.h"

#include "admin/settingsrow.h"
#include "common/dates.h"
#include "common/failure.h"
#include "contracts/amountlent.h"
#include "common/sqlquery.h"
#include "contracts/contractform.h"
#include "contracts/contractnumber.h"
#include "contracts/store/contractsettingsstore.h"
#include "contracts/store/contractstore.h"
#include "contracts/instalmentcalculator.h"
#include "contracts/instalmentlink.h"
#include "contracts/newcontractdefaults.h"
#include "payments/receiptseries.h"
#include "payments/store/paymentsettingsfrom.h"
#include "payments/store/paymentstore.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <vector>

namespace vonu::DemoContracts {

namespace {

constexpr int SmallDemoCustomers = 60;

using enum ContractPeriod;
using enum InterestMethod;

// The small demo's contracts; a large demo repeats them with other amounts and dates. A closed one
// is one its borrower paid off: its last instalment fell due before the demo's day.
struct Terms
{
    ContractPeriod period;
    InterestMethod mode;
    Calculator calculator;
    double request; // amount requested, baht
    int instalments;
    int daysAgo;    // contract date before today
    int guarantors; // 0 to 2
    bool closed;
    const char16_t *asset;
};

constexpr Terms Small[] = {
    {Daily, FlatWhenPaid, Calculator::Cal1, 10000, 60, 25, 0, false, nullptr},
    {Daily, FlatInAdvance, Calculator::Cal1, 5000, 30, 12, 0, false, nullptr},
    {Daily, FlatFixedAtOpening, Calculator::Cal2, 8000, 40, 18, 0, false, nullptr},
    {Weekly, FlatWhenPaid, Calculator::Cal1, 20000, 12, 40, 1, false, nullptr},
    {Weekly, ReducingInAdvance, Calculator::Cal1, 30000, 16, 55, 1, false, nullptr},
    {Weekly, FlatFixedAtOpening, Calculator::Cal1, 15000, 10, 33, 0, false, nullptr},
    {Monthly, FlatInAdvance, Calculator::Cal1, 50000, 12, 75, 1, false,
     u"รถจักรยานยนต์ ฮอนด้า เวฟ 110i สีแดง ทะเบียน 1กข 4521 เชียงใหม่"},
    {Monthly, ReducingInAdvance, Calculator::Cal1, 120000, 24, 100, 1, false, u"รถยนต์ โตโยต้า วีออส ปี 2015 ทะเบียน กท 7788 เชียงใหม่"},
    {Monthly, ReducingWhenPaid, Calculator::Cal1, 200000, 36, 110, 2, false,
     u"โฉนดที่ดิน เลขที่ 10234 ตำบลสุเทพ อำเภอเมืองเชียงใหม่ เนื้อที่ 1 ไร่"},
    {Monthly, ReducingWhenPaid, Calculator::Cal1, 80000, 6, 200, 1, true, nullptr},
    {Monthly, FlatFixedAtOpening, Calculator::Cal1, 60000, 12, 90, 1, false, nullptr},
    {Monthly, FlatWhenPaid, Calculator::Cal1, 25000, 4, 150, 0, true, nullptr},
};

// One contract to make: its terms and its parties (customer IDs, 0 for none).
struct Plan
{
    Terms terms;
    QDate date;
    int borrower = 0;
    int guarantor1 = 0;
    int guarantor2 = 0;
    QString followUp;
    quint32 seed = 0; // picks the days its borrower pays
};

// Contracts beyond the small demo's twelve carry whole schedules, as a lender's book does: all
// but the reducing-balance kind (which keeps its one opening row) become full-schedule contracts
// of up to 360 instalments. A closed one was made 200 to 360 days ago and its schedule ended at
// least ClosingMargin days before today, so the borrower's last receipt, even a late one, came
// before it.
constexpr int LongestSchedule = 360;
constexpr int ClosingMargin = 15;

std::vector<Plan> plans(int customers, int count)
{
    QRandomGenerator random(20240715);
    const QDate today = Clock::today();
    std::vector<Plan> list;
    list.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Terms terms = Small[i % std::size(Small)];
        if (i >= int(std::size(Small))) {
            // Other amounts in steps of 500 baht, other dates within the last half year.
            const double scaled = terms.request * (50 + random.bounded(101)) / 100;
            terms.request = std::max(5000.0, double(qint64(scaled / 500) * 500));
            terms.daysAgo = 1 + random.bounded(180);
            if (terms.mode != ReducingWhenPaid || terms.closed) {
                terms.mode = FlatFixedAtOpening;
                terms.instalments = LongestSchedule - random.bounded(LongestSchedule / 12);
            }
            if (terms.closed) {
                terms.daysAgo = 200 + random.bounded(161);
                terms.instalments = std::min(LongestSchedule, (terms.daysAgo - ClosingMargin) / PeriodStepDays(terms.period));
            }
        }
        Plan plan{.terms = terms, .date = today.addDays(-terms.daysAgo), .followUp = {}, .seed = 20240715u + quint32(i)};
        plan.borrower = 1 + int((qint64(i) * 7919) % customers);
        if (terms.guarantors >= 1 && customers > 1)
            plan.guarantor1 = plan.borrower % customers + 1;
        if (terms.guarantors >= 2 && customers > 2)
            plan.guarantor2 = plan.guarantor1 % customers + 1;
        plan.followUp = i % 2 == 0 ? QStringLiteral("admin") : QStringLiteral("clerk");
        list.push_back(plan);
    }
    // Numbers are handed out in the order the contracts were made.
    std::stable_sort(list.begin(), list.end(), [](const Plan &a, const Plan &b) { return a.date < b.date; });
    return list;
}

// A party's boxes as the code search fills them from the customer row.
struct Party
{
    QString code, name, firstName, lastName, age, id, phones, address;
};

class Parties
{
public:
    explicit Parties(const QSqlDatabase &db)
        : m_find(db,
                 "SELECT C_code, C_prename, C_name, C_Sname, C_age, C_ID, C_HP, C_MP, Full_address1,"
                 " Full_address2, Spare3 FROM Customer WHERE ID = ?")
    {
    }

    Party find(int id)
    {
        if (id == 0)
            return {};
        m_find.run({id});
        if (!m_find.next())
            throw Failure(QStringLiteral("Demo customer %1 is missing").arg(id));
        const auto text = [this](int column) { return m_find.value(column).toString(); };
        const auto joined = [](QStringList parts, const QString &separator) {
            parts.removeAll(QString());
            return parts.join(separator);
        };
        return {text(0),
                joined({text(1) + text(2), text(3)}, QStringLiteral(" ")),
                text(2),
                text(3),
                text(4),
                text(5),
                joined({text(6), text(7)}, QStringLiteral(" , ")),
                joined({text(8), text(9), text(10)}, QStringLiteral(" "))};
    }

private:
    PreparedSql m_find;
};

template<typename T>
T required(Result<T> result)
{
    if (!result)
        throw Failure(result.refusal().message);
    return std::move(result.value());
}

// A party's boxes, by their contract columns ("Ku_", "K1_", "K2_").
void putParty(ContractForm &form, const QString &prefix, const Party &party)
{
    const QString values[] = {party.code, party.name, party.age, party.id, party.phones, party.address, QString()};
    const char *const columns[] = {"code", "name", "age", "ID", "MP", "address", "other"};
    for (int i = 0; i < 7; ++i)
        form.texts.insert(prefix + QLatin1StringView(columns[i]), values[i]);
}

qint64 &counterOf(ContractSettings &s, ContractPeriod period)
{
    return period == Daily ? s.Run_Policy : period == Weekly ? s.Run_Policy2 : s.Run_Policy3;
}

// The receipt series of the settings row: the demo's receipts take their numbers once every
// contract is paid, in the order of their days (a day's receipts in the order the contracts were
// made), as the counters would have handed them out; each counter ends past them.
class ReceiptCounters
{
public:
    explicit ReceiptCounters(const SettingsRow &row)
    {
        for (const ReceiptSeries series : {ReceiptSeries::Recv1, ReceiptSeries::Recv2, ReceiptSeries::Vat})
            m_series[index(series)] = {row.text(ReceiptPrefixColumn(series)),
                                       std::max<qint64>(1, row.value(ReceiptCounterColumn(series)).toLongLong())};
    }

    void add(const std::vector<DemoReceipt> &receipts) { m_receipts.insert(m_receipts.end(), receipts.begin(), receipts.end()); }

    void number(DemoCardWriter &cards, const QSqlDatabase &loan)
    {
        std::stable_sort(m_receipts.begin(), m_receipts.end(), [](const DemoReceipt &a, const DemoReceipt &b) { return a.day < b.day; });
        for (const DemoReceipt &receipt : m_receipts) {
            Series &s = m_series[receipt.series];
            cards.setReceiptNumber(receipt.rowId, ReceiptNumber(s.prefix, double(s.counter++)));
        }
        execSql(loan, "UPDATE config_setting SET run_recv = ?, run_recv2 = ?, run_VAT = ?",
                {m_series[index(ReceiptSeries::Recv1)].counter, m_series[index(ReceiptSeries::Recv2)].counter,
                 m_series[index(ReceiptSeries::Vat)].counter});
    }

private:
    struct Series
    {
        QString prefix;
        qint64 counter = 1;
    };
    static int index(ReceiptSeries series) { return int(series); }
    Series m_series[3];
    std::vector<DemoReceipt> m_receipts;
};

// The own numbers as the contract window proposes them: from the kind's counter, past those other
// contracts hold. The demo's contracts are the book's only ones and keep their numbers, so from a
// kind's counter up to the number its previous contract of the same form took, every number is
// held: the search starts past that one, and a book of many thousand contracts is not searched
// again for each.
class OwnNumbers
{
public:
    explicit OwnNumbers(const ContractStore &store) : m_store(store) {}

    OwnNumber propose(const NewContractValues &v, ContractPeriod period)
    {
        const QString form = QString::number(int(period)) + u'|' + v.ref_no.chopped(CounterText(v.counter).size());
        qint64 &taken = m_taken[form];
        const OwnNumber own = m_store.unheldOwnNumber(v.ref_no, v.counter, std::max(v.counter, taken + 1));
        taken = own.counter;
        return own;
    }

private:
    const ContractStore &m_store;
    QHash<QString, qint64> m_taken; // by kind and the text before the counter
};

// The penalty step tables the payment window reads for a contract that charges by them, read
// once a table.
class PenaltySteps
{
public:
    explicit PenaltySteps(const PaymentStore &store) : m_store(store) {}

    const std::vector<PenaltyStep> &of(const PolicyRow &policy)
    {
        if (!policy.Plub_percent || !policy.PlubAsTable)
            return m_none;
        const QString key = policy.interes_cal + u'|' + policy.period_pay;
        auto found = m_tables.find(key);
        if (found == m_tables.end())
            found = m_tables.emplace(key, m_store.penaltySteps(policy.interes_cal, policy.period_pay)).first;
        return found->second;
    }

private:
    const PaymentStore &m_store;
    std::map<QString, std::vector<PenaltyStep>> m_tables;
    const std::vector<PenaltyStep> m_none;
};

} // namespace

int countFor(int customers)
{
    if (customers <= 0)
        return 0;
    return customers <= SmallDemoCustomers ? int(std::size(Small)) : customers / 5;
}

void addContracts(const QSqlDatabase &loan, const QSqlDatabase &customerDb, int customers, int count)
{
    if (count == 0 || customers <= 0)
        return;
    const std::optional<SettingsRow> row = SettingsRow::load(loan);
    if (!row)
        throw Failure(QStringLiteral("The settings row is missing (config_setting has no row)"));
    ContractSettings settings = ContractSettingsStore::from(*row);
    Parties parties(customerDb);
    ContractStore store(loan, customerDb);
    const PaymentStore payments(loan);
    PenaltySteps steps(payments);
    DemoCardWriter cards(loan);
    const DemoPayer payer(PaymentSettingsFrom(*row), Clock::today());
    ReceiptCounters receipts(*row);
    OwnNumbers ownNumbers(store);
    // The contracts are paid a batch at a time, then written in the order they were made, each
    // card's rows numbered on from the previous one's, after any row the card already holds: the
    // demo gives its rows their keys.
    constexpr std::size_t BatchSize = 256;
    std::vector<DemoContractToPay> batch;
    qint64 nextId = scalarSql(loan, "SELECT COALESCE(MAX(ID), 0) FROM card")->toLongLong() + 1;
    const auto writePaid = [&](std::vector<DemoContractToPay> &contracts) {
        PayAll(payer, contracts);
        for (DemoContractToPay &paid : contracts) {
            DemoCard &card = paid.card;
            ShiftKeys(card, nextId - 1);
            nextId += qint64(card.rows.size());
            cards.writeRows(card.rows);
            cards.writeSnapshots(card.snapshots);
            if (!card.receipts.empty()) {
                PolicyUpdate update{card.policy, {QStringLiteral("P_status"), QStringLiteral("last_pay"), QStringLiteral("SystemDate")}};
                if (!card.policy.P_status)
                    update.columns << QStringLiteral("Close_date");
                PaymentStore::applyPolicyUpdate(loan, update);
            }
            receipts.add(card.receipts);
        }
        contracts.clear();
    };
    for (const Plan &plan : plans(customers, count)) {
        const Terms &t = plan.terms;
        // Made on its contract date: the number carries that year and month.
        const NewContractValues v = NewContractDefaults({.PolicyPrefix = PeriodPrefix(t.period),
                                                         .mode = t.mode,
                                                         .issueDate = plan.date,
                                                         .today = plan.date,
                                                         .settings = settings});
        const OneTimeFees fees = OneTimeFeeAmounts(LeadingNumber(v.fee_one), LeadingNumber(v.service_one), t.request);
        const Figure lent = AmountLent({.ku_request = t.request,
                                        .fee_one_value = fees.fee_one_value.value,
                                        .fee_one_add = v.fee_one_add,
                                        .service_one_value = fees.service_one_value.value,
                                        .service_one_add = v.service_one_add});
        const InstalmentFigures f = required(CalculateInstalment(t.calculator,
                                                                 {.Amount = lent.value,
                                                                  .pay_no = double(t.instalments),
                                                                  .Interest_rate = LeadingNumber(v.Interest_rate),
                                                                  .Fee_rate = LeadingNumber(v.Fee_rate),
                                                                  .mode = t.mode,
                                                                  .period = t.period,
                                                                  .Day_Per_Month = settings.Day_Per_Month}));
        const QString instalments = QString::number(t.instalments);
        const InstalmentLink link = LinkFromInstalments(instalments, t.period, plan.date);
        const QString asset = t.asset ? QString::fromUtf16(t.asset) : QString();
        const OwnNumber own = ownNumbers.propose(v, t.period);

        // The window as the user leaves it before "จัดเก็บ".
        ContractForm form;
        form.texts = {{"Policy_no", v.policy_no},
                      {"Ref_no", own.text},
                      {"Amount", lent.text},
                      {"Interest_rate", v.Interest_rate},
                      {"Fee_rate", v.Fee_rate},
                      {"plub", v.plub},
                      {"Follow_rate", v.Follow_rate},
                      {"Letter_rate", v.Letter_rate},
                      {"Notice_rate", v.Notice_rate},
                      {"ect1_detail", v.ect1_detail},
                      {"Ect1_rate", v.Ect1_rate},
                      {"Ect2_detail", v.Ect2_detail},
                      {"Ect3_detail", v.Ect3_detail},
                      {"total_payback", f.total_payback.text},
                      {"fee_one", v.fee_one},
                      {"fee_one_value", fees.fee_one_value.text},
                      {"service_one", v.service_one},
                      {"service_one_value", fees.service_one_value.text},
                      {"ku_request", NumberText(t.request)},
                      {"asset", asset},
                      {"ppp", f.ppp.text},
                      {"period_pay", PeriodWord(t.period)},
                      {"pay_no", instalments},
                      {"total_month", link.total_month},
                      {"En_Followup", plan.followUp},
                      {"Payan1", v.Payan1},
                      {"Payan2", v.Payan2},
                      {"Payan3", v.Payan3},
                      {"Int_Periodly", f.Int_Periodly.text},
                      {"Fee_periodly", f.Fee_periodly.text},
                      {"Int_daily", f.Int_daily.text},
                      {"Fee_daily", f.Fee_daily.text},
                      {"cal_use", f.cal_use}};
        const Party borrower = parties.find(plan.borrower);
        putParty(form, QStringLiteral("Ku_"), borrower);
        form.texts.insert(QStringLiteral("Ku_Fname"), borrower.firstName);
        form.texts.insert(QStringLiteral("Ku_Lname"), borrower.lastName);
        putParty(form, QStringLiteral("K1_"), parties.find(plan.guarantor1));
        putParty(form, QStringLiteral("K2_"), parties.find(plan.guarantor2));
        form.ticks = {{"Plub_percent", v.Plub_percent.value_or(false)},
                      {"PlubAsTable", v.PlubAsTable.value_or(false)},
                      {"fee_one_add", v.fee_one_add},
                      {"service_one_add", v.service_one_add},
                      {"asset_show", !asset.isEmpty()}};
        form.dates = {{"Policy_date", v.Policy_date}, {"End_date", link.End_date}, {"First_pay_date", *v.First_pay_date}};
        form.TAX_Type = v.TAX_Type;
        form.interes_cal = MethodCode(t.mode);

        // Saved as the window saves it; the save takes the number the window showed. The card
        // rows, millions in a large demo, go through the demo's own writer once its borrower has
        // paid what fell due.
        ContractWrite write = required(PrepareContractSave(form, true));
        const std::vector<NewCardRow> cardRows = std::move(write.cardRows);
        write.cardRows.clear();
        const StoredNumbers stored = required(store.createInOpenTransaction(
            {std::move(write), PeriodPrefix(t.period), plan.date, ShownNumbers{v.counter, v.policy_no, own.text, own.counter}}));
        ++counterOf(settings, t.period);
        const std::optional<PolicyRow> policy = payments.contract(stored.policy_no);
        if (!policy)
            throw Failure(QStringLiteral("The demo's contract is missing: ") + stored.policy_no);
        DemoContractToPay toPay{.card = {.policy = *policy, .rows = DemoCardRows(cardRows, stored.policy_no, 1), .snapshots = {}, .receipts = {}},
                                .steps = &steps.of(*policy),
                                .seed = plan.seed};
        batch.push_back(std::move(toPay));
        if (batch.size() == BatchSize)
            writePaid(batch);
    }
    writePaid(batch);
    receipts.number(cards, loan);
}

} // namespace vonu::DemoContracts
