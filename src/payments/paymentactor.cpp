/*
 * Decides whether a top-up or a cancel may go ahead for a contract method and employee, returning
 * the first refusal found, or nullopt when allowed. Method comes first, then the card right, then
 * the extra right each action needs.
 */
#include "paymentactor.h"

#include "admin/accessright.h"
#include "payments/paymentmessages.h"

namespace vonu {

namespace {

Refusal noPaymentRight()
{
    return {PaymentText::NoPaymentRight, QStringLiteral("no-right"), ErrorTitle};
}

} // namespace

std::optional<Refusal> TopUpRefusal(const QString &method, const PaymentActor &actor)
{
    if (method != u"0" && method != u"3")
        return Refusal{PaymentText::TopUpNotOffered, QStringLiteral("top-up-method"), ErrorTitle};
    if (!AccessRight::mayChange(actor.cardRight))
        return noPaymentRight();
    // Method "3" needs only the card right; method "0" also needs the blacklist right to be
    // exactly Allowed.
    if (method == u"0" && actor.blacklistRight != AccessRight::Allowed)
        return Refusal{PaymentText::TopUpNeedsBlacklistRight, QStringLiteral("top-up-right"), ErrorTitle};
    return std::nullopt;
}

std::optional<Refusal> CancelRefusal(const QString &method, const PaymentActor &actor)
{
    // A full schedule (method "4") would lose one of its instalments; methods "1" and "2" keep
    // one row that each payment rewrites.
    if (method != u"0" && method != u"3")
        return Refusal{PaymentText::NothingToCancel, QStringLiteral("nothing-to-cancel"), ErrorTitle};
    if (!AccessRight::mayChange(actor.cardRight))
        return noPaymentRight();
    if (!actor.supervisor)
        return Refusal{PaymentText::CancelNeedsSupervisor, QStringLiteral("not-supervisor")};
    return std::nullopt;
}

} // namespace vonu
