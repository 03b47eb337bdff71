/*
 * Turns the stored calculation-mode text into an InterestMethod and derives from it the family,
 * window caption, opening setup and penalty table name. Every conversion goes through
 * ParseInterestMethod, so only the exact texts "0" to "4" become modes. CheckOpeningMode and
 * PenaltyTableName reuse that parse and turn its refusal into their own message or into no value.
 */
#include "contractterms.h"

#include "common/messagetitles.h"
#include "common/numbers.h"

namespace vonu {

Result<InterestMethod> ParseInterestMethod(QStringView text)
{
    // Matched as whole texts, so " 1", "01" or "1.0" are refused even though they read as numbers;
    // the index of the match becomes the enum value, which relies on the enum listing the modes in
    // code order.
    static const char16_t *const codes[] = {u"0", u"1", u"2", u"3", u"4"};
    for (int i = 0; i < 5; ++i)
        if (text == QStringView(codes[i]))
            return InterestMethod(i);
    return Refusal{QStringLiteral("แบบการคำนวนดอกไม่ถูกต้อง (0-4 เท่านั้น) "), QStringLiteral("mode")};
}

QString MethodCode(InterestMethod mode)
{
    return QString::number(int(mode));
}

MethodFamily FamilyOf(InterestMethod mode)
{
    switch (mode) {
    case InterestMethod::ReducingInAdvance:
    case InterestMethod::ReducingWhenPaid:
        return MethodFamily::Bank;
    case InterestMethod::FlatWhenPaid:
    case InterestMethod::FlatInAdvance:
    case InterestMethod::FlatFixedAtOpening:
        break;
    }
    return MethodFamily::Finance;
}

QString ModeCaption(InterestMethod mode)
{
    // Blanks exactly as the window has always shown them.
    switch (mode) {
    case InterestMethod::FlatWhenPaid:
        return QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกเมื่อจ่าย(0)");
    case InterestMethod::FlatInAdvance:
        return QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (1) ");
    case InterestMethod::ReducingInAdvance:
        return QStringLiteral("ลดต้น ลดดอก คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (2)");
    case InterestMethod::ReducingWhenPaid:
        return QStringLiteral("ลดต้น ลดดอก  คำนวนดอกเมื่อจ่าย (3)");
    case InterestMethod::FlatFixedAtOpening:
        break;
    }
    return QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกตอนเปิดสัญญาครั้งเดียว (4)");
}

Result<OpeningMode> CheckOpeningMode(QStringView settingsText)
{
    const auto mode = ParseInterestMethod(settingsText);
    if (mode) {
        OpeningMode out{*mode, ModeCaption(*mode), {}};
        if (*mode == InterestMethod::FlatWhenPaid)
            out.rateCaption = QStringLiteral("ดบ.ต่อวัน/ธน.ต่อวัน");
        return out;
    }
    Refusal refusal{QStringLiteral("แบบการคำนวนดอกไม่ถูกต้อง (0-5 เท่านั้น) ให้ไปกำหนดที่การติดตั้งค่าเริ่มต้นให้ถูกต้องก่อน"),
                    QStringLiteral("settings-mode")};
    // The parse only picks the title: a numeric text such as "7" keeps the refusal's default
    // title, while a text that reads as no number, such as "abc", gets ErrorTitle.
    double ignored = 0;
    if (!ParseNumber(settingsText, &ignored))
        refusal.title = ErrorTitle;
    return refusal;
}

std::optional<QString> PenaltyTableName(QStringView modeText, QStringView periodWord)
{
    QString stem;
    // The period word is checked before the mode is parsed. For example, the monthly word with
    // mode "3" gives "Plub_Monthly", and with mode "0" it gives "Plub_Monthly_Finance".
    if (periodWord == PeriodWord(ContractPeriod::Daily))
        stem = QStringLiteral("Plub_Daily");
    else if (periodWord == PeriodWord(ContractPeriod::Weekly))
        stem = QStringLiteral("Plub_Weekly");
    else if (periodWord == PeriodWord(ContractPeriod::Monthly))
        stem = QStringLiteral("Plub_Monthly");
    else
        return std::nullopt;
    const auto mode = ParseInterestMethod(modeText);
    if (!mode)
        return std::nullopt;
    return FamilyOf(*mode) == MethodFamily::Bank ? stem : stem + QStringLiteral("_Finance");
}

} // namespace vonu
