#pragma once

#include "payments/paymentreports.h"

#include "common/ui/offeredframe.h"

class QRadioButton;

namespace vonu {

// The print choice (Frame9) "พิมพ์รายงาน": debtor card type 1 or 2, the passbook lines, the
// passbook head or the receipt of the selected instalment.
class PaymentPrintPanel : public OfferedFrame
{
    Q_OBJECT

public:
    enum class Choice { Card1, Card2, Passbook, PassbookHead, Receipt };

    explicit PaymentPrintPanel(QWidget *parent = nullptr);

    // Shows the panel on debtor card type 1; type 2 is offered for a full schedule (method "4").
    void open(bool scheduled);
    Choice choice() const;

signals:
    void printRequested(); // Command26 "พิมพ์"
    void closeRequested(); // Command27 "ออก"

private:
    QRadioButton *m_card1, *m_card2, *m_passbook, *m_head, *m_receipt;
};

} // namespace vonu
