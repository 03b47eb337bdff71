#include "admin/store/serverdump.h"
#include "admin/ui/backupwindow.h"
#include "app/demodata.h"
#include "common/actionboundary.h"
#include "common/connectionlost.h"
#include "common/database.h"
#include "common/session.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "support/commitcutproxy.h"
#include "support/privatenetwork.h"
#include "support/recordingmessenger.h"
#include "support/testserver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using namespace vonu;

namespace {

// What scripts/test's CTest takes for a test that could not run (SKIP_RETURN_CODE).
constexpr int Skipped = 77;

// The bound within which a workstation says that its link went silent.
constexpr qint64 BoundMs = 60000;

// Runs `first` (which may pull the cable) on a thread of its own, then puts the cable back in
// once `returned` is set by the action under test, or a while after the bound should the action
// still wait: the test then ends, and fails, rather than wait as long as the kernel would.
std::thread cableWatch(PrivateNetwork &network, const std::atomic<bool> &returned, std::function<void()> first)
{
    return std::thread([&network, &returned, first = std::move(first)] {
        const auto start = std::chrono::steady_clock::now();
        first();
        while (!returned && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(BoundMs + 15000))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        network.setCable(true);
    });
}

} // namespace

// A workstation whose network falls silent under an open connection (a pulled cable: nothing
// answers, nothing is refused) says so in Thai within a minute, the typing kept, whether the
// statement had not left yet or had left and waited for its answer; with the cable back, the
// next save goes through. The workstation sits in a network namespace of its own, reaching the
// test cluster through a proxy; pulling the cable takes that namespace's loopback down. A long
// statement on a working link is no silent link.
class TestSilentLink : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::optional<PrivateNetwork> m_network;
    std::optional<CommitCutProxy> m_proxy;
    ServerSettings m_server;  // reached through the proxy
    QSqlDatabase m_otherDesk; // another workstation, outside the namespace

public:
    bool skipped = false;

