/*
 * Drives the read-only view of a paid instalment on the payment window. show() reads the contract
 * and its cards, builds a PaidRowView from the chosen row and the row after it, and fills the
 * shared PaymentPanelView, disabled, with three window buttons laid over the panel's own. The row
 * id, receipt number and contract reading that show() keeps are what a later cancel reverses and
 * what a refusal is shown against. end() gives the panel back with today's dates and closes the
 * PaymentDesk.
 */
#include "paidrowdesk.h"

#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/ui/formwidgets.h"
#include "payments/paidrowview.h"
#include "payments/panelreading.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentcancel.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/ui/cancelpanel.h"
#include "common/ui/datepicker.h"
#include "payments/ui/paymentdesk.h"
#include "payments/ui/paymentpanelview.h"
#include "payments/ui/refusalmessage.h"
#include "payments/ui/sessionactor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vonu {

PaidRowDesk::PaidRowDesk(PaymentPanelView *view, PaymentDesk *desk, QWidget *window)
    : QObject(window), m_store(Database::loan()), m_view(view), m_desk(desk), m_window(window)
{
    // These buttons are children of the window, not the panel, so they can sit over the disabled
    // panel's buttons and still be pressed.
    m_reprint = formwidgets::namedButton(QStringLiteral("Command43"), QStringLiteral("ออกใบเสร็จ"), window);
    m_leave = formwidgets::namedButton(QStringLiteral("Command44"), QStringLiteral("ออก"), window);
    m_cancel = formwidgets::namedButton(QStringLiteral("Command45"), QStringLiteral("ยกเลิก"), window);
    m_cancel->setToolTip(QStringLiteral("ยกเลิกย้อนหลังได้4งวด"));
    for (QPushButton *b : {m_reprint, m_leave, m_cancel})
        formwidgets::setOffered(b, false);
    m_confirm = new CancelPanel(window);
    connect(m_reprint, &QPushButton::clicked, this, &PaidRowDesk::reprintRequested);
    connect(m_leave, &QPushButton::clicked, this, &PaidRowDesk::leave);
    connect(m_cancel, &QPushButton::clicked, this, &PaidRowDesk::askCancel);
    // Only "yes" is connected here; keepButton hands out "no".
    connect(m_confirm->yes, &QPushButton::clicked, this, &PaidRowDesk::cancel);
}

QPushButton *PaidRowDesk::keepButton() const
{
    return m_confirm->no;
}

bool PaidRowDesk::isOpen() const
{
    // Whether the view is open is read from whether m_leave is visible.
    return m_leave->isVisible();
}

bool PaidRowDesk::show(const QString &policyNo, int payNo)
{
    bool shown = false;
    // Every read happens inside runTrapped; a throw leaves shown false and the view as it was.
    runTrapped([&] {
        const std::optional<PolicyRow> policy = m_store.contract(policyNo);
        if (!policy)
            return;
        const std::vector<CardRow> cards = m_store.cards(policyNo);
        const auto byNumber = [&cards](int n) {
            return std::find_if(cards.begin(), cards.end(), [n](const CardRow &r) { return r.pay_no == n; });
        };
        const auto row = byNumber(payNo);
        // The following row is needed too. For example, payNo 3 is shown only if card 4 exists, so
        // the last card row is never shown.
        const auto next = byNumber(payNo + 1);
        if (row == cards.end() || next == cards.end())
            return;
        const PaidRowView view =
            ViewPaidRow({.row = *row,
                         .next = *next,
                         .method = policy->interes_cal,
                         .rowHasSnapshot = PaymentSnapshots::find(Database::loan(), policyNo, row->ID).has_value(),
                         .graceDays = m_store.settings().Ect2_rate,
                         .actor = sessionActor()});
        // This state is saved only after every read succeeded, so a failed show keeps the previous
        // row's values.
        m_policyNo = policyNo;
        m_payNo = payNo;
        m_asRead = ReadingOf(*policy, cards);
        m_rowId = row->ID;
        m_receiptNo = row->recv_no;
        // A cancel question still open for an earlier row is closed.
        m_confirm->hide();
        m_view->setPanel(view.panel);
        m_view->balance->setText(view.balanceText);
        m_view->daysSince->setText(view.daysSinceText);
        m_view->daysLate->setVisible(view.lateShown);
        m_view->daysLate->setText(view.lateText);
        m_view->paidTo->show();
        m_view->paidToCaption->show();
        // Disabled, so the panel's own boxes and buttons cannot be used; only the window buttons
        // laid over it respond.
        m_view->setEnabled(false);
        m_view->show();
        for (QPushButton *b : {m_reprint, m_leave, m_cancel})
            formwidgets::setOffered(b, true);
        // The cancel button is offered with the others but enabled only when the view allows a
        // cancel.
        m_cancel->setEnabled(view.cancelOffered);
        placeButtons();
        // Once the layout has placed the panel just shown.
        QTimer::singleShot(0, this, &PaidRowDesk::placeButtons);
        shown = true;
    });
    // opened is emitted outside runTrapped, and only when the row was actually shown.
    if (shown)
        emit opened();
    return shown;
}

