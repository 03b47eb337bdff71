#pragma once

#include "common/failure.h"
#include "contracts/contractreading.h"
#include "payments/cardrow.h"
#include "payments/panelrecompute.h"
#include "payments/policyrow.h"
#include "payments/store/paymentstore.h"
#include "payments/ui/protectedboxes.h"

#include <QObject>

#include <optional>
#include <vector>

namespace vonu {

class ConfirmPanel;
class PaymentPanelView;
class PaymentPrinter;

// Taking a payment on the payment panel: fills it with what is due on the current instalment
// of one contract, recomputes it as the user changes dates and switches, works out the total
// and what is carried forward, checks them and opens the confirm panel. It acts on the
// contract it was opened for, read afresh by its number; no money arithmetic of its own: the
// payment rules compute every figure. Issuing the receipt posts the rules' plan in one
// transaction and prints the receipt only after the commit.
class PaymentDesk : public QObject
{
    Q_OBJECT

public:
    PaymentDesk(PaymentPanelView *view, ConfirmPanel *confirm, PaymentPrinter *printer, QObject *parent = nullptr);

    // "ชำระค่างวด": opens the panel for `policyNo`, its cut-off date at the receipt date. False
    // (with a message) without the card right, when the contract is closed or its data refuses
    // the computation.
    bool takePayment(const QString &policyNo);
    // Hides the payment and confirm panels.
    void close();
    bool isOpen() const;
    const QString &policyNo() const { return m_policyNo; }
    // The card rows the panel was filled from, as read then.
    const std::vector<CardRow> &cards() const { return m_cards; }
    const PanelContext &context() const { return m_context; }
    int daysLate() const { return m_daysLate; }
    // The instalment being paid, an index into the rows last sent with cardsChanged.
    int rowIndex() const { return m_rowIndex; }
    // Which protected boxes an administrator's password unlocked, read where the panel is read.
    void setProtectedBoxes(const ProtectedBoxes *boxes) { m_protected = boxes; }
    // The contract and card rows the panel was filled from.
    ContractReading reading() const;
    // The program wrote the panel's contract (committed): the panel is filled again from the rows
    // as now stored, so the receipt is made from them, the keyboard staying where it is. A panel
    // the clerk has worked on is filled again only when the clerk agrees (what was typed is then
    // gone), unless the write was `ownTopUp`, the top-up made from this panel, which booked what
    // the panel showed. Nothing happens when the rows are as read, or the contract is gone (the
    // receipt then says where it went). False when the contract could not be read.
    bool reread(bool ownTopUp);

signals:
    // The contract's card rows as last read or changed, for the grid.
    void cardsChanged(const std::vector<CardRow> &rows);
    void openChanged(bool open);
    // A receipt was posted (and committed); `closed` when it paid the contract off.
    void receiptPosted(bool closed);

private:
    // The panel as the rules read it. The boxes a supervisor's unlock protects (the due copies,
    // the receipt date and number, the operator) hold for anyone else what the desk put there,
    // whatever a program set into the disabled or hidden box; the instalment's number, the dates
    // shown as captions and the balance brought in are never typed.
    PaymentPanel panel() const;
    bool refill(const QString &policyNo);
    // `takeFocus`: the cashier is put in the principal box, as after "ชำระค่างวด".
    bool fill(const QString &policyNo, bool takeFocus = true);
    // The clerk changed a box, a switch or the confirm panel since the panel was last filled.
    bool workedOnSinceFilled() const;
    bool mayTakePayments();
    bool unlocked(ProtectedBoxes::Group group) const;
    void applyPenalty(const PenaltyBox &box);
    void arrearsClicked(int which);
    void interestAheadClicked();
    void dueDateChanged();
    void receiptDateChanged();
    void cutOffChanged();
    void nextDueFromCutOff();
    // The amount boxes but `written` (the box the action fills) are numbers and not negative.
    bool amountsAccepted(const QString PaymentPanel::*written);
    bool accepted(const std::optional<Refusal> &refusal);
    void showBoxRefusal(const Refusal &refusal);
    void check();
    void openConfirm();
    void backToPanel();
    void issueReceipt();
    void post(bool &posted);

    PaymentStore m_store;
    const ProtectedBoxes *m_protected = nullptr;
    PaymentPanelView *m_view;
    ConfirmPanel *m_confirm;
    PaymentPrinter *m_printer;
    QString m_shownReceiptNo; // the number the panel previewed
    PaymentPanel m_filled;    // the panel as the rules last filled it
    PaymentPanel m_asFilled;  // the boxes as they stood once filled
    QDate m_receiptDate;      // the receipt date the window set when it loaded
    QString m_policyNo;
    std::vector<CardRow> m_cards;
    int m_rowIndex = -1;
    PanelContext m_context;
    int m_daysLate = 0;
};

} // namespace vonu