private slots:
    void initTestCase()
    {
        const std::optional<ServerSettings> direct = testServer();
        QVERIFY2(direct, "a server test: scripts/test runs it against the throw-away cluster");
        const QString folder = m_dir.filePath("demo") + "/";
        QCOMPARE(DemoData::makeOnServer(folder, *direct, 4, 0), QString());
        // Made before the thread leaves the host's network: its connection stays there.
        m_otherDesk = Database::openPrivateServer("other desk", *direct, direct->customerSchema);
        m_network.emplace();
        if (!m_network->error().isEmpty()) {
            skipped = true;
            QSKIP(qPrintable("no private network to pull a cable in: " + m_network->error()));
        }
        m_proxy.emplace(direct->host, direct->port, m_network->outside());
        m_server = *direct;
        m_server.host = "127.0.0.1";
        m_server.port = m_proxy->port();
        QVERIFY(!Database::openServer(m_server));
        Session::reset();
        LoginState &login = Session::login();
        login.currentEN = "admin";
        login.rights.bk = "อนุญาต";
        login.drivePath = folder;
        login.programFolder = folder;
        login.server = m_server;
    }
    void cleanupTestCase()
    {
        Database::closeAll();
        m_proxy.reset();
        m_network.reset();
    }

    void aSilentLinkIsSaidWithinAMinute_data()
    {
        QTest::addColumn<bool>("whileWaiting");
        QTest::newRow("cable pulled before the save") << false;
        QTest::newRow("cable pulled while the save waits for its answer") << true;
    }
    void aSilentLinkIsSaidWithinAMinute()
    {
        QFETCH(bool, whileWaiting);
        MessengerGuard messages;
        CustomerWindow w;
        QLineEdit *name = w.form()->name;
        const QString typed = name->text() + "ทดสอบ";
        name->setText(typed);
        // While the other workstation holds the customer database's write lock the save's
        // statement waits on the server for its answer: the cable is pulled meanwhile.
        std::optional<Transaction> held;
        if (whileWaiting)
            held.emplace(m_otherDesk);
        else
            QVERIFY(m_network->setCable(false));
        std::atomic<bool> returned = false;
        std::thread cable = cableWatch(*m_network, returned, [&] {
            if (whileWaiting) {
                std::this_thread::sleep_for(std::chrono::seconds(2));
                m_network->setCable(false);
            }
        });
        QElapsedTimer took;
        took.start();
        const bool saved = w.save();
        const qint64 elapsed = took.elapsed();
        returned = true;
        cable.join();
        held.reset();
        QVERIFY2(elapsed < BoundMs, qPrintable(QString::number(elapsed) + " ms"));
        QVERIFY(!saved);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), unreachableText(m_server.place(), true));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Warning);
        QCOMPARE(name->text(), typed);

        QVERIFY(w.save());
        QCOMPARE(scalarSql(m_otherDesk, "SELECT C_name FROM Customer WHERE C_name = ?", {typed}).value_or(QVariant()).toString(),
                 typed);
    }

    // The bound watches the link, not the server's work: a statement the server works on for
    // longer than a silent link is given is answered, unseen.
    void aLongStatementIsNoSilentLink()
    {
        MessengerGuard messages;
        QVERIFY(runTrapped([] { scalarSql(Database::customers(), "SELECT pg_sleep(35)"); }));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
    }

    // The backup's dump keeps the same bound: a cable pulled while pg_dump waits for the server
    // ends it within a minute, with the Thai message that the server's databases were not backed
    // up; no dump file is left, finished-looking or partial, and the run is not recorded. (Last:
    // the program's own connections die of the silent link meanwhile.)
    void aBackupOnASilentLinkEndsWithinTheBound()
    {
        QVERIFY2(!ServerDump::findProgram().isEmpty(), "pg_dump is needed (Debian package postgresql-client)");
        MessengerGuard messages;
        QPointer<BackupWindow> w = showSingleWindow<BackupWindow>();
        const QString target = m_dir.filePath("backup");
        QVERIFY(QDir().mkpath(target));
        w->setTargetFolder(target);
        // The other workstation holds a table the dump reads: pg_dump waits on the server for it,
        // and the cable is pulled meanwhile.
        const SqlStatement lastRun =
            SqlStatement::withName("SELECT backup_date FROM {name}.config_setting", m_server.loanSchema, {m_server.loanSchema});
        const QVariant before = scalarSql(m_otherDesk, lastRun).value_or(QVariant());
        std::optional<Transaction> held(std::in_place, m_otherDesk);
        execSql(m_otherDesk, "LOCK TABLE size IN ACCESS EXCLUSIVE MODE");
        std::atomic<bool> returned = false;
        std::thread cable = cableWatch(*m_network, returned, [this] {
            {
                QSqlDatabase watcher = QSqlDatabase::addDatabase("QPSQL", "dump watcher");
                watcher.setHostName(m_server.host);
                watcher.setPort(m_server.port);
                watcher.setDatabaseName(m_server.database);
                watcher.setUserName(m_server.user);
                watcher.setPassword(m_server.password);
                for (int tries = 0; tries < 600 && (watcher.isOpen() || watcher.open()); ++tries) {
                    QSqlQuery waiting(watcher);
                    if (waiting.exec("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                                     " AND query LIKE 'LOCK TABLE%'")
                        && waiting.next() && waiting.value(0).toInt() > 0)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            QSqlDatabase::removeDatabase("dump watcher");
            m_network->setCable(false);
        });
        QElapsedTimer took;
        took.start();
        const bool done = w->runBackup();
        const qint64 elapsed = took.elapsed();
        returned = true;
        cable.join();
        held.reset();
        QVERIFY2(elapsed < BoundMs, qPrintable(QString::number(elapsed) + " ms"));
        QVERIFY(!done);
        QCOMPARE(messages->shown.size(), 2);
        const QString said = messages->lastText();
        QVERIFY2(said.contains("\nแต่สำรองฐานข้อมูลบนเครื่องแม่ข่าย PostgreSQL (" + m_server.place()
                               + ") ไม่สำเร็จ: ติดต่อเครื่องแม่ข่ายไม่ได้ หรือการเชื่อมต่อขาดไประหว่างสำรองข้อมูล"),
                 qPrintable(said));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Warning);
        QCOMPARE(QDir(target).entryList({"*dump*"}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(QFile::exists(target + "/vonu.ini")); // the folder's own files, as the message lists them
        QCOMPARE(scalarSql(m_otherDesk, lastRun).value_or(QVariant()), before);
        w->close();
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSilentLink test;
    const int failed = QTest::qExec(&test, argc, argv);
    return test.skipped ? Skipped : failed;
}

#include "tst_silentlink.moc"
