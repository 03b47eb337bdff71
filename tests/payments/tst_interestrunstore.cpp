/*
 * Runs InterestRunStore against a new loan database for each test and compares table dumps to show
 * which rows a run writes and which it leaves alone. init builds a fixed set of contracts and
 * cards. The tests check the worked amounts and the log row, that a rerun on the same date changes
 * nothing, and that a failure part-way rolls the whole run back. They also check how the run date
 * is bounded by the contracts it covers, that an empty run still logs, and which rows pendingRows
 * lists.
 */
#include "payments/store/interestrunstore.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "support/newloandb.h"
#include "tabledump.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

const QDate RunDate(2014, 3, 31);

// Every row of a table, one text each, in key order: two dumps are equal when nothing changed.
QStringList dump(const QSqlDatabase &db, const QString &table)
{
    // The column list decides which named values each dump line carries. Any table other than card
    // or Policy uses the interest log's columns.
    const QStringList &columns = table == u"card" ? Columns::card()
        : table == u"Policy"                      ? Columns::policy()
                                                  : Columns::interestLog();
    QStringList rows;
    // ORDER BY 1 sorts by the first column, so dumps taken before and after a run line up row for
    // row. withName is given the list of table names it may use.
    SqlQuery q(db, SqlStatement::withName("SELECT * FROM {name} ORDER BY 1", table, {"card", "Policy", "Interest"}));
    while (q.next())
        rows << namedValues(q, columns).join(u'|');
    return rows;
}

QStringList dumpAll(const QSqlDatabase &db)
{
    return dump(db, "Policy") + dump(db, "card") + dump(db, "Interest");
}

} // namespace

// The interest run against a loan database: what it writes, what it leaves alone, and that it
// is all or nothing.
class TestInterestRunStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    // Counts tests so that each one gets its own database file and connection name.
    int m_files = 0;

    // Every contract lends 10,000 with plub 20 and an issue date of 1 January 2014, and open sets
    // P_status to 1. daysSinceRun puts the previous run that many days before RunDate, so a
    // negative value puts it after.
    void addContract(const QString &number, const QString &method, bool open, const QVariant &intDaily, const QVariant &feeDaily,
                     int daysSinceRun)
    {
        execSql(m_db,
                "INSERT INTO Policy (Policy_no, interes_cal, P_status, Amount, Int_daily, Fee_daily, plub,"
                " last_int_cal, last_cal_after_pay) VALUES (?, ?, ?, 10000, ?, ?, 20, ?, '2014-01-01')",
                {number, method, open ? 1 : 0, intDaily, feeDaily, IsoDate(RunDate.addDays(-daysSinceRun))});
    }
    // dueBefore puts plan_date that many days before RunDate. Every card starts with Interest 5,
    // Fee 6, plub 7 and arrears of 1000, so a kept value is easy to spot.
    qint64 addCard(const QString &number, const QString &recvNo, int dueBefore, int payNo = 1)
    {
        return insertSql(m_db,
                         "INSERT INTO card (Policy_no, pay_no, plan_date, recv_no, YodYokMa, Interest, Fee, plub,"
                         " int_yokma, fee_yokma, C_Note) VALUES (?, ?, ?, ?, 10000, 5, 6, 7, 1000, 0, 'เดิม')",
                         {number, payNo, IsoDate(RunDate.addDays(-dueBefore)), recvNo});
    }
    QVariant cardValue(qint64 id, const char *column)
    {
        SqlQuery q(m_db, "SELECT * FROM card WHERE ID = ?", {id});
        q.next();
        return q.value(QString::fromLatin1(column));
    }

