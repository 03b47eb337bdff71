#pragma once

#include "contracts/contractreading.h"
#include "payments/store/paymentstore.h"
#include "payments/topup.h"

#include <QObject>

#include <optional>
#include <span>

namespace vonu {

class PaymentPanelView;
class TopUpPanel;

// The top-up panel's actions: opening it takes what the borrower owes from the card's last row
// and the payment panel's boxes as they stand; every change of the amount shows the balance
// after it; "จัดเก็บ" books the top-up in one transaction (PostTopUp), refused when the contract
// or the card's last row is no longer as the payment panel read them. A booked top-up closes the
// panel, and "จัดเก็บ" does nothing until the panel is opened again, so a second press never
// books it twice.
class TopUpDesk : public QObject
{
    Q_OBJECT

public:
    TopUpDesk(PaymentPanelView *view, TopUpPanel *panel, QObject *parent = nullptr);

    // "กู้เพิ่ม" of the payment panel, on the contract and card rows the panel was filled from.
    void open(const PolicyRow &contract, std::span<const CardRow> cards);

signals:
    // A top-up was committed (the panel closed): the card has its closed row and its new row.
    // Other views of the contract are told afterwards (ContractWrites).
    void stored();

private:
    void amountChanged();
    void store();

    PaymentStore m_store;
    PaymentPanelView *m_view;
    TopUpPanel *m_panel;
    QString m_policyNo;
    ContractReading m_asRead; // the rows the panel opened on
    std::optional<TopUpOpening> m_opening;
};

} // namespace vonu
