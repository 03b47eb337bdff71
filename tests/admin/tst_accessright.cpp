/*
 * Tests the AccessRight readers against each stored right text, and the values offered for each
 * rights column. A data row gives, for one stored value, what each of the four readers must
 * return. readers() checks all four on that value, so a new reader needs both a column here and a
 * QCOMPARE there.
 */
#include "admin/accessright.h"

#include <QTest>

using namespace vonu;

class TestAccessRight : public QObject
{
    Q_OBJECT

private slots:
    // Each stored value against every reader: "any other value" (empty, a blank after the text,
    // another spelling) falls to the reader's default.
    void readers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<bool>("newLoans");
        QTest::addColumn<bool>("openContract");
        QTest::addColumn<bool>("menuDisables");

        // The stored texts are written out here, so a misspelt constant cannot pass.
        QTest::newRow("allowed") << QString("อนุญาต") << true << true << true << false;
        QTest::newRow("read only") << QString("อ่านอย่างเดียว") << false << false << true << false;
        QTest::newRow("not allowed") << QString("ไม่อนุญาต") << false << false << false << true;
        // The empty value and the padded texts match none of the three exact texts, so every
        // reader gives false. This includes menuDisables: only the exact refusing text disables
        // the menu.
        QTest::newRow("empty") << QString() << false << false << false << false;
        QTest::newRow("allowed with a blank") << QString("อนุญาต ") << false << false << false << false;
        QTest::newRow("not allowed with a blank") << QString(" ไม่อนุญาต") << false << false << false << false;
        QTest::newRow("other text") << "yes" << false << false << false << false;
    }
    void readers()
    {
        QFETCH(QString, value);
        QFETCH(bool, mayChange);
        QFETCH(bool, newLoans);
        QFETCH(bool, openContract);
        QFETCH(bool, menuDisables);
        QCOMPARE(AccessRight::mayChange(value), mayChange);
        QCOMPARE(AccessRight::menuOffersNewLoans(value), newLoans);
        QCOMPARE(AccessRight::menuOffersOpenContract(value), openContract);
        QCOMPARE(AccessRight::menuDisables(value), menuDisables);
    }

    // The Policy, Card and BK columns (either case of BK) offer three values, with read-only in
    // the middle. The other listed columns offer only refusal and permission, in that order.
    void readOnlyIsOfferedOnlyForContractsPaymentsAndCustomers()
    {
        const QStringList three = {"ไม่อนุญาต", "อ่านอย่างเดียว", "อนุญาต"};
        const QStringList two = {"ไม่อนุญาต", "อนุญาต"};
        for (const char *column : {"Policy", "Card", "BK", "bk"})
            QCOMPARE(AccessRight::offeredValues(column), three);
        for (const char *column : {"tool", "Blacklist", "RS", "Sp1"})
            QCOMPARE(AccessRight::offeredValues(column), two);
    }
};

// The readers need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAccessRight)
#include "tst_accessright.moc"
