#pragma once

#include "customers/mailsender.h"

#include "common/ui/offeredframe.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vonu {

class CustomerWindow;

// The customer window's e-mail panel (Frame11), shown and hidden by "ส่งอีเมล์" (Command55) on
// the window's button bar: the addresses, copy, subject, body and attachment of one message to
// the current customer or to every listed customer, handed to the mail client by the sender.
// The window's main buttons stay on while it is open; its texts stay between uses.
class MailPanel : public OfferedFrame
{
    Q_OBJECT
public:
    explicit MailPanel(CustomerWindow &window, QWidget *parent = nullptr);
    ~MailPanel() override;

    // Replaces the mail client (tests give a recording one).
    void setSender(std::unique_ptr<MailSender> sender);

    // Command55: shows the panel with the current customer's address in To, or hides it.
    void toggle();
    // Command56 "All": every listed customer's address, each after a ";".
    void addressAll();
    // Command58 "ไฟล์แนบ": the attachment from a file dialog ("" when cancelled).
    void chooseAttachment();
    // Command57 "ส่ง": hands the message over; only a hand-off that worked counts as sent.
    void send();

    QLineEdit *to;           // Text21 "TO :"
    QPushButton *all;        // Command56 "All"
    QLineEdit *cc;           // Text19 "CC :"
    QLineEdit *subject;      // Text10 "ชื่อเรื่อง :"
    QPlainTextEdit *body;    // Text2 "เนื้อหา :"
    QLineEdit *attachment;   // Text20
    QPushButton *attach;     // Command58 "ไฟล์แนบ"
    QPushButton *sendButton; // Command57 "ส่ง"
    QLabel *notice;          // Label11

private:
    CustomerWindow &m_window;
    std::unique_ptr<MailSender> m_sender;
};

} // namespace vonu
