/*
 * Tests CancelNewestPayment on a fresh database file for each test. After two payments, a cancel
 * must put the card and contract rows back as the first payment left them. It must also keep the
 * receipt counter, keep only the first snapshot and add exactly one Log row. Refusals and failures
 * injected through triggers must leave every dumped table unchanged. The pay helper plans and
 * posts a receipt. The cancel helper passes the second-to-last card row as the row on screen.
 */
#include "payments/store/paymentcancel.h"

#include "common/schema/columns.h"
#include "payments/paymentmessages.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/receiptposting.h"
#include "payments/store/topupposting.h"
#include "support/injectedfailure.h"
#include "support/newloandb.h"
#include "tabledump.h"
#include "testcontracts.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// A fixed day and time make the Close_date and the Log time predictable.
const QDate Today(2024, 6, 15);
const QDateTime Now(Today, QTime(16, 30));

// The card text plus the named Policy values, compared before and after a cancel.
QStringList cardAndContract(const QSqlDatabase &db, const QString &policyNo)
{
    QStringList rows = testcontracts::cardText(db, policyNo);
    SqlQuery q(db, "SELECT * FROM Policy WHERE Policy_no = ?", {policyNo});
    while (q.next())
        rows << namedValues(q, Columns::policy());
    return rows;
}

// Dumps every table a cancel may touch, config_setting and its receipt counter included, so a
// refusal or rollback can be checked whole.
QStringList everything(const QSqlDatabase &db)
{
    return dumpRows(db,
                    {"SELECT * FROM card ORDER BY ID", "SELECT * FROM Policy ORDER BY PID",
                     "SELECT * FROM LatestPayment ORDER BY ID", "SELECT * FROM Log ORDER BY ID", "SELECT * FROM config_setting"});
}

} // namespace

// Cancelling the newest payment through its store: the card and contract as the payment before
// it left them, one audit row, all or nothing.
class TestPaymentCancel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    // Counts the tests run so far, so each database gets its own file name and connection name.
    int m_next = 0;

    void pay(const QString &policyNo, const QString &principal = QStringLiteral("1000"))
    {
        const testcontracts::Payment pay = testcontracts::planPayment(m_db, policyNo, Today, principal);
        // A refused plan fails the test with the refusal's message.
        QVERIFY2(pay.plan, pay.refused ? qPrintable(pay.refused->message) : "");
        QVERIFY(PostReceipt(m_db, *pay.plan, pay.due.panel.receiptNo));
    }

    // Of the newest payment as the view shows it now.
    Result<CancelPlan> cancel(const QString &policyNo, bool supervisor = true)
    {
        const std::vector<CardRow> cards = PaymentStore(m_db).cards(policyNo);
        // The card list ends with the next unpaid instalment, so the second-to-last row is the
        // newest paid one. With fewer than two rows, a default CardRow is passed.
        const CardRow shown = cards.size() >= 2 ? cards[cards.size() - 2] : CardRow();
        // The fields passed are the two approvals, the supervisor flag, the reason, the user, the
        // time, and the ID and recv_no of the row on screen.
        return CancelNewestPayment(m_db, {policyNo, {"อนุญาต", "อนุญาต", supervisor}, QStringLiteral("ใส่ยอดผิด"),
                                          QStringLiteral("admin"), Now, shown.ID, shown.recv_no});
    }

    int logRows() { return scalarSql(m_db, "SELECT COUNT(*) FROM Log")->toInt(); }

