/*
 * Checks that posting a top-up through its store writes the rows of a worked example in one go, or
 * writes nothing. Each test gets a fresh database file holding one daily contract whose single
 * card row carries a balance of 6000. request() builds a top-up over that row with 250 interest
 * and 50 fee due. storesTheWorkedExample checks the closed row, the added row and the contract's
 * last payment date. The two data-driven tests compare a dump of the card and Policy tables taken
 * before a refused or failed post with one taken after it.
 */
#include "payments/store/topupposting.h"

#include "payments/store/paymentstore.h"
#include "support/injectedfailure.h"
#include "support/newloandb.h"
#include "tabledump.h"
#include "testcontracts.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

const QDate Today(2024, 6, 15);

// Ordering by ID and PID makes two dumps of unchanged tables compare equal line for line, so any
// write made by a failed post shows up as a difference.
QStringList everything(const QSqlDatabase &db)
{
    return dumpRows(db, {"SELECT * FROM card ORDER BY ID", "SELECT * FROM Policy ORDER BY PID"});
}

} // namespace

// Booking a top-up through its store: the rows of the worked example, all or nothing.
class TestTopUpPosting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    // Numbers each test's database file and connection name, so that no test opens a file or
    // connection name used by an earlier one.
    int m_next = 0;

    // Balance 6000 on the daily contract's unpaid row, 250 interest and 50 fee due now.
    TopUpRequest request(const QString &amount = QStringLiteral("2000"))
    {
        // The cards and the contract are read before OpenTopUp, so the opening reflects the rows
        // as they stand at this moment; refusalsChangeNothing relies on this to change a row
        // afterwards.
        const std::vector<CardRow> cards = PaymentStore(m_db).cards("T-3-D");
        PaymentPanel panel;
        panel.interest = "250";
        panel.fee = "50";
        const PolicyRow contract = *PaymentStore(m_db).contract("T-3-D");
        // The note, the operator and the date given here reappear on the closed row as the start
        // of C_Note, as EN_recv and as pay_date.
        return {"T-3-D", *OpenTopUp(contract, cards, panel), amount, "ต่อเติมบ้าน", "admin", QDate(2024, 3, 1), {"อนุญาต", "อนุญาต"}};
    }

private slots:
    void init()
    {
        ++m_next;
        // Each test gets its own file inside the temporary folder, so rows left behind by one test
        // never reach the next.
        m_db = newLoanDatabase(m_dir.filePath(QStringLiteral("koo%1.mdb").arg(m_next)), QStringLiteral("topup%1").arg(m_next));
        testcontracts::addContract(m_db, "3", "วัน", Today);
        // There is no WHERE clause, which is fine because the single contract has one card row;
        // storesTheWorkedExample finds two rows after the post, the added one being pay_no 2.
        execSql(m_db, "UPDATE card SET YodYokMa = 6000");
    }

    void cleanup()
    {
        // The member's copy of the connection is dropped before Database::closeAll so that this
        // handle does not keep the connection in use.
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void storesTheWorkedExample()
    {
        const CardRow before = PaymentStore(m_db).cards("T-3-D").front();
        QVERIFY(PostTopUp(m_db, request()));
        const std::vector<CardRow> cards = PaymentStore(m_db).cards("T-3-D");
        QCOMPARE(cards.size(), std::size_t(2));
        const CardRow &closed = cards[0];
        QCOMPARE(closed.recv_no, "กู้เพิ่ม");
        QCOMPARE(closed.pay_date, QDate(2024, 3, 1));
        QCOMPARE(closed.EN_recv, "admin");
        // Worked example: the old balance of 6000 plus 250 interest plus 50 fee gives 6300 still
        // owed (ect2); adding the 2000 top-up (ect3) gives a balance of 8300.
        QCOMPARE(closed.Balance, 8300.0);
        QCOMPARE(closed.ect2, 6300.0);
        QCOMPARE(closed.ect3, 2000.0);
        QCOMPARE(closed.wordsay, "แปดพันสามร้อยบาทถ้วน");
        QCOMPARE(closed.C_Note, "ต่อเติมบ้าน ยอดค้างเก่า 6300 บาท กู้เพิ่ม 2000 บาท");
        QCOMPARE(closed.Interest, before.Interest); // the rest of the row stays
        QCOMPARE(closed.plan_date, before.plan_date);
        QCOMPARE(closed.point_config, before.point_config);
        const CardRow &added = cards[1];
        QCOMPARE(added.pay_no, 2);
        // 2024-03-01 plus 30 days is 2024-03-31.
        QCOMPARE(added.plan_date, QDate(2024, 3, 31)); // 30 days on, for a daily contract too
        QCOMPARE(added.recv_no, "-");
        QCOMPARE(added.Balance, 8300.0);
        QCOMPARE(added.YodYokMa, 8300.0);
        QVERIFY(!added.last_cal_after_pay.isValid());
        QVERIFY(!added.int_yokma);
        QVERIFY(added.point_config.isEmpty());
        QCOMPARE(PaymentStore(m_db).contract("T-3-D")->last_pay, QDate(2024, 3, 1));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("code");
        QTest::newRow("no amount") << "" << "" << "top-up-amount";
        QTest::newRow("zero") << "0" << "" << "top-up-amount";
        QTest::newRow("negative") << "-100" << "" << "top-up-amount";
        // After marking the row paid, the opening built beforehand still points at it, so the post
        // has to notice the change and refuse it.
        QTest::newRow("last row paid meanwhile") << "2000" << "UPDATE card SET recv_no = 'RC9'" << "top-up-row-paid";
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, amount);
        QFETCH(QString, before);
        QFETCH(QString, code);
        const TopUpRequest r = request(amount);
        // This statement runs after request() has read the cards, which reproduces a change made
        // between opening the top-up and posting it.
        if (!before.isEmpty())
            QVERIFY(QSqlQuery(m_db).exec(before));
        // The dump is taken after the setup statement, so only the effect of the post itself is
        // compared.
        const QStringList unchanged = everything(m_db);
        const Result<TopUpPlan> refused = PostTopUp(m_db, r);
        QVERIFY(!refused);
        QCOMPARE(refused.refusal().code, code);
        QCOMPARE(everything(m_db), unchanged);
    }

    void injectedFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("closing the row") << "BEFORE UPDATE ON card";
        QTest::newRow("the contract") << "BEFORE UPDATE ON Policy";
        QTest::newRow("the new row") << "BEFORE INSERT ON card";
    }
    void injectedFailureChangesNothing()
    {
        QFETCH(QString, trigger);
        // Each row installs a trigger that fails a different write step, so a failure partway
        // through must also roll back the steps that already succeeded.
        injectFailure(m_db, "injected", trigger, "injected");
        const QStringList before = everything(m_db);
        // A database failure is expected to throw DbFailure rather than come back as a refusal.
        QVERIFY_THROWS_EXCEPTION(DbFailure, PostTopUp(m_db, request()));
        QCOMPARE(everything(m_db), before);
    }
};

QTEST_GUILESS_MAIN(TestTopUpPosting)
#include "tst_topupposting.moc"
