#include "paymentdesk.h"

#include "admin/accessright.h"
#include "common/session.h"
#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "contracts/contractterms.h"
#include "payments/amountsdue.h"
#include "payments/panelreading.h"
#include "payments/paymentmessages.h"
#include "payments/paymentreports.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/receiptposting.h"
#include "payments/ui/confirmpanel.h"
#include "common/ui/datepicker.h"
#include "common/ui/formwidgets.h"
#include "payments/ui/paymentpanelview.h"
#include "payments/ui/paymentprinter.h"
#include "payments/ui/refusalmessage.h"
#include "payments/ui/sessionactor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

namespace {

// The check's verdict and the receipt issue's refusal alike: the information title, the critical icon.
void showTotalsDisagree()
{
    showMessage(PaymentText::TotalsDisagree, InfoTitle, Message::Icon::Critical);
}

// Every action of the panel reports a fault as the amounts-due handler does.
template<typename F>
bool trapped(F &&action)
{
    return runTrapped(std::forward<F>(action), ErrorTitle, Message::Icon::Critical);
}

} // namespace

PaymentDesk::PaymentDesk(PaymentPanelView *view, ConfirmPanel *confirm, PaymentPrinter *printer, QObject *parent)
    : QObject(parent),
      m_store(Database::loan()),
      m_view(view),
      m_confirm(confirm),
      m_printer(printer),
      m_receiptDate(view->receiptDate->date())
{
    PaymentPanelView *v = m_view;
    for (int i = 0; i < 4; ++i)
        connect(v->bearsInterest[i], &QCheckBox::clicked, this, [this, i] { arrearsClicked(i); });
    connect(v->interestAhead, &QCheckBox::clicked, this, &PaymentDesk::interestAheadClicked);
    connect(v->dueDate, &DatePicker::userChanged, this, &PaymentDesk::dueDateChanged);
    connect(v->receiptDate, &DatePicker::userChanged, this, &PaymentDesk::receiptDateChanged);
    connect(v->cutOff, &DatePicker::userChanged, this, &PaymentDesk::cutOffChanged);
    connect(v->fromToday, &QPushButton::clicked, this, &PaymentDesk::nextDueFromCutOff);
    // A box whose number the helpers cannot hold ("1e999") is reported; the boxes stay as they are.
    // A box that is not one number ("10,000") or is negative is refused before it is read.
    connect(v->computeTotal, &QPushButton::clicked, this, [this, v] {
        trapped([this, v] {
            if (amountsAccepted(&PaymentPanel::total))
                v->total->setText(TotalText(panel()));
        });
    });
    connect(v->principalFromTotal, &QPushButton::clicked, this, [this, v] {
        trapped([this, v] {
            if (amountsAccepted(&PaymentPanel::principal))
                v->principal->setText(PrincipalFromTotalText(panel()));
        });
    });
    connect(v->total, &QLineEdit::textChanged, this,
            [v](const QString &total) { trapped([v, &total] { v->totalWords->setText(TotalWords(total)); }); });
    using Carry = QString (*)(const PaymentPanel &);
    const Carry carries[4] = {&InterestCarriedText, &FeeCarriedText, &PenaltyCarriedText, &FollowUpCarriedText};
    using Box = QString PaymentPanel::*;
    const Box carriedBoxes[4] = {&PaymentPanel::intFwd, &PaymentPanel::feeFwd, &PaymentPanel::plubFwd, &PaymentPanel::followFwd};
    for (int i = 0; i < 4; ++i)
        connect(v->carry[i], &QPushButton::clicked, this, [this, v, i, carry = carries[i], box = carriedBoxes[i]] {
            trapped([this, v, i, carry, box] {
                if (amountsAccepted(box))
                    v->carried[i]->setText(carry(panel()));
            });
        });
    connect(v->check, &QPushButton::clicked, this, &PaymentDesk::check);
    connect(v->issue, &QPushButton::clicked, this, &PaymentDesk::openConfirm);
    connect(v->leave, &QPushButton::clicked, this, &PaymentDesk::close);
    connect(m_confirm, &ConfirmPanel::changeRequested, this, &PaymentDesk::backToPanel);
    connect(m_confirm, &ConfirmPanel::issueRequested, this, &PaymentDesk::issueReceipt);
    formwidgets::setOffered(m_view, false);
}

