#include "common/database.h"
#include "common/preparedsql.h"
#include "common/sqlquery.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <utility>

using namespace vonu;

class TestDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_loan, m_cust;

private slots:
    void initTestCase()
    {
        m_loan = m_dir.filePath("koo.mdb");
        m_cust = m_dir.filePath("QXcustomer.mdb");
        QVERIFY(!Database::createFile(m_loan));
        QVERIFY(!Database::createFile(m_cust));
    }
    void cleanup() { Database::closeAll(); }

    void missingFileIsAnErrorAndNotCreated()
    {
        const auto error = Database::openDatabases(m_dir.filePath("nothere.mdb"), m_cust);
        QVERIFY(error);
        QVERIFY(error->text().startsWith("Error : 14 "));
        QVERIFY(!QFile::exists(m_dir.filePath("nothere.mdb")));
        QVERIFY(Database::openDatabases(m_loan, QString()));
    }

    // A file that is not a database, an empty one included, is refused with its name and left
    // exactly as it was (the engine would make an empty file a new database).
    void fileThatIsNotADatabaseFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("junk") << QByteArray(4096, 'x');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray("SQLite");
    }
    void fileThatIsNotADatabaseFails()
    {
        QFETCH(QByteArray, content);
        const QString junk = m_dir.filePath("junk.mdb");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        for (const auto &[loan, cust] : {std::pair{junk, m_cust}, std::pair{m_loan, junk}}) {
            const auto error = Database::openDatabases(loan, cust);
            QVERIFY(error);
            QVERIFY2(error->text().contains(junk), qPrintable(error->text()));
            Database::closeAll();
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    void openingTwiceKeepsOpenQueriesWorking()
    {
        QVERIFY(!Database::openDatabases(m_loan, m_cust));
        execSql(Database::loan(), "CREATE TABLE IF NOT EXISTS t (n INTEGER)");
        execSql(Database::loan(), "DELETE FROM t");
        for (int i = 0; i < 3; ++i)
            execSql(Database::loan(), "INSERT INTO t (n) VALUES (?)", {i});
        SqlQuery open(Database::loan(), "SELECT n FROM t ORDER BY n");
        QVERIFY(open.next());
        QVERIFY(!Database::openDatabases(m_loan, m_cust));
        QVERIFY(open.next());
        QCOMPARE(open.value("N").toInt(), 1);
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM t")->toInt(), 3);
    }

    void valuesAreBoundNotSpliced()
    {
        QVERIFY(!Database::openDatabases(m_loan, m_cust));
        execSql(Database::customers(), "CREATE TABLE IF NOT EXISTS c (name TEXT)");
        const QString hostile = QStringLiteral("x'); DROP TABLE c; --");
        execSql(Database::customers(), "INSERT INTO c (name) VALUES (?)", {hostile});
        QCOMPARE(scalarSql(Database::customers(), "SELECT name FROM c WHERE name = ?", {hostile})->toString(), hostile);
        QVERIFY(!scalarSql(Database::customers(), "SELECT name FROM c WHERE name = ?", {"nobody"}));
    }

    void namesComeOnlyFromTheirList()
    {
        const QStringList tables = {"Plub_Daily", "Plub_Weekly"};
        QCOMPARE(SqlStatement::withName("SELECT * FROM {name} ORDER BY ID", "Plub_Daily", tables).text(),
                 QStringLiteral("SELECT * FROM Plub_Daily ORDER BY ID"));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withName("SELECT * FROM {name}", "employee", tables));

        const QStringList columns = {"a", "b", "c"};
        QCOMPARE(SqlStatement::withNames("INSERT INTO t ({names}) VALUES ({placeholders})", {"a", "c"}, columns).text(),
                 QStringLiteral("INSERT INTO t (\"a\", \"c\") VALUES (?, ?)"));
        QCOMPARE(SqlStatement::withNames("UPDATE t SET {assignments} WHERE a = ?", {"b", "c"}, columns).text(),
                 QStringLiteral("UPDATE t SET \"b\" = ?, \"c\" = ? WHERE a = ?"));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withNames("SELECT {names} FROM t", {"a", "x"}, columns));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withNames("SELECT {names} FROM t", {"a", "a"}, columns));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withNames("SELECT {names} FROM t", {}, columns));

        const SqlStatement copy("INSERT INTO {to}.card SELECT * FROM {from}.card");
        QCOMPARE(copy.withSchemas("loan", "archive_2").text(),
                 QStringLiteral("INSERT INTO \"archive_2\".card SELECT * FROM \"loan\".card"));
        for (const char *bad : {"Loan", "loan\".card; --", "", "1loan"})
            QVERIFY_THROWS_EXCEPTION(Failure, copy.withSchemas("loan", QString::fromUtf8(bad)));
    }

    void transactionRollsBackUnlessCommitted()
    {
        QVERIFY(!Database::openDatabases(m_loan, m_cust));
        execSql(Database::loan(), "CREATE TABLE IF NOT EXISTS r (n INTEGER)");
        execSql(Database::loan(), "DELETE FROM r");
        {
            Transaction tx(Database::loan());
            execSql(Database::loan(), "INSERT INTO r (n) VALUES (1)");
        }
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM r")->toInt(), 0);
        {
            Transaction tx(Database::loan());
            execSql(Database::loan(), "INSERT INTO r (n) VALUES (1)");
            tx.commit();
        }
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM r")->toInt(), 1);
    }

    void sqlErrorsThrow()
    {
        QVERIFY(!Database::openDatabases(m_loan, m_cust));
        QVERIFY_THROWS_EXCEPTION(DbFailure, execSql(Database::loan(), "SELECT * FROM no_such_table"));
        SqlQuery q(Database::loan(), "SELECT 1 AS one");
        QVERIFY(q.next());
        QVERIFY_THROWS_EXCEPTION(DbFailure, q.value("two"));
    }

    // A date beyond the year 9999 has no storage form and a NaN would be kept as Null: both are
    // refused before the statement runs, so nothing is stored empty.
    void unstorableValuesRefused_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("year 84161") << QVariant(QDate(84161, 3, 1));
        QTest::newRow("year 10000 with a time") << QVariant(QDateTime(QDate(10000, 1, 1), QTime(9, 0)));
        QTest::newRow("NaN") << QVariant(std::nan(""));
        QTest::newRow("infinity") << QVariant(1.0 / 0.0);
    }
    void unstorableValuesRefused()
    {
        QFETCH(QVariant, value);
        QVERIFY(!Database::openDatabases(m_loan, m_cust));
        execSql(Database::loan(), "CREATE TABLE IF NOT EXISTS v (x)");
        execSql(Database::loan(), "DELETE FROM v");
        QVERIFY_THROWS_EXCEPTION(Failure, execSql(Database::loan(), "INSERT INTO v (x) VALUES (?)", {value}));
        PreparedSql bulk(Database::loan(), "INSERT INTO v (x) VALUES (?)");
        QVERIFY_THROWS_EXCEPTION(Failure, bulk.run({value}));
        QCOMPARE(scalarSql(Database::loan(), "SELECT COUNT(*) FROM v")->toInt(), 0);
        execSql(Database::loan(), "INSERT INTO v (x) VALUES (?)", {QDate(9999, 12, 31)});
        QCOMPARE(scalarSql(Database::loan(), "SELECT x FROM v")->toString(), QStringLiteral("9999-12-31"));
    }

    void connectionStringCarriesQuoteUnchanged()
    {
        QCOMPARE(Database::connectionString("/d/koo.mdb", "a'b"),
                 QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                "Data Source= /d/koo.mdb;Jet OLEDB:Database Password= 'a'b'"));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
