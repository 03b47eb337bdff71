/*
 * Builds the hidden panel (Frame8) that confirms a payment before the receipt is issued: the
 * total, the next due date, the pay-kind radio buttons, and the bank and cheque or reference
 * boxes. open fills the texts and always starts on cash. choose copies the chosen kind into the
 * hidden label m_kind, shows the bank fields only for a kind other than cash, re-centres over
 * m_over and sets focus. The change and issue buttons only emit signals, and payKind, bank and
 * chequeNo read the fields back for the owner.
 */
#include "confirmpanel.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vonu {

ConfirmPanel::ConfirmPanel(QWidget *over, QWidget *parent) : OfferedFrame(parent), m_over(over)
{
    setObjectName(QStringLiteral("Frame8"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *title = formwidgets::captionLabel(QStringLiteral("ยืนยันความถูกต้องก่อนออกใบเสร็จ"), this, QStringLiteral("Label7"));
    // One bold font is made from the title's font and reused for the total.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label18"));
    m_total->setFont(bold);
    m_nextDue = new QLabel(this);
    m_nextDue->setObjectName(QStringLiteral("Label19"));
    m_cash = new QRadioButton(QStringLiteral("เงินสด"), this);
    m_cash->setObjectName(QStringLiteral("Option3"));
    m_cheque = new QRadioButton(QStringLiteral("เช็ค"), this);
    m_cheque->setObjectName(QStringLiteral("Option4"));
    m_transfer = new QRadioButton(QStringLiteral("โอนเงิน"), this);
    m_transfer->setObjectName(QStringLiteral("Option5"));
    m_kind = new QLabel(this);
    m_kind->setObjectName(QStringLiteral("Label20"));
    m_bankLabel = formwidgets::captionLabel(QStringLiteral("ธนาคาร"), this, QStringLiteral("Label11"));
    m_bank = new QLineEdit(this);
    m_bank->setObjectName(QStringLiteral("Text23"));
    m_numberLabel = formwidgets::captionLabel(QStringLiteral("เช็คเลขที่/Ref. No"), this, QStringLiteral("Label16"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Text24"));
    m_change = formwidgets::namedButton(QStringLiteral("Command31"), QStringLiteral("เปลี่ยน"), this);
    m_issue = formwidgets::namedButton(QStringLiteral("Command15"), QStringLiteral("ออกใบเสร็จ"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("รวมจ่ายครั้งนี้"), this), 1, 0);
    grid->addWidget(m_total, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("กำหนดชำระงวดหน้า"), this), 2, 0);
    grid->addWidget(m_nextDue, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("ชำระด้วย"), this), 3, 0);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_cash);
    kinds->addWidget(m_cheque);
    kinds->addWidget(m_transfer);
    kinds->addWidget(m_kind);
    grid->addLayout(kinds, 3, 1, 1, 3);
    grid->addWidget(m_bankLabel, 4, 0);
    grid->addWidget(m_bank, 4, 1, 1, 3);
    grid->addWidget(m_numberLabel, 5, 0);
    grid->addWidget(m_number, 5, 1, 1, 3);
    grid->addWidget(m_change, 6, 2);
    grid->addWidget(m_issue, 6, 3);
    // Never shown; it holds the caption of the chosen radio button, which payKind returns.
    m_kind->hide();
    formwidgets::nameBoxByLabel(m_bankLabel, m_bank);
    formwidgets::nameBoxByLabel(m_numberLabel, m_number);
    WindowKeys::pressOnEscape(this, m_change); // back to the payment to change it

    for (QRadioButton *kind : {m_cash, m_cheque, m_transfer})
        connect(kind, &QRadioButton::clicked, this, [this, kind] { choose(kind); });
    connect(m_change, &QPushButton::clicked, this, &ConfirmPanel::changeRequested);
    connect(m_issue, &QPushButton::clicked, this, &ConfirmPanel::issueRequested);
    // The filter on the bank box sends Return or Enter on to the number box; see eventFilter.
    m_bank->installEventFilter(this);
    hide();
}

void ConfirmPanel::open(const QString &total, const QString &nextDue)
{
    m_total->setText(total);
    m_nextDue->setText(nextDue);
    show();
    raise();
    // setChecked does not emit clicked, so choose is called directly; the bank and number texts
    // from an earlier payment are kept.
    m_cash->setChecked(true);
    choose(m_cash);
}

void ConfirmPanel::place()
{
    // Resized first, because showing or hiding the bank fields changes the height. An m_over
    // centre of 400, 300 and a panel of 300 by 200 give a top-left of 250, 200.
    adjustSize();
    const QRect over = m_over->geometry();
    move(over.center() - QPoint(width() / 2, height() / 2));
}

void ConfirmPanel::close()
{
    // Only the total and the due date are cleared; the kind, bank and number keep their text until
    // the next open.
    hide();
    m_total->clear();
    m_nextDue->clear();
}

void ConfirmPanel::choose(QRadioButton *kind)
{
    m_kind->setText(kind->text());
    const bool cash = kind == m_cash;
    // Cast to one pointer type so the braced list has a single element type.
    for (QWidget *w : {static_cast<QWidget *>(m_bankLabel), static_cast<QWidget *>(m_bank), static_cast<QWidget *>(m_numberLabel),
                       static_cast<QWidget *>(m_number)})
        w->setVisible(!cash);
    // Placed again because the panel's size changed with the fields.
    place();
    // With cash there is nothing to type, so focus goes to the change button; otherwise it goes to
    // the bank box.
    if (cash)
        m_change->setFocus(Qt::OtherFocusReason);
    else
        m_bank->setFocus(Qt::OtherFocusReason);
}

bool ConfirmPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter in the bank box moves focus to the number box and is consumed; other keys
    // and other objects go on to the base filter.
    if (watched == m_bank && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_number->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

QString ConfirmPanel::payKind() const
{
    // The caption of the chosen radio button, such as "เงินสด".
    return m_kind->text();
}

QString ConfirmPanel::bank() const
{
    return m_bank->text();
}

QString ConfirmPanel::chequeNo() const
{
    return m_number->text();
}

} // namespace vonu
