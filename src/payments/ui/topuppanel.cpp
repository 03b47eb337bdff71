/*
 * Lays out the top-up panel as a grid with its object names: a bold title, three right-aligned
 * figures of what is owed, the amount box and the balance after it, the remark, and the two
 * buttons. The panel starts hidden. Its leave button and Escape only hide it. Filling the figures
 * and acting on the store button is left to whoever holds the public members.
 */
#include "topuppanel.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

namespace {

// An empty, right-aligned label for a money figure. It is at least as wide as "0000000.00" plus a
// margin, so the column keeps its width while the labels are still empty.
QLabel *figure(const char *name, QWidget *parent)
{
    QLabel *l = formwidgets::captionLabel({}, parent, QLatin1StringView(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 12);
    return l;
}

} // namespace

TopUpPanel::TopUpPanel(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame11"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // The background is painted, so the panel covers what lies beneath it when shown.
    setAutoFillBackground(true);

    QLabel *title = formwidgets::captionLabel(QStringLiteral("กู้เพิ่ม"), this, QStringLiteral("Label35"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    balance = figure("Label30", this);
    charges = figure("Label44", this);
    totalOwed = figure("Label46", this);
    amount = new QLineEdit(this);
    amount->setObjectName(QStringLiteral("Text46"));
    amount->setAlignment(Qt::AlignRight);
    balanceAfter = figure("Label28", this);
    remark = new QLineEdit(this);
    remark->setObjectName(QStringLiteral("Text45"));
    store = formwidgets::namedButton(QStringLiteral("Command42"), QStringLiteral("จัดเก็บ"), this);
    leave = formwidgets::namedButton(QStringLiteral("Command41"), QStringLiteral("ออก"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 2);
    // Caption and figure pairs, each on its own row from row 1, under the title.
    const std::pair<const char16_t *, QLabel *> figures[] = {
        {u"ยอดคงเหลือ", balance}, {u"ดบ/ธน คงค้าง", charges}, {u"รวมค้าง", totalOwed}};
    int row = 1;
    for (const auto &[caption, value] : figures) {
        grid->addWidget(formwidgets::captionLabel(QString::fromUtf16(caption), this), row, 0);
        grid->addWidget(value, row++, 1);
    }
    // labelledRow puts the amount's caption and box on one row and returns the caption, which is
    // named here.
    formwidgets::labelledRow(grid, row++, QStringLiteral("ยอดกู้เพิ่ม"), amount)->setObjectName(QStringLiteral("Label33"));
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("ยอดคงเหลือหลังกู้เพิ่ม"), this, QStringLiteral("Label27")), row, 0);
    grid->addWidget(balanceAfter, row++, 1);
    QLabel *remarkCaption = formwidgets::captionLabel(QStringLiteral("บันทึกเพิ่มเติม"), this, QStringLiteral("Label31"));
    grid->addWidget(remarkCaption, row++, 0, 1, 2);
    grid->addWidget(remark, row++, 0, 1, 2);
    formwidgets::nameBoxByLabel(remarkCaption, remark);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(store);
    buttons->addWidget(leave);
    grid->addLayout(buttons, row, 0, 1, 2);
    // Escape presses the leave button, so it hides the panel just as a click does.
    WindowKeys::pressOnEscape(this, leave);
    connect(leave, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden until something opens it.
    hide();
}

} // namespace vonu
