/*
 * Tests ViewPaidRow, which turns a stored paid instalment row, the row after it, the contract
 * method, a snapshot flag, a day count and the cashier into the panel fields and texts shown for a
 * paid row. paidFifth builds one fully filled input. Each test starts from it and changes only
 * what its case needs. The data-driven cancelOffered test checks when cancelling is offered, case
 * by case.
 */
#include "fixtures.h"
#include "payments/paidrowview.h"

#include <QTest>

using namespace vonu;

namespace {

// Instalment 5, due 1 May, paid on 11 May to that day: ten days late.
PaidRowInput paidFifth()
{
    // The fields set below replace the fixture's values, so each one shows up unchanged in the
    // expected panel.
    CardRow row = fixtures::paid(5, QDate(2024, 5, 1), 2000);
    // The pay date and the cut-off date are the same day, and showsTheStoredRow expects both panel
    // dates to be 11 May.
    row.pay_date = row.last_cal_after_pay = QDate(2024, 5, 11);
    // Previus_Pay is text in day/month/year form. From 1 April to 11 May is 30 + 10 = 40 days, the
    // figure in daysSinceText.
    row.Previus_Pay = QStringLiteral("01/04/2024");
    row.deduc = 1000;
    row.Interest = 120.5;
    row.Net_pay = 1120.5;
    row.int_fwd = 30;
    row.EN_recv = QStringLiteral("E07");
    row.wordsay = QStringLiteral("หนึ่งพันหนึ่งร้อยยี่สิบบาทห้าสิบสตางค์");
    row.pay_type = QStringLiteral("โอนเงิน");
    row.Next_Pay = QDate(2024, 6, 1);
    row.YodYokMa = 3000;
    // With the 7 given here, ten late days show the late text. lateAndSinceEdges sets graceDays to
    // 10 and the text is hidden.
    return {row, fixtures::unpaid(6, QDate(2024, 6, 1), 2000), QStringLiteral("3"), true, 7, fixtures::cashier()};
}

} // namespace

class TestPaidRowView : public QObject
{
    Q_OBJECT
private slots:
    void showsTheStoredRow()
    {
        const PaidRowView v = ViewPaidRow(paidFifth());
        const PaymentPanel &p = v.panel;
        QCOMPARE(p.receiptDate, QDate(2024, 5, 11));
        QCOMPARE(p.cutOffDate, QDate(2024, 5, 11));
        QCOMPARE(p.dueDate, QDate(2024, 5, 1));
        QCOMPARE(p.payNo, "5");
        QCOMPARE(p.principal, "1000");
        QCOMPARE(p.interest, "120.5");
        // The row sets no penalty, so the box stays empty rather than showing "0".
        QCOMPARE(p.penalty, ""); // no value: an empty box
        QCOMPARE(p.intFwd, "30");
        QCOMPARE(p.total, "1120.5");
        QCOMPARE(p.operatorCode, "E07");
        QCOMPARE(p.receiptNo, "RC5");
        QCOMPARE(p.totalWords, "หนึ่งพันหนึ่งร้อยยี่สิบบาทห้าสิบสตางค์");
        QCOMPARE(p.payKind, "โอนเงิน");
        QCOMPARE(p.nextDueDate, QDate(2024, 6, 1));
        QCOMPARE(v.balanceText, "ยอดคงเหลือยกมา 3000");
        // 1 April to 1 May is 30 days, plus 10 to 11 May, which gives 40.
        QCOMPARE(v.daysSinceText, "จำนวนวันจากการชำระครั้งก่อนคือ 40 วัน");
        QVERIFY(v.lateShown);
        // The receipt date of 11 May less the due date of 1 May gives 10 days late.
        QCOMPARE(v.lateText, "จำนวนวันชำระล่าช้า : 10");
    }

    void lateAndSinceEdges()
    {
        PaidRowInput in = paidFifth();
        // A grace equal to the 10 late days hides the late text.
        in.graceDays = 10;
        // With no previous pay date, the day count is 0 rather than a refusal.
        in.row.Previus_Pay.clear();
        const PaidRowView v = ViewPaidRow(in);
        QVERIFY(!v.lateShown);
        QCOMPARE(v.daysSinceText, "จำนวนวันจากการชำระครั้งก่อนคือ 0 วัน");
    }

    void cancelOffered_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("nextPaid");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<bool>("topUpRow");
        QTest::addColumn<bool>("offered");
        // Only methods "3" and "0" offer a cancel, and only on the newest paid row that has a
        // snapshot and is not a top-up. Methods "1", "2" and "4" never offer it here.
        QTest::newRow("3, newest paid row") << "3" << false << true << false << true;
        QTest::newRow("0, newest paid row") << "0" << false << true << false << true;
        QTest::newRow("3, an older paid row") << "3" << true << true << false << false;
        QTest::newRow("0, an older paid row") << "0" << true << true << false << false;
        QTest::newRow("3, no snapshot") << "3" << false << false << false << false;
        QTest::newRow("3, a top-up row") << "3" << false << false << true << false;
        QTest::newRow("1, interest in advance") << "1" << false << true << false << false;
        QTest::newRow("2") << "2" << false << true << false << false;
        QTest::newRow("4, a schedule") << "4" << false << true << false << false;
    }
    void cancelOffered()
    {
        QFETCH(QString, method);
        QFETCH(bool, nextPaid);
        QFETCH(bool, snapshot);
        QFETCH(bool, topUpRow);
        QFETCH(bool, offered);
        PaidRowInput in = paidFifth();
        in.method = method;
        // A receipt number on the next row makes this row an older paid row.
        if (nextPaid)
            in.next.recv_no = QStringLiteral("RC6");
        if (topUpRow)
            in.row.recv_no = CardRow::TopUpMark;
        in.rowHasSnapshot = snapshot;
        QCOMPARE(ViewPaidRow(in).cancelOffered, offered);
    }
};

QTEST_GUILESS_MAIN(TestPaidRowView)
#include "tst_paidrowview.moc"
