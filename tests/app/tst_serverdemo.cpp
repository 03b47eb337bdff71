#include "app/datafolder.h"
#include "app/demodata.h"

#include "common/database.h"
#include "common/scopedconnection.h"
#include "common/sqlquery.h"

#include "support/commitcutproxy.h"
#include "support/holdpoint.h"
#include "support/testserver.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vonu;

namespace {

QStringList schemasOf(const ServerSettings &server)
{
    return {server.loanSchema, server.customerSchema, server.archiveSchema};
}

bool allExist(const ServerSettings &server)
{
    const QStringList schemas = schemasOf(server);
    return std::all_of(schemas.cbegin(), schemas.cend(), [&](const QString &s) { return DataFolder::schemaExists(server, s); });
}

// The employees of the book on `server` (a book in use keeps them).
int employees(const ServerSettings &server)
{
    const ScopedConnection loan(QStringLiteral("look"), server, server.loanSchema);
    return scalarSql(loan.db(), "SELECT COUNT(*) FROM employee")->toInt();
}

// What a demo's folder holds when its databases are on the server: all but the three files.
int serverFolderEntries()
{
    return int(DataFolder::entryNames().size()) - 3;
}

} // namespace

// A demo whose databases are schemas on the server.
class TestServerDemo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Database::closeAll(); }

    // The three schemas take their own names in one transaction: a connection lost just after the
    // first of them was renamed leaves the server as it was (none of the three, under either
    // name) and no folder, and the next make goes through.
    void aConnectionLostAmongTheRenamesLeavesTheServerAsItWas()
    {
        const std::optional<ServerSettings> direct = testServer();
        QVERIFY2(direct, "a server test: scripts/test runs it against the throw-away cluster");
        CommitCutProxy proxy(direct->host, direct->port);
        ServerSettings server = *direct;
        server.port = proxy.port();
        const QStringList schemas{server.loanSchema, server.customerSchema, server.archiveSchema};
        QTemporaryDir dir;
        const QString folder = dir.filePath("demo");

        proxy.cutAfterStatement("RENAME TO \"" + server.loanSchema.toUtf8() + '"');
        QVERIFY(!DemoData::makeOnServer(folder, server, 4, 2).isEmpty());
        QVERIFY(proxy.hasCut());
        for (const QString &schema : schemas) {
            QVERIFY2(!DataFolder::schemaExists(*direct, schema), qPrintable(schema));
            QVERIFY2(!DataFolder::schemaExists(*direct, DataFolder::buildingSchema(schema)), qPrintable(schema));
        }
        QVERIFY(!QFileInfo::exists(folder));

        QCOMPARE(DemoData::makeOnServer(folder, server, 4, 2), QString());
        for (const QString &schema : schemas)
            QVERIFY2(DataFolder::schemaExists(*direct, schema), qPrintable(schema));
        QVERIFY(QFileInfo::exists(QDir(folder).filePath("vonu.ini")));
    }

    // A make killed while it puts its folder in place (its schemas already renamed into place,
    // the folder not yet whole) leaves a book no folder names: the next make, into another
    // folder, clears it and makes its own. Killed once the folder went in whole, the book is in
    // use: the next make keeps it and refuses, and so do later ones.
    void aKilledMakeNeverBlocksTheNext_data()
    {
        QTest::addColumn<int>("placed");
        const int all = serverFolderEntries();
        QTest::newRow("schemas renamed, no entry placed") << 0;
        QTest::newRow("after the first entry") << 1;
        QTest::newRow("all but the settings file") << all - 1;
        QTest::newRow("once the settings file went in") << all;
    }
    void aKilledMakeNeverBlocksTheNext()
    {
        QFETCH(int, placed);
        const bool whole = placed == serverFolderEntries();
        const std::optional<ServerSettings> server = testServer();
        QVERIFY2(server, "a server test: scripts/test runs it against the throw-away cluster");
        QTemporaryDir dir;
        const QString first = dir.filePath("first"), second = dir.filePath("second");

        QProcess killed;
        QProcessEnvironment environment = helperEnvironment(*server);
        environment.insert("VONU_TEST_HOLD_PLACING", QString::number(placed));
        killed.setProcessEnvironment(environment);
        killed.start(DEMO_MAKER, {first, serverArgument(*server)});
        const QByteArray said = untilHolding(killed);
        QVERIFY2(saysHolding(said), said.constData());
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QVERIFY(allExist(*server)); // the book took its own names before it was killed

        const QString next = DemoData::makeOnServer(second, *server, 4, 2);
        if (whole) {
            QVERIFY2(next.contains(u"ข้อมูลตัวอย่างไม่ทับข้อมูลเดิม"), qPrintable(next));
            QVERIFY(!QFileInfo::exists(second));
            QVERIFY(QFileInfo::exists(QDir(first).filePath("vonu.ini")));
        } else {
            QCOMPARE(next, QString());
            QVERIFY(QFileInfo::exists(QDir(second).filePath("vonu.ini")));
        }
        QVERIFY(allExist(*server));
        QVERIFY(employees(*server) > 0);
        // The book now in place, under either folder, is never dropped.
        const QString third = DemoData::makeOnServer(dir.filePath("third"), *server, 4, 2);
        QVERIFY2(third.contains(u"ข้อมูลตัวอย่างไม่ทับข้อมูลเดิม"), qPrintable(third));
        QVERIFY(employees(*server) > 0);
    }

    // A make whose renames' COMMIT answer was lost with the server away leaves the book renamed
    // into place and no folder: once the server is back, the next make clears it.
    void aLostRenameAnswerNeverBlocksTheNext()
    {
        const std::optional<ServerSettings> direct = testServer();
        QVERIFY2(direct, "a server test: scripts/test runs it against the throw-away cluster");
        CommitCutProxy proxy(direct->host, direct->port);
        ServerSettings server = *direct;
        server.port = proxy.port();
        QTemporaryDir dir;

        proxy.cutAtCommitOf(CommitCutProxy::Cut::AfterAnswer, "RENAME TO", true);
        QVERIFY(!DemoData::makeOnServer(dir.filePath("first"), server, 4, 2).isEmpty());
        QVERIFY(proxy.hasCut());
        proxy.setServerAway(false);
        QVERIFY(allExist(*direct));
        QVERIFY(!QFileInfo::exists(dir.filePath("first")));

        QCOMPARE(DemoData::makeOnServer(dir.filePath("second"), server, 4, 2), QString());
        QVERIFY(QFileInfo::exists(dir.filePath("second/vonu.ini")));
        QVERIFY(employees(*direct) > 0);
    }
};

QTEST_GUILESS_MAIN(TestServerDemo)
#include "tst_serverdemo.moc"
