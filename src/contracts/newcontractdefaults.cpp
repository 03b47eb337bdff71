/*
 * Fills the boxes of an emptied new-contract window from the settings row, the opener's prefix and
 * the confirmed mode. The mode's family chooses Bank or Finance rates, the penalty settings and
 * the form of the own contract number. The prefix chooses the period, which picks the counter, the
 * penalty column and the first payment date. An unknown prefix leaves the numbers empty, the
 * penalty box a single blank and no first payment date.
 */
#include "newcontractdefaults.h"

#include "contractnumber.h"
#include "common/numbers.h"

namespace vonu {

namespace {

// The receipt prefix of the tax type's receipt series, and the tax option to choose.
std::optional<int> taxOption(const ContractSettings &s, QString *receiptPrefix)
{
    // Trimmed before matching, so " 3 " still selects option 3. Any other text chooses no option
    // and leaves receiptPrefix untouched.
    const QString type = s.TAX_Type.trimmed();
    if (type == u"1") {
        *receiptPrefix = s.pre_recv1;
        return 1;
    }
    if (type == u"2") {
        *receiptPrefix = s.pre_recv2;
        return 2;
    }
    if (type == u"3" || type == u"4") {
        *receiptPrefix = s.pre_VAT;
        // Types 3 and 4 share the VAT receipt prefix, and the option is the type's own number.
        return type.toInt();
    }
    return std::nullopt;
}

qint64 counterOf(const ContractSettings &s, ContractPeriod kind)
{
    switch (kind) {
    case ContractPeriod::Daily:
        return s.Run_Policy;
    case ContractPeriod::Weekly:
        return s.Run_Policy2;
    case ContractPeriod::Monthly:
        break;
    }
    return s.Run_Policy3;
}

double byKind(ContractPeriod kind, double daily, double weekly, double monthly)
{
    return kind == ContractPeriod::Daily ? daily : kind == ContractPeriod::Weekly ? weekly : monthly;
}

void setPenalty(const ContractSettings &s, MethodFamily family, ContractPeriod kind, NewContractValues &v)
{
    const bool bank = family == MethodFamily::Bank;
    // The table tick takes precedence over the percentage tick: both checks are set and plub keeps
    // its empty default.
    const bool fromTable = bank ? s.PlubAsTable : s.PlubAsTable_Finance;
    const bool percent = bank ? s.Percent_Plub_Select_Bank : s.Percent_Plub_Select_Finance;
    if (fromTable) {
        v.Plub_percent = true;
        v.PlubAsTable = true;
        return; // penalty box stays empty, its caption as it was
    }
    v.Plub_percent = percent;
    v.PlubAsTable = false;
    v.showPercentCaption = percent;
    // The percentage tick chooses the yearly-percentage columns, otherwise the baht-per-day
    // columns; the family and then the kind pick among them.
    double value;
    if (percent)
        value = bank ? byKind(kind, s.P_Plub_daily_Bank, s.P_Plub_Weekly_Bank, s.P_Plub_Monthly_Bank)
                     : byKind(kind, s.P_Plub_daily_Finance, s.P_Plub_weekly_Finance, s.P_Plub_monthly_Finance);
    else
        value = bank ? byKind(kind, s.B_Plub_Daily_rate, s.B_Plub_Weekly_rate, s.B_Plub_Monthly_rate)
                     : byKind(kind, s.F_Plub_daily_rate, s.F_Plub_weekly_rate, s.F_Plub_monthly_rate);
    v.plub = NumberText(value);
}

QString percentText(const std::optional<double> &rate)
{
    return (rate ? NumberText(*rate) : QString()) + u'%';
}

} // namespace

NewContractValues NewContractDefaults(const NewContractInput &input)
{
    const ContractSettings &s = input.settings;
    const MethodFamily family = FamilyOf(input.mode);
    NewContractValues v;

    QString receiptPrefix;
    v.TAX_Type = taxOption(s, &receiptPrefix);

    const bool bank = family == MethodFamily::Bank;
    v.Interest_rate = NumberText(bank ? s.B_interest_rate : s.F_Interest_rate);
    v.Fee_rate = NumberText(bank ? s.B_Fee_rate : s.F_Fee_rate);

    const std::optional<ContractPeriod> kind = PeriodFromPrefix(input.PolicyPrefix);
    if (kind) {
        const qint64 counter = counterOf(s, *kind);
        v.counter = counter;
        v.policy_no = ContractNumber(input.today, input.PolicyPrefix, counter);
        // Bank numbers use the counter text alone. Finance numbers prefix it with the tax type's
        // receipt prefix, which stays empty when no tax option matched.
        v.ref_no = bank ? CounterText(counter) : receiptPrefix + CounterText(counter);
        setPenalty(s, family, *kind, v);
    } else {
        v.plub = QStringLiteral(" ");
        v.showPercentCaption = false;
    }

    v.fee_one_add = s.fee_one_add;
    v.service_one_add = s.service_one_add;
    v.Payan1 = s.payan_one;
    v.Payan2 = s.payan_two;
    v.Payan3 = s.payan_pim;
    v.Follow_rate = NumberText(s.Follow_rate);
    v.Letter_rate = NumberText(s.Letter_rate);
    v.Notice_rate = NumberText(s.Notice_rate);
    v.Ect1_rate = NumberText(s.Ect1_rate);
    v.ect1_detail = s.ect1_detail;
    v.Ect2_detail = s.Ect2_detail;
    v.Ect3_detail = s.Ect3_detail;
    v.fee_one = percentText(s.fee_one);
    v.service_one = percentText(s.service_one);

    v.Policy_date = input.issueDate;
    // The first payment falls one period step after the issue date, not after today.
    if (kind)
        v.First_pay_date = input.issueDate.addDays(PeriodStepDays(*kind));
    return v;
}

} // namespace vonu