private slots:
    void init()
    {
        ++m_files;
        m_db = newLoanDatabase(m_dir.filePath(QStringLiteral("koo%1.mdb").arg(m_files)),
                               QStringLiteral("interest-run-%1").arg(m_files));
        // Turns following on, so the runs below also grow int_yokma, as the 1111 and 1025 in
        // workedRun show.
        execSql(m_db, "UPDATE config_setting SET Cal_Int_Follow = 1");
        // F1 is flat, R2 reducing, and E1 lacks Fee_daily. M0, M3 and M4 use methods the run
        // leaves alone, and C1 is closed.
        addContract("F1", "1", true, 33.5, 2.0, 31);
        addContract("R2", "2", true, 0.05, 0.0333333, 30);
        addContract("E1", "1", true, 10.0, QVariant(), 10);
        for (const char *method : {"0", "3", "4"})
            addContract(QStringLiteral("M") + QLatin1StringView(method), QLatin1StringView(method), true, 5.0, 1.0, 30);
        addContract("C1", "1", false, 33.5, 2.0, 31);
        // F1's RC1 and กู้เพิ่ม rows must stay as they are. Only the "-" rows of F1, R2 and E1
        // change; they fall due one day before, on, and five days after the run date.
        addCard("F1", "RC1", 30, 1);
        addCard("F1", "กู้เพิ่ม", 20, 2);
        addCard("F1", "-", 1, 3);
        addCard("R2", "-", 0);
        addCard("E1", "-", -5);
        for (const char *number : {"M0", "M3", "M4", "C1"})
            addCard(QLatin1StringView(number), "-", 5);
    }
    void cleanup()
    {
        // Drops the test's own handle before closeAll, so no copy of the connection is still held
        // when it closes.
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void workedRun()
    {
        const QStringList untouchedCards =
            dump(m_db, "card").filter(QRegularExpression("Policy_no=(M0|M3|M4|C1)\\||recv_no=(RC1|กู้เพิ่ม)\\|"));
        // Six rows: the four cards of M0, M3, M4 and C1, plus F1's RC1 and กู้เพิ่ม rows.
        QCOMPARE(untouchedCards.size(), 6);
        const QStringList untouchedContracts = dump(m_db, "Policy").filter(QRegularExpression("Policy_no=(M0|M3|M4|C1)\\|"));

        const InterestRunOutcome outcome = InterestRunStore(m_db).run({RunDate, "E07", "สิ้นเดือน"}).value();
        QCOMPARE(outcome.rows, 3);
        QCOMPARE(outcome.changed, 3);
        // E1 has no Fee_daily: its fee and its interest-bearing arrears keep their values.
        QCOMPARE(outcome.problems.size(), 2);
        QVERIFY(outcome.problems.join(' ').count("E1") == 2);

        struct Expected
        {
            const char *number;
            double interest, fee, plub, intYokma;
        };
        for (const Expected &e :
             {// 35.5 baht a day on 10,000 lent: 110.05 on 1,000 over 31 days, rounded up.
              // R2 is due on the run date, so its penalty stays 7. E1 gets 10 × 10 = 100 interest
              // but keeps fee 6, penalty 7 and arrears of 1000.
              Expected{"F1", 1039, 62, 20, 1111}, Expected{"R2", 150, 100, 7, 1025}, Expected{"E1", 100, 6, 7, 1000}}) {
            SqlQuery q(m_db, "SELECT * FROM card WHERE Policy_no = ? AND recv_no = '-'", {QString(e.number)});
            QVERIFY(q.next());
            QCOMPARE(q.value("Interest").toDouble(), e.interest);
            QCOMPARE(q.value("Fee").toDouble(), e.fee);
            QCOMPARE(q.value("plub").toDouble(), e.plub);
            QCOMPARE(q.value("int_yokma").toDouble(), e.intYokma);
            // From the issue date, 1 January, to 31 March 2014 is 89 days.
            QVERIFY(q.value("C_Note").toString().startsWith("ดบ และ ธน ตั้งแต่วันที่ 01/01/2014 ถึงวันที่ 31/03/2014 รวม 89 วัน"));
            QCOMPARE(scalarSql(m_db, "SELECT last_int_cal FROM Policy WHERE Policy_no = ?", {QString(e.number)})->toString(),
                     "2014-03-31");
        }
        QCOMPARE(dump(m_db, "card").filter(QRegularExpression("Policy_no=(M0|M3|M4|C1)\\||recv_no=(RC1|กู้เพิ่ม)\\|")),
                 untouchedCards);
        QCOMPARE(dump(m_db, "Policy").filter(QRegularExpression("Policy_no=(M0|M3|M4|C1)\\|")), untouchedContracts);
        QCOMPARE(dump(m_db, "Interest"), QStringList{"ID=1|when=2014-03-31|interes_cal=1|who=E07|note=สิ้นเดือน"});
    }

    void secondRunOnTheSameDateChangesNothing()
    {
        InterestRunStore store(m_db);
        store.run({RunDate, "E07", {}});
        const QStringList cards = dump(m_db, "card");
        const QStringList contracts = dump(m_db, "Policy");
        // The second run finds zero days since the first on every contract, so it changes no row.
        // It still adds a log row, which gets ID 2.
        const InterestRunOutcome again = store.run({RunDate, "E07", {}}).value();
        QCOMPARE(again.changed, 0);
        QCOMPARE(dump(m_db, "card"), cards);
        QCOMPARE(dump(m_db, "Policy"), contracts);
        QCOMPARE(store.log().size(), std::size_t(2));
        QCOMPARE(store.lastRun()->ID, 2);
    }

    // A failure part-way, after rows were written, takes back the whole run with its log row.
    void interruptedRunLeavesTheDatabaseAsBefore()
    {
        const QStringList before = dumpAll(m_db);
        int seen = 0;
        // The callback receives rows done and rows in all. Throwing on the second row shows that
        // rows already written are undone together with the log row.
        QVERIFY_THROWS_EXCEPTION(Failure, InterestRunStore(m_db).run({RunDate, "E07", {}}, [&](int done, int rows) {
            seen = rows;
            if (done == 2)
                throw Failure(QStringLiteral("injected"));
        }));
        QCOMPARE(seen, 3);
        QCOMPARE(dumpAll(m_db), before);
        // The write lock was given back: the next run goes through.
        QCOMPARE(InterestRunStore(m_db).run({RunDate, "E07", {}})->changed, 3);
    }

    // The run's date is never before the previous run of a contract the run covers; a contract
    // issued after the run's date is not one of them (its issue date stands as its previous run),
    // whoever calls the run. A refusal writes nothing, log row included.
    void runDateBoundCountsTheContractsItCovers_data()
    {
        QTest::addColumn<int>("issuedAfter"); // days after the run's date
        QTest::addColumn<int>("lastRunAfter");
        QTest::addColumn<bool>("runs");
        // A contract issued after RunDate is skipped, so its rows stay as added and the other
        // three still change. A contract issued on or before RunDate whose last run lies after it
        // refuses the whole run, and the refusal names the contract and that date.
        QTest::newRow("issued after the run's date") << 1 << 1 << true;
        QTest::newRow("issued on the run's date") << 0 << 0 << true;
        QTest::newRow("issued on the run's date, run after it") << 0 << 2 << false;
        QTest::newRow("issued before, run after the run's date") << -60 << 1 << false;
    }
    void runDateBoundCountsTheContractsItCovers()
    {
        QFETCH(int, issuedAfter);
        QFETCH(int, lastRunAfter);
        QFETCH(bool, runs);
        // A negative daysSinceRun puts N1's previous run lastRunAfter days after RunDate.
        addContract("N1", "1", true, 10.0, 1.0, -lastRunAfter);
        execSql(m_db, "UPDATE Policy SET last_cal_after_pay = ? WHERE Policy_no = 'N1'", {IsoDate(RunDate.addDays(issuedAfter))});
        addCard("N1", "-", -30);
        const QStringList newContract = dump(m_db, "Policy").filter("Policy_no=N1|") + dump(m_db, "card").filter("Policy_no=N1|");
        const QStringList before = dumpAll(m_db);

        const Result<InterestRunOutcome> outcome = InterestRunStore(m_db).run({RunDate, "E07", {}});
        QCOMPARE(outcome.ok(), runs);
        if (runs) {
            QCOMPARE(outcome->changed, 3);
            QCOMPARE(dump(m_db, "Policy").filter("Policy_no=N1|") + dump(m_db, "card").filter("Policy_no=N1|"), newContract);
        } else {
            const QString lastRun = ShortDate(RunDate.addDays(lastRunAfter));
            QCOMPARE(outcome.refusal().message, "วันที่ปรับดอกเบี้ย 31/03/2014 อยู่ก่อนการปรับดอกเบี้ยครั้งล่าสุดของสัญญา N1 (" + lastRun
                                                    + ") จึงคิดจำนวนวันไม่ได้ กรุณาเลือกวันที่ตั้งแต่ " + lastRun + " เป็นต้นไป");
            QCOMPARE(dumpAll(m_db), before);
        }
    }

    void runWithoutRowsStillLogs()
    {
        // With no card rows at all, the run still writes its log row, which holds who ran it and
        // an empty note.
        execSql(m_db, "DELETE FROM card");
        InterestRunStore store(m_db);
        QCOMPARE(store.run({RunDate, "ไม่ได้กำหนด", {}})->rows, 0);
        QCOMPARE(store.lastRun()->who, "ไม่ได้กำหนด");
        QCOMPARE(store.lastRun()->note, QString());
    }

    void listsTheRowsARunWillTouch()
    {
        const std::vector<QVariantList> rows = InterestRunStore(m_db).pendingRows();
        QStringList numbers;
        for (const QVariantList &row : rows)
            numbers << row.first().toString();
        // Only the three rows workedRun changes are listed, in contract order, each with every
        // column of InterestListColumns. F1's row ends with its previous run, 31 days back.
        QCOMPARE(numbers, (QStringList{"E1", "F1", "R2"}));
        QCOMPARE(rows[1].size(), InterestListColumns().size());
        QCOMPARE(rows[1].last().toString(), IsoDate(RunDate.addDays(-31)));
    }
};

QTEST_GUILESS_MAIN(TestInterestRunStore)
#include "tst_interestrunstore.moc"
