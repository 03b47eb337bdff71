#pragma once

#include "payments/paymentpanel.h"

#include <QString>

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
QString InterestCarriedText(const PaymentPanel &panel);  // "ดบ"
QString FeeCarriedText(const PaymentPanel &panel);       // "ธน"
QString PenaltyCarriedText(const PaymentPanel &panel);   // "ค่าปรับ"
QString FollowUpCarriedText(const PaymentPanel &panel);  // "ติดตาม"

// Fills the four carried-forward boxes at once.
void CarryForward(PaymentPanel &panel);

// "Check": what is settled now or carried equals what was due, exactly, and the total box holds
// exactly the text of the parts' sum (so "1200.00" or "1,200" fail).
bool TotalsAgree(const PaymentPanel &panel);

// The total in Thai words, for Text21 whenever the total box changes.
QString TotalWords(const QString &totalText);

} // namespace vonu
