#pragma once

#include "payments/paymentactor.h"

#include <QString>

namespace vonu {

class PaymentStore;

// The logged-in employee as the payment rules see them, read when an action asks.
PaymentActor sessionActor();

// A rule of a payment-window action (TopUpRefusal, CancelRefusal).
using PaymentRule = std::optional<Refusal> (*)(const QString &method, const PaymentActor &actor);

// Asks `rule` for the contract `policyNo` as stored now and the logged-in employee, whatever the
// action's control shows; shows a refusal (a fault too). True when the action may go on.
bool sessionMay(const PaymentStore &store, const QString &policyNo, PaymentRule rule);

} // namespace vonu
