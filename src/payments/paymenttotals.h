#pragma once

#include "common/failure.h"
#include "payments/cardrow.h"
#include "payments/paymentpanel.h"

#include <QString>

#include <optional>

// The panel's own arithmetic: every box read as its leading number (a grouping comma ends it,
// no number is 0), summed left to right in double precision, nothing rounded, the result written
// as plain decimal text.
namespace vonu {

// "Cal" beside the total: principal + interest + fee + penalty + the five brought forward - discount.
QString TotalText(const PaymentPanel &panel);

// "Cal" beside the principal: the total less the other parts, plus the discount.
QString PrincipalFromTotalText(const PaymentPanel &panel);

// The four carried-forward buttons: what was due (due copy + brought-forward due copy) less what
// is paid now; a negative result keeps its sign.
QString InterestCarriedText(const PaymentPanel &panel); // "ดบ"
QString FeeCarriedText(const PaymentPanel &panel);      // "ธน"
QString PenaltyCarriedText(const PaymentPanel &panel);  // "ค่าปรับ"
QString FollowUpCarriedText(const PaymentPanel &panel); // "ติดตาม"

// Fills the four carried-forward boxes at once.
void CarryForward(PaymentPanel &panel);

// "Check": what is settled now or carried equals what was due, exactly, and the total box holds
// exactly the text of the parts' sum (so "1200.00" or "1,200" fail).
bool TotalsAgree(const PaymentPanel &panel);

// The first amount box a cashier types into whose text is not one number: "10,000", "๑๐๐", "abc"
// would be read as 10, 0 and 0 by the leading-number rule and stored so without a word. Empty or
// blank boxes count as 0. Refused with "กรุณาใส่ตัวเลขในช่อง <caption>" under "พบข้อผิดพลาด"; the
// code is the box's name (e.g. "Text13"). `skipped` is the box the action writes, or the total for
// the check and the receipt issue (the totals rule refuses a total not written as the parts' sum).
std::optional<Refusal> UnreadableAmount(const PaymentPanel &panel, const QString PaymentPanel::*skipped);

// The first box of the same amounts holding a number below the least it takes, a carried-forward
// box excepted (paying more than was due carries a negative amount). The least is zero, or for a
// brought-forward box the credit that `paidRow` (the instalment's card row as loaded) carries from
// an earlier overpayment (its negative ton_yokma, int_yokma, fee_yokma, plub_yokma, follow_yokma),
// which the cashier may use. A payment is corrected by cancelling it, never by a negative receipt:
// refused with "กรุณาใส่จำนวนตั้งแต่ 0 ขึ้นไปในช่อง <caption>" (BelowCredit's text below a credit), or
// for the total (a discount above what is paid) "รวมชำระครั้งนี้ติดลบ ...", under "พบข้อผิดพลาด"; the
// code is the box's name. Text that is not one number is UnreadableAmount's to refuse.
std::optional<Refusal> NegativeAmount(const PaymentPanel &panel, const CardRow &paidRow,
                                      const QString PaymentPanel::*skipped = nullptr);

// The total in Thai words, for Text21 whenever the total box changes.
QString TotalWords(const QString &totalText);

} // namespace vonu
