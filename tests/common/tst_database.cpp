/*
 * Tests the database layer: opening files or server schemas, bound values, statement templates
 * that take names only from a given list, transactions, reporting of unnamed commits during an
 * action, reopening of closed connections, refusal of unstorable values and writers taking turns.
 * initTestCase picks the mode once: when testsOnServer() is true m_server holds fresh schemas and
 * file-only tests skip, otherwise two database files are created in a temporary directory and
 * server-only tests skip. openShared and openOwn hide that choice from tests that run in both
 * modes. cleanup closes the shared connections after every test, so each test opens its own.
 */
#include "common/connectionlost.h"
#include "common/database.h"
#include "common/preparedsql.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>
#include <utility>

using namespace vonu;

class TestDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths of the loan and customer files; set only in file mode and empty on the server.
    QString m_loan, m_cust;
    // Set only by initTestCase on the server; every branch between file and server behaviour tests
    // whether it holds a value.
    std::optional<ServerSettings> m_server; // the schemas of the server run

    // Opens the shared connections on this run's databases.
    std::optional<Database::OpenError> openShared()
    {
        // Both return an empty optional on success, which is why callers write
        // QVERIFY(!openShared()).
        return m_server ? Database::openServer(*m_server) : Database::openDatabases(m_loan, m_cust);
    }

    // A connection of its own on this run's loan database, as another workstation has.
    QSqlDatabase openOwn(const QString &name, const QString &loanSchema = {})
    {
        // In file mode the schema argument is ignored.
        if (!m_server)
            return Database::openPrivate(name, m_loan);
        // An empty schema means this run's loan schema, so a second workstation can pass {} while
        // a writer of another schema passes its own.
        return Database::openPrivateServer(name, *m_server, loanSchema.isEmpty() ? m_server->loanSchema : loanSchema);
    }

