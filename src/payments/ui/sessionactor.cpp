/*
 * Builds the payment actor from the session's login and checks a payment rule against the contract
 * as it is stored now.
 */
#include "sessionactor.h"

#include "common/actionboundary.h"
#include "common/session.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentstore.h"
#include "payments/ui/refusalmessage.h"

namespace vonu {

PaymentActor sessionActor()
{
    const LoginState &login = Session::login();
    return {.cardRight = login.rights.card, .blacklistRight = login.rights.blacklist, .supervisor = login.isSupervisor};
}

bool sessionMay(const PaymentStore &store, const QString &policyNo, PaymentRule rule)
{
    // Stays false on every early return, so a missing contract or a refusal both deny the action.
    bool allowed = false;
    runTrapped([&] {
        const std::optional<PolicyRow> policy = store.contract(policyNo);
        if (!policy) {
            // Going through showRefusalOn lets a contract that left the loan database be explained
            // as moved.
            showRefusalOn(policyNo, {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle});
            return;
        }
        if (const std::optional<Refusal> refused = rule(policy->interes_cal, sessionActor())) {
            showRefusal(*refused);
            return;
        }
        allowed = true;
    });
    return allowed;
}

} // namespace vonu
