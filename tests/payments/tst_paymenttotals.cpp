/*
 * Tests the payment arithmetic, which reads amounts as texts: the total and its words, principal
 * worked back from a total, carried-forward amounts, the TotalsAgree check and NegativeAmount
 * refusals. Each test starts from panel(). settled() fills in the total and then the
 * carried-forward boxes, giving a panel whose totals agree, and the check cases then change one
 * box of it.
 */
#include "payments/paymenttotals.h"

#include <QTest>

using namespace vonu;

namespace {

// Principal 1000, interest 150 of 150 due, fee 50, penalty 20, discount 20.
PaymentPanel panel()
{
    // Total for these boxes is 1000 + 150 + 50 + 20 − 20 = 1200.
    PaymentPanel p;
    p.principal = QStringLiteral("1000");
    p.interest = p.interestDue = QStringLiteral("150");
    p.fee = p.feeDue = QStringLiteral("50");
    p.penalty = p.penaltyDue = QStringLiteral("20");
    p.discount = QStringLiteral("20");
    return p;
}

PaymentPanel settled(PaymentPanel p)
{
    // The total is set before CarryForward, so both match the boxes as they stand.
    p.total = TotalText(p);
    CarryForward(p);
    return p;
}

} // namespace

class TestPaymentTotals : public QObject
{
    Q_OBJECT
private slots:
    void totalAndWords()
    {
        const PaymentPanel p = panel();
        QCOMPARE(TotalText(p), QStringLiteral("1200"));
        QCOMPARE(TotalWords(TotalText(p)), QStringLiteral("หนึ่งพันสองร้อยบาทถ้วน"));
    }

    void principalFromTotal()
    {
        PaymentPanel p = panel();
        p.total = QStringLiteral("1500");
        // The principal is the total less interest, fee and penalty, plus discount: 1500 − 220 +
        // 20 = 1300.
        QCOMPARE(PrincipalFromTotalText(p), QStringLiteral("1300"));
        p.total = QStringLiteral("1,500"); // a grouping comma ends the number
        // The number is read only up to the comma, so 1 − 220 + 20 = −199.
        QCOMPARE(PrincipalFromTotalText(p), QStringLiteral("-199"));
    }