bool PaymentDesk::isOpen() const
{
    return m_view->isVisible();
}

void PaymentDesk::close()
{
    m_confirm->close();
    formwidgets::setOffered(m_view, false);
    emit openChanged(false);
}

bool PaymentDesk::takePayment(const QString &policyNo)
{
    if (!mayTakePayments())
        return false;
    // A cut-off date moved for the last payment must not charge this one: it starts at the receipt date.
    m_view->cutOff->setDateQuietly(panel().receiptDate);
    return refill(policyNo);
}

bool PaymentDesk::refill(const QString &policyNo)
{
    bool opened = false;
    trapped([&] { opened = fill(policyNo); });
    return opened;
}

// The card right is checked here, where the payment is taken, whatever the window shows or hides.
bool PaymentDesk::mayTakePayments()
{
    if (AccessRight::mayChange(Session::login().rights.card))
        return true;
    showRefusal({PaymentText::NoPaymentRight, QStringLiteral("no-right"), ErrorTitle});
    return false;
}

ContractReading PaymentDesk::reading() const
{
    return ReadingOf(m_context.policy, m_cards);
}

bool PaymentDesk::workedOnSinceFilled() const
{
    PaymentPanel now = m_view->panel();
    // The dates go into the refill as they stand (a changed due date is stored at once).
    now.dueDate = m_asFilled.dueDate;
    now.cutOffDate = m_asFilled.cutOffDate;
    now.receiptDate = m_asFilled.receiptDate;
    now.nextDueDate = m_asFilled.nextDueDate;
    return now != m_asFilled || m_confirm->isVisible();
}

bool PaymentDesk::reread(bool ownTopUp)
{
    if (!isOpen())
        return true;
    return trapped([&] {
        const std::optional<PolicyRow> policy = m_store.contract(m_policyNo);
        if (!policy)
            return;
        const ContractReading asRead = reading(), now = ReadingOf(*policy, m_store.cards(m_policyNo));
        if (now == asRead)
            return;
        if (!ownTopUp && workedOnSinceFilled()
            && !askYesNo(ChangedSinceReadText(m_policyNo, ChangesSince(asRead, now),
                                              QStringLiteral("\nต้องการคำนวณยอดในช่องรับชำระใหม่ตามข้อมูลล่าสุดหรือไม่"
                                                             " (ตอบ Yes ยอดที่พิมพ์ไว้จะหายไป ตอบ No เพื่อเก็บยอดที่พิมพ์ไว้ดูก่อน"
                                                             " แต่ใบเสร็จจากยอดเหล่านี้จะออกไม่ได้ จนกว่าจะกด ออก แล้ว ชำระค่างวด ใหม่)")),
                         InfoTitle, Message::Icon::Warning))
            return;
        fill(m_policyNo, false);
    });
}

bool PaymentDesk::fill(const QString &policyNo, bool takeFocus)
{
    {
        const QSignalBlocker block(m_view->interestAhead);
        m_view->interestAhead->setChecked(false);
    }
    const std::optional<PolicyRow> policy = m_store.contract(policyNo);
    if (!policy) {
        showRefusalOn(policyNo, {PaymentText::ChangedElsewhere, QStringLiteral("changed-elsewhere"), ErrorTitle});
        return false;
    }
    m_cards = m_store.cards(policyNo);
    emit cardsChanged(m_cards);

    const PaymentPanel shown = panel();
    AmountsDueInput input;
    input.policy = *policy;
    input.cards = m_cards;
    input.settings = m_store.settings();
    if (PenaltyByTable(policy->Plub_percent, policy->PlubAsTable))
        input.penaltySteps = m_store.penaltySteps(policy->interes_cal, policy->period_pay);
    input.cutOffDate = shown.cutOffDate;
    input.receiptDate = shown.receiptDate;
    input.shownDueDate = shown.dueDate;
    input.shownNextDueDate = shown.nextDueDate;
    input.discount = shown.discount;
    input.operatorCode = Session::login().currentEN;
    input.actor = sessionActor();
    const Result<AmountsDue> due = ComputeAmountsDue(input);
    if (!due) {
        showRefusal(due.refusal());
        return false;
    }

    m_policyNo = policyNo;
    m_rowIndex = due->rowIndex;
    m_context = due->context;
    m_daysLate = due->daysLate;
    m_shownReceiptNo = due->panel.receiptNo;
    Session::login().currentEN = due->operatorCode;

    m_filled = due->panel;
    m_filled.totalWords = TotalWords(m_filled.total);
    m_view->setPanel(m_filled);
    m_view->daysSince->setText(due->daysSinceText);
    m_view->balance->setText(due->balanceText);
    m_view->paidTo->setVisible(due->paidToShown);
    m_view->paidToCaption->setVisible(due->paidToShown);
    applyPenalty(due->penalty);
    m_view->topUp->setEnabled(due->topUpEnabled);
    m_confirm->close();
    m_view->setEnabled(true);
    m_view->show();
    // The button that opened the panel is hidden under it: the cashier goes on typing the principal.
    if (takeFocus) {
        m_view->principal->setFocus(Qt::OtherFocusReason);
        m_view->principal->selectAll();
    }
    m_asFilled = m_view->panel();
    emit openChanged(true);
    if (due->nextDueProblem)
        showRefusal(*due->nextDueProblem);
    return true;
}

