#pragma once

#include <QString>

#include <optional>

namespace vonu {

// One message for the workstation's mail client: recipients separated by ";", copy recipients,
// subject, body and at most one attachment (a path, empty for none).
struct MailMessage
{
    QString to = {};
    QString cc = {};
    QString subject = {};
    QString body = {};
    QString attachment = {};
};

// Why a message was not handed over: what to do, in Thai, and the mail program's own output
// (empty when there is none).
struct MailFailure
{
    QString text;
    QString details = {};
};

// Hands a message to the mail client, which sends it with the account set up there. Returns why
// the hand-off failed (no mail client, a missing attachment); nothing when the client took the
// message.
class MailSender
{
public:
    virtual ~MailSender() = default;
    virtual std::optional<MailFailure> send(const MailMessage &message) = 0;
};

} // namespace vonu
