#pragma once

#include "payments/contractdisplay.h"

#include "common/ui/offeredframe.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vonu {

// The shown contract's rates and collection charges (Frame10), opened over the header. A
// contract whose penalty comes from a step table shows "ตาราง" in place of the penalty rate.
class RatesPanel : public OfferedFrame
{
    Q_OBJECT

public:
    explicit RatesPanel(QWidget *parent = nullptr);
    void showContract(const ContractDisplay &contract);
    // The penalty rate box T(59) as shown.
    QString penaltyRateText() const;

signals:
    void penaltyTableRequested(); // Command48 "ตาราง"

private:
    QLineEdit *m_rates[9];         // T(57) .. T(65)
    QLabel *m_percentUnit;         // Label26 "%ของยอดค้าง"
    QLabel *m_bahtUnit;            // "บาท ต่อวัน", the flat penalty's unit, where Label26 is hidden
    QCheckBox *m_asTable;          // Check5
    QStackedWidget *m_penaltyCell; // T(59) or Command48 in its place
};

} // namespace vonu
