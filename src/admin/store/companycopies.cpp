/*
 * Saves the lender's details into two database copies one after the other, recording for each copy
 * whether it is known stored, known not stored or unknown, and builds the Thai message shown when
 * the save is not whole. store runs each write through storeCopy, which may retry once and turns
 * every failure into a Held value plus a reason. The loan copy is tried only once the customer
 * copy is Stored.
 */
#include "companycopies.h"

#include "common/caughtfailure.h"
#include "common/connectionlost.h"
#include "common/database.h"

#include <functional>
#include <utility>

namespace vonu::CompanyCopies {

namespace {

const QString CustomerCopy = QStringLiteral("ฐานข้อมูลลูกค้า (QXcustomer.mdb)");
const QString LoanCopy = QStringLiteral("ฐานข้อมูลเงินกู้ (koo.mdb)");

// One copy written once; a connection lost before its COMMIT went out is opened again and the
// copy tried once more, as an action boundary would.
Held storeCopy(const std::function<void()> &write, QString *reason)
{
    // `again` allows a single retry: std::exchange returns true the first time and leaves false,
    // so a second lost connection falls through to the checks below.
    for (bool again = true;;) {
        CommitWatch watch;
        try {
            write();
            return Held::Stored; // found stored after a lost answer included
        } catch (const ConnectionLost &lost) {
            // A retry happens only when the connection was opened again and no COMMIT went out for
            // this attempt.
            if (lost.reopened() && !watch.commitSent() && std::exchange(again, false))
                continue;
            // Not told: the check could not ask, and the next save asks first.
            if (lost.unsettled())
                return Held::Unknown;
            *reason = lost.message();
            return Held::NotStored;
        } catch (...) {
            *reason = CaughtFailure().message();
            return Held::NotStored;
        }
    }
}

QString heldText(Held held)
{
    switch (held) {
    case Held::Stored:
        return QStringLiteral("จัดเก็บแล้ว");
    case Held::NotStored:
        return QStringLiteral("ยังไม่ได้จัดเก็บ (ยังเป็นข้อมูลเดิม)");
    case Held::Unknown:
        break;
    }
    // Held::Unknown, and any value outside the enum, ends here.
    return QStringLiteral("ไม่ทราบว่าจัดเก็บแล้วหรือไม่ (การเชื่อมต่อขาดไประหว่างรอคำตอบ และยังตรวจกับฐานข้อมูลไม่ได้)");
}

} // namespace

Outcome store(const QList<ColumnValue> &changes)
{
    Outcome outcome;
    outcome.customers = storeCopy(
        [&] {
            SettingsStore::storeCustomerRowOnce(Database::customers(), changes, QStringLiteral("ชื่อ-ที่อยู่บริษัทใน") + CustomerCopy);
        },
        &outcome.reason);
    // A customer copy that is NotStored or Unknown ends the save here: the loan copy keeps its
    // default NotStored, and the reason stays the one from the first copy.
    if (outcome.customers != Held::Stored)
        return outcome;
    outcome.loan =
        storeCopy([&] { SettingsStore::storeLoanRowOnce(Database::loan(), changes, QStringLiteral("ชื่อ-ที่อยู่บริษัทใน") + LoanCopy); },
                  &outcome.reason);
    return outcome;
}

QString notWholeText(const Outcome &outcome)
{
    QString text = QStringLiteral("ข้อมูลบริษัทยังจัดเก็บไม่ครบทั้งสองฐานข้อมูล:\n- ") + CustomerCopy + QStringLiteral(": ")
        + heldText(outcome.customers) + QStringLiteral("\n- ") + LoanCopy + QStringLiteral(": ") + heldText(outcome.loan);
    if (!outcome.reason.isEmpty())
        text += u'\n' + outcome.reason;
    return text
        + QStringLiteral("\nกด \"จัดเก็บ\" อีกครั้งเมื่อพร้อม: โปรแกรมจะตรวจแต่ละฐานข้อมูลก่อน และจัดเก็บเฉพาะที่ยังขาด"
                         " (จนกว่าจะครบ เอกสารที่พิมพ์อาจแสดงชื่อ-ที่อยู่บริษัทไม่ตรงกัน)");
}

} // namespace vonu::CompanyCopies
