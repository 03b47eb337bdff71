/*
 * Builds the customer window's mail panel: To, CC, subject, body and attachment boxes with All,
 * attachment and send buttons, laid out on a grid and hidden at first. toggle opens it through the
 * window with To taken from the form's e-mail box. addressAll replaces To with the addresses of
 * every listed customer. send passes the box texts to the MailSender in m_sender, which starts as
 * a DesktopMailSender and can be swapped through setSender. A failed hand-off is reported and
 * leaves the panel open with its texts.
 */
#include "mailpanel.h"

#include "customerexcel.h"
#include "customerform.h"
#include "customerwindow.h"
#include "desktopmailsender.h"

#include "customers/customersheet.h"
#include "customers/store/customertransfer.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/ui/desktopfiles.h"
#include "common/ui/formwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vonu {

MailPanel::MailPanel(CustomerWindow &window, QWidget *parent)
    : OfferedFrame(parent), m_window(window), m_sender(std::make_unique<DesktopMailSender>())
{
    using formwidgets::labelledRow;
    using formwidgets::namedButton;
    setObjectName(QStringLiteral("Frame11"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *grid = new QGridLayout(this);

    to = new QLineEdit(this);
    to->setObjectName(QStringLiteral("Text21"));
    labelledRow(grid, 0, QStringLiteral("TO :"), to);
    all = namedButton(QStringLiteral("Command56"), QStringLiteral("All"), this);
    all->setToolTip(QStringLiteral("ส่ง email ถึงทั้งหมดในตาราง (กรองข้อมูลก่อนหากต้องการ)"));
    grid->addWidget(all, 0, 2);
    cc = new QLineEdit(this);
    cc->setObjectName(QStringLiteral("Text19"));
    labelledRow(grid, 1, QStringLiteral("CC :"), cc);
    subject = new QLineEdit(this);
    subject->setObjectName(QStringLiteral("Text10"));
    labelledRow(grid, 2, QStringLiteral("ชื่อเรื่อง :"), subject);
    body = new QPlainTextEdit(this);
    body->setObjectName(QStringLiteral("Text2"));
    // With this set, Tab moves on to the next box instead of typing a tab into the body.
    body->setTabChangesFocus(true);
    body->setMinimumHeight(body->fontMetrics().lineSpacing() * 6);
    // labelledRow returns the caption label, which is top-aligned so it stays beside the first
    // line of the multi-line body.
    labelledRow(grid, 3, QStringLiteral("เนื้อหา :"), body)->setAlignment(Qt::AlignTop);
    attachment = new QLineEdit(this);
    attachment->setObjectName(QStringLiteral("Text20"));
    attach = namedButton(QStringLiteral("Command58"), QStringLiteral("ไฟล์แนบ"), this);
    grid->addWidget(attach, 4, 0);
    grid->addWidget(attachment, 4, 1, 1, 2);
    attachment->setAccessibleName(QStringLiteral("ไฟล์แนบ"));
    sendButton = namedButton(QStringLiteral("Command57"), QStringLiteral("ส่ง"), this);
    grid->addWidget(sendButton, 5, 2);
    notice = new QLabel(QStringLiteral("***   โปรแกรมส่งเมลผ่าน MS Outlook ฉะนั้นคุณต้องตั้งค่าต่างๆให้ใช้งานได้ก่อน ***"), this);
    notice->setObjectName(QStringLiteral("Label11"));
    notice->setWordWrap(true);
    grid->addWidget(notice, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // The panel is kept at least 70 average characters wide, so the address and subject boxes stay
    // readable.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);

    connect(all, &QPushButton::clicked, this, &MailPanel::addressAll);
    connect(attach, &QPushButton::clicked, this, &MailPanel::chooseAttachment);
    connect(sendButton, &QPushButton::clicked, this, &MailPanel::send);
    // The panel stays hidden until toggle shows it.
    hide();
}

MailPanel::~MailPanel() = default;

void MailPanel::setSender(std::unique_ptr<MailSender> sender)
{
    m_sender = std::move(sender);
}

void MailPanel::toggle()
{
    // Hiding leaves every box's text as it is, so reopening keeps the subject, body and
    // attachment.
    if (isVisible()) {
        hide();
        return;
    }
    // Only To is refilled on each opening, from the current customer's e-mail box. It overwrites
    // whatever To held before.
    to->setText(m_window.form()->email->text());
    m_window.showPanel(this);
    to->setFocus();
}

void MailPanel::addressAll()
{
    runTrapped([this] {
        // The list is walked to its end, as the record boxes' edits are stored on the way.
        if (!m_window.moveTo(m_window.list().size()))
            return;
        QStringList emails;
        // Addresses are read fresh from the customers database for the listed ids, in the list's
        // order, rather than from the form.
        for (const CustomerRow &row : CustomerTransfer(Database::customers()).rows(m_window.list().ids()))
            emails.append(row.text(u"email"));
        to->setText(MailAddressList(emails));
    });
}

void MailPanel::chooseAttachment()
{
    // The dialog starts in CustomerExcel's program folder. Its result replaces any earlier
    // attachment path.
    attachment->setText(DesktopFiles::current().chooseFileToOpen(this, QStringLiteral("ที่อยู่ของไฟล์แนบ"),
                                                                 CustomerExcel::programFolder(), QString()));
}

void MailPanel::send()
{
    // The message is built from the boxes' current texts. An empty optional means the hand-off
    // worked.
    const std::optional<MailFailure> failure = m_sender->send({.to = to->text(),
                                                         .cc = cc->text(),
                                                         .subject = subject->text(),
                                                         .body = body->toPlainText(),
                                                         .attachment = attachment->text()});
    if (failure) {
        // On failure the panel stays open with every text kept, so the user can correct it and
        // send again.
        Messenger::current().show({.text = failure->text, .details = failure->details});
        return;
    }
    // After a successful send the panel hides, but its texts are not cleared.
    hide();
    showMessage(QStringLiteral("เมล์ ส่งเรียบร้อย"));
}

} // namespace vonu
