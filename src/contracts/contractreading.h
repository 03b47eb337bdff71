#pragma once

#include "common/rowstamp.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vonu {

// One card row as a window read it: enough to tell what was done to it since.
struct CardReading
{
    qint64 ID = 0;
    int pay_no = 0;
    QString recv_no; // "-" unpaid, "กู้เพิ่ม" a top-up, else the receipt number
    QDate plan_date;
    RowStamp stamp; // of every column

    friend bool operator==(const CardReading &, const CardReading &) = default;
};

// What a window read of a contract: the stamp of its `Policy` row, the date of its last interest
// run then, and its card rows in pay_no order.
struct ContractReading
{
    RowStamp policy;
    QDate last_int_cal;
    std::vector<CardReading> card;

    friend bool operator==(const ContractReading &, const ContractReading &) = default;
};

// Whether money was taken or given on the contract since `asRead`: its row is no longer as read,
// or a card row was paid, topped up, cancelled, added or removed. A due date moved or a passbook
// line printed alone is not.
bool MoneyMovedSince(const ContractReading &asRead, const ContractReading &now);

// What was done to the contract between the two readings, in Thai, as far as its rows tell:
// each receipt taken ("รับชำระงวดที่ 2 ใบเสร็จเลขที่ RC126", the later unpaid rows it writes
// included), top-up and receipt cancelled, an interest run (to its date), a due date moved; else
// a card row or the contract changed. Who did
// it (this program or another workstation) the rows do not tell, and the text never says.
QStringList ChangesSince(const ContractReading &asRead, const ContractReading &now);

// The refusal of a write made from what a window read: "สัญญาเลขที่ … ถูกเปลี่ยนหลังจากที่หน้าจอนี้
// อ่านข้อมูลไว้", the changes in brackets when there are any, then `notDone` (what was not
// written and what to do).
QString ChangedSinceReadText(const QString &policyNo, const QStringList &changes, const QString &notDone);

namespace ChangedText {
inline const QString SaveNotDone = QStringLiteral("จึงยังไม่ได้จัดเก็บการแก้ไขนี้");
inline const QString DeleteNotDone = QStringLiteral("จึงยังไม่ได้ลบสัญญานี้ (ยังมีอยู่พร้อมรายการชำระทั้งหมด)");
} // namespace ChangedText

} // namespace vonu
