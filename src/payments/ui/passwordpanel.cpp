/*
 * A small raised frame that asks for the password of someone allowed to edit: a masked box with OK
 * and Cancel buttons. Cancel and Escape hide it. OK is not connected here. open() clears the box,
 * sizes the frame, centres it over its parent and puts the focus in the box.
 */
#include "passwordpanel.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

PasswordPanel::PasswordPanel(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame12"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("Text49"));
    password->setEchoMode(QLineEdit::Password);
    ok = formwidgets::namedButton(QStringLiteral("Command46"), QStringLiteral("OK"), this);
    cancel = formwidgets::namedButton(QStringLiteral("Command47"), QStringLiteral("Cancel"), this);
    auto *grid = new QGridLayout(this);
    QLabel *caption = formwidgets::labelledRow(grid, 0, QStringLiteral("รหัสผ่านผู้มีสิทธิแก้ไข"), password);
    caption->setObjectName(QStringLiteral("Label38"));
    grid->addWidget(ok, 1, 0);
    grid->addWidget(cancel, 1, 1);
    // Escape presses Cancel, which hides the panel through the connection below.
    WindowKeys::pressOnEscape(this, cancel);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden until open() is called.
    hide();
}

void PasswordPanel::open()
{
    // Cleared on each open, so an earlier password never stays in the box.
    password->clear();
    adjustSize();
    const QWidget *p = parentWidget();
    // Needs a parent widget, which it is centred in; the parent is used without a null check.
    move((p->width() - width()) / 2, (p->height() - height()) / 2);
    show();
    raise();
    password->setFocus(Qt::OtherFocusReason);
}

} // namespace vonu