    void carriedForward_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("carried");
        QTest::newRow("less than due") << "100" << "50";
        // Interest due is 150, so paying 100 carries 50 and paying 160 carries −10.
        QTest::newRow("more than due keeps its sign") << "160" << "-10";
    }
    void carriedForward()
    {
        QFETCH(QString, paid);
        QFETCH(QString, carried);
        PaymentPanel p = panel();
        p.interest = paid;
        QCOMPARE(InterestCarriedText(p), carried);
    }

    void carriedForwardOfBroughtForward()
    {
        PaymentPanel p = panel();
        p.feeYokmaDue = QStringLiteral("80");
        p.feeYokma = QStringLiteral("30");
        p.plubYokmaDue = QStringLiteral("12.5");
        p.followYokmaDue = QStringLiteral("300");
        p.followYokma = QStringLiteral("100");
        // Fee carried is 80 due − 30 paid; the penalty brought forward has nothing paid, so 12.5
        // stays; follow-up is 300 − 100.
        QCOMPARE(FeeCarriedText(p), QStringLiteral("50"));
        QCOMPARE(PenaltyCarriedText(p), QStringLiteral("12.5"));
        QCOMPARE(FollowUpCarriedText(p), QStringLiteral("200"));
    }

    void check_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("agree");
        QTest::newRow("unchanged panel") << 0 << true;
        QTest::newRow("penalty changed after Cal") << 1 << false;
        // The total is compared as text, so "1200.00" and "1,200" do not agree even though they
        // read as 1200.
        QTest::newRow("total with decimal zeros") << 2 << false;
        QTest::newRow("total with grouping") << 3 << false;
        QTest::newRow("part paid, rest carried") << 4 << true;
        QTest::newRow("carried amount left stale") << 5 << false;
    }
    void check()
    {
        QFETCH(int, change);
        QFETCH(bool, agree);
        PaymentPanel p = settled(panel());
        switch (change) {
        case 1:
            p.penalty = QStringLiteral("30");
            break;
        case 2:
            p.total = QStringLiteral("1200.00");
            break;
        case 3:
            p.total = QStringLiteral("1,200");
            break;
        case 4:
            p.interest = QStringLiteral("100");
            // Settling again updates both the total and the interest carried, so the part payment
            // agrees.
            p = settled(p);
            break;
        case 5:
            p.interest = QStringLiteral("100");
            // Only the total is refreshed; the interest carried still says 0 from before, so the
            // check fails.
            p.total = TotalText(p);
            break;
        }
        QCOMPARE(TotalsAgree(p), agree);
    }

    // Every amount a cashier pays is zero or more, a brought-forward box down to the credit the
    // card carries from an overpayment; what is carried forward keeps its sign.
    void negativeAmount_data()
    {
        // box indexes the fields array in negativeAmount, from principal at 0 to tonYokma at 6.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("principal") << 0 << "-500" << "Text13" << "กรุณาใส่จำนวนตั้งแต่ 0 ขึ้นไปในช่อง ชำระคืนเงินต้น";
        QTest::newRow("discount, blanks around") << 1 << " -100 " << "Text47" << "กรุณาใส่จำนวนตั้งแต่ 0 ขึ้นไปในช่อง ส่วนลด";
        QTest::newRow("brought forward owed") << 2 << "-0.01" << "Text37" << "กรุณาใส่จำนวนตั้งแต่ 0 ขึ้นไปในช่อง ติดตามยกมา";
        QTest::newRow("total") << 3 << "-100" << "Text15" << "รวมชำระครั้งนี้ติดลบ กรุณาลดส่วนลดหรือเพิ่มยอดที่ชำระ แล้วกด Cal อีกครั้ง";
        QTest::newRow("carried forward") << 4 << "-10" << "" << "";
        // "-0" reads as zero and "-abc" as no number, so neither is refused.
        QTest::newRow("minus zero") << 0 << "-0" << "" << "";
        QTest::newRow("not a number is not negative") << 0 << "-abc" << "" << "";
        QTest::newRow("credit used whole") << 5 << "-10" << "" << "";
        QTest::newRow("credit used in part") << 5 << "-4.5" << "" << "";
        // The credit box may go down to the card's int_yokma of −10, so −10.01 is refused.
        QTest::newRow("below the credit") << 5 << "-10.01" << "Text35"
                                          << "กรุณาใส่จำนวนตั้งแต่ -10 ขึ้นไปในช่อง ดบ ยกมา"
                                             " (ยอดที่ชำระเกินไว้จากงวดก่อนใช้หักได้ไม่เกิน 10 บาท)";
        // −(0.7 + 0.1) is a little above −0.8, yet −0.8 as typed is accepted, so the limit is
        // taken as the box shows it.
        QTest::newRow("principal credit used whole, as shown") << 6 << "-0.8" << "" << "";
        QTest::newRow("below the principal credit") << 6 << "-1" << "Text34"
                                                    << "กรุณาใส่จำนวนตั้งแต่ -0.8 ขึ้นไปในช่อง เงินต้นยกมา"
                                                       " (ยอดที่ชำระเกินไว้จากงวดก่อนใช้หักได้ไม่เกิน 0.8 บาท)";
    }
    void negativeAmount()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, message);
        // Member pointers let one int column choose which box of the panel to write.
        QString PaymentPanel::*const fields[] = {&PaymentPanel::principal, &PaymentPanel::discount, &PaymentPanel::followYokma,
                                                 &PaymentPanel::total,     &PaymentPanel::intFwd,   &PaymentPanel::intYokma,
                                                 &PaymentPanel::tonYokma};
        // The instalment's card row: credits of 10 interest and 0.8 principal (0.7 + 0.1, a hair
        // less than the 0.8 its box shows), 5 follow-up owed.
        CardRow paidRow;
        paidRow.int_yokma = -10;
        paidRow.ton_yokma = -(0.7 + 0.1);
        paidRow.follow_yokma = 5;
        PaymentPanel p = settled(panel());
        p.*fields[box] = typed;
        const std::optional<Refusal> refused = NegativeAmount(p, paidRow);
        // A panel with no refusal is compared as an empty code and message.
        QCOMPARE(refused ? refused->code : QString(), code);
        QCOMPARE(refused ? refused->message : QString(), message);
        // The box an action is about to write is not checked.
        QVERIFY(!NegativeAmount(p, paidRow, fields[box]));
    }
};

QTEST_GUILESS_MAIN(TestPaymentTotals)
#include "tst_paymenttotals.moc"