private slots:
    void initTestCase()
    {
        // Returning here leaves m_loan and m_cust empty; no files are made for a server run.
        if (testsOnServer()) {
            m_server = newTestServerSchemas();
            return;
        }
        m_loan = m_dir.filePath("koo.mdb");
        m_cust = m_dir.filePath("QXcustomer.mdb");
        QVERIFY(!Database::createFile(m_loan));
        QVERIFY(!Database::createFile(m_cust));
    }
    // Closing after each test means a test that closed a connection or moved a file leaves no open
    // connection for the next one.
    void cleanup() { Database::closeAll(); }

    void missingFileIsAnErrorAndNotCreated()
    {
        if (m_server)
            QSKIP("database files only");
        // Only the loan path is missing, so the error comes from that file.
        const auto error = Database::openDatabases(m_dir.filePath("nothere.mdb"), m_cust);
        QVERIFY(error);
        QVERIFY(error->text().startsWith("Error : 14 "));
        // Opening only reads: the missing path stays missing.
        QVERIFY(!QFile::exists(m_dir.filePath("nothere.mdb")));
        // An empty customer path is an error as well.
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
        if (m_server)
            QSKIP("database files only");
        QFETCH(QByteArray, content);
        const QString junk = m_dir.filePath("junk.mdb");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        // The junk file is tried in each position in turn, so both the loan and the customer file
        // are checked; closeAll releases whichever file did open before the next pair.
        for (const auto &[loan, cust] : {std::pair{junk, m_cust}, std::pair{m_loan, junk}}) {
            const auto error = Database::openDatabases(loan, cust);
            QVERIFY(error);
            QVERIFY2(error->text().contains(junk), qPrintable(error->text()));
            Database::closeAll();
        }
        // Reading the file back proves the failed open left its bytes unchanged.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    void openingTwiceKeepsOpenQueriesWorking()
    {
        QVERIFY(!openShared());
        execSql(Database::loan(), "CREATE TABLE IF NOT EXISTS t (n INTEGER)");
        execSql(Database::loan(), "DELETE FROM t");
        for (int i = 0; i < 3; ++i)
            execSql(Database::loan(), "INSERT INTO t (n) VALUES (?)", {i});
        // The query has read row 0 when the shared connections are opened again; reaching row 1
        // afterwards shows the second open neither closed nor replaced the connection under it.
        SqlQuery open(Database::loan(), "SELECT n FROM t ORDER BY n");
        QVERIFY(open.next());
        QVERIFY(!openShared());
        QVERIFY(open.next());
        // The column was created as "n" and is read as "N": lookup by name ignores case.
        QCOMPARE(open.value("N").toInt(), 1);
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM t")->toInt(), 3);
    }

    void valuesAreBoundNotSpliced()
    {
        QVERIFY(!openShared());
        execSql(Database::customers(), "CREATE TABLE IF NOT EXISTS c (name TEXT)");
        // A quote and a statement terminator; bound as a value it is stored verbatim and the table
        // is still there for the next two reads.
        const QString hostile = QStringLiteral("x'); DROP TABLE c; --");
        execSql(Database::customers(), "INSERT INTO c (name) VALUES (?)", {hostile});
        QCOMPARE(scalarSql(Database::customers(), "SELECT name FROM c WHERE name = ?", {hostile})->toString(), hostile);
        // A read that matches no row gives an empty optional rather than a null value.
        QVERIFY(!scalarSql(Database::customers(), "SELECT name FROM c WHERE name = ?", {"nobody"}));
    }

    // A read without values (run unprepared on the server) still finds its columns by name.
    void columnsByNameInAReadWithoutValues()
    {
        QSqlDatabase db;
        // On the server this test takes fresh schemas of its own for its private connection.
        if (testsOnServer()) {
            const ServerSettings server = newTestServerSchemas();
            db = Database::openPrivateServer(QStringLiteral("named"), server, server.loanSchema);
        } else {
            db = Database::openPrivate(QStringLiteral("named"), m_loan);
        }
        execSql(db, "CREATE TABLE IF NOT EXISTS named (Company_name TEXT)");
        execSql(db, "DELETE FROM named");
        execSql(db, "INSERT INTO named (Company_name) VALUES (?)", {QStringLiteral("x")});
        SqlQuery q(db, "SELECT Company_name FROM named");
        QVERIFY(q.next());
        // Asked for with a different case than the column was created with.
        QCOMPARE(q.value(QStringLiteral("company_NAME")).toString(), QStringLiteral("x"));
    }

    void namesComeOnlyFromTheirList()
    {
        // withName puts a listed name in unquoted; any name not in the list throws.
        const QStringList tables = {"Plub_Daily", "Plub_Weekly"};
        QCOMPARE(SqlStatement::withName("SELECT * FROM {name} ORDER BY ID", "Plub_Daily", tables).text(),
                 QStringLiteral("SELECT * FROM Plub_Daily ORDER BY ID"));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withName("SELECT * FROM {name}", "employee", tables));

        const QStringList columns = {"a", "b", "c"};
        // withNames double-quotes each chosen column and makes one placeholder or one "name" = ?
        // per column.
        QCOMPARE(SqlStatement::withNames("INSERT INTO t ({names}) VALUES ({placeholders})", {"a", "c"}, columns).text(),
                 QStringLiteral("INSERT INTO t (\"a\", \"c\") VALUES (?, ?)"));
        QCOMPARE(SqlStatement::withNames("UPDATE t SET {assignments} WHERE a = ?", {"b", "c"}, columns).text(),
                 QStringLiteral("UPDATE t SET \"b\" = ?, \"c\" = ? WHERE a = ?"));
        // Refused in turn: a name not in the list, a name chosen twice, and no names at all.
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withNames("SELECT {names} FROM t", {"a", "x"}, columns));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withNames("SELECT {names} FROM t", {"a", "a"}, columns));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withNames("SELECT {names} FROM t", {}, columns));

        // withList(3) gives three placeholders; a count of 0 throws.
        QCOMPARE(SqlStatement::withList("SELECT * FROM t WHERE a IN ({list})", 3).text(),
                 QStringLiteral("SELECT * FROM t WHERE a IN (?, ?, ?)"));
        // For a key column "a", two columns and 2 rows, each column gets one WHEN ? THEN ? pair
        // per row and ELSE keeps its value, followed by 2 placeholders for the IN list; values
        // bind in that textual order.
        QCOMPARE(SqlStatement::withCases("UPDATE t SET {cases} WHERE a IN ({list})", "a", {"b", "c"}, columns, 2).text(),
                 QStringLiteral("UPDATE t SET \"b\" = CASE \"a\" WHEN ? THEN ? WHEN ? THEN ? ELSE \"b\" END,"
                                " \"c\" = CASE \"a\" WHEN ? THEN ? WHEN ? THEN ? ELSE \"c\" END WHERE a IN (?, ?)"));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withList("SELECT * FROM t WHERE a IN ({list})", 0));
        // The key column must be in the list, and so must every column set.
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withCases("UPDATE t SET {cases}", "x", {"b"}, columns, 1));
        QVERIFY_THROWS_EXCEPTION(Failure, SqlStatement::withCases("UPDATE t SET {cases}", "a", {"b", "y"}, columns, 1));

        const SqlStatement copy("INSERT INTO {to}.card SELECT * FROM {from}.card");
        // The first argument fills {from} and the second {to}, each double-quoted.
        QCOMPARE(copy.withSchemas("loan", "archive_2").text(),
                 QStringLiteral("INSERT INTO \"archive_2\".card SELECT * FROM \"loan\".card"));
        // Each schema here is refused: one with a capital, one carrying a quote and a statement,
        // an empty one and one starting with a digit.
        for (const char *bad : {"Loan", "loan\".card; --", "", "1loan"})
            QVERIFY_THROWS_EXCEPTION(Failure, copy.withSchemas("loan", QString::fromUtf8(bad)));
    }

    void transactionRollsBackUnlessCommitted()
    {
        QVERIFY(!openShared());
        execSql(Database::loan(), "CREATE TABLE IF NOT EXISTS r (n INTEGER)");
        execSql(Database::loan(), "DELETE FROM r");
        {
            // Leaving the scope without commit rolls the insert back, so the count stays 0.
            Transaction tx(Database::loan());
            execSql(Database::loan(), "INSERT INTO r (n) VALUES (1)");
        }
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM r")->toInt(), 0);
        {
            Transaction tx(Database::loan());
            execSql(Database::loan(), "INSERT INTO r (n) VALUES (1)");
            // Only after commit does the row survive the end of the scope.
            tx.commit();
        }
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM r")->toInt(), 1);
    }

    // A write that commits without a name while an action runs (a CommitWatch is open) reaches
    // the check, whatever its form: a transaction committed unnamed, or a statement that commits
    // itself. A named commit, a housekeeping one and any write outside an action do not.
    void aWriteThatCommitsUnnamedInAnActionIsFound()
    {
        QVERIFY(!openShared());
        const QSqlDatabase db = Database::loan();
        execSql(db, "CREATE TABLE IF NOT EXISTS u (n INTEGER)");
        QStringList found;
        // setCheck returns the previous check; the scope guard puts it back even when a QVERIFY
        // returns early.
        const UnnamedWrites::Check before = UnnamedWrites::setCheck([&](const QString &what) { found << what; });
        const auto restore = qScopeGuard([&] { UnnamedWrites::setCheck(before); });
        // Each use inserts one row inside a transaction and lets the caller choose how it commits.
        const auto inTransaction = [&](const std::function<void(Transaction &)> &commit) {
            Transaction tx(db);
            execSql(db, "INSERT INTO u (n) VALUES (1)");
            commit(tx);
        };
        // Neither an unnamed commit nor a self-committing insert is reported while no CommitWatch
        // is open.
        inTransaction([](Transaction &tx) { tx.commit(); });
        execSql(db, "INSERT INTO u (n) VALUES (2)");
        QVERIFY(found.isEmpty()); // outside an action
        {
            // While this CommitWatch is in scope an action counts as running.
            CommitWatch action;
            // A named commit and a housekeeping commit are not reported, even inside the action.
            inTransaction([](Transaction &tx) { tx.commit({u"แถวทดสอบ"_qs}); });
            inTransaction([](Transaction &tx) { tx.commitHousekeeping(); });
            QVERIFY(found.isEmpty());
            // These two give the two reports: the first says the commit had no name, the second
            // carries the statement text.
            inTransaction([](Transaction &tx) { tx.commit(); });
            execSql(db, "INSERT INTO u (n) VALUES (3)");
        }
        QCOMPARE(found.size(), 2);
        QVERIFY2(found.at(0).contains("without a name"), qPrintable(found.at(0)));
        QVERIFY2(found.at(1).contains("INSERT INTO u"), qPrintable(found.at(1)));
    }

    void sqlErrorsThrow()
    {
        QVERIFY(!openShared());
        // An unknown table throws DbFailure instead of returning an empty result.
        QVERIFY_THROWS_EXCEPTION(DbFailure, execSql(Database::loan(), "SELECT * FROM no_such_table"));
        SqlQuery q(Database::loan(), "SELECT 1 AS one");
        QVERIFY(q.next());
        // A column that is not in the result throws rather than giving a null value.
        QVERIFY_THROWS_EXCEPTION(DbFailure, q.value("two"));
    }

    // A connection closed under the program (its driver then gives no text at all) is opened
    // again by the statement that finds it closed, for every holder of it; one that cannot be
    // opened again is named in Thai.
    void closedConnectionIsOpenedAgainOrNamed()
    {
        QVERIFY(!openShared());
        // A copy of the shared handle; closing it closes the connection for every holder.
        QSqlDatabase held = Database::loan();
        held.close();
        try {
            // The statement that finds the connection closed throws ConnectionLost after reopening
            // it; it does not run.
            scalarSql(held, "SELECT 1");
            QFAIL("a closed connection ran a statement");
        } catch (const ConnectionLost &lost) {
            QVERIFY(lost.reopened());
            QVERIFY(lost.message().startsWith(u"การเชื่อมต่อกับฐานข้อมูล"));
        }
        // The same handle now works, since it was opened again.
        QCOMPARE(scalarSql(held, "SELECT 1")->toInt(), 1);
        held.close();
        // Closed again through one holder, reopened on use through another.
        QCOMPARE(scalarSql(Database::loan(), "SELECT 1")->toInt(), 1);
        // Moving the file away is possible only in file mode.
        if (m_server)
            return;
        held.close();
        // With the file gone the connection cannot be opened again.
        QVERIFY(QFile::rename(m_loan, m_loan + ".away"));
        try {
            scalarSql(held, "SELECT 1");
            QFAIL("a missing file ran a statement");
        } catch (const ConnectionLost &lost) {
            QVERIFY(!lost.reopened());
            QCOMPARE(lost.message(), unreachableText(m_loan, false));
        }
        // Even fetching the shared connection now throws ConnectionLost.
        QVERIFY_THROWS_EXCEPTION(ConnectionLost, Database::loan());
        // The failed reopen did not create a new file in its place.
        QVERIFY(!QFile::exists(m_loan));
        // The file is put back so later tests find it.
        QVERIFY(QFile::rename(m_loan + ".away", m_loan));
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
        QVERIFY(!openShared());
        execSql(Database::loan(), "CREATE TABLE IF NOT EXISTS v (x TEXT)");
        execSql(Database::loan(), "DELETE FROM v");
        // Both the one-off statement and a prepared one refuse the value before running.
        QVERIFY_THROWS_EXCEPTION(Failure, execSql(Database::loan(), "INSERT INTO v (x) VALUES (?)", {value}));
        PreparedSql bulk(Database::loan(), "INSERT INTO v (x) VALUES (?)");
        QVERIFY_THROWS_EXCEPTION(Failure, bulk.run({value}));
        // A count of 0 shows no empty row was stored by either attempt.
        QCOMPARE(scalarSql(Database::loan(), "SELECT COUNT(*) FROM v")->toInt(), 0);
        // The last day of year 9999 is still storable and reads back as ISO text.
        execSql(Database::loan(), "INSERT INTO v (x) VALUES (?)", {QDate(9999, 12, 31)});
        QCOMPARE(scalarSql(Database::loan(), "SELECT x FROM v")->toString(), QStringLiteral("9999-12-31"));
    }

    void connectionStringCarriesQuoteUnchanged()
    {
        if (m_server)
            QSKIP("database files only");
        // The password keeps its inner quote unchanged inside single quotes; the spaces after
        // "Data Source=" and "Password=" belong to the expected text.
        QCOMPARE(Database::connectionString("/d/koo.mdb", "a'b"),
                 QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                "Data Source= /d/koo.mdb;Jet OLEDB:Database Password= 'a'b'"));
    }

    // Two workstations write one after the other: the second waits for the first to commit, and
    // then sees what it wrote. On the server a writer of another schema is not held up.
    void writersOfOneDatabaseTakeTurns()
    {
        QSqlDatabase first = openOwn("first");
        execSql(first, "CREATE TABLE IF NOT EXISTS w (n INTEGER)");
        execSql(first, "DELETE FROM w");
        std::optional<ServerSettings> other;
        if (m_server) {
            // Fresh schemas with an empty table w, so their writer should count 0 rows.
            other = newTestServerSchemas();
            QSqlDatabase created = openOwn("other", other->loanSchema);
            execSql(created, "CREATE TABLE w (n INTEGER)");
        }
        // How long the first writer holds its open transaction once every thread has connected.
        constexpr qint64 HeldMs = 400;
        // Each thread releases once its connection is open, so the hold starts only then and
        // connecting time is not counted as waiting.
        QSemaphore connected;
        // Each thread opens its own named connection, times how long beginning its transaction
        // takes, counts the rows, inserts and commits; the results are read only after wait()
        // returns.
        const auto writeInThread = [this, &connected](const QString &name, const QString &schema, qint64 *waitedMs, int *seen) {
            return QThread::create([=, this, &connected] {
                {
                    QSqlDatabase db = openOwn(name, schema);
                    connected.release();
                    QElapsedTimer waited;
                    waited.start();
                    Transaction tx(db);
                    *waitedMs = waited.elapsed();
                    *seen = scalarSql(db, "SELECT count(*) FROM w")->toInt();
                    execSql(db, "INSERT INTO w (n) VALUES (2)");
                    tx.commit();
                }
                // Called after the inner scope so no handle of the connection is still alive.
                QSqlDatabase::removeDatabase(name);
            });
        };
        qint64 secondWaited = -1, otherWaited = -1;
        int secondSaw = -1, otherSaw = -1;
        // The threads are created now but started only once the first writer has inserted inside
        // its transaction.
        std::unique_ptr<QThread> second(writeInThread("second", {}, &secondWaited, &secondSaw));
        std::unique_ptr<QThread> otherWriter(other ? writeInThread("otherWriter", other->loanSchema, &otherWaited, &otherSaw)
                                                   : nullptr);
        {
            Transaction tx(first);
            execSql(first, "INSERT INTO w (n) VALUES (1)");
            second->start();
            if (otherWriter)
                otherWriter->start();
            // Waits for two connections when the other-schema writer runs, otherwise one.
            connected.acquire(otherWriter ? 2 : 1);
            QThread::msleep(HeldMs);
            tx.commit();
        }
        QVERIFY(second->wait(30000));
        // 100 ms of slack: with a 400 ms hold the second writer must have waited at least 300 ms.
        QVERIFY2(secondWaited >= HeldMs - 100, qPrintable(QString::number(secondWaited)));
        // It saw exactly the one row the first writer committed.
        QCOMPARE(secondSaw, 1);
        QCOMPARE(scalarSql(first, "SELECT count(*) FROM w")->toInt(), 2);
        if (otherWriter) {
            QVERIFY(otherWriter->wait(30000));
            // The writer of the other schema began in under 300 ms and saw its own empty table.
            QVERIFY2(otherWaited < HeldMs - 100, qPrintable(QString::number(otherWaited)));
            QCOMPARE(otherSaw, 0);
        }
    }

    // A schema that is not on the server is an error that names it; nothing is created.
    void missingSchemaIsAnErrorAndNotCreated()
    {
        if (!m_server)
            QSKIP("server only");
        // Each pair has exactly one schema that does not exist.
        for (const auto &[loan, customers] : {std::pair{QString("nosuch_loan"), m_server->customerSchema},
                                              std::pair{m_server->loanSchema, QString("nosuch_customer")}}) {
            ServerSettings missing = *m_server;
            missing.loanSchema = loan;
            missing.customerSchema = customers;
            const auto error = Database::openServer(missing);
            QVERIFY(error);
            const QString named = loan.startsWith("nosuch") ? loan : customers;
            QVERIFY2(error->text().contains("'" + named + "'"), qPrintable(error->text()));
            // A failed open leaves no current server.
            QVERIFY(!Database::currentServer());
            Database::closeAll();
        }
        QVERIFY(!openShared());
        // After a good open, no schema beginning with "nosuch" exists: the failed opens created
        // nothing.
        QVERIFY(!scalarSql(Database::loan(), "SELECT 1 FROM pg_namespace WHERE nspname LIKE 'nosuch%'"));
    }

    // Rows written with keys of their own leave the server's key counter behind; advancing it
    // puts it past the highest key, and never back below a key it handed out before.
    void keyCountersMovePastKeysGivenByHand()
    {
        if (!m_server)
            QSKIP("server only");
        QSqlDatabase db = openOwn("keys");
        execSql(db, "CREATE TABLE keyed (ID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
        // A row keyed by hand at 41 does not move the counter.
        execSql(db, "INSERT INTO keyed (ID, v) VALUES (?, ?)", {41, "by hand"});
        SqlDialect::advanceKeyCounters(db);
        // After advancing, the next key handed out is 42.
        QCOMPARE(insertSql(db, "INSERT INTO keyed (v) VALUES (?)", {"next"}), 42);
        execSql(db, "DELETE FROM keyed");
        execSql(db, "INSERT INTO keyed (ID, v) VALUES (?, ?)", {5, "low"});
        SqlDialect::advanceKeyCounters(db);
        // With only key 5 left, advancing does not go back below 42, which was handed out, so the
        // next key is 43.
        QCOMPARE(insertSql(db, "INSERT INTO keyed (v) VALUES (?)", {"after"}), 43);
        // The handle is released before the connection is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("keys");
    }

    // A wrong password is refused with a message that names the server, never a password.
    void wrongPasswordFailsWithoutShowingIt()
    {
        if (!m_server)
            QSKIP("server only");
        ServerSettings wrong = *m_server;
        wrong.password = QStringLiteral("Wr0ng-Pass-9x");
        const auto error = Database::openServer(wrong);
        QVERIFY(error);
        // The message names the server's place.
        QVERIFY2(error->text().contains(m_server->place()), qPrintable(error->text()));
        QVERIFY(!error->text().contains(wrong.password));
        // The real password may be empty, and every text contains an empty string, so the check is
        // made only when it is not.
        QVERIFY(m_server->password.isEmpty() || !error->text().contains(m_server->password));
        // After the failed open there is no shared connection; asking for it throws.
        QVERIFY_THROWS_EXCEPTION(DbFailure, Database::loan());
        // A private connection with the wrong password throws rather than returning a closed
        // handle.
        QVERIFY_THROWS_EXCEPTION(DbFailure, Database::openPrivateServer("wrong", wrong, wrong.loanSchema));
    }

    // Opening the same server again keeps the connections; the archive follows the server.
    void openingTheServerAgainKeepsTheConnections()
    {
        if (!m_server)
            QSKIP("server only");
        QVERIFY(!Database::openServer(*m_server));
        const QString loanName = Database::loan().connectionName();
        const QString customerName = Database::customers().connectionName();
        // Opening the same settings again keeps both connection names.
        QVERIFY(!Database::openServer(*m_server));
        QCOMPARE(Database::loan().connectionName(), loanName);
        QCOMPARE(Database::customers().connectionName(), customerName);
        // On the server the archive file path is not opened: the archive connection uses the
        // server's archive schema, as the next read shows.
        QVERIFY(!Database::openArchive(QStringLiteral("/nowhere/ClosedPolicy.mdb")));
        QCOMPARE(scalarSql(Database::archive(), "SELECT current_schema()")->toString(), m_server->archiveSchema);
        QCOMPARE(scalarSql(Database::customers(), "SELECT current_schema()")->toString(), m_server->customerSchema);

        // Other schemas are other connections.
        const ServerSettings other = newTestServerSchemas();
        // Different schemas give a new loan connection, now on the other loan schema.
        QVERIFY(!Database::openServer(other));
        QVERIFY(Database::loan().connectionName() != loanName);
        QCOMPARE(scalarSql(Database::loan(), "SELECT current_schema()")->toString(), other.loanSchema);
    }
};

// The database tests need no GUI application object.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
