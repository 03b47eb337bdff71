/*
 * Turns the settings row into ContractSettings, one column at a time, through small readers over
 * SettingsRow: text, number, flag, a number that is absent when the column is blank, and a
 * whole-number counter. load fetches the row and throws Failure when there is none, so every
 * contract window starts from one settings row.
 */
#include "contractsettingsstore.h"

#include "admin/settingsrow.h"
#include "common/failure.h"

namespace vonu {

ContractSettings ContractSettingsStore::from(const SettingsRow &row)
{
    const auto text = [&row](const char *column) { return row.text(QLatin1StringView(column)); };
    const auto number = [&row](const char *column) { return row.number(QLatin1StringView(column)); };
    const auto flag = [&row](const char *column) { return row.flag(QLatin1StringView(column)); };
    // A blank or whitespace-only column gives no value, so an unset setting stays apart from an
    // explicit 0. For example, Day_Per_Month blank gives nullopt, and "30" gives 30.
    const auto optional = [&row](const char *column) -> std::optional<double> {
        if (row.text(QLatin1StringView(column)).trimmed().isEmpty())
            return std::nullopt;
        return row.number(QLatin1StringView(column));
    };
    // The conversion to qint64 drops any fraction toward zero, so a stored 12.9 reads as 12.
    const auto counter = [&row](const char *column) { return qint64(row.number(QLatin1StringView(column))); };

    ContractSettings s;
    s.int_cal_daily = text("Int_Cal_Daily");
    s.int_cal_weekly = text("Int_Cal_Weekly");
    s.int_cal_monthly = text("Int_Cal_Monthly");
    s.TAX_Type = text("TAX_Type");
    s.pre_recv1 = text("Pre_Recv1");
    s.pre_recv2 = text("Pre_Recv2");
    s.pre_VAT = text("Pre_VAT");
    s.F_Interest_rate = number("F_interest_rate");
    s.F_Fee_rate = number("F_Fee_rate");
    s.B_interest_rate = number("B_interest_rate");
    s.B_Fee_rate = number("B_Fee_rate");
    // An empty counter counts as 1, as when it is taken.
    s.Run_Policy = text("Run_Policy").trimmed().isEmpty() ? 1 : counter("Run_Policy");
    s.Run_Policy2 = text("Run_Policy2").trimmed().isEmpty() ? 1 : counter("Run_Policy2");
    s.Run_Policy3 = text("Run_Policy3").trimmed().isEmpty() ? 1 : counter("Run_Policy3");
    s.PlubAsTable = flag("PlubAsTable");
    s.PlubAsTable_Finance = flag("PlubAsTable_Finance");
    s.Percent_Plub_Select_Bank = flag("Percent_Plub_Select_Bank");
    s.Percent_Plub_Select_Finance = flag("Percent_Plub_Select_Finance");
    s.P_Plub_daily_Bank = number("P_Plub_Daily_Bank");
    s.P_Plub_Weekly_Bank = number("P_Plub_weekly_Bank");
    s.P_Plub_Monthly_Bank = number("P_Plub_monthly_Bank");
    s.P_Plub_daily_Finance = number("P_Plub_Daily_Finance");
    s.P_Plub_weekly_Finance = number("P_Plub_weekly_Finance");
    s.P_Plub_monthly_Finance = number("P_Plub_monthly_Finance");
    s.B_Plub_Daily_rate = number("B_Plub_Daily_rate");
    s.B_Plub_Weekly_rate = number("B_Plub_weekly_rate");
    s.B_Plub_Monthly_rate = number("B_Plub_monthly_rate");
    s.F_Plub_daily_rate = number("F_Plub_Daily_rate");
    s.F_Plub_weekly_rate = number("F_Plub_weekly_rate");
    s.F_Plub_monthly_rate = number("F_Plub_monthly_rate");
    s.fee_one_add = flag("fee_one_add");
    s.service_one_add = flag("service_one_add");
    s.fee_one = optional("fee_one");
    s.service_one = optional("service_one");
    s.payan_one = text("payan_one");
    s.payan_two = text("payan_two");
    s.payan_pim = text("payan_pim");
    s.Follow_rate = number("Follow_rate");
    s.Letter_rate = number("Letter_rate");
    s.Notice_rate = number("Notice_rate");
    s.Ect1_rate = number("Ect1_rate");
    s.ect1_detail = text("Ect1_detail");
    s.Ect2_detail = text("Ect2_detail");
    s.Ect3_detail = text("ect3_detail");
    s.Day_Per_Month = optional("Day_Per_Month");
    s.Com_Kon = flag("com_kon");
    s.Policy_use = text("Policy_use");
    // A blank show_rate leaves Show_rate at the ContractSettings default. Only a column with text
    // sets the flag.
    if (!text("show_rate").trimmed().isEmpty())
        s.Show_rate = flag("show_rate");
    return s;
}

ContractSettings ContractSettingsStore::load(const QSqlDatabase &db)
{
    const std::optional<SettingsRow> row = SettingsRow::load(db);
    if (!row)
        throw Failure(QStringLiteral("ไม่พบข้อมูลการติดตั้งค่าเริ่มต้น (config_setting ไม่มีข้อมูล)"));
    return from(*row);
}

} // namespace vonu
