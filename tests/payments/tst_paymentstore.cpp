/*
 * Tests ContractFinder and PaymentStore against one loan database file made in a temporary
 * directory and seeded with six contracts by initTestCase. Every slot shares m_db, and QTest runs
 * the slots in declaration order, so later slots rely on earlier writes.
 * dueDateStoredOnlyWhileTheRowIsUnpaid reads the card rows that rowsReadAsTheRulesTakeThem
 * inserted. The settings slot rewrites the config_setting row, and the text it writes depends on
 * whether the database is a file or a server.
 */
#include "payments/store/contractfinder.h"
#include "payments/store/paymentsettingsfrom.h"
#include "payments/store/paymentstore.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "payments/paymentmessages.h"
#include "support/newloandb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

// Registering SearchKey as a metatype lets it be a QTest data column, used through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(SearchKey)

// Reading contracts and cards for the payment window, finding contracts, the settings filler.
class TestPaymentStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // This is the one connection for all slots, so rows inserted by one slot stay visible to every
    // later one.
    QSqlDatabase m_db;

    // Each contract gets the same last name, TAX_Type "2" and date 2024-01-15; open becomes
    // P_status 1 or 0, and an empty citizen ID is stored as an empty text.
    void addContract(const QString &number, bool open, const QVariant &firstName, const QString &ref,
                     const QString &citizenId = {})
    {
        execSql(m_db,
                "INSERT INTO Policy (Policy_no, P_status, Ku_Fname, Ku_Lname, Ref_no, Ku_ID, TAX_Type, Policy_date)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {number, open ? 1 : 0, firstName, QStringLiteral("ใจดี"), ref, citizenId, QStringLiteral("2"),
                 QStringLiteral("2024-01-15")});
    }

    // Older files keep texts in number columns ("" for no value, "True"); the server's typed
    // columns hold Null or the number instead.
    QVariant olderFilesOr(const char *text, const QVariant &onServer = {}) const
    {
        // For example, olderFilesOr("True", 1) writes the text "True" into a file database and 1
        // on a server, and olderFilesOr("") writes "" or a Null.
        return SqlDialect::onServer(m_db) ? onServer : QVariant(QString::fromUtf8(text));
    }

