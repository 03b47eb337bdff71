#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vonu {

// The columns of the settings row `config_setting` that the contract rules read, under their
// column names. The data layer fills it; a column without a value leaves the default.
struct ContractSettings
{
    // Calculation mode by kind, as stored ("0" to "4").
    QString int_cal_daily = {};
    QString int_cal_weekly = {};
    QString int_cal_monthly = {};

    QString TAX_Type = {}; // "1" to "4"; anything else chooses no tax option
    QString pre_recv1 = {};
    QString pre_recv2 = {};
    QString pre_VAT = {};

    double F_Interest_rate = 0; // % per year
    double F_Fee_rate = 0;      // % per month
    double B_interest_rate = 0;
    double B_Fee_rate = 0;

    // Next contract number of the daily, weekly and monthly kind.
    qint64 Run_Policy = 0;
    qint64 Run_Policy2 = 0;
    qint64 Run_Policy3 = 0;

    bool PlubAsTable = false;
    bool PlubAsTable_Finance = false;
    bool Percent_Plub_Select_Bank = false;
    bool Percent_Plub_Select_Finance = false;
    // Default penalty in % per year of the outstanding amount.
    double P_Plub_daily_Bank = 0;
    double P_Plub_Weekly_Bank = 0;
    double P_Plub_Monthly_Bank = 0;
    double P_Plub_daily_Finance = 0;
    double P_Plub_weekly_Finance = 0;
    double P_Plub_monthly_Finance = 0;
    // Default penalty in baht per day.
    double B_Plub_Daily_rate = 0;
    double B_Plub_Weekly_rate = 0;
    double B_Plub_Monthly_rate = 0;
    double F_Plub_daily_rate = 0;
    double F_Plub_weekly_rate = 0;
    double F_Plub_monthly_rate = 0;

    bool fee_one_add = false;
    bool service_one_add = false;
    std::optional<double> fee_one = std::nullopt; // % of the amount requested; no value shows "%" alone
    std::optional<double> service_one = std::nullopt;

    QString payan_one = {};
    QString payan_two = {};
    QString payan_pim = {};
    double Follow_rate = 0;
    double Letter_rate = 0;
    double Notice_rate = 0;
    double Ect1_rate = 0;
    QString ect1_detail = {};
    QString Ect2_detail = {};
    QString Ect3_detail = {};

    // Days per month of CAL 2's flat daily figures; no value, 0 or less means 30.
    std::optional<double> Day_Per_Month = std::nullopt;

    // What the printed contract documents show.
    bool Com_Kon = false;                         // the lender is a juristic person (no value: an individual)
    QString Policy_use = {};                      // "1": documents name the contract number, else its own number
    std::optional<bool> Show_rate = std::nullopt; // the loan contract shows its rates
};

// The settings text of the calculation mode a new window opens with, by the opener's kind:
// "Daily", "Weekly", any other text (also "Monthly" and "") the monthly column.
inline QString OpeningModeSetting(QStringView loanKind, const ContractSettings &s)
{
    if (loanKind == u"Daily")
        return s.int_cal_daily;
    if (loanKind == u"Weekly")
        return s.int_cal_weekly;
    return s.int_cal_monthly;
}

} // namespace vonu