void PaymentDesk::applyPenalty(const PenaltyBox &box)
{
    m_view->setInterestAheadWide(box.interestAheadWide);
    m_view->daysLate->setVisible(box.lateShown);
    if (box.lateShown)
        m_view->daysLate->setText(box.lateText);
    m_view->penalty->setText(box.penalty);
    m_view->penaltyDue->setText(box.penalty);
    m_filled.penaltyDue = box.penalty;
    if (!box.tooltip.isEmpty())
        m_view->penaltyCaption->setToolTip(box.tooltip);
}

void PaymentDesk::arrearsClicked(int which)
{
    QCheckBox *box = m_view->bearsInterest[which];
    const bool done = runTrapped(
        [&] {
            const QString text = ArrearsBoxText(m_context, Arrears(which), box->isChecked());
            m_view->arrears[which]->setText(text);
            m_view->arrearsDue[which]->setText(text);
            using P = PaymentPanel;
            QString P::*const dues[4] = {&P::intYokmaDue, &P::feeYokmaDue, &P::plubYokmaDue, &P::followYokmaDue};
            m_filled.*dues[which] = text;
        },
        ErrorTitle, Message::Icon::Critical);
    if (!done) {
        // The switch goes back to what its box shows.
        const QSignalBlocker block(box);
        box->setChecked(!box->isChecked());
    }
}

void PaymentDesk::interestAheadClicked()
{
    trapped([this] {
        const Result<PenaltyBox> box = PenaltyBlock(m_context, m_view->interestAhead->isChecked(), m_daysLate);
        if (!box) {
            showRefusal(box.refusal());
            return;
        }
        applyPenalty(*box);
    });
}

void PaymentDesk::receiptDateChanged()
{
    trapped([this] {
        const Result<DateChange> change = ReceiptDateChanged(m_context, panel());
        if (!change) {
            showRefusal(change.refusal());
            return;
        }
        m_daysLate = change->daysLate;
        applyPenalty(change->penalty);
    });
}

void PaymentDesk::dueDateChanged()
{
    trapped([this] {
        const Result<DateChange> change = DueDateChanged(m_context, panel());
        if (!change) {
            showRefusal(change.refusal());
            return;
        }
        m_daysLate = change->daysLate;
        applyPenalty(change->penalty);
        if (change->nextDueDate)
            m_view->nextDue->setDateQuietly(*change->nextDueDate);
        const Result<RowStamp> stored = m_store.storeDueDate(*change->storeDueDate);
        if (!stored) {
            showRefusalOn(m_policyNo, stored.refusal(), reading());
            return;
        }
        // The row as stored now is what the panel read: its own change does not refuse the receipt.
        CardRow &paid = m_cards[std::size_t(m_rowIndex)];
        m_context.row.plan_date = paid.plan_date = change->storeDueDate->values.plan_date;
        m_context.row.stamp = paid.stamp = *stored;
        emit cardsChanged(m_cards);
        ContractWrites::announce(m_policyNo, this);
    });
}

