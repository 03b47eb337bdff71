/*
 * Guards the payment panel's protected boxes. Caption double-clicks (through the event filter) and
 * choices from the F2 menu both go to captionDoubleClicked, which relocks the groups and then
 * either unlocks one at once for a supervisor or stores it in m_asked and opens the password
 * panel. The panel's OK later checks the password and unlocks m_asked. Unlocking a dues group
 * shows yellow copy boxes laid over the left half of their boxes, and m_unlocked holds the groups
 * that unlocked() reports.
 */
#include "protectedboxes.h"

#include "admin/employeestore.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/ui/datepicker.h"
#include "payments/ui/passwordpanel.h"
#include "payments/ui/paymentpanelview.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <array>

namespace vonu {

namespace {

// Each caption's index in the system's caption array, kept in CallerTag while the password is asked.
int captionIndex(ProtectedBoxes::Group group)
{
    using G = ProtectedBoxes::Group;
    switch (group) {
    case G::Dues:
        return 15;
    case G::ArrearsDues:
        return 41;
    case G::Operator:
        return 46;
    case G::ReceiptNo:
        return 47;
    case G::ReceiptDate:
        return 48;
    // None has no caption index, so a password asked for it carries the tag -1.
    case G::None:
        break;
    }
    return -1;
}

// Each due copy with the box it lies over.
std::array<std::pair<QLineEdit *, QLineEdit *>, 7> dueOver(const PaymentPanelView *v)
{
    // The order pairs each copy with its own box, so placeDueBoxes and the accessible names line
    // up one to one.
    return {{{v->interestDue, v->interest},
             {v->feeDue, v->fee},
             {v->penaltyDue, v->penalty},
             {v->arrearsDue[0], v->arrears[0]},
             {v->arrearsDue[1], v->arrears[1]},
             {v->arrearsDue[2], v->arrears[2]},
             {v->arrearsDue[3], v->arrears[3]}}};
}

const QString UnlockKeyTip = QStringLiteral("ดับเบิลคลิกชื่อช่อง หรือกด F2 เพื่อแก้ไขช่องที่ล็อกไว้");

// Each protected group with its caption and the box the keyboard stands in to reach it.
struct CaptionOf
{
    ProtectedBoxes::Group group;
    QLabel *caption;
    QWidget *box;
};

// The order here is also the order of the F2 menu's actions, which openKeyMenu relies on to find
// an action by index.
std::array<CaptionOf, 5> protectedCaptions(const PaymentPanelView *v)
{
    using G = ProtectedBoxes::Group;
    return {{{G::Dues, v->interestCaption, v->interest},
             {G::ArrearsDues, v->arrearsCaption, v->arrears[0]},
             {G::Operator, v->operatorCaption, v->operatorCode},
             {G::ReceiptNo, v->receiptNoCaption, v->receiptNo},
             {G::ReceiptDate, v->receiptDateCaption, v->receiptDate}}};
}

} // namespace

ProtectedBoxes::ProtectedBoxes(PaymentPanelView *view, PasswordPanel *password, QObject *parent)
    : QObject(parent), m_view(view), m_password(password)
{
    // Every caption of the panel takes the double-click; five of them protect a group.
    for (QLabel *caption : m_view->findChildren<QLabel *>())
        if (caption->buddy() || caption == m_view->penaltyCaption)
            caption->installEventFilter(this);
    // The three current dues are pure yellow and the four arrears dues a paler yellow, so the two
    // groups can be told apart when both are shown.
    for (QLineEdit *box : {m_view->interestDue, m_view->feeDue, m_view->penaltyDue})
        box->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 0); }"));
    for (QLineEdit *box : m_view->arrearsDue)
        box->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 128); }"));
    for (const auto &[due, beneath] : dueOver(m_view))
        due->setAccessibleName(beneath->accessibleName() + QStringLiteral(" ที่ต้องชำระ"));
    connect(m_password->ok, &QPushButton::clicked, this, &ProtectedBoxes::passwordEntered);

    m_keyMenu = new QMenu(m_view);
    m_keyMenu->setObjectName(QStringLiteral("protectedBoxesMenu"));
    for (const CaptionOf &c : protectedCaptions(m_view)) {
        const Group group = c.group;
        m_keyMenu->addAction(c.caption->text(), this, [this, group] { captionDoubleClicked(group); });
        c.caption->setToolTip(UnlockKeyTip);
        c.box->setToolTip(c.box->toolTip().isEmpty() ? UnlockKeyTip : c.box->toolTip() + u'\n' + UnlockKeyTip);
    }
    // WidgetWithChildrenShortcut fires F2 only while the focus is somewhere inside the panel.
    auto *key = new QShortcut(QKeySequence(Qt::Key_F2), m_view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, this, &ProtectedBoxes::openKeyMenu);
}

