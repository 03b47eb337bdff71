#pragma once

#include "contracts/contractreading.h"
#include "payments/cancelplan.h"
#include "payments/store/paymentstore.h"

#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace vonu {

class CancelPanel;
class PaymentDesk;
class PaymentPanelView;

// The paid-instalment view: a click on a card row (any but the last) shows that row's stored
// values in the payment panel, read only, with three buttons of the window over the panel's
// own: "ออกใบเสร็จ" reprints its receipt, "ออก" leaves the view, "ยกเลิก" cancels the contract's
// newest payment (offered on the newest paid row when its snapshot exists; a supervisor only),
// only while it is still the receipt shown.
// Leaving the view or finishing a cancel puts the receipt and cut-off dates back to today, so the
// next payment is never dated in the past. It writes nothing but the cancel, which goes through
// CancelNewestPayment in one transaction.
class PaidRowDesk : public QObject
{
    Q_OBJECT

public:
    PaidRowDesk(PaymentPanelView *view, PaymentDesk *desk, QWidget *window);

    // Shows instalment `payNo` of `policyNo`; false (nothing changes) when no row follows it.
    bool show(const QString &policyNo, int payNo);
    // "ออก" of the view; also when another contract is shown.
    void leave();
    // The program wrote the view's contract: the row is shown again as now stored (left when no
    // row follows it any more), unless the supervisor is typing the reason of a cancel.
    void reread();
    bool isOpen() const;
    // Over the panel's "ออกใบเสร็จ", "ออก" and "กู้เพิ่ม", wherever the layout put them.
    void placeButtons();

    QPushButton *reprintButton() const { return m_reprint; }
    // "ออก" of the view and "ไม่ใช่" of its cancel question: what Escape presses while they show.
    QPushButton *leaveButton() const { return m_leave; }
    QPushButton *keepButton() const;

signals:
    void opened();
    void reprintRequested();
    // A payment was cancelled (committed) as `done` says; the view has ended.
    void cancelled(const CancelPlan &done);

private:
    void askCancel();
    void cancel();
    void end();

    PaymentStore m_store;
    PaymentPanelView *m_view;
    PaymentDesk *m_desk;
    QWidget *m_window;
    QPushButton *m_reprint; // Command43 "ออกใบเสร็จ"
    QPushButton *m_leave;   // Command44 "ออก"
    QPushButton *m_cancel;  // Command45 "ยกเลิก"
    CancelPanel *m_confirm; // Frame1
    QString m_policyNo;
    int m_payNo = 0;
    ContractReading m_asRead; // the contract as the view read it
    qint64 m_rowId = 0; // the row shown and its receipt: what "ยกเลิก" reverses
    QString m_receiptNo;
};

} // namespace vonu
