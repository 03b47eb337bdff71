/*
 * Builds the two archive windows: two contract lists with the choose buttons between them, a
 * progress bar, and the move and exit buttons. The data work goes to an ArchiveMoveDesk made for
 * the same direction. The source side is filled from the desk's load during construction. The
 * arrow buttons shift selected items between the lists through ArchiveLists, and the move button
 * hands the whole target list to the desk with a progress callback. A move that succeeds closes
 * the window; otherwise contracts committed before a fault are removed from the target list, so
 * only the rest stay to move again.
 */
#include "archivemovewindow.h"

#include "admin/ui/toolright.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "payments/archivelists.h"
#include "payments/ui/archivemovedesk.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vonu {

namespace {

using formwidgets::captionLabel;
using formwidgets::namedButton;

// Extended selection lets several contracts go across in one press of an arrow button; the minimum
// of 3000 by 4500 twips is converted to pixels for the parent.
QListWidget *contractList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1StringView(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(twipsToPixelsX(3000, parent), twipsToPixelsY(4500, parent));
    return list;
}

// Reads the item texts in display order, which is the order the move receives them in.
QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

ArchiveMoveWindow::ArchiveMoveWindow(ArchiveMove::Direction direction, QWidget *parent)
    : QWidget(parent), m_direction(direction), m_desk(std::make_unique<ArchiveMoveDesk>(direction))
{
    const bool toArchive = direction == ArchiveMove::Direction::ToArchive;
    setObjectName(toArchive ? QStringLiteral("move_close") : QStringLiteral("move_back"));
    setWindowTitle(toArchive ? QStringLiteral("ย้ายสัญญาที่ปิดแล้ว ไปเก็บที่ฐานข้อมูลรอง") : QStringLiteral("ย้ายสัญญาปิด กลับมาฐานข้อมูลหลัก"));

    m_loanSide = contractList("List4", this);
    m_archiveSide = contractList("List1", this);
    QLabel *loanCaption = captionLabel(QStringLiteral("สัญญาในฐานข้อมูลหลัก"), this, QStringLiteral("Label1"));
    QLabel *archiveCaption = captionLabel(QStringLiteral("สัญญาในฐานข้อมูลรอง"), this, QStringLiteral("Label5"));
    formwidgets::nameBoxByLabel(loanCaption, m_loanSide);
    formwidgets::nameBoxByLabel(archiveCaption, m_archiveSide);

    // The captions swap with direction: the right arrow chooses when the archive side is the
    // target, and unchooses when moving back.
    m_toRight = namedButton(QStringLiteral("Command2"), toArchive ? QStringLiteral("เลือก") : QStringLiteral("ไม่เลือก"), this);
    m_toRight->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_toLeft = namedButton(QStringLiteral("Command7"), toArchive ? QStringLiteral("ไม่เลือก") : QStringLiteral("เลือก"), this);
    m_toLeft->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_move = namedButton(QStringLiteral("Command4"), toArchive ? QStringLiteral("ย้ายไปเก็บ") : QStringLiteral("ย้ายกลับ"), this);
    m_exit = namedButton(QStringLiteral("Command5"), QStringLiteral("กลับเมนูหลัก"), this);
    m_exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_exit->setToolTip(QStringLiteral("กลับเมนูหลัก"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("moveProgress"));
    m_progress->setAccessibleName(QStringLiteral("ความคืบหน้าการย้ายสัญญา"));
    m_progress->setValue(0);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_toRight);
    middle->addWidget(m_toLeft);
    middle->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(loanCaption, 0, 0);
    lists->addWidget(archiveCaption, 0, 2);
    lists->addWidget(m_loanSide, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_archiveSide, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_move);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    // Each widget is chained to the next, giving a tab order of left list, arrows, right list,
    // move, exit.
    const QList<QWidget *> order = {m_loanSide, m_toRight, m_toLeft, m_archiveSide, m_move, m_exit};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_toRight, &QPushButton::clicked, this, [this] { moveSelected(m_loanSide, m_archiveSide); });
    connect(m_toLeft, &QPushButton::clicked, this, [this] { moveSelected(m_archiveSide, m_loanSide); });
    connect(m_move, &QPushButton::clicked, this, &ArchiveMoveWindow::moveContracts);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    // Only the move button is passed to the tools-right check; the arrow buttons just rearrange
    // the lists.
    offerChangesByToolRight({m_move});

    (toArchive ? m_loanSide : m_archiveSide)->addItems(m_desk->load());
    // Sizing and centring are the last construction steps, after the source list has been filled.
    adjustSize();
    centreOnScreen(this);
}

// Defaulted here, where ArchiveMoveDesk is a complete type, because the unique_ptr must see the
// full type to delete it.
ArchiveMoveWindow::~ArchiveMoveWindow() = default;

void ArchiveMoveWindow::setVisible(bool visible)
{
    // Every show or hide passes through here: showing also needs toolRightLetsOpen, while hiding
    // always goes through as false.
    QWidget::setVisible(visible && toolRightLetsOpen(this));
}

void ArchiveMoveWindow::moveSelected(QListWidget *from, QListWidget *to)
{
    // Selected items are turned into row indices of the source list, the form ArchiveLists takes.
    QList<int> selected;
    for (const QListWidgetItem *item : from->selectedItems())
        selected << from->row(item);
    // ArchiveLists works out both new lists; the two widgets are then rebuilt from them, which
    // also clears the selection.
    const ArchiveLists lists = ArchiveLists::moveSelectedItems(itemsOf(from), selected, itemsOf(to));
    from->clear();
    from->addItems(lists.from);
    to->clear();
    to->addItems(lists.to);
}

void ArchiveMoveWindow::moveContracts()
{
    // The target is the list the user gathered contracts into: the archive side when moving to the
    // archive, the loan side when moving back.
    QListWidget *target = m_direction == ArchiveMove::Direction::ToArchive ? m_archiveSide : m_loanSide;
    // Reset before each run, so a second attempt starts again from zero.
    m_progress->setValue(0);
    const bool done = m_desk->move(itemsOf(target), [this](int contractsDone, int contracts) {
        // Updates at about every hundredth step: 250 contracts give a step of 2, so even counts
        // and the last one are painted; fewer than 200 give a step of 1. The maximum is set here
        // because the total is first known in the callback, and repaint paints at once while the
        // move holds this call.
        const int step = std::max(1, contracts / 100);
        if (contractsDone % step == 0 || contractsDone == contracts) {
            m_progress->setMaximum(contracts);
            m_progress->setValue(contractsDone);
            m_progress->repaint();
        }
    });
    // True also when every contract was left where it was; the desk has already shown why.
    if (done) {
        close();
        return;
    }
    // What was moved before a fault leaves the list; the rest can be moved again.
    for (const QString &number : m_desk->moved())
        for (QListWidgetItem *item : target->findItems(number, Qt::MatchExactly))
            delete item;
}

} // namespace vonu
