#include "app/demodata.h"
#include "common/actionboundary.h"
#include "common/connectionlost.h"
#include "common/database.h"
#include "common/session.h"
#include "common/sqlquery.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "support/commitcutproxy.h"
#include "support/privatenetwork.h"
#include "support/recordingmessenger.h"
#include "support/testserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using namespace vonu;

namespace {

// What scripts/test's CTest takes for a test that could not run (SKIP_RETURN_CODE).
constexpr int Skipped = 77;

// The bound within which a workstation says that its link went silent.
constexpr qint64 BoundMs = 60000;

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
        // The cable goes back in a while after the bound, should the save still wait: the test
        // ends, and fails, rather than wait as long as the kernel would.
        std::atomic<bool> returned = false;
        std::thread cable([&] {
            const auto start = std::chrono::steady_clock::now();
            if (whileWaiting) {
                std::this_thread::sleep_for(std::chrono::seconds(2));
                m_network->setCable(false);
            }
            while (!returned && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(BoundMs + 15000))
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            m_network->setCable(true);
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
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSilentLink test;
    const int failed = QTest::qExec(&test, argc, argv);
    return test.skipped ? Skipped : failed;
}

#include "tst_silentlink.moc"
