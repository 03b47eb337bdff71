#pragma once

#include "payments/paymentpanel.h"

#include <QFrame>

#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vonu {

class DatePicker;

// The payment panel (Frame2): every amount and date of the instalment being paid, laid out in
// columns: the instalment's dates, the charges of this instalment, the amounts brought forward
// with their interest switches, the amounts carried to the next instalment and the receipt
// block. The controls are open to the controller that fills and reads them; `panel()` and
// `setPanel()` copy every box to and from the rules' PaymentPanel.
class PaymentPanelView : public QFrame
{
    Q_OBJECT

public:
    explicit PaymentPanelView(QWidget *parent = nullptr);

    // The boxes as the rules read them (the confirm panel's fields are not here).
    PaymentPanel panel() const;
    // Writes every box from `panel` without running any change handling.
    void setPanel(const PaymentPanel &panel);
    // The interest-paid-ahead switch shows its caption only while ticked.
    void setInterestAheadWide(bool wide);

    // Top line.
    QLabel *daysSince; // Label25
    QLabel *balance;   // Label5
    QLabel *daysLate;  // Label4
    // The instalment.
    QLabel *previousPay;      // Label29
    DatePicker *dueDate;      // DTPicker4
    DatePicker *cutOff;       // DTPicker1
    QLineEdit *payNo;         // Text5
    QLabel *paidToCaption;    // caption of Label36
    QLabel *paidTo;           // Label36
    QCheckBox *interestAhead; // Check6
    QLineEdit *note;          // Text2
    // Charged now.
    QLineEdit *principal;            // Text13
    QPushButton *principalFromTotal; // Command12 "Cal"
    QLineEdit *interest;             // Text7
    QLineEdit *fee;                  // Text1
    QLabel *penaltyCaption;          // Label2(0) "ค่าปรับ"
    QLineEdit *penalty;              // Text6
    QLineEdit *discount;             // Text47
    QLineEdit *total;                // Text15
    QPushButton *computeTotal;       // Command10 "Cal"
    // Brought forward, and their switches Check1..Check4.
    QLineEdit *tonYokma;         // Text34
    QLineEdit *arrears[4];       // Text35, Text14, Text36, Text37
    QCheckBox *bearsInterest[4]; // Check1..Check4 "มี ดบ."
    // Carried forward.
    QLineEdit *tonFwd;     // Text33
    QLineEdit *carried[4]; // Text10, Text3, Text31, Text32
    QPushButton *carry[4]; // Command34 "ดบ", Command35 "ธน", Command36 "ค่าปรับ", Command37 "ติดตาม"
    QPushButton *check;    // Command33 "Check"
    // Receipt block.
    QLineEdit *operatorCode; // Text4 (protected)
    QLineEdit *receiptNo;    // Text19 (protected)
    DatePicker *receiptDate; // DTPicker6 (protected)
    DatePicker *nextDue;     // DTPicker5
    QPushButton *fromToday;  // Command38 "นับจากวันนี้"
    QPushButton *topUp;      // Command40 "กู้เพิ่ม"
    QPushButton *issue;      // Command30 "ออกใบเสร็จ"
    QPushButton *leave;      // Command19 "ออก"
    // Captions whose double-click unlocks a group of protected boxes.
    QLabel *interestCaption;    // Label2(15) "ดอกเบี้ย": the due copies Text38..Text40
    QLabel *arrearsCaption;     // Label2(41) "ดบ ยกมา": the due copies Text41..Text44
    QLabel *operatorCaption;    // Label2(46) "ผู้ทำรายการ": Text4
    QLabel *receiptNoCaption;   // Label2(47) "ใบเสร็จเลขที่": Text19
    QLabel *receiptDateCaption; // Label2(48) "วันที่ออกใบเสร็จ": DTPicker6
    // Hidden boxes: the due copies Text38..Text44, Text20, Text21.
    QLineEdit *interestDue, *feeDue, *penaltyDue;
    QLineEdit *arrearsDue[4];
    QLineEdit *balanceIn;  // Text20
    QLineEdit *totalWords; // Text21

private:
    // Each text of PaymentPanel with its box.
    std::vector<std::pair<QString PaymentPanel::*, QLineEdit *>> m_textBoxes;
};

} // namespace vonu