void PaymentDesk::cutOffChanged()
{
    refill(m_policyNo);
}

void PaymentDesk::nextDueFromCutOff()
{
    if (const auto next = NextDueFromCutOff(m_view->cutOff->date(), m_context.policy.period_pay))
        m_view->nextDue->setDateQuietly(*next);
}

void PaymentDesk::check()
{
    trapped([this] {
        // The total is not read as a number here (the totals rule refuses a total that is not the
        // parts' sum) but is refused when negative.
        if (!amountsAccepted(&PaymentPanel::total) || !accepted(NegativeAmount(panel(), m_context.row)))
            return;
        if (TotalsAgree(panel()))
            showMessage(PaymentText::TotalsAgree, InfoTitle, Message::Icon::Information);
        else
            showTotalsDisagree();
    });
}

void PaymentDesk::openConfirm()
{
    m_view->setEnabled(false);
    m_confirm->open(m_view->total->text(), ShortDate(m_view->nextDue->date()));
}

PaymentPanel PaymentDesk::panel() const
{
    PaymentPanel p = m_view->panel();
    // Never typed: the instalment's number and dates shown, the balance brought into it.
    p.payNo = m_filled.payNo;
    p.balanceIn = m_filled.balanceIn;
    p.previousPay = m_filled.previousPay;
    p.paidTo = m_filled.paidTo;
    if (Session::login().isSupervisor)
        return p;
    // Protected boxes, unlocked for a supervisor or by an administrator's password: anyone
    // else's are what the desk put there.
    using G = ProtectedBoxes::Group;
    if (!unlocked(G::ReceiptDate))
        p.receiptDate = m_receiptDate;
    if (!unlocked(G::ReceiptNo))
        p.receiptNo = m_shownReceiptNo;
    p.operatorCode = m_filled.operatorCode;
    using P = PaymentPanel;
    if (!unlocked(G::Dues))
        for (QString P::*due : {&P::interestDue, &P::feeDue, &P::penaltyDue})
            p.*due = m_filled.*due;
    if (!unlocked(G::ArrearsDues))
        for (QString P::*due : {&P::intYokmaDue, &P::feeYokmaDue, &P::plubYokmaDue, &P::followYokmaDue})
            p.*due = m_filled.*due;
    return p;
}

bool PaymentDesk::unlocked(ProtectedBoxes::Group group) const
{
    return Session::login().isSupervisor || (m_protected && m_protected->unlocked(group));
}

bool PaymentDesk::amountsAccepted(const QString PaymentPanel::*written)
{
    const PaymentPanel shown = panel();
    return accepted(UnreadableAmount(shown, written)) && accepted(NegativeAmount(shown, m_context.row, written));
}

bool PaymentDesk::accepted(const std::optional<Refusal> &refusal)
{
    if (refusal)
        showBoxRefusal(*refusal);
    return !refusal;
}

// The box keeps what was typed; the cashier is put in it to correct it.
void PaymentDesk::showBoxRefusal(const Refusal &refusal)
{
    showRefusal(refusal);
    if (auto *box = m_view->findChild<QLineEdit *>(refusal.code)) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void PaymentDesk::backToPanel()
{
    m_confirm->close();
    m_view->setEnabled(true);
    m_view->issue->setFocus(Qt::OtherFocusReason); // back where the confirm panel was opened
}

} // namespace vonu