private slots:
    void init()
    {
        ++m_next;
        m_db = newLoanDatabase(m_dir.filePath(QStringLiteral("koo%1.mdb").arg(m_next)), QStringLiteral("cancel%1").arg(m_next));
        // With prefix RC and counter 125, the first payment is RC125, the second RC126 and the one
        // after the cancel RC127.
        execSql(m_db, "UPDATE config_setting SET Pre_Recv1 = 'RC', Run_Recv = 125, Ect2_rate = 3, Cal_Int_Follow = 1");
        for (const char *method : {"0", "3"})
            testcontracts::addContract(m_db, QString::fromLatin1(method), QStringLiteral("เดือน"), Today);
    }

    void cleanup()
    {
        // Drops this handle before closeAll, so no copy keeps the connection open while it is
        // closed.
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void secondPaymentCancelled_data()
    {
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("secondPrincipal");
        QTest::newRow("0, flat when paid") << "T-0-M" << "1000";
        QTest::newRow("3, reducing when paid") << "T-3-M" << "1000";
        // After 1000 paid first, a further 9000 clears the contract, so the cancel also has to
        // reopen it.
        QTest::newRow("3, the second paid it off") << "T-3-M" << "9000";
    }
    void secondPaymentCancelled()
    {
        QFETCH(QString, policyNo);
        QFETCH(QString, secondPrincipal);
        pay(policyNo);
        const QStringList afterFirst = cardAndContract(m_db, policyNo);
        pay(policyNo, secondPrincipal);
        const std::vector<CardRow> paid = PaymentStore(m_db).cards(policyNo);
        const CardRow reversed = paid[paid.size() - 2];
        QCOMPARE(reversed.recv_no, "RC126");
        // A P_status of zero means the contract was closed by the second payment.
        const bool closed = !PaymentStore(m_db).contract(policyNo)->P_status;
        QCOMPARE(closed, secondPrincipal == u"9000");
        // Read after the second payment. The cancel must leave the counter at this value.
        const int counter = scalarSql(m_db, "SELECT Run_Recv FROM config_setting")->toInt();

        const Result<CancelPlan> done = cancel(policyNo);
        QVERIFY2(done, done.ok() ? "" : qPrintable(done.refusal().message));
        QStringList now = cardAndContract(m_db, policyNo);
        // The cancel sets P_status back to 1 but leaves Close_date as written. It is put back to
        // null only in this copy so the comparison with the earlier state can hold.
        if (closed) { // reopened; the closing date stays as the payment wrote it
            QCOMPARE(now.filter(QRegularExpression("^P_status=")), QStringList{"P_status=1"});
            QCOMPARE(now.filter(QRegularExpression("^Close_date=")), QStringList{"Close_date=" + IsoDate(Today)});
            now.replaceInStrings(QRegularExpression("^Close_date=.*"), "Close_date=<null>"); // as before it closed
        }
        QCOMPARE(now, afterFirst);
        // Only the cancelled payment's snapshot is removed.
        QCOMPARE(PaymentSnapshots::count(m_db, policyNo), 1); // the first payment's stays
        QCOMPARE(scalarSql(m_db, "SELECT Run_Recv FROM config_setting")->toInt(), counter);

        QCOMPARE(logRows(), 1);
        SqlQuery log(m_db, "SELECT What, \"Where\", \"When\", Who, Note FROM Log");
        QVERIFY(log.next());
        QCOMPARE(log.at(0).toString(), "ยกเลิกการชำระเงินสัญญาเลขที่ " + policyNo);
        QCOMPARE(log.at(1).toString(), "ใบเสร็จเลขที่ RC126 ลว. " + ShortDate(reversed.last_cal_after_pay));
        QCOMPARE(log.at(2).toString(), IsoDateTime(Now));
        QCOMPARE(log.at(3).toString(), "admin");
        QCOMPARE(log.at(4).toString(), "ใส่ยอดผิด");
        log.finish();

        // The next receipt takes the series' next number; the cancelled one is not issued again.
        pay(policyNo);
        // The row at index 1 is the second instalment, now paid again with the next number, RC127.
        QCOMPARE(PaymentStore(m_db).cards(policyNo).at(1).recv_no, "RC127");

        // The cancel can be repeated down to the first payment, then nothing is left to cancel.
        QVERIFY(cancel(policyNo));
        QVERIFY(cancel(policyNo));
        QCOMPARE(PaymentStore(m_db).cards(policyNo).size(), std::size_t(1));
        QCOMPARE(cancel(policyNo).refusal().code, "nothing-to-cancel");
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<QString>("code");
        QTest::newRow("not a supervisor") << "" << false << "not-supervisor";
        // With its snapshot deleted, or after a top-up has been posted, the payment cannot be
        // cancelled. Both cases give the same code.
        QTest::newRow("snapshot gone") << "DELETE FROM LatestPayment" << true << "no-snapshot";
        QTest::newRow("after a top-up") << "topup" << true << "no-snapshot";
        // Deletes later rows and marks the first as unpaid, leaving no paid row to cancel.
        QTest::newRow("nothing paid") << "DELETE FROM card WHERE pay_no > 1; UPDATE card SET recv_no = '-'" << true
                                      << "nothing-to-cancel";
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, before);
        QFETCH(bool, supervisor);
        QFETCH(QString, code);
        pay("T-3-M");
        if (before == u"topup") {
            const std::vector<CardRow> cards = PaymentStore(m_db).cards("T-3-M");
            PaymentPanel panel;
            panel.interest = "250";
            const TopUpOpening opening = *OpenTopUp(*PaymentStore(m_db).contract("T-3-M"), cards, panel);
            QVERIFY(PostTopUp(m_db, {"T-3-M", opening, "2000", {}, "admin", Today, {"อนุญาต", "อนุญาต"}}));
        } else {
            // A case may hold several statements separated by semicolons. Each one is run
            // separately.
            for (const QString &sql : before.split(u';', Qt::SkipEmptyParts))
                QVERIFY(QSqlQuery(m_db).exec(sql.trimmed()));
        }
        // The whole dump is taken after the setup and before the cancel, so any write made during
        // a refusal shows up.
        const QStringList unchanged = everything(m_db);
        const Result<CancelPlan> refused = cancel("T-3-M", supervisor);
        QVERIFY(!refused);
        QCOMPARE(refused.refusal().code, code);
        QCOMPARE(everything(m_db), unchanged);
    }

    void injectedFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("deleting the newest row") << "BEFORE DELETE ON card";
        QTest::newRow("restoring the paid row") << "BEFORE UPDATE ON card";
        QTest::newRow("reopening the contract") << "BEFORE UPDATE ON Policy";
        QTest::newRow("deleting the snapshot") << "BEFORE DELETE ON LatestPayment";
        QTest::newRow("the audit row") << "BEFORE INSERT ON Log";
    }
    void injectedFailureChangesNothing()
    {
        QFETCH(QString, trigger);
        // Paying off the contract makes the cancel reopen Policy, so the Policy trigger has a step
        // to fail on.
        pay("T-3-M", "10000"); // paid off: the cancel reopens the contract
        // The trigger fails the named step. The cancel must throw DbFailure and undo every step
        // that came before it.
        injectFailure(m_db, "injected", trigger, "injected");
        const QStringList before = everything(m_db);
        QVERIFY_THROWS_EXCEPTION(DbFailure, cancel("T-3-M"));
        QCOMPARE(everything(m_db), before);
    }
};

QTEST_GUILESS_MAIN(TestPaymentCancel)
#include "tst_paymentcancel.moc"
