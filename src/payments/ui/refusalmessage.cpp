/*
 * Shows rule refusals as messages. The two overloads first let the contract readers reword a
 * refusal to explain a contract that moved or changed.
 */
#include "refusalmessage.h"

#include "common/database.h"
#include "common/messenger.h"
#include "common/session.h"
#include "contracts/store/contractreader.h"
#include "contracts/store/contractwhereabouts.h"
#include "payments/paymentmessages.h"

namespace vonu {

void showRefusal(const Refusal &refusal)
{
    Message::Icon icon = Message::Icon::None;
    // The title is compared exactly, so only the notice title gets the information icon.
    if (refusal.title == InfoTitle)
        icon = Message::Icon::Information;
    else if (!refusal.title.isEmpty())
        icon = Message::Icon::Critical;
    showMessage(refusal.message, refusal.title, icon);
}

void showRefusalOn(const QString &policyNo, const Refusal &refusal)
{
    showRefusal(ExplainGoneContract(refusal, Database::loan(), Session::login().archivePath(), policyNo));
}

void showRefusalOn(const QString &policyNo, const Refusal &refusal, const ContractReading &asRead)
{
    showRefusal(
        ExplainRefusal(refusal, Database::loan(), Session::login().archivePath(), policyNo, asRead, PaymentText::SearchAgain));
}

} // namespace vonu
