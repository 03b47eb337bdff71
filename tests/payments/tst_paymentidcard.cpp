#include "windowdriver.h"

// An ID-card read while the caller tag is "Payment" shows the borrower's first open contract.
class TestPaymentIdCard : public PaymentWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpData(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { tearDownData(); }

    void cardHolderFindsTheFirstOpenContract()
    {
        QVERIFY(m_window->showFirstContractOf(QStringLiteral("310000000002W")));
        QCOMPARE(text("T(0)"), QStringLiteral("T-2-W"));
        QVERIFY(find("Frame4")->isVisible());
        QVERIFY(!find("Frame3")->isVisible());

        // No open contract of that borrower: the contract on screen stays.
        QVERIFY(!m_window->showFirstContractOf(QStringLiteral("3999999999999")));
        QCOMPARE(text("T(0)"), QStringLiteral("T-2-W"));
    }
};

QTEST_MAIN(TestPaymentIdCard)
#include "tst_paymentidcard.moc"
