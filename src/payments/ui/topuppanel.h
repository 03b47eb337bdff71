#pragma once

#include "common/ui/offeredframe.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vonu {

// The top-up panel (Frame11) "กู้เพิ่ม": what the borrower owes now, the amount lent in addition
// and the balance after it, with a remark.
class TopUpPanel : public OfferedFrame
{
    Q_OBJECT

public:
    explicit TopUpPanel(QWidget *parent);

    QLabel *balance;      // Label30 "ยอดคงเหลือ"
    QLabel *charges;      // Label44 "ดบ/ธน คงค้าง"
    QLabel *totalOwed;    // Label46 "รวมค้าง"
    QLineEdit *amount;    // Text46 "ยอดกู้เพิ่ม"
    QLabel *balanceAfter; // Label28 "ยอดคงเหลือหลังกู้เพิ่ม"
    QLineEdit *remark;    // Text45 "บันทึกเพิ่มเติม"
    QPushButton *store;   // Command42 "จัดเก็บ"
    QPushButton *leave;   // Command41 "ออก"
};

} // namespace vonu
