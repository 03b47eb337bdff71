#include "topupdesk.h"

#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/session.h"
#include "payments/panelreading.h"
#include "payments/paymentmessages.h"
#include "payments/store/topupposting.h"
#include "common/ui/datepicker.h"
#include "payments/ui/paymentpanelview.h"
#include "payments/ui/refusalmessage.h"
#include "payments/ui/sessionactor.h"
#include "payments/ui/topuppanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

TopUpDesk::TopUpDesk(PaymentPanelView *view, TopUpPanel *panel, QObject *parent)
    : QObject(parent), m_store(Database::loan()), m_view(view), m_panel(panel)
{
    connect(m_panel->amount, &QLineEdit::textChanged, this, &TopUpDesk::amountChanged);
    connect(m_panel->store, &QPushButton::clicked, this, &TopUpDesk::store);
}

void TopUpDesk::open(const PolicyRow &contract, std::span<const CardRow> cards)
{
    const QString &policyNo = contract.Policy_no;
    m_opening.reset();
    // Asked here as for the button: it may be pressed by a program whatever it shows.
    if (!sessionMay(m_store, policyNo, &TopUpRefusal)) {
        m_panel->hide();
        return;
    }
    m_policyNo = policyNo;
    m_asRead = ReadingOf(contract, cards);
    m_panel->adjustSize();
    const QWidget *window = m_panel->parentWidget();
    m_panel->move((window->width() - m_panel->width()) / 2, (window->height() - m_panel->height()) / 2);
    m_panel->show();
    m_panel->raise();
    m_panel->balanceAfter->clear();
    m_panel->amount->clear();
    m_panel->amount->setFocus(Qt::OtherFocusReason);
    m_panel->store->setEnabled(false);
    runTrapped([&] {
        const Result<TopUpOpening> opening = OpenTopUp(contract, cards, m_view->panel());
        if (!opening) {
            showRefusal(opening.refusal());
            return;
        }
        m_opening = *opening;
        m_panel->balance->setText(opening->balance);
        m_panel->charges->setText(opening->charges);
        m_panel->totalOwed->setText(opening->totalOwed);
        m_panel->store->setEnabled(true);
        amountChanged();
    });
}

void TopUpDesk::amountChanged()
{
    if (m_opening)
        runTrapped([this] { m_panel->balanceAfter->setText(BalanceAfterTopUp(m_opening->totalOwed, m_panel->amount->text())); });
}

void TopUpDesk::store()
{
    if (!m_opening)
        return;
    // Disabling the button moves the keyboard elsewhere: a top-up not booked gives it back.
    const bool hadFocus = m_panel->store->hasFocus();
    m_panel->store->setEnabled(false);
    bool booked = false;
    // The booking asks the whole rule again, with the contract and the rights as they are now.
    runTrapped([&] {
        const Result<TopUpPlan> plan = PostTopUp(Database::loan(),
                                                 {.policyNo = m_policyNo,
                                                  .opening = *m_opening,
                                                  .amount = m_panel->amount->text(),
                                                  .remark = m_panel->remark->text(),
                                                  .operatorCode = Session::login().currentEN,
                                                  .topUpDate = m_view->cutOff->date(),
                                                  .actor = sessionActor()});
        if (!plan) {
            showRefusalOn(m_policyNo, plan.refusal(), m_asRead);
            m_panel->amount->setFocus(Qt::OtherFocusReason);
            m_panel->amount->selectAll();
            return;
        }
        // Booked: the panel has done its work and closes before the card is read back; a view
        // that cannot show the top-up says so with it.
        booked = true;
        m_opening.reset();
        m_panel->hide();
        emit stored();
        ContractWrites::announce(m_policyNo, this);
    });
    if (!booked) {
        m_panel->store->setEnabled(true);
        if (hadFocus && !m_panel->amount->hasFocus())
            m_panel->store->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vonu
