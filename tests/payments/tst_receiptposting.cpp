#include "payments/store/receiptposting.h"

#include "common/schema/columns.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentcancel.h"
#include "payments/store/paymentsnapshots.h"
#include "support/archivebeside.h"
#include "support/injectedfailure.h"
#include "support/newloandb.h"
#include "support/otherworkstation.h"
#include "tabledump.h"
#include "testcontracts.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

const QDate Today(2024, 6, 15);

// Every row of the tables a receipt writes, as text, to see that nothing changed.
QStringList dump(const QSqlDatabase &db)
{
    return dumpRows(db,
                    {"SELECT * FROM card ORDER BY ID", "SELECT * FROM Policy ORDER BY PID",
                     "SELECT * FROM LatestPayment ORDER BY ID", "SELECT * FROM config_setting"});
}

// A value as stored, Null as an empty text on both engines.
QString stored(const QVariant &v)
{
    return v.isNull() ? QString() : StoredValue(v).toString();
}

} // namespace

// Posting a receipt: the rows it writes, all or nothing, the receipt numbers of two
// workstations, the snapshots.
class TestReceiptPosting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    int m_next = 0;

    int counter() { return scalarSql(m_db, "SELECT Run_Recv FROM config_setting")->toInt(); }

    void compareCard(const CardRow &planned, const QStringList &columns)
    {
        const std::optional<CardRow> row = PaymentStore::cardRow(m_db, planned.ID);
        QVERIFY(row);
        for (const QString &c : columns)
            QVERIFY2(stored(CardValue(*row, c)) == stored(CardValue(planned, c)),
                     qPrintable(c + ": " + stored(CardValue(*row, c)) + " <> " + stored(CardValue(planned, c))));
    }

    void addSnapshots(const QString &policyNo, int count, int firstPayId)
    {
        for (int i = 0; i < count; ++i)
            execSql(m_db, "INSERT INTO LatestPayment (Policy_no, pay_no, recv_no, PayId) VALUES (?, 1, '-', ?)",
                    {policyNo, firstPayId + i});
    }

    // Posting `pay` is refused as changed elsewhere, and nothing is written.
    void refusedAsChanged(const testcontracts::Payment &pay)
    {
        const QStringList before = dump(m_db);
        const int counterBefore = counter();
        const Result<PostedReceipt> posted = PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo);
        QVERIFY(!posted);
        QCOMPARE(posted.refusal().message, PaymentText::ChangedElsewhere);
        QCOMPARE(dump(m_db), before);
        QCOMPARE(counter(), counterBefore);
    }

    QStringList runPosters(const QStringList &contracts, int count)
    {
        const QString place = databasePlace(m_db);
        const bool reopen = !testsOnServer(); // the posters write; a file's connection reads afterwards
        if (reopen)
            m_db.close();
        std::vector<std::unique_ptr<QProcess>> posters;
        for (const QString &contract : contracts) {
            posters.push_back(std::make_unique<QProcess>());
            posters.back()->start(QStringLiteral(RECEIPT_POSTER),
                                  {place, contract, QString::number(count), Today.toString(Qt::ISODate)});
        }
        QStringList lines;
        for (auto &p : posters) {
            if (!p->waitForFinished(120000) || p->exitCode() != 0)
                qWarning() << p->readAllStandardError();
            lines += QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        }
        if (reopen)
            m_db.open();
        return lines;
    }

