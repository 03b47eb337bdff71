/*
 * Table-driven checks of ChangesSince and MoneyMovedSince. Each row pairs the reading a window
 * took with a later reading of the same contract, plus the change lines expected and whether money
 * moved. Each later reading is a copy of unpaid() with its policy stamp, its last interest date or
 * its card rows changed. Stamps are plain version numbers wrapped by stamp(), so a differing
 * number marks that row as rewritten.
 */
#include "contracts/contractreading.h"

#include <QTest>

using namespace vonu;

namespace {

// Tests give each stored row its own number, so changing the number is how a test says that row
// was written again.
RowStamp stamp(int version)
{
    return RowStamp::of({version});
}

const QDate Due(2024, 6, 5), NextDue(2024, 7, 5);

// A contract read with its first instalment unpaid, as the tests' starting point.
ContractReading unpaid()
{
    // Policy stamp 1 and last interest date 2024-05-01, with one card row: numbers 11 and 1,
    // receipt "-" (not yet paid), due on Due, stamp 10.
    return {stamp(1), QDate(2024, 5, 1), {{11, 1, QStringLiteral("-"), Due, stamp(10)}}};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a ContractReading through the data table.
Q_DECLARE_METATYPE(ContractReading)

// What a refusal says changed between a window's reading and the rows as now stored (never who
// changed them), and which changes stop a delete.
class TestContractReading : public QObject
{
    Q_OBJECT

private slots:
    void changesSince_data()
    {
        QTest::addColumn<ContractReading>("before");
        QTest::addColumn<ContractReading>("now");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("moneyMoved");

        // Every variant below starts as a copy, so it differs from read only in the fields set
        // after the copy.
        const ContractReading read = unpaid();
        ContractReading paid = read;
        paid.policy = stamp(2);
        // A receipt rewrites the first row with receipt RC126 and a new stamp, appends the next
        // instalment's row and raises the policy stamp.
        paid.card[0] = {11, 1, QStringLiteral("RC126"), Due, stamp(11)};
        paid.card.push_back({12, 2, QStringLiteral("-"), NextDue, stamp(20)});
        ContractReading toppedUp = paid;
        // Same as paid, but the first row's receipt field holds the top-up marker instead of a
        // receipt number.
        toppedUp.card[0].recv_no = QStringLiteral("กู้เพิ่ม");
        ContractReading run = read;
        run.policy = stamp(3);
        // An interest run moves the last interest date to 15 June and rewrites both the policy and
        // the first card row.
        run.last_int_cal = QDate(2024, 6, 15);
        run.card[0].stamp = stamp(12);
        ContractReading moved = read;
        // Only the first row's due date and its stamp change; the policy stamp stays at 1.
        moved.card[0].plan_date = NextDue;
        moved.card[0].stamp = stamp(13);
        ContractReading edited = read;
        // Only the policy stamp changes, with every card row left as read.
        edited.policy = stamp(4);
        // A full schedule: a receipt writes the rows after the one it pays.
        ContractReading schedule = read;
        schedule.card.push_back({12, 2, QStringLiteral("-"), NextDue, stamp(20)});
        schedule.card.push_back({13, 3, QStringLiteral("-"), NextDue.addMonths(1), stamp(30)});
        ContractReading schedulePaid = schedule;
        schedulePaid.policy = stamp(2);
        schedulePaid.card[0] = {11, 1, QStringLiteral("RC127"), Due, stamp(11)};
        // The rows after the paid one keep their fields but get new stamps, because the receipt
        // rewrote them.
        schedulePaid.card[1].stamp = stamp(21);
        schedulePaid.card[2].stamp = stamp(31);
        ContractReading rowEdited = schedule;
        // Only the third row's stamp changes: no field differs and the policy stamp is unchanged.
        rowEdited.card[2].stamp = stamp(32);

        QTest::newRow("nothing") << read << read << QStringList() << false;
        QTest::newRow("receipt") << read << paid << QStringList{"รับชำระงวดที่ 1 ใบเสร็จเลขที่ RC126"} << true;
        QTest::newRow("top-up") << read << toppedUp << QStringList{"กู้เพิ่ม (งวดที่ 1)"} << true;
        // The cancel puts the paid row back and removes the row its payment added.
        QTest::newRow("cancel") << paid << read << QStringList{"ยกเลิกใบเสร็จเลขที่ RC126"} << true;
        QTest::newRow("interest run") << read << run << QStringList{"ปรับดอกเบี้ยถึงวันที่ 15/06/2024"} << true;
        // A moved due date is reported, but it does not count as money moved.
        QTest::newRow("due date") << read << moved << QStringList{"เปลี่ยนวันกำหนดชำระงวดที่ 1"} << false;
        QTest::newRow("contract edited") << read << edited << QStringList{"แก้ไขข้อมูลสัญญา"} << true;
        QTest::newRow("receipt on a schedule") << schedule << schedulePaid << QStringList{"รับชำระงวดที่ 1 ใบเสร็จเลขที่ RC127"}
                                               << true;
        // A later row rewritten with no policy change gets a generic line and is not money moved.
        QTest::newRow("row edited") << schedule << rowEdited << QStringList{"แก้ไขรายการงวด"} << false;
    }
    void changesSince()
    {
        QFETCH(ContractReading, before);
        QFETCH(ContractReading, now);
        QFETCH(QStringList, changes);
        QFETCH(bool, moneyMoved);
        // Both functions get the same pair; the message list and the money flag are checked
        // independently.
        QCOMPARE(ChangesSince(before, now), changes);
        QCOMPARE(MoneyMovedSince(before, now), moneyMoved);
    }
};

QTEST_GUILESS_MAIN(TestContractReading)
#include "tst_contractreading.moc"
