#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace vonu {

// The boxes of the payment panel as texts and dates, so a window copies them one to one.
// Amounts are box texts: the rules read their leading number and write plain decimal text
// ("1500", "12.5", "-20", "0").
struct PaymentPanel
{
    // Dates and captions of the instalment.
    QDate dueDate;                          // DTPicker4 "กำหนดชำระ"
    QDate cutOffDate;                       // DTPicker1 "ตัดดอกถึง"
    QDate receiptDate;                      // DTPicker6 "วันที่ออกใบเสร็จ"
    QDate nextDueDate;                      // DTPicker5 "กำหนดชำระงวดหน้า"
    QString previousPay;                    // Label29 "ชำระงวดที่ผ่านมา" (short date)
    QString paidTo;                         // Label36 "จ่ายดอกแล้วถึงวันที่" (short date or empty)
    QString payNo;                          // Text5 "เพื่อชำระงวดที่"
    QString balanceIn;                      // Text20 (hidden): balance brought into this instalment
    bool interestAhead = false;             // Check6 "จ่ายดอกล่วงหน้า"
    std::array<bool, 4> bearsInterest = {}; // Check1..Check4 for int/fee/plub/follow brought forward
    QString note;                           // Text2

    // Charged now and brought forward, as paid now.
    QString principal = QStringLiteral("0");   // Text13
    QString interest = QStringLiteral("0");    // Text7
    QString fee = QStringLiteral("0");         // Text1
    QString penalty = QStringLiteral("0");     // Text6
    QString discount = QStringLiteral("0");    // Text47
    QString tonYokma = QStringLiteral("0");    // Text34
    QString intYokma = QStringLiteral("0");    // Text35
    QString feeYokma = QStringLiteral("0");    // Text14
    QString plubYokma = QStringLiteral("0");   // Text36
    QString followYokma = QStringLiteral("0"); // Text37

    // Due copies (hidden, protected).
    QString interestDue = QStringLiteral("0");    // Text38
    QString feeDue = QStringLiteral("0");         // Text39
    QString penaltyDue = QStringLiteral("0");     // Text40
    QString intYokmaDue = QStringLiteral("0");    // Text41
    QString feeYokmaDue = QStringLiteral("0");    // Text42
    QString plubYokmaDue = QStringLiteral("0");   // Text43
    QString followYokmaDue = QStringLiteral("0"); // Text44

    // Carried to the next instalment ("ยกไปงวดหน้า").
    QString tonFwd = QStringLiteral("0");    // Text33
    QString intFwd = QStringLiteral("0");    // Text10 "ดบ"
    QString feeFwd = QStringLiteral("0");    // Text3 "ธน"
    QString plubFwd = QStringLiteral("0");   // Text31 "ค่าปรับ"
    QString followFwd = QStringLiteral("0"); // Text32 "ค่าติดตาม"

    QString total = QStringLiteral("0"); // Text15 "รวมชำระครั้งนี้"
    QString totalWords;                  // Text21 (hidden)
    QString operatorCode;                // Text4 "ผู้ทำรายการ"
    QString receiptNo;                   // Text19 "ใบเสร็จเลขที่" (a preview until posted)

    // Confirm panel.
    QString payKind = QStringLiteral("เงินสด"); // Label20: "เงินสด", "เช็ค" or "โอนเงิน"
    QString bank;                              // Text23
    QString chequeNo;                          // Text24

    friend bool operator==(const PaymentPanel &, const PaymentPanel &) = default;
};

} // namespace vonu