private slots:
    void initTestCase()
    {
        m_db = newLoanDatabase(m_dir.filePath("koo.mdb"), "payments-store");
        // Expected results below depend on this seed: 03-0002 and 03-0004 share a citizen ID,
        // 03-0003 is the only closed contract, and 03-0003 and 03-0004 share the ref "A%1".
        addContract("03-0001", true, QStringLiteral("สมชาย"), "A12", "1100000000001");
        addContract("03-0002", true, QStringLiteral("สมชาย"), "BX2", "1100000000002");
        addContract("03-0003", false, QStringLiteral("สมหญิง"), "A%1");
        addContract("03-0004", true, QStringLiteral("ชาย"), "A%1", "1100000000002");
        // A Null first name and, on the next line, empty texts test that blank values never reach
        // the value lists.
        addContract("03-0005", true, QString(), "B_2");
        addContract("03-0006", true, QStringLiteral(""), "");
    }

    void cleanupTestCase()
    {
        // The member's handle is released before Database::closeAll, so this object does not keep
        // the connection alive.
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void findsByEachKey_data()
    {
        QTest::addColumn<SearchKey>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("found");
        // An empty "after" searches from the start; otherwise the search resumes past that
        // contract number, and an empty "found" means no hit.
        QTest::newRow("contract number") << SearchKey::PolicyNo << "03-0002" << true << "" << "03-0002";
        QTest::newRow("contract number whole only") << SearchKey::PolicyNo << "03-000" << true << "" << "";
        QTest::newRow("closed contract not in the open list") << SearchKey::PolicyNo << "03-0003" << true << "" << "";
        QTest::newRow("citizen ID") << SearchKey::CitizenId << "1100000000002" << true << "" << "03-0002";
        QTest::newRow("citizen ID, next") << SearchKey::CitizenId << "1100000000002" << true << "03-0002" << "03-0004";
        // "ชาย" matches inside "สมชาย", so 03-0001 comes before the exact match 03-0004.
        QTest::newRow("first name anywhere") << SearchKey::FirstName << "ชาย" << true << "" << "03-0001";
        QTest::newRow("first name, next") << SearchKey::FirstName << "ชาย" << true << "03-0001" << "03-0002";
        // Past 03-0004 no open contract has "ชาย" in its first name: 03-0005 has Null and 03-0006
        // has an empty text.
        QTest::newRow("first name, past the last") << SearchKey::FirstName << "ชาย" << true << "03-0004" << "";
        QTest::newRow("closed list") << SearchKey::FirstName << "สม" << false << "" << "03-0003";
        QTest::newRow("last name") << SearchKey::LastName << "ใจ" << true << "" << "03-0001";
        // If % and _ were wildcards, "A%1" would also match "A12", and "B_2" would match "BX2",
        // which comes first.
        QTest::newRow("percent is literal") << SearchKey::RefNo << "A%1" << true << "" << "03-0004";
        QTest::newRow("underscore is literal") << SearchKey::RefNo << "B_2" << true << "" << "03-0005";
        QTest::newRow("quote is literal") << SearchKey::FirstName << "ส'" << true << "" << "";
    }
    void findsByEachKey()
    {
        QFETCH(SearchKey, key);
        QFETCH(QString, value);
        QFETCH(bool, open);
        QFETCH(QString, after);
        QFETCH(QString, found);
        const auto hit = ContractFinder(m_db).find(key, value, open, after);
        // A missing hit is compared as an empty number, so the data rows use "" for "not found".
        QCOMPARE(hit ? hit->policyNo : QString(), found);
    }

    void hitKnowsItsPositionInTheList()
    {
        const ContractFinder finder(m_db);
        // The open list is 03-0001, 0002, 0004, 0005, 0006, so 03-0004 is third; the closed list
        // holds only 03-0003, which is first. Positions count from 1.
        QCOMPARE(finder.find(SearchKey::RefNo, "A%1", true)->position, 3);
        QCOMPARE(finder.find(SearchKey::RefNo, "A%1", false)->position, 1);
    }

    void valueListsAreDistinctSortedAndNeverEmpty()
    {
        const ContractFinder finder(m_db);
        // The duplicate "สมชาย" appears once, and the Null and empty first names are dropped.
        QCOMPARE(finder.keyValues(SearchKey::FirstName, true), (QStringList{"ชาย", "สมชาย"}));
        QCOMPARE(finder.keyValues(SearchKey::FirstName, false), (QStringList{"สมหญิง"}));
        // '%' sorts before '1' and 'X' before '_', which gives this order; the empty ref of
        // 03-0006 is left out.
        QCOMPARE(finder.keyValues(SearchKey::RefNo, true), (QStringList{"A%1", "A12", "BX2", "B_2"}));
        QCOMPARE(ContractFinder::keyCaptions().size(), 5);
        QVERIFY(!ContractFinder::offersFindNext(SearchKey::PolicyNo));
        QVERIFY(ContractFinder::offersFindNext(SearchKey::LastName));
        QVERIFY(!ContractFinder::offersFindNext(SearchKey::RefNo));
    }

    void settingsFilledFromTheSettingsRow()
    {
        // Run_Recv2 as Null and Run_VAT as "" or Null both must read back as 1.0.
        execSql(m_db,
                "UPDATE config_setting SET Pre_Recv1 = 'RC', Run_Recv = 125, Run_Recv2 = NULL, Run_VAT = ?,"
                " Ect2_rate = 3, Cal_Int_Follow = ?, Fix_NextPay = 1, NextPayOn = NULL",
                {olderFilesOr(""), olderFilesOr("True", 1)});
        PaymentSettings s = PaymentStore(m_db).settings();
        QCOMPARE(s.pre_recv1, "RC");
        QCOMPARE(s.run_recv, 125.0);
        QCOMPARE(s.run_recv2, 1.0); // an empty counter gives 1, as taking the number does
        QCOMPARE(s.run_VAT, 1.0);
        QCOMPARE(s.Ect2_rate, 3.0);
        QVERIFY(s.Cal_Int_Follow && s.Fix_NextPay);
        // A Null NextPayOn reads as no value, not 0; the next two lines show that a stored 5 then
        // reads as 5.0.
        QVERIFY(!s.NextPayOn);
        execSql(m_db, "UPDATE config_setting SET NextPayOn = 5");
        QCOMPARE(PaymentStore(m_db).settings().NextPayOn, 5.0);
    }

    void rowsReadAsTheRulesTakeThem()
    {
        // recv_no '-' is the unpaid mark that isUnpaid checks. This row, pay_no 2, is inserted
        // first but must come back second.
        execSql(m_db,
                "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, Interest, int_yokma, recv_no,"
                " point_config) VALUES ('03-0001', 2, '2024-03-15', 9000, ?, 0, '-', '1')",
                {olderFilesOr("")});
        execSql(m_db,
                "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, recv_no)"
                " VALUES ('03-0001', 1, '2024-02-15', 10000, 'RC1')");
        const PaymentStore store(m_db);
        const std::vector<CardRow> rows = store.cards("03-0001");
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].pay_no, 1);
        QCOMPARE(rows[1].plan_date, QDate(2024, 3, 15));
        QCOMPARE(rows[1].YodYokMa, 9000.0);
        QVERIFY(!rows[1].Interest);       // empty text: no value
        QCOMPARE(rows[1].int_yokma, 0.0); // a stored 0 is a value
        QVERIFY(!rows[1].fee_yokma);      // Null: no value
        QVERIFY(rows[1].isUnpaid());

        const std::optional<PolicyRow> p = store.contract("03-0003");
        QVERIFY(p);
        QVERIFY(!p->P_status);
        // The text "2" stored by addContract reads back as the number 2.
        QCOMPARE(p->TAX_Type, 2);
        QCOMPARE(p->Policy_date, QDate(2024, 1, 15));
        QCOMPARE(p->Ref_no, "A%1");
        QVERIFY(!store.contract("03-9999"));
    }

    void dueDateStoredOnlyWhileTheRowIsUnpaid()
    {
        PaymentStore store(m_db);
        // back() is pay_no 2, the unpaid row that the earlier slot inserted.
        CardRow row = store.cards("03-0001").back();
        row.plan_date = QDate(2024, 3, 20);
        CardUpdate update{row, {QStringLiteral("plan_date")}, CardRow::UnpaidMark};
        const Result<RowStamp> stored = store.storeDueDate(update);
        QVERIFY(stored);
        QCOMPARE(store.cards("03-0001").back().plan_date, QDate(2024, 3, 20));
        // What the panel then holds as read is the row as stored: its next change is its own.
        QCOMPARE(*stored, store.cards("03-0001").back().stamp);
        // update still carries the stamp from before the first write, so the store refuses it.
        QVERIFY(!store.storeDueDate(update)); // the stamp the change was made on is gone
        update.values.stamp = *stored;
        update.values.plan_date = QDate(2024, 3, 22);
        const Result<RowStamp> again = store.storeDueDate(update);
        QVERIFY(again);

        // Another workstation posts the instalment meanwhile.
        execSql(m_db, "UPDATE card SET recv_no = 'RC2' WHERE ID = ?", {row.ID});
        CardUpdate late = update;
        late.values.stamp = *again;
        late.values.plan_date = QDate(2024, 3, 25);
        const Result<RowStamp> refused = store.storeDueDate(late);
        QVERIFY(!refused);
        QCOMPARE(refused.refusal().message, PaymentText::ChangedElsewhere);
        QCOMPARE(store.cards("03-0001").back().plan_date, QDate(2024, 3, 22));
    }

    void stepTableOfTheContractInStoredOrder()
    {
        execSql(m_db, "INSERT INTO Plub_Weekly_Finance (duration, fee) VALUES (30, 15), (60, 18)");
        // Both steps come back in the order they were inserted; a period with no step table gives
        // an empty list, as the last line checks.
        const std::vector<PenaltyStep> steps = PaymentStore(m_db).penaltySteps("1", "สัปดาห์");
        QCOMPARE(steps.size(), std::size_t(2));
        QCOMPARE(steps[1].duration, 60.0);
        QCOMPARE(steps[1].fee, 18.0);
        QVERIFY(PaymentStore(m_db).penaltySteps("1", "ปี").empty());
    }
};

// No GUI application is started; only the database and model code run.
QTEST_GUILESS_MAIN(TestPaymentStore)
#include "tst_paymentstore.moc"
