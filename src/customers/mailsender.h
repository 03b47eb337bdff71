#pragma once

#include <QString>

#include <optional>

namespace vonu {

// One message for the workstation's mail client: recipients separated by ";", copy recipients,
// subject, body and at most one attachment (a path, empty for none).
struct MailMessage
{
    QString to;
    QString cc;
    QString subject;
    QString body;
    QString attachment;
};

// Hands a message to the mail client, which sends it with the account set up there. Returns the
// error text when the hand-off failed (no mail client, a missing attachment); nothing when the
// client took the message.
class MailSender
{
public:
    virtual ~MailSender() = default;
    virtual std::optional<QString> send(const MailMessage &message) = 0;
};

} // namespace vonu
