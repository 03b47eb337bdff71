/*
 * Checks the top-up flow. OpenTopUp reads a contract's card rows and the payment panel into an
 * opening that holds the balance, charges and total owed. PlanTopUp takes that opening with an
 * amount, remark, employee code, date and actor, and returns a plan that closes the last unpaid
 * row with the top-up mark and adds a new unpaid row for the grown balance. Case is one default
 * contract with a paid row and an unpaid row; each slot changes a field or two of it and compares
 * the plan or its refusal code. TopUpRefusal, the method-and-rights rule, is checked alone as well
 * as inside PlanTopUp.
 */
#include "fixtures.h"
#include "payments/topup.h"

#include <QTest>

using namespace vonu;

namespace {

struct Case
{
    // A method-3 contract, one the rule allows a top-up on; store notes that it is a daily
    // contract.
    PolicyRow policy = fixtures::contract(QStringLiteral("3"), QStringLiteral("วัน"));
    // Row 2 is unpaid, and its 6000 becomes the opening balance.
    std::vector<CardRow> cards = {fixtures::paid(1, QDate(2024, 2, 1), 8000), fixtures::unpaid(2, QDate(2024, 3, 1), 6000)};
    PaymentPanel panel;
    QString amount = QStringLiteral("2000");
    QString remark = QStringLiteral("ต่อเติมบ้าน");
    PaymentActor actor = fixtures::cashier();

    Case()
    {
        // Interest 250 plus fee 50 give charges of 300; discount and intFwd are set only to show
        // they are ignored.
        panel.interest = QStringLiteral("250");
        panel.fee = QStringLiteral("50");
        panel.discount = QStringLiteral("99"); // plays no part
        panel.intFwd = QStringLiteral("77");   // nor do the carried-forward boxes
    }
    Result<TopUpPlan> plan() const
    {
        // Each call opens afresh from the Case's current rows and panel, then plans with a fixed
        // employee code and date.
        const TopUpOpening opening = *OpenTopUp(policy, cards, panel);
        return PlanTopUp({policy, cards, opening, amount, remark, QStringLiteral("E01"), QDate(2024, 3, 1), actor});
    }
};

} // namespace

class TestTopUp : public QObject
{
    Q_OBJECT
private slots:
    void opening()
    {
        const Case c;
        const auto opening = OpenTopUp(c.policy, c.cards, c.panel);
        // Balance 6000 from the unpaid row, charges 250 + 50 = 300, total owed 6300.
        QCOMPARE(opening->balance, QStringLiteral("6000"));
        QCOMPARE(opening->charges, QStringLiteral("300"));
        QCOMPARE(opening->totalOwed, QStringLiteral("6300"));
        // Adding 2000 gives 8300; an empty amount leaves the total unchanged.
        QCOMPARE(BalanceAfterTopUp(opening->totalOwed, QStringLiteral("2000")), QStringLiteral("8300"));
        QCOMPARE(BalanceAfterTopUp(opening->totalOwed, QString()), QStringLiteral("6300"));
        // With no card rows there is nothing to open, and the refusal says so.
        QCOMPARE(OpenTopUp(c.policy, {}, c.panel).refusal().code, QStringLiteral("no-card-rows"));
    }

    void store()
    {
        const Case c;
        const auto plan = c.plan();
        QVERIFY(plan.ok());
        const CardRow &closed = plan->closedRow.values;
        // The closed row is the unpaid cards[1], and the plan records '-' as the recv_no it
        // expects that row to hold.
        QCOMPARE(closed.ID, c.cards[1].ID);
        QCOMPARE(plan->closedRow.expectedRecvNo, QStringLiteral("-"));
        QCOMPARE(closed.recv_no, QStringLiteral("กู้เพิ่ม"));
        QCOMPARE(closed.pay_date, QDate(2024, 3, 1));
        QCOMPARE(closed.EN_recv, QStringLiteral("E01"));
        // Balance is the new total of 8300, ect2 holds the old 6300 owed and ect3 the 2000 added.
        QCOMPARE(closed.Balance, 8300.0);
        QCOMPARE(closed.ect2, 6300.0);
        QCOMPARE(closed.ect3, 2000.0);
        QCOMPARE(closed.wordsay, QStringLiteral("แปดพันสามร้อยบาทถ้วน"));
        // The note joins the remark, the old total owed and the amount added.
        QCOMPARE(closed.C_Note, QStringLiteral("ต่อเติมบ้าน ยอดค้างเก่า 6300 บาท กู้เพิ่ม 2000 บาท"));
        QCOMPARE(plan->contract.values.last_pay, QDate(2024, 3, 1));

        const CardRow &added = plan->newRow.values;
        QCOMPARE(added.Policy_no, c.policy.Policy_no);
        QCOMPARE(added.pay_no, 3);
        // The plan date is the top-up date plus 30 days: 2024-03-01 + 30 = 2024-03-31.
        QCOMPARE(added.plan_date, QDate(2024, 3, 31)); // 30 days for a daily contract too
        QCOMPARE(added.recv_no, QStringLiteral("-"));
        QCOMPARE(added.Balance, 8300.0);
        QCOMPARE(added.YodYokMa, 8300.0);
        // last_cal_after_pay is left out of the new row's column list, so it is not written.
        QVERIFY(!plan->newRow.columns.contains(QStringLiteral("last_cal_after_pay")));
    }

