/*
 * Turns a contract row into the texts the payment window shows: a fixed caption per calculation
 * method, whole baht with separators, rates at up to eight decimals, and a one-line summary.
 * ContractDisplayOf fills the boxes and then builds the summary from the periodic texts it has
 * already formatted. That step must therefore stay after intPeriodly and feePeriodly are set.
 */
#include "contractdisplay.h"

#include "common/numbers.h"
#include "contracts/contractterms.h"

#include <cmath>

namespace vonu {

// Only the exact codes "0" to "3" are matched; anything else, the empty text included, gets the
// method 4 caption.
QString PaymentCaption(const QString &method)
{
    // Two blanks after the contract kind, as the window has always shown them.
    if (method == u"0")
        return QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกเมื่อจ่าย (0)");
    if (method == u"1")
        return QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (1)");
    if (method == u"2")
        return QStringLiteral("สัญญาเงินกู้แบบลดต้นลดดอก  คำนวนดอกล่วงหน้า (แบบบัตรเครดิต) (2)");
    if (method == u"3")
        return QStringLiteral("สัญญาเงินกู้แบบลดต้นลดดอก  คำนวนดอกเมื่อจ่าย (3)");
    return QStringLiteral("สัญญาเงินกู้แบบดอกคงที่  คำนวนดอกตอนเปิดสัญญาครั้งเดียว (4)");
}

QString GroupedWholeText(double value)
{
    // Judged on the 15-digit text, like every other rounding of the system.
    const double whole = std::round(LeadingNumber(NumberText(value)));
    // A value that rounds to zero, such as 0.4, shows as an empty box.
    if (whole == 0)
        return {};
    QString digits = NumberText(std::fabs(whole));
    // Inserts a comma every three digits from the right and stops before the first digit; e.g.
    // "1234567" gets a comma at 4, then at 1, giving "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    // The sign was dropped by fabs before grouping and is put back in front, so no comma lands
    // next to it.
    return whole < 0 ? u'-' + digits : digits;
}

QString EightDecimalsText(double value)
{
    const QString text = NumberText(RoundHalfEven(value, 8));
    // A value with no fractional digits gets ".0", so 2 shows as "2.0".
    return text.contains(u'.') ? text : text + QStringLiteral(".0");
}

namespace {

QString summaryLine(const PolicyRow &p, const ContractDisplay &d)
{
    const QString &method = p.interes_cal;
    // Methods 0, 1 and 4 show the interest plus fee per instalment, read back from the
    // eight-decimal texts and rounded to money. The others show the daily rates at two decimals,
    // with a rate that has no value shown as 0.
    if (method == u"0" || method == u"1" || method == u"4") {
        const double perInstalment = RoundMoney(LeadingNumber(d.intPeriodly) + LeadingNumber(d.feePeriodly));
        return QStringLiteral(" ดบ. + ธน. ต่องวด = ") + NumberText(perInstalment) + QStringLiteral("  บาท");
    }
    return QStringLiteral("อัตรา ดบ. ต่อวัน = ") + NumberText(RoundHalfEven(p.Int_daily.value_or(0.0), 2))
        + QStringLiteral("  บาท  อัตราค่า ธน. ต่อวัน = ") + NumberText(RoundHalfEven(p.Fee_daily.value_or(0.0), 2))
        + QStringLiteral("  บาท");
}

} // namespace

ContractDisplay ContractDisplayOf(const PolicyRow &p)
{
    ContractDisplay d;
    d.caption = PaymentCaption(p.interes_cal);
    d.policyNo = p.Policy_no;
    d.refNo = p.Ref_no;
    d.amount = GroupedWholeText(p.Amount);
    d.totalMonth = NumberText(p.total_month);
    // A daily rate without a value leaves its box empty rather than showing 0.0.
    d.intDaily = p.Int_daily ? EightDecimalsText(*p.Int_daily) : QString();
    d.feeDaily = p.Fee_daily ? EightDecimalsText(*p.Fee_daily) : QString();
    d.intPeriodly = EightDecimalsText(p.Int_Periodly);
    d.feePeriodly = EightDecimalsText(p.Fee_periodly);
    d.interestRate = NumberText(p.Interest_rate);
    d.feeRate = NumberText(p.Fee_rate);
    d.penaltyRate = p.plub ? NumberText(*p.plub) : QString();
    d.penaltyPercent = p.Plub_percent;
    d.penaltyAsTable = PenaltyByTable(p.Plub_percent, p.PlubAsTable);
    d.followRate = NumberText(p.Follow_rate);
    d.letterRate = NumberText(p.Letter_rate);
    d.noticeRate = NumberText(p.Notice_rate);
    d.otherRate = NumberText(p.Ect1_rate);
    d.courtProvince = p.Ect2_detail;
    d.representative = p.Ect3_detail;
    d.instalment = NumberText(p.ppp);
    d.periodWord = p.period_pay;
    d.instalments = QString::number(p.pay_no);
    d.memo = p.P_note;
    d.endDate = p.End_date;
    d.policyDate = p.Policy_date;
    d.followUp = p.En_Followup;
    d.borrower = p.Ku_name;
    d.guarantor1 = p.K1_name;
    d.guarantor2 = p.K2_name;
    d.summary = summaryLine(p, d);
    d.documentPaths = {p.Image1, p.Image2, p.Image3};
    d.documentNotes = {p.dt_im1, p.dt_im2, p.dt_im3};
    return d;
}

} // namespace vonu
