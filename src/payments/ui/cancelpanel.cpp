/*
 * Builds the cancel confirmation panel, hidden at first: a prompt, the receipt label, the reason
 * box, and the yes and no buttons. open names the receipt, centres the panel in its parent, raises
 * it and focuses the reason. The no button and Escape hide the panel, while the yes button is left
 * for the owner to connect.
 */
#include "cancelpanel.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

CancelPanel::CancelPanel(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    reason = new QLineEdit(this);
    reason->setObjectName(QStringLiteral("Text48"));
    // Wide enough for at least thirty of the Thai character ก in the box's font.
    reason->setMinimumWidth(reason->fontMetrics().horizontalAdvance(u'ก') * 30);
    yes = formwidgets::namedButton(QStringLiteral("Command8"), QStringLiteral("ใช่"), this);
    no = formwidgets::namedButton(QStringLiteral("Command7"), QStringLiteral("ไม่ใช่"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("คุณต้องการยกเลิกรายการนี้ใช่หรือไม่"), this, QStringLiteral("Label12")), 0,
                    0, 1, 2);
    receipt = new QLabel(this);
    receipt->setObjectName(QStringLiteral("cancelledReceipt"));
    grid->addWidget(receipt, 1, 0, 1, 2);
    formwidgets::labelledRow(grid, 2, QStringLiteral("เหตุผล"), reason)->setObjectName(QStringLiteral("Label37"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Escape presses the no button, so it hides the panel just as a click would.
    WindowKeys::pressOnEscape(this, no);
    connect(no, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void CancelPanel::open(const QString &receiptNo)
{
    receipt->setText(QStringLiteral("ใบเสร็จเลขที่ ") + receiptNo);
    adjustSize();
    const QWidget *p = parentWidget();
    // Centred on the parent's size; a parent of 800 by 600 and a panel of 300 by 200 place it at
    // 250, 200. This needs a parent widget.
    move((p->width() - width()) / 2, (p->height() - height()) / 2);
    show();
    raise();
    // The reason text is not cleared, so a reason typed earlier is still there.
    reason->setFocus(Qt::OtherFocusReason);
}

} // namespace vonu
