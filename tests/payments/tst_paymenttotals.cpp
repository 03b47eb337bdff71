#include "payments/paymenttotals.h"

#include <QTest>

using namespace vonu;

namespace {

// Principal 1000, interest 150 of 150 due, fee 50, penalty 20, discount 20.
PaymentPanel panel()
{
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
        QCOMPARE(PrincipalFromTotalText(p), QStringLiteral("1300"));
        p.total = QStringLiteral("1,500");  // a grouping comma ends the number
        QCOMPARE(PrincipalFromTotalText(p), QStringLiteral("-199"));
    }

    void carriedForward_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("carried");
        QTest::newRow("less than due") << "100" << "50";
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
        case 1: p.penalty = QStringLiteral("30"); break;
        case 2: p.total = QStringLiteral("1200.00"); break;
        case 3: p.total = QStringLiteral("1,200"); break;
        case 4: p.interest = QStringLiteral("100"); p = settled(p); break;
        case 5: p.interest = QStringLiteral("100"); p.total = TotalText(p); break;
        }
        QCOMPARE(TotalsAgree(p), agree);
    }
};

QTEST_GUILESS_MAIN(TestPaymentTotals)
#include "tst_paymenttotals.moc"
