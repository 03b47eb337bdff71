#pragma once

#include "customers/mailsender.h"

#include <QStringList>
#include <QUrl>

namespace vonu {

// Hands a message to the desktop's mail client: through xdg-email (an argument list, no shell),
// or, where xdg-email is missing, a mailto: URL given to xdg-open (which cannot carry an
// attachment, so a message with one is refused there). Either program's answer decides: the
// message is handed over when it ends well, or still runs after 20 s (the mail client holds it).
class DesktopMailSender : public MailSender
{
public:
    std::optional<MailFailure> send(const MailMessage &message) override;

    // The arguments of xdg-email for `message`: each ";"-separated address of To and Cc on its own;
    // an empty subject or body is left out (xdg-email refuses an option without its text).
    static QStringList arguments(const MailMessage &message);
    static QUrl mailtoUrl(const MailMessage &message);
};

} // namespace vonu