private slots:
    void init()
    {
        ++m_next;
        m_db = newLoanDatabase(m_dir.filePath(QStringLiteral("koo%1.mdb").arg(m_next)), QStringLiteral("posting%1").arg(m_next));
        execSql(m_db, "UPDATE config_setting SET Pre_Recv1 = 'RC', Run_Recv = 125, Ect2_rate = 3, Cal_Int_Follow = 1");
        for (const QString &table : Columns::penaltyTables())
            execSql(m_db,
                    SqlStatement::withName("INSERT INTO {name} (duration, fee) VALUES (30, 15), (60, 18)", table,
                                           Columns::penaltyTables()));
        for (const char *method : {"0", "1", "2", "3", "4"})
            testcontracts::addContract(m_db, QString::fromLatin1(method), QStringLiteral("เดือน"), Today);
    }

    void cleanup()
    {
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void postedRowsAreThePlan_data()
    {
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("dailyRows"); // T-4-D's schedule
        QTest::newRow("0, flat when paid") << "T-0-M" << "1000" << "" << false << 0;
        QTest::newRow("1, flat in advance") << "T-1-M" << "1000" << "" << false << 0;
        QTest::newRow("2, reducing in advance") << "T-2-M" << "1000" << "" << false << 0;
        QTest::newRow("3, reducing when paid") << "T-3-M" << "1000" << "" << false << 0;
        QTest::newRow("3, paid off") << "T-3-M" << "10000" << "" << true << 0;
        QTest::newRow("4, schedule") << "T-4-M" << "" << "" << false << 0;
        QTest::newRow("4, last row paid off")
            << "T-4-M" << ""
            << "UPDATE card SET recv_no = 'RC10' WHERE Policy_no = 'T-4-M' AND pay_no = 2" << true << 0;
        QTest::newRow("4, last row, something owing")
            << "T-4-M" << "100"
            << "UPDATE card SET recv_no = 'RC10' WHERE Policy_no = 'T-4-M' AND pay_no = 2" << false << 0;
        // More later rows than one statement writes: each still gets its own balance.
        QTest::newRow("4, daily schedule of 1,200 rows, none paid") << "T-4-D" << "" << "" << false << 1200;
    }
    void postedRowsAreThePlan()
    {
        QFETCH(QString, policyNo);
        QFETCH(QString, principal);
        QFETCH(QString, before);
        QFETCH(bool, closes);
        QFETCH(int, dailyRows);
        if (dailyRows > 0)
            testcontracts::addDailySchedule(m_db, dailyRows, Today);
        if (!before.isEmpty())
            QSqlQuery(m_db).exec(before);
        const testcontracts::Payment pay = testcontracts::planPayment(m_db, policyNo, Today, principal);
        QVERIFY2(pay.plan, pay.refused ? qPrintable(pay.refused->message) : "");
        const CardRow unpaid = pay.cards[std::size_t(pay.due.rowIndex)];

        const Result<PostedReceipt> posted = PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo);
        QVERIFY(posted);
        QCOMPARE(posted->receiptNo, "RC125");
        QCOMPARE(counter(), 126);
        const ReceiptPlan &plan = posted->plan;
        QCOMPARE(plan.paidRow.values.recv_no, "RC125");
        QCOMPARE(plan.closesContract, closes);
        compareCard(plan.paidRow.values, plan.paidRow.columns);
        for (const CardUpdate &later : plan.laterRows)
            compareCard(later.values, later.columns);
        const std::vector<CardRow> after = PaymentStore(m_db).cards(policyNo);
        QCOMPARE(after.size(), pay.cards.size() + (plan.newRow ? 1 : 0));
        if (plan.newRow) {
            CardRow added = plan.newRow->values;
            added.ID = after.back().ID;
            compareCard(added, plan.newRow->columns);
        }
        const PolicyRow contract = *PaymentStore(m_db).contract(policyNo);
        for (const QString &c : plan.contract.columns)
            QCOMPARE(stored(PolicyValue(contract, c)), stored(PolicyValue(plan.contract.values, c)));
        QCOMPARE(contract.P_status, !closes);

        // The snapshot is the instalment as it was unpaid, every column but ID.
        QCOMPARE(PaymentSnapshots::count(m_db, policyNo), 1);
        QSqlQuery snapshot(m_db);
        snapshot.exec(QStringLiteral("SELECT * FROM LatestPayment"));
        QVERIFY(snapshot.next());
        QCOMPARE(snapshot.value("PayId").toLongLong(), unpaid.ID);
        for (const QString &c : Columns::card().mid(1))
            QCOMPARE(stored(snapshot.value(c)), stored(CardValue(unpaid, c)));
    }

    void injectedFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("snapshots");
        QTest::newRow("pruning a snapshot") << "T-0-M" << "BEFORE DELETE ON LatestPayment" << 100;
        QTest::newRow("the snapshot") << "T-0-M" << "BEFORE INSERT ON LatestPayment" << 0;
        QTest::newRow("the receipt counter") << "T-0-M" << "BEFORE UPDATE ON config_setting" << 0;
        QTest::newRow("the paid row") << "T-0-M" << "BEFORE UPDATE OF recv_no ON card" << 0;
        QTest::newRow("a later row") << "T-4-M" << "BEFORE UPDATE OF Balance ON card WHEN OLD.pay_no = 3" << 0;
        QTest::newRow("the new row") << "T-3-M" << "BEFORE INSERT ON card" << 0;
        QTest::newRow("the contract") << "T-0-M" << "BEFORE UPDATE ON Policy" << 0;
    }
    void injectedFailureChangesNothing()
    {
        QFETCH(QString, policyNo);
        QFETCH(QString, trigger);
        QFETCH(int, snapshots);
        addSnapshots(policyNo, snapshots, 1000);
        injectFailure(m_db, "injected", trigger, "injected");
        const testcontracts::Payment pay = testcontracts::planPayment(m_db, policyNo, Today);
        QVERIFY(pay.plan);
        const QStringList before = dump(m_db);
        QVERIFY_THROWS_EXCEPTION(DbFailure, PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo));
        QCOMPARE(dump(m_db), before);
        QCOMPARE(counter(), 125);
    }

    // A receipt sends as many statements on a daily schedule of 360 unpaid rows as on one of
    // three: the later rows are read and written together, not one statement each. A one-row
    // card adds its next row instead of writing later ones.
    void statementsDoNotGrowWithTheCard()
    {
        const auto statements = [this](int rows) {
            execSql(m_db, "DELETE FROM Policy WHERE Policy_no = 'T-4-D'");
            const QString policyNo = testcontracts::addDailySchedule(m_db, rows, Today);
            const testcontracts::Payment pay = testcontracts::planPayment(m_db, policyNo, Today);
            int count = 0;
            SqlTrace::setObserver([&count](const QSqlDatabase &, const QString &, const QVariantList &) { ++count; });
            const bool posted = bool(PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo));
            SqlTrace::setObserver({});
            return posted ? count : -1;
        };
        const int one = statements(1);
        const int three = statements(3);
        const int long360 = statements(360);
        const QByteArray counts = QByteArray::number(one) + " / " + QByteArray::number(three) + " / " + QByteArray::number(long360);
        QVERIFY2(one > 0 && three > 0, counts);
        QVERIFY2(long360 == three, counts);
        QVERIFY2(long360 <= one + 1, counts);
    }

    // A later row of the schedule changed after the panel read it (the cashier's figures no
    // longer hold), wherever it lies on a long card: refused, nothing written.
    void aChangedLaterRowRefusesTheReceipt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the next row") << "UPDATE card SET int_yokma = 1 WHERE Policy_no = 'T-4-D' AND pay_no = 2";
        QTest::newRow("a row far down") << "UPDATE card SET Balance = 0 WHERE Policy_no = 'T-4-D' AND pay_no = 300";
        QTest::newRow("the last row, a note") << "UPDATE card SET C_Note = 'x' WHERE Policy_no = 'T-4-D' AND pay_no = 360";
        QTest::newRow("a row gone") << "DELETE FROM card WHERE Policy_no = 'T-4-D' AND pay_no = 200";
    }
    void aChangedLaterRowRefusesTheReceipt()
    {
        QFETCH(QString, change);
        const QString policyNo = testcontracts::addDailySchedule(m_db, 360, Today);
        const testcontracts::Payment pay = testcontracts::planPayment(m_db, policyNo, Today);
        QVERIFY(pay.plan);
        QCOMPARE(int(pay.plan->laterRows.size()), 359);
        QVERIFY(QSqlQuery(m_db).exec(change));
        refusedAsChanged(pay);
    }

    void anotherWorkstationPostedTheInstalmentFirst()
    {
        const testcontracts::Payment mine = testcontracts::planPayment(m_db, "T-0-M", Today);
        QVERIFY(mine.plan);
        QCOMPARE(runPosters({"T-0-M"}, 1), QStringList{"RC125"});
        refusedAsChanged(mine);
        QCOMPARE(counter(), 126);
    }

    void twoWorkstationsGetConsecutiveReceiptNumbers()
    {
        constexpr int Each = 12;
        const QStringList numbers = runPosters({"T-0-M", "T-3-M"}, Each);
        QCOMPARE(numbers.size(), 2 * Each);
        QSet<int> seen;
        for (const QString &n : numbers) {
            QVERIFY2(n.startsWith("RC"), qPrintable(n));
            seen.insert(n.mid(2).toInt());
        }
        QCOMPARE(seen.size(), 2 * Each);
        for (int n = 125; n < 125 + 2 * Each; ++n)
            QVERIFY(seen.contains(n));
        QCOMPARE(counter(), 125 + 2 * Each);
        QCOMPARE(int(PaymentStore(m_db).cards("T-0-M").size()), Each + 1);
    }

    void snapshotsKeepAtMostAHundred_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("oldestGone");
        QTest::newRow("none") << 0 << 1 << false;
        QTest::newRow("99") << 99 << 100 << false;
        QTest::newRow("100") << 100 << 100 << true;
        QTest::newRow("103, put there by other means") << 103 << 103 << true;
    }
    void snapshotsKeepAtMostAHundred()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, oldestGone);
        addSnapshots("T-0-M", before, 1000);
        addSnapshots("T-3-M", 120, 5000); // another contract's are never counted or pruned
        const testcontracts::Payment pay = testcontracts::planPayment(m_db, "T-0-M", Today);
        QVERIFY(PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo));
        QCOMPARE(PaymentSnapshots::count(m_db, "T-0-M"), after);
        QCOMPARE(PaymentSnapshots::count(m_db, "T-3-M"), 120);
        const auto has = [this](int payId) {
            return scalarSql(m_db, "SELECT COUNT(*) FROM LatestPayment WHERE PayId = ?", {payId})->toInt() == 1;
        };
        if (before > 0)
            QCOMPARE(has(1000), !oldestGone);
        if (before > 1)
            QVERIFY(has(1001));
        QVERIFY(has(int(pay.cards.back().ID)));
    }

    void typedReceiptNumberIsStoredAsTyped()
    {
        testcontracts::Payment pay = testcontracts::planPayment(m_db, "T-0-M", Today);
        pay.plan->paidRow.values.recv_no = "X-77";
        const Result<PostedReceipt> posted = PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo);
        QVERIFY(posted);
        QCOMPARE(posted->receiptNo, "X-77");
        QCOMPARE(PaymentStore::cardRow(m_db, pay.cards.back().ID)->recv_no, "X-77");
        QCOMPARE(counter(), 126); // the series still advances

        // A number another receipt holds is refused, and nothing changes.
        testcontracts::Payment second = testcontracts::planPayment(m_db, "T-3-M", Today);
        second.plan->paidRow.values.recv_no = "X-77";
        const QStringList before = dump(m_db);
        const Result<PostedReceipt> refused = PostReceipt(m_db, *second.plan, second.due.panel.receiptNo);
        QVERIFY(!refused);
        QCOMPARE(refused.refusal().message, PaymentText::DuplicateReceiptNo);
        QCOMPARE(dump(m_db), before);
    }

    // The counter's next numbers already stored (typed ahead by a supervisor): passed over.
    void storedNumbersAreNotHandedOutAgain()
    {
        testcontracts::Payment typed = testcontracts::planPayment(m_db, "T-0-M", Today);
        typed.plan->paidRow.values.recv_no = "RC126";
        QVERIFY(PostReceipt(m_db, *typed.plan, typed.due.panel.receiptNo));
        execSql(m_db, "UPDATE card SET recv_no = 'RC127' WHERE Policy_no = 'T-1-M'");
        QCOMPARE(counter(), 126);

        testcontracts::Payment next = testcontracts::planPayment(m_db, "T-3-M", Today);
        const Result<PostedReceipt> posted = PostReceipt(m_db, *next.plan, next.due.panel.receiptNo);
        QVERIFY(posted);
        QCOMPARE(posted->receiptNo, "RC128");
        QCOMPARE(counter(), 129);
    }

    // A number given already is never given again, whether the counter was set back or a
    // supervisor types it: neither one that an archived contract's receipt holds, nor one a
    // cancelled receipt bore while the log names it.
    void archivedAndCancelledNumbersStayHeld()
    {
        const ArchiveBeside archive =
            newArchiveBeside(m_db, m_dir.filePath(QStringLiteral("archive%1.mdb").arg(m_next)), QStringLiteral("archive%1").arg(m_next));
        testcontracts::Payment first = testcontracts::planPayment(m_db, "T-0-M", Today);
        const Result<PostedReceipt> cancelled = PostReceipt(m_db, *first.plan, first.due.panel.receiptNo, archive.site);
        QVERIFY(cancelled);
        QCOMPARE(cancelled->receiptNo, "RC125");
        const qint64 paidRow = first.cards.back().ID;
        QVERIFY(CancelNewestPayment(m_db, {"T-0-M", {u"อนุญาต"_qs, u"อนุญาต"_qs, true}, u"ผิดงวด"_qs, u"admin"_qs,
                                          QDateTime(Today, QTime(10, 0)), paidRow, u"RC125"_qs}));
        QVERIFY(!scalarSql(m_db, "SELECT 1 FROM card WHERE recv_no = 'RC125'"));
        execSql(archive.db, "INSERT INTO card (Policy_no, pay_no, recv_no) VALUES ('A-1', 1, 'RC126')");
        execSql(m_db, "UPDATE config_setting SET Run_Recv = 130"); // the panel shows another number

        for (const char *typed : {"RC125", "RC126"}) {
            testcontracts::Payment pay = testcontracts::planPayment(m_db, "T-3-M", Today);
            pay.plan->paidRow.values.recv_no = QString::fromLatin1(typed);
            const QStringList before = dump(m_db);
            const Result<PostedReceipt> refused = PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo, archive.site);
            QVERIFY2(!refused, typed);
            QCOMPARE(refused.refusal().message, PaymentText::DuplicateReceiptNo);
            QCOMPARE(dump(m_db), before);
        }
        execSql(m_db, "UPDATE config_setting SET Run_Recv = 125"); // set back
        testcontracts::Payment next = testcontracts::planPayment(m_db, "T-1-M", Today);
        const Result<PostedReceipt> posted = PostReceipt(m_db, *next.plan, next.due.panel.receiptNo, archive.site);
        QVERIFY(posted);
        QCOMPARE(posted->receiptNo, "RC127");
        QCOMPARE(counter(), 128);
    }
};

QTEST_GUILESS_MAIN(TestReceiptPosting)
#include "tst_receiptposting.moc"
