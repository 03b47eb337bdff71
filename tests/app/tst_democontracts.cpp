/*
 * Builds the default demo once, with the clock fixed on 15 June 2024, and reads its loan and
 * customer books back to check contract numbering and counters, the link from each borrower to a
 * customer, the card rows of a new contract and figures that match the instalment calculator. The
 * two connections live for the whole class and are closed in cleanupTestCase before the clock is
 * released. Three later tests each build a larger demo in their own subfolder of the same
 * temporary directory, on their own connection, to check proportional contract counts, paid
 * schedules and receipt series, own-number proposals and the variety of customer names.
 */
#include "app/datafolder.h"
#include "app/democontracts.h"
#include "app/democustomers.h"
#include "app/demodata.h"
#include "common/scopedconnection.h"

#include "common/dates.h"
#include "common/sqlquery.h"
#include "contracts/contractnumber.h"
#include "contracts/instalmentcalculator.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vonu;

// The demo's contracts, read back from the folder DemoData::make wrote.
class TestDemoContracts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held by pointer so the connections open only once initTestCase has written the folder, and
    // close in cleanupTestCase.
    std::unique_ptr<ScopedConnection> m_loan;
    std::unique_ptr<ScopedConnection> m_cust;
    // All date checks use this day, and the clock reads it at 09:00 while the tests run.
    const QDate m_today{2024, 6, 15};

    // Reads from the default demo's loan book only; the tests that build their own demos use local
    // lambdas instead.
    int scalar(const SqlStatement &sql, const QVariantList &values = {}) { return scalarSql(m_loan->db(), sql, values)->toInt(); }