namespace vonu {

void PaymentDesk::issueReceipt()
{
    QPushButton *issue = m_confirm->issueButton();
    // One click posts once. Disabling the button moves the keyboard elsewhere (the search key box):
    // it is given back, so a receipt that was not posted is issued again from where it was.
    const bool hadFocus = issue->hasFocus();
    issue->setEnabled(false);
    bool posted = false;
    try {
        // A receipt not yet committed when the connection was lost is posted on the new one; one
        // whose commit answer was lost is looked for, never posted again.
        runReconnecting([&] { post(posted); });
    } catch (const StoredNotShown &failed) {
        // Posted: says so with what could not be shown.
        showMessage(failed.message(), InfoTitle, Message::Icon::Warning);
    } catch (const ConnectionLost &lost) {
        // Says whether the receipt is stored, or what to check.
        showMessage(lost.message(), ErrorTitle, Message::Icon::Warning);
    } catch (const LockWait &held) {
        // Another workstation's unfinished work: the amount is there, the panel keeps it to
        // issue again in a moment.
        showMessage(held.message(), ErrorTitle, Message::Icon::Warning);
    } catch (...) {
        const Failure failure = CaughtFailure();
        showMessage(failure.message());
        showMessage(PaymentText::ReceiptFailed, ErrorTitle, Message::Icon::Critical);
    }
    issue->setEnabled(true);
    if (hadFocus && !posted)
        issue->setFocus(Qt::OtherFocusReason);
}

// Plans and posts the receipt; `posted` once the payment is committed. The panel then shows the
// receipt as stored (its number, the card as posted) and closes before anything is read back;
// reading the card back, printing and the other views follow, and their failure is said with
// the stored receipt.
void PaymentDesk::post(bool &posted)
{
    if (!mayTakePayments())
        return;
    PaymentPanel paid = panel();
    paid.payKind = m_confirm->payKind();
    paid.bank = m_confirm->bank();
    paid.chequeNo = m_confirm->chequeNo();
    // The operator and a typed receipt number come from the session: the protected boxes are
    // disabled for a clerk, but a program can still set them.
    const LoginState &login = Session::login();
    const Result<ReceiptPlan> plan = PlanReceipt({.policy = m_context.policy,
                                                  .cards = m_cards,
                                                  .paidIndex = m_rowIndex,
                                                  .panel = paid,
                                                  .today = Clock::today(),
                                                  .operatorCode = login.currentEN,
                                                  .supervisor = unlocked(ProtectedBoxes::Group::ReceiptNo)});
    if (!plan) {
        if (plan.refusal().code == u"totals") {
            showTotalsDisagree();
        } else if (!plan.refusal().code.isEmpty() && m_view->findChild<QLineEdit *>(plan.refusal().code)) {
            backToPanel(); // the confirm panel hides the box to correct
            showBoxRefusal(plan.refusal());
        } else
            showRefusal(plan.refusal());
        return;
    }
    const Result<PostedReceipt> posting =
        PostReceipt(Database::loan(), *plan, m_shownReceiptNo, ArchiveSite::shared(Session::login().archivePath()));
    if (!posting) {
        showRefusalOn(m_policyNo, posting.refusal(), reading());
        return;
    }
    posted = true;

    const ReceiptPlan &done = posting->plan;
    m_view->note->setText(done.paidRow.values.C_Note);
    m_view->receiptNo->setText(posting->receiptNo);
    if (m_context.policy.interes_cal != u"4")
        m_view->paidTo->setText(done.paidToCaption);
    else if (done.newRow)
        Session::handOver().currentPolicyNo = m_context.policy.Policy_no;
    m_cards = CardAfterReceipt(m_cards, done);
    emit cardsChanged(m_cards);
    close();
    runShowingStored(QStringLiteral("อ่านรายการงวดจากฐานข้อมูลกลับมาแสดง"), SeenAfterStore, [&] {
        emit receiptPosted(done.closesContract);
        m_cards = m_store.cards(m_policyNo);
        emit cardsChanged(m_cards);
    });

    // The payment stands whatever happens to its print.
    if (!done.printReceipt)
        sayWhenDone(PaymentText::VatNotAvailable);
    else
        runShowingStored(QStringLiteral("พิมพ์ใบเสร็จ"),
                         QStringLiteral("พิมพ์ใบเสร็จได้ภายหลัง: คลิกงวดที่ชำระในตาราง แล้วกด \"ออกใบเสร็จ\""), [&] {
                             m_printer->print(ReceiptPrint({.policyNo = m_context.policy.Policy_no,
                                                            .payNo = done.payNo,
                                                            .topUpCheck = false,
                                                            .rowRecvNo = posting->receiptNo,
                                                            .formula0 = NextPayFormula(done.nextPayText),
                                                            .recv_cfg = m_context.settings.recv_cfg,
                                                            .recvTTOnly = m_context.settings.Recv_TTOnly}));
                         });
    ContractWrites::announce(m_policyNo, this); // each view reads it at its own boundary
}

} // namespace vonu