    void secondStoreClosesTheAddedRow()
    {
        Case c;
        // The opening is taken once, from the original rows, before the added row exists.
        const TopUpOpening opening = *OpenTopUp(c.policy, c.cards, c.panel);
        CardRow added = c.plan()->newRow.values;
        // Gives the added row an ID, as if it had been stored, and marks the first closed row with
        // the top-up mark, as storing the first plan would.
        added.ID = 300;
        c.cards[1].recv_no = CardRow::TopUpMark;
        c.cards.push_back(added);
        // The panel's totals are those of its opening; they are not taken again.
        const auto second =
            PlanTopUp({c.policy, c.cards, opening, c.amount, c.remark, QStringLiteral("E01"), QDate(2024, 3, 1), c.actor});
        // The second plan closes the row the first one added (ID 300) and numbers its new row 4.
        QCOMPARE(second->closedRow.values.ID, 300);
        // The balance stays at 8300 because it comes from the reused opening (6300 + 2000), not
        // from the added row's 8300.
        QCOMPARE(second->closedRow.values.Balance, 8300.0);
        QCOMPARE(second->newRow.values.pay_no, 4);
        QCOMPARE(second->newRow.values.YodYokMa, 8300.0);
    }

    void shortNoteWhenNothingOwed()
    {
        Case c;
        // With nothing owed, an empty panel and no remark, the note drops the owed part. The
        // expected text has a leading space and no space before the currency word.
        c.cards[1].YodYokMa = 0;
        c.panel = PaymentPanel();
        c.remark.clear();
        QCOMPARE(c.plan()->closedRow.values.C_Note, QStringLiteral(" กู้เพิ่ม 2000บาท"));
    }

    // The booking asks the same rule as the button: the contract's method and the employee's
    // rights, whatever the panel was opened with.
    void onlyWhereTheRuleOffersIt_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("cardRight");
        QTest::addColumn<QString>("blacklistRight");
        QTest::addColumn<QString>("code"); // empty: booked
        // Method 3 passes whatever the Blacklist right. Method 0 passes only when Blacklist is
        // fully allowed. Methods 1, 2 and 4 are refused, and a read-only card right refuses even
        // under method 3.
        QTest::newRow("3, any Blacklist right") << "3" << "อนุญาต" << "ไม่อนุญาต" << "";
        QTest::newRow("0, Blacklist allowed") << "0" << "อนุญาต" << "อนุญาต" << "";
        QTest::newRow("0, Blacklist not allowed") << "0" << "อนุญาต" << "ไม่อนุญาต" << "top-up-right";
        QTest::newRow("0, Blacklist read only") << "0" << "อนุญาต" << "อ่านอย่างเดียว" << "top-up-right";
        QTest::newRow("3, card right read only") << "3" << "อ่านอย่างเดียว" << "อนุญาต" << "no-right";
        QTest::newRow("1") << "1" << "อนุญาต" << "อนุญาต" << "top-up-method";
        QTest::newRow("2") << "2" << "อนุญาต" << "อนุญาต" << "top-up-method";
        QTest::newRow("4, a full schedule") << "4" << "อนุญาต" << "อนุญาต" << "top-up-method";
    }
    void onlyWhereTheRuleOffersIt()
    {
        QFETCH(QString, method);
        QFETCH(QString, cardRight);
        QFETCH(QString, blacklistRight);
        QFETCH(QString, code);
        Case c;
        c.policy.interes_cal = method;
        c.actor = {cardRight, blacklistRight};
        const Result<TopUpPlan> plan = c.plan();
        // A booked plan is compared as an empty code.
        QCOMPARE(plan ? QString() : plan.refusal().code, code);
        // TopUpRefusal on its own gives the same verdict as PlanTopUp.
        QCOMPARE(bool(TopUpRefusal(method, c.actor)), !code.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("lastRowPaid");
        QTest::addColumn<QString>("code");
        // Empty, zero and negative amounts all fail the amount check.
        QTest::newRow("empty amount") << "" << false << "top-up-amount";
        QTest::newRow("zero") << "0" << false << "top-up-amount";
        QTest::newRow("negative") << "-500" << false << "top-up-amount";
        QTest::newRow("last row paid") << "2000" << true << "top-up-row-paid";
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(bool, lastRowPaid);
        QFETCH(QString, code);
        Case c;
        c.amount = amount;
        if (lastRowPaid)
            c.cards[1].recv_no = CardRow::TopUpMark;
        QCOMPARE(c.plan().refusal().code, code);
    }
};

QTEST_GUILESS_MAIN(TestTopUp)
#include "tst_topup.moc"
