#pragma once

#include "common/messagetitles.h"

#include <QString>

// Captions and messages of the payment rules, used exactly as the system shows them (under the
// titles of common/messagetitles.h).
namespace vonu::PaymentText {

inline const QString ContractClosed = QStringLiteral("บัญชีนี้ปิดแล้ว.");
inline const QString TotalsAgree = QStringLiteral("ยอดรวมถูกต้อง");
inline const QString TotalsDisagree = QStringLiteral("ยอดรวมไม่ถูกต้อง");
inline const QString NoOperator = QStringLiteral("ไม่ได้กำหนด");
inline const QString InterestAheadSuffix = QStringLiteral("    จ่ายดอกล่วงหน้า");
inline const QString ContractPaidOff = QStringLiteral("(สัญญาปิด คุณไม่มียอดค้างแล้ว)");
inline const QString VatNotAvailable = QStringLiteral("ใบกำกับภาษีมูลค่าเพิ่ม ยังไม่มีในเวอร์ชั่นนี้");
inline const QString CancelNeedsSupervisor = QStringLiteral("ไม่สามารถทำได้ การยกเลิกต้องมีสิทธิ็ในการแก้ไขช่องป้องกันเท่านั้น");
inline const QString DaysSincePrefix = QStringLiteral("จำนวนวันจากการชำระครั้งก่อนคือ ");
inline const QString DaysSinceTip = QStringLiteral("จำนวนวันจากการชำระครั้งก่อน = ตัดดอกถึง - จ่ายดอกแล้วถึงวันที่");
inline const QString BalancePrefix = QStringLiteral("ยอดคงเหลือ ณ. วันนี้ : ");
inline const QString DaysLatePrefix = QStringLiteral("จำนวนวันชำระล่าช้า : ");
inline const QString DaysLateTip = QStringLiteral("จำนวนวันล่าช้า = วันที่ออกใบเสร็จ - กำหนดชำระ");

// Refusals where the system itself would fail part-way; worded for this system.
inline const QString NoCardRows = QStringLiteral("สัญญานี้ไม่มีรายการงวดชำระ");
inline const QString NoUnpaidRow = QStringLiteral("สัญญานี้ไม่มีงวดที่ยังไม่ได้ชำระ");
inline const QString NoBalance = QStringLiteral("งวดนี้ไม่มียอดคงเหลือ (ยอดยกมา)");
inline const QString NoInterestOrFee = QStringLiteral("งวดนี้ไม่มียอดดอกเบี้ยหรือค่าธรรมเนียม");
inline const QString NoInterestStartDate =
    QStringLiteral("งวดนี้ไม่มีวันที่จ่ายดอกแล้วถึง และสัญญาไม่มีวันที่ชำระครั้งก่อน จึงคำนวนดอกเบี้ยและค่าธรรมเนียมไม่ได้");
inline const QString NoReceiptCounter = QStringLiteral("ยังไม่ได้กำหนดเลขที่ใบเสร็จถัดไปในการตั้งค่า");
inline const QString BadFixedNextDay = QStringLiteral("วันที่กำหนดชำระงวดหน้าไม่ถูกต้อง");
inline const QString NoPenaltyTable = QStringLiteral("ไม่พบตารางค่าปรับของสัญญานี้");
inline const QString EmptyPenaltyTable = QStringLiteral("ตารางค่าปรับไม่มีข้อมูล");
inline const QString AlreadyPaid = QStringLiteral("งวดนี้ถูกชำระไปแล้ว ไม่สามารถออกใบเสร็จซ้ำได้");
inline const QString NothingToCancel = QStringLiteral("ไม่มีรายการชำระที่ยกเลิกได้");
inline const QString NoSnapshot = QStringLiteral("ไม่พบข้อมูลก่อนการชำระของงวดนี้ จึงยกเลิกไม่ได้");
inline const QString TopUpAmountInvalid = QStringLiteral("ยอดกู้เพิ่มต้องมากกว่า 0");
// A write refused because the rows changed since the window read them: what was not done and
// what to do. The window says first what changed (ExplainRefusal); who changed it (this program
// or another workstation) the rows do not tell.
inline const QString SearchAgain = QStringLiteral("จึงยังไม่ได้ทำรายการนี้ กรุณาค้นหาสัญญาใหม่");
inline const QString ChangedElsewhere = QStringLiteral("ข้อมูลงวดนี้ถูกเปลี่ยนหลังจากที่หน้าจอนี้อ่านไว้ ") + SearchAgain;
// A cancel whose receipt is no longer the contract's newest payment when "ใช่" is pressed.
inline QString CancelNotNewest(const QString &receiptNo)
{
    return QStringLiteral("ใบเสร็จเลขที่ ") + receiptNo
        + QStringLiteral(" ไม่ใช่การชำระล่าสุดของสัญญานี้แล้ว (มีการรับชำระหรือยกเลิกหลังจากที่เปิดดูรายการนี้)"
                         " จึงไม่ได้ยกเลิกรายการใด กรุณาค้นหาสัญญาใหม่ แล้วเปิดรายการที่จะยกเลิกอีกครั้ง");
}
inline const QString DuplicateReceiptNo = QStringLiteral("เลขที่ใบเสร็จนี้มีอยู่แล้ว กรุณาใช้เลขที่อื่น");
inline const QString ReceiptFailed = QStringLiteral("ไม่มียอดชำระ จึงไม่สามารถออกใบเสร็จได้.");
inline const QString NegativeAmountPrefix = QStringLiteral("กรุณาใส่จำนวนตั้งแต่ 0 ขึ้นไปในช่อง ");
// A brought-forward box below the credit the card carries: `least` is the box's least ("-10"),
// `credit` the same amount as the overpayment it is ("10").
inline QString BelowCredit(const QString &least, const QString &credit, const QString &caption)
{
    return QStringLiteral("กรุณาใส่จำนวนตั้งแต่ ") + least + QStringLiteral(" ขึ้นไปในช่อง ") + caption
        + QStringLiteral(" (ยอดที่ชำระเกินไว้จากงวดก่อนใช้หักได้ไม่เกิน ") + credit + QStringLiteral(" บาท)");
}
inline const QString NegativeTotal = QStringLiteral("รวมชำระครั้งนี้ติดลบ กรุณาลดส่วนลดหรือเพิ่มยอดที่ชำระ แล้วกด Cal อีกครั้ง");
inline const QString NoPaymentRight = QStringLiteral("รหัสนี้ไม่มีสิทธิรับชำระเงิน กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ");
inline const QString TopUpNotOffered =
    QStringLiteral("สัญญานี้กู้เพิ่มไม่ได้ กู้เพิ่มได้เฉพาะสัญญาแบบ 0 และแบบ 3 หากต้องการให้กู้เพิ่ม กรุณาทำสัญญาใหม่");
inline const QString TopUpNeedsBlacklistRight =
    QStringLiteral("รหัสนี้ไม่มีสิทธิให้กู้เพิ่มในสัญญาแบบ 0 กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ");
inline const QString TopUpRowPaid = QStringLiteral("งวดสุดท้ายชำระแล้ว ไม่สามารถกู้เพิ่มได้");

} // namespace vonu::PaymentText
