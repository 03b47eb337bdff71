#include "app/datacopy.h"
#include "app/datafolder.h"
#include "app/demodata.h"

#include "common/database.h"
#include "common/scopedconnection.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include "support/fulldisk.h"
#include "support/testserver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/statvfs.h>
#include <map>

using namespace vonu;

namespace {

const char *const Files[] = {DataFolder::LoanFile, DataFolder::CustomerFile, DataFolder::ArchiveFile};

// Every row of every table of a data folder's database file, each row as text, sorted; the word
// index of customers and the engine's own tables left out (the copy rebuilds or keeps those).
std::map<QString, QStringList> rowsOf(const QString &path)
{
    ScopedConnection connection(QStringLiteral("rows"), path);
    QStringList tables;
    {
        SqlQuery q(connection.db(),
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
                   " AND name NOT LIKE 'Customer_contains%'");
        while (q.next())
            tables << q.at(0).toString();
    }
    std::map<QString, QStringList> rows;
    for (const QString &table : tables) {
        SqlQuery q(connection.db(), SqlStatement::withName("SELECT rowid, * FROM {name}", table, tables));
        QStringList &texts = rows[table];
        while (q.next()) {
            QString text;
            for (int i = 0; i < q.record().count(); ++i)
                text += QString::fromLatin1(q.at(i).typeName()) + u':' + q.at(i).toString() + u'|';
            texts << text;
        }
        std::sort(texts.begin(), texts.end());
    }
    return rows;
}

qint64 sequenceOf(const QString &path, const char *table)
{
    ScopedConnection connection(QStringLiteral("seq"), path);
    return scalarSql(connection.db(), "SELECT seq FROM sqlite_sequence WHERE name = ?", {QString::fromLatin1(table)})
        .value_or(0)
        .toLongLong();
}

// A data folder whose settings file names `server`'s schemas.
void pointAtServer(const QString &folder, const ServerSettings &server)
{
    QDir().mkpath(folder);
    QVERIFY(SettingsFile::writeOwnerFile(SettingsFile::path(folder), serverSettingsText(server)).isEmpty());
}

} // namespace

class TestDataCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        QCOMPARE(DemoData::make(m_demo, 12, 5), QString());
        // Keys handed out and then given up: the copy must never hand them out again.
        ScopedConnection loan(QStringLiteral("gap"), QDir(m_demo).filePath(QLatin1StringView(DataFolder::LoanFile)));
        execSql(loan.db(), "DELETE FROM card WHERE ID = (SELECT max(ID) FROM card)");
        if (testsOnServer()) {
            m_server = testServer();
            QVERIFY(m_server);
            qputenv(PasswordEnvironment, m_server->password.toUtf8());
        }
    }

    // Files to files, or files to the server and back: every row of every table as it was, keys and
    // key counters included.
    void roundTrip()
    {
        QString through = m_demo;
        if (m_server) {
            through = m_dir.filePath(QStringLiteral("server"));
            pointAtServer(through, *m_server);
            const DataCopy::Outcome there = DataCopy::copy(m_demo, through);
            QCOMPARE(there.error, QString());
            const auto card = std::find_if(there.tables.begin(), there.tables.end(), [](const DataCopy::TableRows &t) {
                return t.table.compare(u"card", Qt::CaseInsensitive) == 0 && t.database == u"loan";
            });
            QVERIFY(card != there.tables.end());
            QCOMPARE(
                card->rows,
                qint64(rowsOf(QDir(m_demo).filePath(QLatin1StringView(DataFolder::LoanFile)))[QStringLiteral("card")].size()));
            // The server's next card key is past every key the files ever handed out.
            ScopedConnection loan(QStringLiteral("next"), *m_server, m_server->loanSchema);
            const qint64 key = insertSql(loan.db(), "INSERT INTO card (Policy_no, pay_no) VALUES ('X', 1)");
            QCOMPARE(key, sequenceOf(QDir(m_demo).filePath(QLatin1StringView(DataFolder::LoanFile)), "card") + 1);
            execSql(loan.db(), "DELETE FROM card WHERE Policy_no = 'X'");
        }
        const QString back = m_dir.filePath(QStringLiteral("back"));
        const DataCopy::Outcome outcome = DataCopy::copy(through, back);
        QCOMPARE(outcome.error, QString());
        QVERIFY(!outcome.tables.empty());
        for (const char *file : Files) {
            const QString original = QDir(m_demo).filePath(QLatin1StringView(file));
            const QString copy = QDir(back).filePath(QLatin1StringView(file));
            const auto before = rowsOf(original);
            const auto after = rowsOf(copy);
            QCOMPARE(after.size(), before.size());
            for (const auto &[table, rows] : before)
                QVERIFY2(after.at(table) == rows, qPrintable(QString::fromLatin1(file) + u' ' + table));
        }
        // Through the server the card row added and removed there took one more key.
        const qint64 extra = m_server ? 1 : 0;
        QCOMPARE(sequenceOf(QDir(back).filePath(QLatin1StringView(DataFolder::LoanFile)), "card"),
                 sequenceOf(QDir(m_demo).filePath(QLatin1StringView(DataFolder::LoanFile)), "card") + extra);
        // The new folder starts as a data folder of its own.
        QVERIFY(QFileInfo::exists(SettingsFile::path(back)));
        QVERIFY(QFileInfo::exists(QDir(back).filePath(QStringLiteral("Images"))));
    }

    // A target that exists is refused before anything is written, and stays as it was.
    void refusesAnExistingTarget()
    {
        const QString target = m_dir.filePath(QStringLiteral("existing"));
        if (m_server) {
            const ServerSettings taken = newTestServerSchemas();
            pointAtServer(target, taken);
        } else {
            QCOMPARE(DataFolder::create(target), QString());
        }
        const QString settingsBefore = QString::fromUtf8([&] {
            QFile f(SettingsFile::path(target));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        const DataCopy::Outcome outcome = DataCopy::copy(m_demo, target);
        QVERIFY(outcome.error.startsWith(QStringLiteral("The target already exists")));
        QVERIFY(outcome.tables.empty());
        QFile f(SettingsFile::path(target));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), settingsBefore);
    }

    void refusesAMissingSourceOrTheSourceItself()
    {
        QVERIFY(DataCopy::copy(m_dir.filePath(QStringLiteral("nowhere")), m_dir.filePath(QStringLiteral("t1")))
                    .error.startsWith(QStringLiteral("No settings file")));
        QVERIFY(!DataCopy::copy(m_demo, m_demo).error.isEmpty());
    }

    // A copy onto a disk that fills at any step, the last ones included, says so and takes back
    // what it made: no database and no settings file are left, so the next try after room is
    // made is not refused as "target already exists" and makes a whole data folder. The disk
    // runs out of room, or (a late step, as the databases' journals need more room at their
    // build than anything after) of entries for new files.
    void aFullDiskLeavesNothingInTheWay_data()
    {
        QTest::addColumn<int>("share"); // of the room the copy needs, in percent; -1: room enough
        QTest::addColumn<int>("filesShort"); // entries fewer than the copy makes
        QTest::newRow("no room") << 0 << 0;
        QTest::newRow("half the room") << 50 << 0;
        for (const int files : {1, 2, 3, 30})
            QTest::newRow(qPrintable(u"%1 files short"_qs.arg(files))) << -1 << files;
    }
    void aFullDiskLeavesNothingInTheWay()
    {
        if (m_server)
            QSKIP("database files only");
        QFETCH(int, share);
        QFETCH(int, filesShort);
        FullDisk disk(m_dir.filePath(QStringLiteral("stick")), 64 << 20);
        if (!disk.isReal() && share != 0)
            QSKIP("a write error injected fails every write: one case is enough");
        const QString target = disk.path() + QStringLiteral("/copy");
        const auto used = [&] {
            struct statvfs s{};
            statvfs(QFile::encodeName(disk.path()).constData(), &s);
            return std::pair{qint64(s.f_blocks - s.f_bavail) * qint64(s.f_frsize), qint64(s.f_files - s.f_ffree)};
        };
        // What a whole copy takes.
        const auto [bytesBefore, filesBefore] = used();
        QCOMPARE(DataCopy::copy(m_demo, target).error, QString());
        const auto [bytesAfter, filesAfter] = used();
        QVERIFY(QDir(target).removeRecursively());

        if (share >= 0)
            QVERIFY(disk.fill((bytesAfter - bytesBefore) * share / 100));
        else
            QVERIFY(disk.limitFiles(filesAfter - filesBefore - filesShort));
        const DataCopy::Outcome outcome = DataCopy::copy(m_demo, target);
        QVERIFY(!outcome.error.isEmpty());
        if (disk.isReal())
            QVERIFY2(outcome.error.contains(QStringLiteral("พื้นที่ในดิสก์เต็ม")) || outcome.error.contains(QStringLiteral("disk is full")),
                     qPrintable(outcome.error));
        QVERIFY(!QFileInfo::exists(SettingsFile::path(target)));
        for (const char *file : Files)
            QVERIFY2(!QFileInfo::exists(QDir(target).filePath(QLatin1StringView(file))), file);
        QCOMPARE(QDir(target).entryList({QStringLiteral(".vonu-*"), QStringLiteral("*.new*")}, QDir::Files | QDir::Hidden), QStringList());

        disk.free();
        QCOMPARE(DataCopy::copy(m_demo, target).error, QString());
        for (const char *file : Files)
            QCOMPARE(rowsOf(QDir(target).filePath(QLatin1StringView(file))), rowsOf(QDir(m_demo).filePath(QLatin1StringView(file))));
        QCOMPARE(SettingsFile::readStartup(target).loanDbPath, target + QStringLiteral("/koo.mdb"));
    }

    void cleanupTestCase() { Database::closeAll(); }

private:
    QTemporaryDir m_dir;
    QString m_demo;
    std::optional<ServerSettings> m_server;
};

QTEST_GUILESS_MAIN(TestDataCopy)
#include "tst_datacopy.moc"