void ProtectedBoxes::openKeyMenu()
{
    const std::array<CaptionOf, 5> captions = protectedCaptions(m_view);
    const QWidget *focus = m_view->focusWidget();
    QAction *first = m_keyMenu->actions().constFirst();
    // Focus inside a box's child, such as a part of the date picker, counts as that box. With no
    // match, the first caption (the dues) is preselected.
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (focus == captions[i].box || (focus && captions[i].box->isAncestorOf(focus)))
            first = m_keyMenu->actions().at(int(i));
    const QWidget *at = focus ? focus : m_view;
    // The menu opens just under the bottom-left corner of the focused widget, or of the panel when
    // nothing in it has focus.
    m_keyMenu->popup(at->mapToGlobal(QPoint(0, at->height())), first);
    m_keyMenu->setActiveAction(first);
}

bool ProtectedBoxes::unlocked(Group group) const
{
    return Session::login().isSupervisor || m_unlocked.contains(group);
}

bool ProtectedBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const PaymentPanelView *v = m_view;
        // Any other caption gives None. Its double-click is still consumed and still relocks the
        // groups, but unlock ignores None.
        const Group group = watched == v->interestCaption ? Group::Dues
            : watched == v->arrearsCaption                ? Group::ArrearsDues
            : watched == v->operatorCaption               ? Group::Operator
            : watched == v->receiptNoCaption              ? Group::ReceiptNo
            : watched == v->receiptDateCaption            ? Group::ReceiptDate
                                                          : Group::None;
        captionDoubleClicked(group);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ProtectedBoxes::captionDoubleClicked(Group group)
{
    // Relocking first means at most one group is unlocked through this path at a time.
    lockAll();
    if (!Session::login().isSupervisor) {
        // A second double-click while the password panel is open only closes it and leaves
        // everything locked.
        if (m_password->isVisible()) {
            m_password->hide();
            return;
        }
        m_asked = group;
        // The caption index travels in the session's caller tag while the password panel is open.
        Session::handOver().callerTag = QString::number(captionIndex(group));
        m_password->open();
        return;
    }
    unlock(group, false);
}

void ProtectedBoxes::passwordEntered()
{
    // The group stays locked on a refused password because captionDoubleClicked already relocked
    // it before asking.
    m_password->hide();
    runTrapped([this] {
        const Result<Employee> admin = EmployeeStore(Database::loan()).checkSupervisorPassword(m_password->password->text());
        if (!admin) {
            showMessage(admin.refusal().message);
            return;
        }
        // The toggle is true here, so dues copies that are already showing are hidden again rather
        // than shown twice.
        unlock(m_asked, true);
    });
}

void ProtectedBoxes::lockAll()
{
    QLineEdit *const dues[3] = {m_view->interestDue, m_view->feeDue, m_view->penaltyDue};
    showDues(dues, 3, false);
    showDues(m_view->arrearsDue, 4, false);
    m_view->operatorCode->setEnabled(false);
    m_view->receiptNo->setEnabled(false);
    m_unlocked.erase(Group::Dues);
    m_unlocked.erase(Group::ArrearsDues);
    m_unlocked.erase(Group::Operator);
    m_unlocked.erase(Group::ReceiptNo);
}

void ProtectedBoxes::unlock(Group group, bool toggle)
{
    QLineEdit *const dues[3] = {m_view->interestDue, m_view->feeDue, m_view->penaltyDue};
    switch (group) {
    case Group::Dues:
        // With toggle false (the supervisor's path) the copies are always shown. With toggle true,
        // visible copies are hidden.
        showDues(dues, 3, !(toggle && m_view->interestDue->isVisible()));
        break;
    case Group::ArrearsDues:
        showDues(m_view->arrearsDue, 4, !(toggle && m_view->arrearsDue[0]->isVisible()));
        break;
    case Group::Operator:
        m_view->operatorCode->setEnabled(true);
        break;
    case Group::ReceiptNo:
        m_view->receiptNo->setEnabled(true);
        break;
    case Group::ReceiptDate:
        m_view->receiptDate->setEnabled(true);
        break;
    case Group::None:
        return;
    }
    m_unlocked.insert(group);
    // isVisible is also false while the panel itself is hidden, so a dues group is only kept in
    // m_unlocked when its copies are actually on screen.
    if ((group == Group::Dues && !m_view->interestDue->isVisible())
        || (group == Group::ArrearsDues && !m_view->arrearsDue[0]->isVisible()))
        m_unlocked.erase(group);
}

void ProtectedBoxes::showDues(QLineEdit *const *boxes, int count, bool shown)
{
    for (int i = 0; i < count; ++i) {
        boxes[i]->setVisible(shown);
        boxes[i]->setEnabled(shown);
    }
    if (shown) {
        placeDueBoxes();
        // The copies are placed once now and again after the event loop turns, once pending layout
        // changes have moved the boxes beneath.
        QTimer::singleShot(0, this, &ProtectedBoxes::placeDueBoxes);
    }
}

void ProtectedBoxes::placeDueBoxes()
{
    for (const auto &[due, beneath] : dueOver(m_view)) {
        // For example, a box 120 pixels wide at (40, 10) in the panel gets a copy 60 pixels wide
        // at (40, 10). raise keeps the copy stacked above the box.
        due->setGeometry(QRect(beneath->mapTo(m_view, QPoint(0, 0)), QSize(beneath->width() / 2, beneath->height())));
        due->raise();
    }
}

} // namespace vonu
