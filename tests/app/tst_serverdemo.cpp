#include "app/datafolder.h"
#include "app/demodata.h"

#include "common/database.h"

#include "support/commitcutproxy.h"
#include "support/testserver.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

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
};

QTEST_GUILESS_MAIN(TestServerDemo)
#include "tst_serverdemo.moc"
