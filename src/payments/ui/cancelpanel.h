#pragma once

#include "common/ui/offeredframe.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vonu {

// The cancel confirmation panel (Frame1) "คุณต้องการยกเลิกรายการนี้ใช่หรือไม่" with the reason that
// goes into the audit row.
class CancelPanel : public OfferedFrame
{
    Q_OBJECT

public:
    explicit CancelPanel(QWidget *parent);

    // Shows the panel centred in its parent, naming the receipt the cancel reverses; the reason
    // keeps what it held.
    void open(const QString &receiptNo);

    QLabel *receipt;   // "ใบเสร็จเลขที่ " and the receipt number
    QLineEdit *reason; // Text48 "เหตุผล"
    QPushButton *yes;  // Command8 "ใช่"
    QPushButton *no;   // Command7 "ไม่ใช่"
};

} // namespace vonu