void PaidRowDesk::placeButtons()
{
    // Each window button is paired with the panel button it covers.
    const std::pair<QPushButton *, QPushButton *> over[] = {
        {m_reprint, m_view->issue}, {m_leave, m_view->leave}, {m_cancel, m_view->topUp}};
    for (const auto &[button, beneath] : over) {
        // Each button takes the covered button's position, mapped into window coordinates, and
        // that button's size grown to at least its own size hint. raise keeps it on top.
        const QSize size = beneath->size().expandedTo(button->sizeHint());
        button->setGeometry(QRect(beneath->mapTo(m_window, QPoint(0, 0)), size));
        button->raise();
    }
}

void PaidRowDesk::leave()
{
    if (isOpen())
        end();
}

void PaidRowDesk::reread()
{
    // Skipped while the cancel question is showing, so a reason being typed is not lost. If the
    // row can no longer be shown, the view is left.
    if (isOpen() && !m_confirm->isVisible() && !show(m_policyNo, m_payNo))
        leave();
}

void PaidRowDesk::end()
{
    for (QPushButton *b : {m_reprint, m_leave, m_cancel})
        formwidgets::setOffered(b, false);
    m_confirm->hide();
    m_view->setEnabled(true);
    // Both dates go back to today, so the next payment is not dated from the row that was viewed.
    m_view->cutOff->setDateQuietly(Clock::today());
    m_view->receiptDate->setDateQuietly(Clock::today());
    m_desk->close();
}

// Only a supervisor's login cancels: an administrator's password typed for a protected box does
// not. The whole rule is asked here, whatever the button shows, and again by the cancel.
void PaidRowDesk::askCancel()
{
    // The cancel panel opens only when sessionMay allows it.
    if (sessionMay(m_store, m_policyNo, &CancelRefusal))
        m_confirm->open(m_receiptNo);
}

void PaidRowDesk::cancel()
{
    // done holds either the CancelPlan that was committed or a refusal.
    runTrapped([this] {
        LoginState &login = Session::login();
        const Result<CancelPlan> done =
            CancelNewestPayment(Database::loan(), {.policyNo = m_policyNo,
                                                   .actor = sessionActor(),
                                                   .reason = m_confirm->reason->text(),
                                                   .operatorCode = login.currentEN,
                                                   .now = Clock::now(),
                                                   .paidRowId = m_rowId,
                                                   .receiptNo = m_receiptNo});
        if (!done) {
            // The refusal is shown against m_asRead, the contract as it was read when the row was
            // shown.
            showRefusalOn(m_policyNo, done.refusal(), m_asRead);
            return;
        }
        // Done: the view ends and the card shows the receipt cancelled before it is read back.
        login.currentEN = done->operatorCode;
        end();
        emit cancelled(*done);
        ContractWrites::announce(m_policyNo, this);
    });
}

} // namespace vonu
