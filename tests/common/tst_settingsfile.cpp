#include "common/inifile.h"
#include "common/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class TestSettingsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void writeIni(const QByteArray &text)
    {
        QFile f(SettingsFile::path(m_dir.path()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    void cleanup() { QFile::remove(SettingsFile::path(m_dir.path())); }

    void missingFileGivesDefaults()
    {
        const auto s = SettingsFile::readStartup(m_dir.path());
        QVERIFY(!s.fileExists);
        QCOMPARE(s.loanDbPath, m_dir.path() + "/koo.mdb");
        QCOMPARE(s.custDbPath, m_dir.path() + "/QXcustomer.mdb");
        QCOMPARE(s.drivePath, m_dir.path() + "/");
        QCOMPARE(s.dbPwd, QStringLiteral("*hkpdag36"));
        QCOMPARE(s.masterPassword, QStringLiteral("mintyrobes"));
        QVERIFY(!s.useIdCardReader);
        QVERIFY(s.idCardReaderValid);
    }

    void namesMatchWithoutCase()
    {
        writeIni("[path]\r\nDRIVE = /data/\r\n[PATH SETTING]\r\ndatabase path=/x/koo.mdb\r\n"
                 "[Config_Setting]\r\nIDCardReader = 0\r\n");
        const auto s = SettingsFile::readStartup(m_dir.path());
        QCOMPARE(s.drivePath, QStringLiteral("/data/"));
        QCOMPARE(s.loanDbPath, QStringLiteral("/x/koo.mdb"));
        QCOMPARE(s.custDbPath, QString()); // missing key: empty, the opening later fails
        QCOMPARE(s.dbPwd, QStringLiteral("*hkpdag36")); // no pwd: built-in one
    }

    void windowsPathsBecomeLocal()
    {
        writeIni("[Path]\r\ndrive = C:\\vonu\\\r\n[Config_Setting]\r\nIDCardReader = False\r\n");
        QCOMPARE(SettingsFile::readStartup(m_dir.path()).drivePath, QStringLiteral("C:/vonu/"));
    }

    void idCardReader_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("on");
        QTest::newRow("lower-case true") << QByteArray("IDCardReader = true") << true << true;
        QTest::newRow("FALSE") << QByteArray("IDCardReader = FALSE") << true << false;
        QTest::newRow("number 1") << QByteArray("IDCardReader = 1") << true << true;
        QTest::newRow("number 0") << QByteArray("IDCardReader = 0") << true << false;
        QTest::newRow("yes") << QByteArray("IDCardReader = yes") << false << false;
        QTest::newRow("empty") << QByteArray("IDCardReader =") << false << false;
        QTest::newRow("missing key") << QByteArray("Other = 1") << false << false;
    }
    void idCardReader()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QFETCH(bool, on);
        writeIni("[Config_Setting]\r\n" + line + "\r\n[Path Setting]\r\npwd =\r\n");
        const auto s = SettingsFile::readStartup(m_dir.path());
        QCOMPARE(s.idCardReaderValid, valid);
        QCOMPARE(s.useIdCardReader, on);
        QCOMPARE(s.dbPwd, QStringLiteral("*hkpdag36"));
    }

    void longValuesAreNotCut()
    {
        const QByteArray longPath = "/" + QByteArray(59, 'a');
        writeIni("[Path Setting]\r\nDatabase Path = " + longPath + "\r\n");
        QCOMPARE(SettingsFile::readStartup(m_dir.path()).loanDbPath, QString::fromLatin1(longPath));
    }

    void firstRunFileReadsBack()
    {
        QVERIFY(SettingsFile::writeFirstRun(m_dir.path()).isEmpty());
        QFile f(SettingsFile::path(m_dir.path()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("\r\n"), 21);
        QCOMPARE(bytes.count('\n'), 21);
        QVERIFY(bytes.contains(QByteArray("Database Path =  ").append(m_dir.path().toUtf8()).append("/koo.mdb\r\n")));

        const auto s = SettingsFile::readStartup(m_dir.path());
        const QString folder = m_dir.path() + u'/';
        QCOMPARE(s.drivePath, folder);
        QCOMPARE(s.loanDbPath, folder + "koo.mdb");
        QCOMPARE(s.custDbPath, folder + "QXcustomer.mdb");
        QCOMPARE(s.dbPwd, QStringLiteral("*hkpdag36"));
        QVERIFY(s.useIdCardReader && s.idCardReaderValid);

        const auto b = SettingsFile::readBackupLists(m_dir.path());
        QCOMPARE(b.drivePath, folder);
        QCOMPARE(b.files, QStringList{"*.mdb"});
        QCOMPARE(b.dirs, (QStringList{"Images", "Temp", "Excel"}));
    }

    void backupLists()
    {
        QByteArray text = "[BackupFile]\r\nfile_count = 2\r\nfile01 = a.mdb\r\n[BackupDir]\r\ndir_count = abc\r\n";
        writeIni(text);
        auto b = SettingsFile::readBackupLists(m_dir.path());
        QCOMPARE(b.files, (QStringList{"a.mdb", ""}));
        QVERIFY(b.dirs.isEmpty());

        text = "[BackupFile]\r\nfile_count = 100\r\nfile100 = last\r\nfile101 = never\r\n";
        writeIni(text);
        b = SettingsFile::readBackupLists(m_dir.path());
        QCOMPARE(b.files.size(), 100);
        QCOMPARE(b.files.last(), QStringLiteral("last"));

        writeIni("[BackupDir]\r\ndir_count = 101\r\n");
        QVERIFY(SettingsFile::readBackupLists(m_dir.path()).tooMany);
    }

    void programFolder()
    {
        QCOMPARE(resolveProgramFolder("/tmp/x/", "/env", "/bin"), QStringLiteral("/tmp/x"));
        QCOMPARE(resolveProgramFolder({}, "/env", "/bin"), QStringLiteral("/env"));
        QCOMPARE(resolveProgramFolder({}, {}, "/bin"), QStringLiteral("/bin"));
        QCOMPARE(resolveProgramFolder("rel/../data", {}, "/bin"), QDir::current().filePath("data"));
        // An installed program has no folder of its own: nothing named, no folder (not the
        // current one).
        QCOMPARE(resolveProgramFolder({}, {}, {}), QString());
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
