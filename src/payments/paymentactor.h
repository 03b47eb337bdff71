#pragma once

#include "common/failure.h"

#include <QString>

#include <optional>

namespace vonu {

// Who presses a payment-window button that writes: the logged-in employee's rights, taken from
// the session when the button is pressed, never from what a widget shows.
struct PaymentActor
{
    QString cardRight;      // PermCard
    QString blacklistRight; // PermBlacklist
    bool supervisor = false;
};

// "กู้เพิ่ม": a contract of method "3", or of method "0" for an employee whose Blacklist right is
// "อนุญาต", and only for a card right of "อนุญาต". Refused with the reason (TopUpNotOffered,
// TopUpNeedsBlacklistRight, NoPaymentRight). The button's state and the booking both ask here.
std::optional<Refusal> TopUpRefusal(const QString &method, const PaymentActor &actor);

// "ยกเลิก" of the newest payment: a contract whose payments append its next row (methods "0" and
// "3"), a card right of "อนุญาต" and a supervisor's login. Refused with the reason
// (NothingToCancel, NoPaymentRight, CancelNeedsSupervisor, coded "not-supervisor"). The view
// asks here for the button, the cancel itself again.
std::optional<Refusal> CancelRefusal(const QString &method, const PaymentActor &actor);

} // namespace vonu
