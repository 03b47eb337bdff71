#include "democontracts.h"

#include "common/preparedsql.h"

#include "admin/settingsrow.h"
#include "common/dates.h"
#include "common/failure.h"
#include "contracts/amountlent.h"
#include "contracts/store/contractsettingsstore.h"
#include "contracts/cardrows.h"
#include "contracts/instalmentcalculator.h"
#include "contracts/instalmentlink.h"
#include "contracts/newcontractdefaults.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace vonu::DemoContracts {

namespace {

constexpr int SmallDemoCustomers = 60;

using enum ContractPeriod;
using enum InterestMethod;

// The small demo's contracts; a large demo repeats them with other amounts and dates.
struct Terms
{
    ContractPeriod period;
    InterestMethod mode;
    Calculator calculator;
    double request;  // amount requested, baht
    int instalments;
    int daysAgo;     // contract date before today
    int guarantors;  // 0 to 2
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
    {Monthly, ReducingInAdvance, Calculator::Cal1, 120000, 24, 100, 1, false,
     u"รถยนต์ โตโยต้า วีออส ปี 2015 ทะเบียน กท 7788 เชียงใหม่"},
    {Monthly, ReducingWhenPaid, Calculator::Cal1, 200000, 36, 110, 2, false,
     u"โฉนดที่ดิน เลขที่ 10234 ตำบลสุเทพ อำเภอเมืองเชียงใหม่ เนื้อที่ 1 ไร่"},
    {Monthly, ReducingWhenPaid, Calculator::Cal1, 80000, 18, 120, 1, true, nullptr},
    {Monthly, FlatFixedAtOpening, Calculator::Cal1, 60000, 12, 90, 1, false, nullptr},
    {Monthly, FlatWhenPaid, Calculator::Cal1, 25000, 6, 140, 0, true, nullptr},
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
};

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
        }
        Plan plan{.terms = terms, .date = today.addDays(-terms.daysAgo), .followUp = {}};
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
        : m_find(db, "SELECT C_code, C_prename, C_name, C_Sname, C_age, C_ID, C_HP, C_MP, Full_address1,"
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

QVariant isoDate(const QDate &date)
{
    return IsoDate(date);
}

QVariant optional(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

template<typename T>
T required(Result<T> result)
{
    if (!result)
        throw Failure(result.refusal().message);
    return std::move(result.value());
}

void appendParty(QVariantList &values, const Party &party)
{
    values << party.code << party.name << party.age << party.id << party.phones << party.address << QString();
}

} // namespace

int countFor(int customers)
{
    if (customers <= 0)
        return 0;
    return customers <= SmallDemoCustomers ? int(std::size(Small)) : customers / 5;
}

void addContracts(const QSqlDatabase &loan, const QSqlDatabase &customerDb, int customers)
{
    const int count = countFor(customers);
    if (count == 0)
        return;
    const std::optional<SettingsRow> row = SettingsRow::load(loan);
    if (!row)
        throw Failure(QStringLiteral("The settings row is missing (config_setting has no row)"));
    ContractSettings settings = ContractSettingsStore::from(*row);
    const QString company = row->text(QStringLiteral("company_name"));
    const QString address1 = row->text(QStringLiteral("address1"));
    const QString address2 = row->text(QStringLiteral("address2"));

    Parties parties(customerDb);
    PreparedSql insertContract(
        loan,
        "INSERT INTO Policy (Policy_no, Ref_no, Amount, Word, Interest_rate, Fee_rate, plub, Plub_percent,"
        " PlubAsTable, Follow_rate, Letter_rate, Notice_rate, ect1_detail, Ect1_rate, Ect2_detail, Ect3_detail,"
        " total_payback, fee_one, fee_one_value, fee_one_add, service_one, service_one_value, service_one_add,"
        " ku_request, asset, asset_show, Image1, Image2, Image3, dt_im1, dt_im2, dt_im3, ppp, period_pay, pay_no,"
        " P_status, total_month, P_note, Policy_date, End_date, First_pay_date, En_Followup, Payan1, Payan2, Payan3,"
        " Ku_code, Ku_name, Ku_Fname, Ku_Lname, Ku_age, Ku_ID, Ku_MP, Ku_address, Ku_other,"
        " K1_code, K1_name, K1_age, K1_ID, K1_MP, K1_address, K1_other,"
        " K2_code, K2_name, K2_age, K2_ID, K2_MP, K2_address, K2_other,"
        " interes_cal, Int_Periodly, Fee_periodly, Int_daily, Fee_daily, cal_use, TAX_Type,"
        " Company_name, address1, address2, last_pay, last_int_cal, last_cal_after_pay)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    PreparedSql insertCard(loan, "INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay, Lastest_PayDate,"
                                 " YodYokMa, YodYokMa2, deduc, Interest, Fee, Net_pay, Balance, balance2, recv_no)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    for (const Plan &plan : plans(customers, count)) {
        const Terms &t = plan.terms;
        const qint64 number = SettingsRow::takeNext(loan, SettingsRow::contractCounter(t.period));
        (t.period == Daily ? settings.Run_Policy : t.period == Weekly ? settings.Run_Policy2 : settings.Run_Policy3) =
            number;
        // Made on its contract date: the number carries that year and month.
        const NewContractValues v = NewContractDefaults(
            {.PolicyPrefix = PeriodPrefix(t.period), .mode = t.mode, .issueDate = plan.date, .today = plan.date,
             .settings = settings});

        const OneTimeFees fees = OneTimeFeeAmounts(LeadingNumber(v.fee_one), LeadingNumber(v.service_one), t.request);
        const Figure lent = AmountLent({.ku_request = t.request,
                                        .fee_one_value = fees.fee_one_value.value,
                                        .fee_one_add = v.fee_one_add,
                                        .service_one_value = fees.service_one_value.value,
                                        .service_one_add = v.service_one_add});
        const InstalmentFigures f = required(CalculateInstalment(
            t.calculator, {.Amount = lent.value,
                           .pay_no = double(t.instalments),
                           .Interest_rate = LeadingNumber(v.Interest_rate),
                           .Fee_rate = LeadingNumber(v.Fee_rate),
                           .mode = t.mode,
                           .period = t.period,
                           .Day_Per_Month = settings.Day_Per_Month}));
        const InstalmentLink link = LinkFromInstalments(QString::number(t.instalments), t.period, plan.date);
        const QString asset = t.asset ? QString::fromUtf16(t.asset) : QString();

        QVariantList values{v.policy_no,
                            v.ref_no,
                            lent.value,
                            QString(),
                            LeadingNumber(v.Interest_rate),
                            LeadingNumber(v.Fee_rate),
                            LeadingNumber(v.plub),
                            v.Plub_percent.value_or(false) ? 1 : 0,
                            v.PlubAsTable.value_or(false) ? 1 : 0,
                            LeadingNumber(v.Follow_rate),
                            LeadingNumber(v.Letter_rate),
                            LeadingNumber(v.Notice_rate),
                            v.ect1_detail,
                            LeadingNumber(v.Ect1_rate),
                            v.Ect2_detail,
                            v.Ect3_detail,
                            f.total_payback.value,
                            LeadingNumber(v.fee_one),
                            fees.fee_one_value.value,
                            v.fee_one_add ? 1 : 0,
                            LeadingNumber(v.service_one),
                            fees.service_one_value.value,
                            v.service_one_add ? 1 : 0,
                            t.request,
                            asset,
                            asset.isEmpty() ? 0 : 1,
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            f.ppp.value,
                            PeriodWord(t.period),
                            t.instalments,
                            t.closed ? 0 : 1,
                            LeadingNumber(link.total_month),
                            QString(),
                            isoDate(v.Policy_date),
                            isoDate(link.End_date),
                            isoDate(*v.First_pay_date),
                            plan.followUp,
                            v.Payan1,
                            v.Payan2,
                            v.Payan3};
        const Party borrower = parties.find(plan.borrower);
        values << borrower.code << borrower.name << borrower.firstName << borrower.lastName << borrower.age
               << borrower.id << borrower.phones << borrower.address << QString();
        appendParty(values, parties.find(plan.guarantor1));
        appendParty(values, parties.find(plan.guarantor2));
        values << MethodCode(t.mode) << f.Int_Periodly.value << f.Fee_periodly.value << f.Int_daily.value
               << f.Fee_daily.value << f.cal_use << (v.TAX_Type ? QString::number(*v.TAX_Type) : QString())
               << company << address1 << address2 << isoDate(plan.date) << isoDate(plan.date) << isoDate(plan.date);
        insertContract.run(values);

        const std::vector<NewCardRow> rows = required(NewContractCardRows({.Policy_no = v.policy_no,
                                                                           .Amount = lent.value,
                                                                           .ppp = f.ppp.value,
                                                                           .pay_no = double(t.instalments),
                                                                           .total_payback = f.total_payback.value,
                                                                           .Int_Periodly = f.Int_Periodly.value,
                                                                           .Fee_periodly = f.Fee_periodly.value,
                                                                           .Policy_date = v.Policy_date,
                                                                           .First_pay_date = *v.First_pay_date,
                                                                           .period = t.period,
                                                                           .mode = t.mode}));
        for (const NewCardRow &card : rows)
            insertCard.run({card.Policy_no, card.pay_no, isoDate(card.plan_date), isoDate(card.last_cal_after_pay),
                            isoDate(card.Lastest_PayDate), card.YodYokMa, card.YodYokMa2, optional(card.deduc),
                            optional(card.Interest), optional(card.Fee), optional(card.Net_pay), card.Balance,
                            card.balance2, card.recv_no});
    }
}

} // namespace vonu::DemoContracts
