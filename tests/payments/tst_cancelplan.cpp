/*
 * Checks PlanCancel, which takes a contract, its card rows, a snapshot of one row, the acting
 * cashier, a receipt and a time, and returns either a refusal with a code or a plan. A plan
 * removes the newest unpaid row, restores the paid row from its snapshot, may reopen the contract,
 * and carries a log entry. Case builds one valid input, and each refusal row breaks exactly one
 * part of it.
 */
#include "fixtures.h"
#include "payments/cancelplan.h"

#include <QTest>

using namespace vonu;

namespace {

// Rows 1 to 5 paid, row 6 unpaid; row 5's snapshot holds it as it was before its payment.
struct Case
{
    PolicyRow policy = fixtures::contract(QStringLiteral("3"));
    std::vector<CardRow> cards;
    std::optional<PaymentSnapshot> snapshot;
    PaymentActor actor = fixtures::cashier(true);

    Case()
    {
        // Row i falls 30·i days after 1 January 2024; 2024 is a leap year, so row 5 falls on 30
        // May.
        for (int i = 1; i <= 5; ++i)
            cards.push_back(fixtures::paid(i, QDate(2024, 1, 1).addDays(30 * i), 6000 - 1000 * i));
        cards.push_back(fixtures::unpaid(6, QDate(2024, 7, 1), 0));
        // The snapshot row is row 5 unpaid on the same plan date, with its own values, so a
        // restore can be told apart from the paid row.
        CardRow before = fixtures::unpaid(5, cards[4].plan_date, 2000);
        before.int_yokma = 35;
        // Key 77, with PayId naming row 5's ID; a PayId naming any other row is refused as no
        // snapshot.
        snapshot = PaymentSnapshot{77, before, cards[4].ID};
    }
    Result<CancelPlan> plan() const
    {
        // Receipt RC5, dated 2 June; the final date-time becomes the log's When.
        return PlanCancel({policy, cards, snapshot, actor, QStringLiteral("RC5"), QDate(2024, 6, 2),
                           QStringLiteral("ใส่ยอดผิด"), QString(), QDateTime(QDate(2024, 6, 3), QTime(9, 30))});
    }
};

} // namespace

class TestCancelPlan : public QObject
{
    Q_OBJECT
private slots:
    void refusedBeforeAnythingChanges_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("code");
        QTest::newRow("not a supervisor") << 0 << "not-supervisor";
        QTest::newRow("no snapshot") << 1 << "no-snapshot";
        QTest::newRow("snapshot of another row") << 2 << "no-snapshot";
        QTest::newRow("snapshot of another contract") << 3 << "no-snapshot";
        QTest::newRow("single row") << 4 << "nothing-to-cancel";
        QTest::newRow("full schedule (method 4)") << 5 << "nothing-to-cancel";
        QTest::newRow("newest row already paid") << 6 << "nothing-to-cancel";
        QTest::newRow("row before the newest unpaid") << 7 << "nothing-to-cancel";
        QTest::newRow("supervisor with a read-only card right") << 8 << "no-right";
    }
    void refusedBeforeAnythingChanges()
    {
        QFETCH(int, fault);
        QFETCH(QString, code);
        Case c;
        // Each case breaks one precondition, from the actor, snapshot, rows, method or receipts,
        // and leaves the rest valid.
        switch (fault) {
        case 0:
            c.actor.supervisor = false;
            break;
        case 1:
            c.snapshot.reset();
            break;
        case 2:
            c.snapshot->PayId = c.cards[3].ID;
            break;
        case 3:
            c.snapshot->row.Policy_no = QStringLiteral("03-6701002");
            break;
        case 4:
            c.cards.resize(1);
            break;
        case 5:
            c.policy.interes_cal = QStringLiteral("4");
            break;
        case 6:
            c.cards.back().recv_no = QStringLiteral("RC6");
            break;
        case 7:
            // Marking row 5 unpaid leaves no paid row before the newest unpaid one, so there is
            // nothing to cancel.
            c.cards[4].recv_no = QStringLiteral("-");
            break;
        case 8:
            c.actor.cardRight = QStringLiteral("อ่านอย่างเดียว");
            break;
        }
        const auto plan = c.plan();
        QCOMPARE(plan.refusal().code, code);
        // The message is checked only for the supervisor refusal; the other refusals are checked
        // by code alone.
        if (fault == 0)
            QCOMPARE(plan.refusal().message, QStringLiteral("ไม่สามารถทำได้ การยกเลิกต้องมีสิทธิ็ในการแก้ไขช่องป้องกันเท่านั้น"));
    }

    void restoresNewestPayment()
    {
        const Case c;
        const auto plan = c.plan();
        QVERIFY(plan.ok());
        // The expected receipt numbers make the removal and the restore depend on the rows being
        // as they were planned: row 6 still "-", row 5 still RC5.
        QCOMPARE(plan->removeNewest.id, c.cards[5].ID);
        QCOMPARE(plan->removeNewest.expectedRecvNo, QStringLiteral("-"));
        const CardUpdate &r = plan->restore;
        QCOMPARE(r.values.ID, c.cards[4].ID);
        QCOMPARE(r.expectedRecvNo, QStringLiteral("RC5"));
        // The restore writes every column but ID, so row 5 takes on all of its snapshot's values.
        QCOMPARE(r.columns, CardColumns().mid(1)); // every column but ID
        QCOMPARE(r.values.recv_no, QStringLiteral("-"));
        QCOMPARE(r.values.int_yokma, 35.0);
        QCOMPARE(r.values.Balance, 2000.0);
        QCOMPARE(plan->snapshotKey, 77);
        QVERIFY(plan->reopen);
        QVERIFY(plan->reopen->values.P_status);
        // Reopening touches only P_status.
        QCOMPARE(plan->reopen->columns, QStringList{QStringLiteral("P_status")});

        const LogEntry &log = plan->log;
        QCOMPARE(log.What, QStringLiteral("ยกเลิกการชำระเงินสัญญาเลขที่ 03-6701001"));
        QCOMPARE(log.Where, QStringLiteral("ใบเสร็จเลขที่ RC5 ลว. 02/06/2024"));
        QCOMPARE(log.When, QDateTime(QDate(2024, 6, 3), QTime(9, 30)));
        QCOMPARE(log.Who, QStringLiteral("ไม่ได้กำหนด"));
        QCOMPARE(log.Note, QStringLiteral("ใส่ยอดผิด"));
    }

    void noBalanceLeavesContract()
    {
        Case c;
        c.snapshot->row.Balance = 0;
        // A balance of zero and a missing balance both leave the contract as it is.
        QVERIFY(!c.plan()->reopen);
        c.snapshot->row.Balance.reset();
        QVERIFY(!c.plan()->reopen);
    }
};

QTEST_GUILESS_MAIN(TestCancelPlan)
#include "tst_cancelplan.moc"
