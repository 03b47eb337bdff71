#include "support/namedwrites.h"
#include "support/recordingmessenger.h"

#include "common/actionboundary.h"
#include "common/connectionlost.h"
#include "common/database.h"
#include "common/sqlquery.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace vonu;

// A workstation whose server is stopped and started again under it: the next action opens the
// connection again and runs; while the server is away each action says so in Thai.
class TestServerRestart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ServerSettings m_server;

    // scripts/pgcluster start, halt, resume or stop on this test's own cluster (other tests keep
    // working on theirs).
    QByteArray cluster(const char *command)
    {
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(VONU_PGCLUSTER), QLatin1StringView(command), m_dir.filePath("cluster")});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            qFatal("pgcluster %s failed: %s", command, p.readAllStandardError().constData());
        return p.readAllStandardOutput();
    }

    static int notes() { return scalarSql(Database::loan(), "SELECT COUNT(*) FROM note")->toInt(); }

private slots:
    void initTestCase()
    {
        for (const QByteArray &line : cluster("start").split('\n')) {
            const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1));
            if (line.startsWith("export VONU_TEST_SERVER=")) {
                const QStringList parts = value.split(u'/');
                m_server.host = parts.at(0).section(u':', 0, 0);
                m_server.port = parts.at(0).section(u':', 1).toInt();
                m_server.database = parts.at(1);
                m_server.user = parts.at(2);
            } else if (line.startsWith("export VONU_DB_PASSWORD=")) {
                m_server.password = value;
            }
        }
        for (const QString &schema : {m_server.loanSchema, m_server.customerSchema, m_server.archiveSchema})
            QVERIFY(!Database::createServerSchema(m_server, schema));
        QVERIFY(!Database::openServer(m_server));
        execSql(Database::loan(), "CREATE TABLE note (n INTEGER)");
    }
    void cleanupTestCase()
    {
        Database::closeAll();
        cluster("stop");
    }
    void cleanup() { execSql(Database::loan(), "DELETE FROM note"); }

    // After the restart the first statement finds the connection gone: it is opened again on its
    // schema and the action runs once more, unseen by the user.
    void nextActionAfterARestartWorks()
    {
        QCOMPARE(notes(), 0);
        cluster("halt");
        cluster("resume");
        MessengerGuard messages;
        int found = -1;
        QVERIFY(runTrapped([&] { found = notes(); }));
        QCOMPARE(found, 0);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
    }

    // While the server is away every action says so (never an empty box), the window's action is
    // abandoned; once it is back the next action works.
    void serverAwayIsSaidInThaiUntilItIsBack()
    {
        cluster("halt");
        MessengerGuard messages;
        QVERIFY(!runTrapped([] { notes(); }));
        QVERIFY(!runTrapped([] { notes(); }));
        cluster("resume");
        QCOMPARE(messages->shown.size(), 2);
        const QString place = m_server.host + u':' + QString::number(m_server.port);
        for (const Message &m : std::as_const(messages->shown)) {
            QVERIFY2(m.text.startsWith(u"ติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้"), qPrintable(m.text));
            QVERIFY(m.text.contains(place));
            QVERIFY(!m.text.contains(m_server.password));
            QCOMPARE(m.icon, Message::Icon::Warning);
        }
        QVERIFY(runTrapped([] { notes(); }));
        QCOMPARE(messages->shown.size(), 2);
    }

    // An action whose write had not been committed runs once more and writes once; one that had
    // committed part of its work is not repeated, and the user is told to look before going on.
    void anActionRunsAgainOnlyWhenNothingOfItWasCommitted_data()
    {
        QTest::addColumn<bool>("restartAfterCommit");
        QTest::addColumn<bool>("onItsOwn");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("done");
        QTest::newRow("restart before the write") << false << false << 2 << true;
        QTest::newRow("restart after the commit") << true << false << 1 << false;
        // The server said it had ended the session: the write that commits itself never ran.
        QTest::newRow("restart before a write on its own") << false << true << 2 << true;
    }
    void anActionRunsAgainOnlyWhenNothingOfItWasCommitted()
    {
        QFETCH(bool, restartAfterCommit);
        QFETCH(bool, onItsOwn);
        MessengerGuard messages;
        const UnnamedWritesAllowed unnamed; // the boundary's rule alone, for a write it cannot name
        int runs = 0;
        const bool done = runTrapped([&] {
            if (++runs == 1 && !restartAfterCommit) {
                cluster("halt");
                cluster("resume");
            }
            std::optional<Transaction> tx;
            if (!onItsOwn)
                tx.emplace(Database::loan());
            execSql(Database::loan(), "INSERT INTO note (n) VALUES (?)", {runs});
            if (tx)
                tx->commit();
            if (runs == 1 && restartAfterCommit) {
                cluster("halt");
                cluster("resume");
            }
            notes();
        });
        QTEST(done, "done");
        QTEST(runs, "runs");
        QCOMPARE(notes(), 1);
        if (restartAfterCommit)
            QCOMPARE(messages->lastText(), reopenedText(m_server.place()));
        else
            QVERIFY(messages->shown.isEmpty());
    }
};

QTEST_MAIN(TestServerRestart)
#include "tst_serverrestart.moc"
