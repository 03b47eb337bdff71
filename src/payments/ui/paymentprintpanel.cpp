/*
 * Builds the print-choice panel: a raised frame with a bold title, five radio options and two
 * buttons beneath them. The panel stays hidden until `open` is called. The buttons only emit
 * printRequested or closeRequested, and the window then reads `choice()` to learn what to print.
 * Escape presses the close button.
 */
#include "paymentprintpanel.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vonu {

namespace {

QRadioButton *option(const QString &caption, const char *name, QWidget *parent)
{
    auto *o = new QRadioButton(caption, parent);
    // The object name lets the option be found by name, as the buttons are.
    o->setObjectName(QLatin1StringView(name));
    return o;
}

} // namespace

PaymentPrintPanel::PaymentPrintPanel(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame9"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *title = formwidgets::captionLabel(QStringLiteral("พิมพ์รายงาน"), this, QStringLiteral("Label3"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_card1 = option(QStringLiteral("การ์ดลูกหนี้แบบที่1"), "Option1", this);
    m_card2 = option(QStringLiteral("การ์ดลูกหนี้แบบที่2"), "Option8", this);
    m_passbook = option(QStringLiteral("การ์ดแบบ PASSBOOK"), "Option6", this);
    m_head = option(QStringLiteral("ส่วนหัวการ์ดแบบ PASSBOOK "), "Option7", this);
    m_receipt = option(QStringLiteral("ใบเสร็จรับเงิน"), "Option2", this);
    auto *print = formwidgets::namedButton(QStringLiteral("Command26"), QStringLiteral("พิมพ์"), this);
    auto *close = formwidgets::namedButton(QStringLiteral("Command27"), QStringLiteral("ออก"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 2);
    int row = 1;
    // The options fill rows 1 to 5 across both columns; the two buttons share the next row.
    for (QRadioButton *o : {m_card1, m_card2, m_passbook, m_head, m_receipt})
        grid->addWidget(o, row++, 0, 1, 2);
    grid->addWidget(print, row, 0);
    grid->addWidget(close, row, 1);
    connect(print, &QPushButton::clicked, this, &PaymentPrintPanel::printRequested);
    connect(close, &QPushButton::clicked, this, &PaymentPrintPanel::closeRequested);
    WindowKeys::pressOnEscape(this, close);
    // The panel starts hidden; only `open` shows it.
    hide();
}

void PaymentPrintPanel::open(bool scheduled)
{
    // Card type 2 is shown only for a scheduled contract and hidden otherwise.
    m_card2->setVisible(scheduled);
    // The options share one parent, so Qt makes them mutually exclusive and checking type 1 clears
    // any earlier choice, including a type 2 that is now hidden.
    m_card1->setChecked(true);
    // The height changes with card 2's visibility, so the size is recomputed before showing.
    adjustSize();
    show();
    raise();
}

PaymentPrintPanel::Choice PaymentPrintPanel::choice() const
{
    if (m_receipt->isChecked())
        return Choice::Receipt;
    if (m_card2->isChecked())
        return Choice::Card2;
    if (m_passbook->isChecked())
        return Choice::Passbook;
    if (m_head->isChecked())
        return Choice::PassbookHead;
    // Card1 is also the answer when none of the other four options is checked.
    return Choice::Card1;
}

} // namespace vonu