private slots:
    void initTestCase()
    {
        // The clock is fixed before the demo is made, so contract dates fall in the year up to
        // m_today, which the date-window check below relies on.
        Clock::setNowSource([this] { return QDateTime(m_today, QTime(9, 0)); });
        const QString folder = m_dir.filePath("demo");
        // An empty string from make means success; any text is its error.
        QCOMPARE(DemoData::make(folder), QString());
        m_loan = std::make_unique<ScopedConnection>("test:loan", QDir(folder).filePath(DataFolder::LoanFile));
        m_cust = std::make_unique<ScopedConnection>("test:cust", QDir(folder).filePath(DataFolder::CustomerFile));
    }

    void cleanupTestCase()
    {
        m_loan.reset();
        m_cust.reset();
        Clock::setNowSource({});
    }

    void contractsOfEveryKindAndModeWithDistinctNumbers()
    {
        const int contracts = scalar("SELECT count(*) FROM Policy");
        QCOMPARE(contracts, DemoContracts::countFor(DemoData::DefaultCustomers));
        QVERIFY(contracts >= 10 && contracts <= 15);
        QCOMPARE(scalar("SELECT count(DISTINCT Policy_no) FROM Policy"), contracts);
        // Each interest method, "0" to "4", must appear on at least one contract.
        for (const char *mode : {"0", "1", "2", "3", "4"})
            QVERIFY2(scalar("SELECT count(*) FROM Policy WHERE interes_cal = ?", {mode}) >= 1, mode);
        QVERIFY(scalar("SELECT count(*) FROM Policy WHERE P_status = 0") >= 1);
        // More than half of the contracts must still be open (P_status 1), and at least one
        // closed.
        QVERIFY(scalar("SELECT count(*) FROM Policy WHERE P_status = 1") > contracts / 2);
        QVERIFY(scalar("SELECT count(*) FROM Policy WHERE K1_code <> ''") >= 1);
        // No contract may be dated after today or more than a year before it.
        QCOMPARE(scalar("SELECT count(*) FROM Policy WHERE Policy_date > ? OR Policy_date < ?",
                        {IsoDate(m_today), IsoDate(m_today.addYears(-1))}),
                 0);

        // Each kind's counter ends one past its last number, and the numbers run 1.. in date order.
        const struct
        {
            const char *word, *prefix, *counter;
        } kinds[] = {{"วัน", "01-", "Run_Policy"}, {"สัปดาห์", "02-", "Run_Policy2"}, {"เดือน", "03-", "Run_Policy3"}};
        for (const auto &kind : kinds) {
            SqlQuery rows(m_loan->db(),
                          "SELECT Policy_no, Policy_date FROM Policy WHERE period_pay = ?"
                          " ORDER BY Policy_date, PID",
                          {kind.word});
            int n = 0;
            while (rows.next()) {
                ++n;
                QCOMPARE(rows.value("Policy_no").toString(),
                         ContractNumber(ParseStoredDate(rows.value("Policy_date").toString()), kind.prefix, n));
            }
            QVERIFY2(n >= 1, kind.word);
            // The counter holds the next number to hand out: three contracts of a period leave it
            // at 4.
            QCOMPARE(scalar(SqlStatement::withName("SELECT {name} FROM config_setting", kind.counter,
                                                   {"Run_Policy", "Run_Policy2", "Run_Policy3"})),
                     n + 1);
        }
    }

    void borrowersAreDemoCustomers()
    {
        SqlQuery rows(m_loan->db(), "SELECT Ku_code, Ku_ID, Ku_Fname FROM Policy");
        while (rows.next()) {
            // The customer is looked up by code and first name together; its C_ID must be the ID
            // the contract stored.
            const auto id = scalarSql(m_cust->db(), "SELECT C_ID FROM Customer WHERE C_code = ? AND C_name = ?",
                                      {rows.value("Ku_code"), rows.value("Ku_Fname")});
            QVERIFY(id);
            QCOMPARE(id->toString(), rows.value("Ku_ID").toString());
        }
    }

    // A business borrower's name is the business's own, without a person's surname.
    void businessBorrowersHaveNoSurname()
    {
        SqlQuery rows(m_loan->db(), "SELECT Ku_code, Ku_name, Ku_Lname FROM Policy");
        int businesses = 0;
        while (rows.next()) {
            // Only customers with an empty surname are taken as businesses; their contract name
            // must be the prename joined to the name.
            const auto prefix = scalarSql(m_cust->db(),
                                          "SELECT C_prename || C_name FROM Customer WHERE C_code = ?"
                                          " AND coalesce(C_Sname, '') = ''",
                                          {rows.value("Ku_code")});
            // No row means the borrower has a surname, so it is a person and skipped.
            if (!prefix)
                continue;
            ++businesses;
            QCOMPARE(rows.value("Ku_name").toString(), prefix->toString());
            QCOMPARE(rows.value("Ku_Lname").toString(), QString());
        }
        QVERIFY(businesses > 0);
    }

    // Mode "4" holds its full schedule, the others their opening row; a paid row as it was before
    // its payment is its snapshot.
    void eachContractHasTheCardRowsOfANewContract()
    {
        SqlQuery rows(m_loan->db(),
                      "SELECT Policy_no, interes_cal, pay_no, Amount, total_payback, ppp,"
                      " First_pay_date, Policy_date FROM Policy");
        while (rows.next()) {
            const QVariant number = rows.value("Policy_no");
            // Mode "4" writes its whole schedule at opening, so rows 1 to pay_no must all be
            // there; the others start with row 1 only. Counting only rows up to that number leaves
            // out rows that payments added later.
            const bool schedule = rows.value("interes_cal").toString() == "4";
            const int opening = schedule ? rows.value("pay_no").toInt() : 1;
            QCOMPARE(scalar("SELECT count(*) FROM card WHERE Policy_no = ? AND pay_no <= ?", {number, opening}), opening);
            // If row 1 is paid, its state before the payment is read from its LatestPayment
            // snapshot; if it is still unpaid, the card row itself is read. The extra NULL gives
            // the card branch the column count LatestPayment has, as UNION ALL needs.
            SqlQuery first(m_loan->db(),
                           "SELECT * FROM LatestPayment WHERE PayId = (SELECT ID FROM card WHERE Policy_no = ? AND pay_no = 1)"
                           " UNION ALL SELECT *, NULL FROM card WHERE Policy_no = ? AND pay_no = 1 AND recv_no = '-'",
                           {number, number});
            QVERIFY(first.next());
            // Before any payment the balances are the lent amount and the full payback, and the
            // last payment date is the contract's own date.
            QCOMPARE(first.value("YodYokMa").toDouble(), rows.value("Amount").toDouble());
            QCOMPARE(first.value("YodYokMa2").toDouble(), rows.value("total_payback").toDouble());
            QCOMPARE(first.value("Lastest_PayDate").toString(), rows.value("Policy_date").toString());
            if (schedule) {
                QCOMPARE(first.value("Net_pay").toDouble(), rows.value("ppp").toDouble());
                // The last scheduled row's balance2 must come to zero, to within 1e-6, so the
                // schedule pays the contract off.
                const double last = scalarSql(m_loan->db(),
                                              "SELECT balance2 FROM card WHERE Policy_no = ?"
                                              " ORDER BY pay_no DESC LIMIT 1",
                                              {number})
                                        ->toDouble();
                QVERIFY(qAbs(last) < 1e-6);
            } else {
                // Without a written schedule, the first row is due on the first pay date, owes the
                // full amount and has no net pay yet.
                QCOMPARE(first.value("plan_date").toString(), rows.value("First_pay_date").toString());
                QCOMPARE(first.value("Balance").toDouble(), rows.value("Amount").toDouble());
                QVERIFY(first.value("Net_pay").isNull());
            }
        }
    }

    // The stored figures are those the calculator gives for the stored terms.
    void figuresAreTheCalculatorsOwn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("period");
        QTest::newRow("flat monthly") << "1" << "เดือน";
        QTest::newRow("reducing weekly") << "2" << "สัปดาห์";
        QTest::newRow("flat daily schedule") << "4" << "วัน";
    }

    void figuresAreTheCalculatorsOwn()
    {
        QFETCH(QString, mode);
        QFETCH(QString, period);
        // The first stored contract of this method and period is taken; the demo must hold at
        // least one.
        SqlQuery row(m_loan->db(), "SELECT * FROM Policy WHERE interes_cal = ? AND period_pay = ?", {mode, period});
        QVERIFY(row.next());
        const QString cal = row.value("cal_use").toString();
        // cal_use "2" and "3" pick their calculators and any other value Cal1; a month is counted
        // as 30 days.
        const auto figures = CalculateInstalment(cal == "2"       ? Calculator::Cal2
                                                     : cal == "3" ? Calculator::Cal3
                                                                  : Calculator::Cal1,
                                                 {.Amount = row.value("Amount").toDouble(),
                                                  .pay_no = row.value("pay_no").toDouble(),
                                                  .Interest_rate = row.value("Interest_rate").toDouble(),
                                                  .Fee_rate = row.value("Fee_rate").toDouble(),
                                                  .mode = *ParseInterestMethod(mode),
                                                  .period = PeriodFromWord(period),
                                                  .Day_Per_Month = 30});
        QVERIFY(figures);
        // QCOMPARE on doubles is fuzzy, so the stored figures need only agree with the
        // calculator's to about twelve significant digits.
        QCOMPARE(row.value("ppp").toDouble(), figures->ppp.value);
        QCOMPARE(row.value("total_payback").toDouble(), figures->total_payback.value);
        QCOMPARE(row.value("Int_Periodly").toDouble(), figures->Int_Periodly.value);
        QVERIFY(row.value("ppp").toDouble() > 0);
    }

    // A large demo gets contracts in proportion to its customers (or as many as asked), mostly
    // whole schedules of up to 360 instalments whose due instalments are paid, each receipt
    // number once, the receipt counter past them all.
    void largeDemoCarriesWholePaidSchedules()
    {
        // No customers, no contracts.
        QCOMPARE(DemoContracts::countFor(0), 0);
        const QString folder = m_dir.filePath("large");
        // 300 customers give 60 contracts, one per five customers, and the three counters together
        // stand one past each kind's last number: 60 + 3.
        QCOMPARE(DemoData::make(folder, 300), QString());
        ScopedConnection loan("test:large", QDir(folder).filePath(DataFolder::LoanFile));
        const auto count = [&loan](const SqlStatement &sql) { return scalarSql(loan.db(), sql)->toInt(); };
        QCOMPARE(count("SELECT count(DISTINCT Policy_no) FROM Policy"), 60);
        QCOMPARE(count("SELECT Run_Policy + Run_Policy2 + Run_Policy3 FROM config_setting"), 60 + 3);
        // Every contract, open or closed, still has its opening rows: the whole schedule for mode
        // "4", row 1 otherwise.
        QCOMPARE(count("SELECT count(*) FROM Policy p WHERE (SELECT count(*) FROM card c WHERE c.Policy_no = p.Policy_no"
                       " AND c.pay_no <= CASE WHEN interes_cal = '4' THEN p.pay_no ELSE 1 END)"
                       " <> CASE WHEN interes_cal = '4' THEN pay_no ELSE 1 END"),
                 0);
        // Open ones: a closed one's schedule ended before today.
        QVERIFY(count("SELECT count(*) FROM Policy WHERE interes_cal = '4' AND pay_no > 300") >= 30);
        // Whole paid schedules give well over a thousand receipts, each with a number of its own.
        const int paid = count("SELECT count(*) FROM card WHERE recv_no <> '-'");
        QVERIFY(paid > 1000);
        QCOMPARE(count("SELECT count(DISTINCT recv_no) FROM card WHERE recv_no <> '-'"), paid);
        // Each receipt is in the series its contract's tax type chooses (the settings' tax type 2:
        // "RC2-"), as the payment window issues them; that series' counter is past them all.
        QCOMPARE(count("SELECT count(*) FROM card JOIN Policy USING (Policy_no) WHERE recv_no <> '-' AND (pay_date IS NULL"
                       " OR pay_date > '2024-06-15' OR recv_no NOT LIKE CASE CAST(TAX_Type AS INTEGER) WHEN 1 THEN 'RC1-%'"
                       " WHEN 2 THEN 'RC2-%'"
                       " ELSE 'TAX-%' END)"),
                 0);
        // Every contract has tax type 2, so every receipt must be in the RC2- series.
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE CAST(TAX_Type AS INTEGER) <> 2"), 0);
        // substr from position 5 drops the four-character RC2- prefix, leaving the number, which
        // the counter must exceed; Run_Recv stays at 1, as no RC1- receipt is issued.
        QVERIFY(count("SELECT Run_Recv2 FROM config_setting") > count("SELECT max(CAST(substr(recv_no, 5) AS INTEGER))"
                                                                      " FROM card WHERE recv_no <> '-'"));
        QCOMPARE(count("SELECT Run_Recv FROM config_setting"), 1);
        // Closed contracts are paid off; open ones still have instalments to pay.
        QCOMPARE(count("SELECT count(*) FROM card JOIN Policy USING (Policy_no) WHERE P_status = 0 AND recv_no = '-'"
                       " AND interes_cal = '4'"),
                 0);
        // An open contract with no unpaid row left would be one that should have closed.
        QCOMPARE(count("SELECT count(*) FROM Policy p WHERE P_status <> 0 AND NOT EXISTS"
                       " (SELECT 1 FROM card c WHERE c.Policy_no = p.Policy_no AND recv_no = '-')"),
                 0);

        const QString asked = m_dir.filePath("asked");
        // An asked-for contract count of 30 replaces the proportional one; contracts with no
        // customers to borrow them is refused with an error.
        QCOMPARE(DemoData::make(asked, 50, 30), QString());
        ScopedConnection few("test:asked", QDir(asked).filePath(DataFolder::LoanFile));
        QCOMPARE(scalarSql(few.db(), "SELECT count(*) FROM Policy")->toInt(), 30);
        QVERIFY(!DemoData::make(m_dir.filePath("none"), 0, 5).isEmpty());
    }

    // A thousand contracts of three kinds, numbered from three counters, share one receipt
    // prefix: each takes the own number the contract window proposes, the first from its
    // counter on that no earlier contract holds.
    void ownNumbersAreTheWindowsProposals()
    {
        const QString folder = m_dir.filePath("thousand");
        QCOMPARE(DemoData::make(folder, 1000, 1000), QString());
        ScopedConnection loan("test:thousand", QDir(folder).filePath(DataFolder::LoanFile));
        QSet<QString> earlier;
        SqlQuery rows(loan.db(), "SELECT Policy_no, Ref_no FROM Policy ORDER BY PID");
        while (rows.next()) {
            const QString own = rows.value("Ref_no").toString();
            QVERIFY2(!earlier.contains(own), qPrintable(own));
            // Counts the trailing digits: in X-0042 the last non-digit is at index 1 of 6
            // characters, giving 4 digits and the stem X-.
            const qsizetype digits = own.size() - own.lastIndexOf(QRegularExpression("\\D")) - 1;
            const QString stem = own.chopped(digits);
            // From the counter that numbered this contract (the part of its number after the last
            // '-') up to its own number, every value must already be taken by an earlier contract,
            // so the own number is the first one free.
            for (qint64 counter = rows.value("Policy_no").toString().section(u'-', -1).toLongLong();
                 counter < own.right(digits).toLongLong(); ++counter)
                QVERIFY2(earlier.contains(stem + CounterText(counter)), qPrintable(own));
            earlier.insert(own);
        }
        // A thousand contracts, each with its own number.
        QCOMPARE(earlier.size(), 1000);
    }

    // Beyond its first thousand, a demo's customers have varied names, as a real register does
    // (a search for a name stops neither at once nor only at the end), and one in a hundred a first
    // name and surname of their own.
    void largeDemoNamesVary()
    {
        const QString folder = m_dir.filePath("names");
        // 6000 customers and no contracts, since only the customer register is read here.
        QCOMPARE(DemoData::make(folder, 6000, 0), QString());
        ScopedConnection cust("test:names", QDir(folder).filePath(DataFolder::CustomerFile));
        const auto count = [&cust](const SqlStatement &sql, const QVariantList &values = {}) {
            return scalarSql(cust.db(), sql, values)->toInt();
        };
        // Past the first thousand, more than 500 distinct surnames, none shared by 50 or more
        // customers.
        QVERIFY(count("SELECT count(DISTINCT C_Sname) FROM Customer WHERE ID > 1000") > 500);
        QVERIFY(count("SELECT max(n) FROM (SELECT count(*) AS n FROM Customer WHERE ID > 1000 AND C_Sname <> ''"
                      " GROUP BY C_Sname)")
                < 50);
        int rare = 0;
        // A rare-named customer's surname and first name each occur exactly once, and the first
        // name belongs to that customer's ID.
        for (int id = 1001; id <= 6000; ++id) {
            if (!DemoCustomers::hasRareName(id))
                continue;
            ++rare;
            QCOMPARE(count("SELECT count(*) FROM Customer WHERE C_Sname = ?", {DemoCustomers::demoSurname(id)}), 1);
            QCOMPARE(count("SELECT count(*) FROM Customer WHERE C_name = ? AND ID = ?", {DemoCustomers::demoFirstName(id), id}),
                     1);
            QCOMPARE(count("SELECT count(*) FROM Customer WHERE C_name = ?", {DemoCustomers::demoFirstName(id)}), 1);
        }
        // 50 rare names among the 5000 customers past ID 1000: one in a hundred.
        QCOMPARE(rare, 50);
    }
};

QTEST_GUILESS_MAIN(TestDemoContracts)
#include "tst_democontracts.moc"
