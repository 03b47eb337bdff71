#pragma once

#include "payments/contractdisplay.h"

#include "common/ui/offeredframe.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vonu {

// The contract header (Frame5): the shown contract's number, parties, amounts and daily
// figures, the summary line, the closed-account marker (Frame6) and the buttons that open the
// rates panel and the memo. Display only: nothing here is written back.
class ContractHeader : public OfferedFrame
{
    Q_OBJECT

public:
    explicit ContractHeader(QWidget *parent = nullptr);

    void showContract(const ContractDisplay &contract);
    void setClosedMarker(bool closed);
    QString policyNo() const;
    QString periodWord() const;

signals:
    void ratesToggled(); // Command28 "ดอกเบี้ย/ค่าปรับ"
    void memoToggled();  // Command29 "บันทึกเพิ่มเติม"

private:
    QLineEdit *box(const QString &name);

    QLineEdit *m_policyNo, *m_refNo, *m_amount, *m_totalMonth, *m_intDaily, *m_feeDaily, *m_intPeriodly, *m_feePeriodly,
        *m_instalment, *m_period, *m_instalments, *m_followUp, *m_borrower, *m_guarantor1, *m_guarantor2;
    QDateEdit *m_endDate, *m_policyDate;
    QLabel *m_summary; // Label22
    QFrame *m_closed;  // Frame6 "บัญชีปิด"
};

} // namespace vonu
