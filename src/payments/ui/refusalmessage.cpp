#include "refusalmessage.h"

#include "common/messenger.h"
#include "payments/paymentmessages.h"

namespace vonu {

void showRefusal(const Refusal &refusal)
{
    Message::Icon icon = Message::Icon::None;
    if (refusal.title == InfoTitle)
        icon = Message::Icon::Information;
    else if (!refusal.title.isEmpty())
        icon = Message::Icon::Critical;
    showMessage(refusal.message, refusal.title, icon);
}

} // namespace vonu
