/*
 * Exercises the reading and writing of the program's settings file in one temporary folder. Each
 * test either writes raw text with writeIni or has SettingsFile write a first-run file, then reads
 * it back through the SettingsFile readers and compares the fields. The tests also cover the
 * [Database] server section, parsed from text with IniFile::fromText, and the warning about a
 * password readable by other accounts. cleanup deletes the file after every test, so a test that
 * writes nothing sees the missing-file defaults. The server tests unset the password environment
 * variable first, because a value there overrides the file.
 */
#include "common/inifile.h"
#include "common/serversettings.h"
#include "common/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

// All tests share m_dir for the whole run, and the file inside it is always located through
// SettingsFile::path, so the tests never spell out the file name themselves.
class TestSettingsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Truncates, so each call fully replaces the earlier text; a failed open records a test
    // failure and returns from this helper only.
    void writeIni(const QByteArray &text)
    {
        QFile f(SettingsFile::path(m_dir.path()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    // Runs after every test function and every data row; removing a file that is not there just
    // returns false, which is harmless here.
    void cleanup() { QFile::remove(SettingsFile::path(m_dir.path())); }

    // With no file, the paths are built from the folder, and the ID card reader flag counts as
    // valid though off.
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

    // Section and key names match in any case and the spaces around '=' are trimmed. A key that is
    // missing yields an empty string, not a default path.
    void namesMatchWithoutCase()
    {
        writeIni("[path]\r\nDRIVE = /data/\r\n[PATH SETTING]\r\ndatabase path=/x/koo.mdb\r\n"
                 "[Config_Setting]\r\nIDCardReader = 0\r\n");
        const auto s = SettingsFile::readStartup(m_dir.path());
        QCOMPARE(s.drivePath, QStringLiteral("/data/"));
        QCOMPARE(s.loanDbPath, QStringLiteral("/x/koo.mdb"));
        QCOMPARE(s.custDbPath, QString());              // missing key: empty, the opening later fails
        QCOMPARE(s.dbPwd, QStringLiteral("*hkpdag36")); // no pwd: built-in one
    }

    // Backslashes become forward slashes while the drive letter is kept, so "C:\vonu\" reads as
    // "C:/vonu/".
    void windowsPathsBecomeLocal()
    {
        writeIni("[Path]\r\ndrive = C:\\vonu\\\r\n[Config_Setting]\r\nIDCardReader = False\r\n");
        QCOMPARE(SettingsFile::readStartup(m_dir.path()).drivePath, QStringLiteral("C:/vonu/"));
    }

    // Only true or false in any case and 1 or 0 are valid. Any other word, an empty value or a
    // missing key is invalid and reads as off.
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
    // Every row also writes an empty pwd line, which checks that an empty password falls back to
    // the built-in one rather than to "".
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

    // The value is 60 characters ("/" plus 59 'a'), and it must come back whole.
    void longValuesAreNotCut()
    {
        const QByteArray longPath = "/" + QByteArray(59, 'a');
        writeIni("[Path Setting]\r\nDatabase Path = " + longPath + "\r\n");
        QCOMPARE(SettingsFile::readStartup(m_dir.path()).loanDbPath, QString::fromLatin1(longPath));
    }

    // The test expects writeFirstRun to return empty text here. There are 21 CRLF pairs and 21
    // '\n' in all, so every line ends in CRLF with no bare LF.
    void firstRunFileReadsBack()
    {
        QVERIFY(SettingsFile::writeFirstRun(m_dir.path()).isEmpty());
        QFile f(SettingsFile::path(m_dir.path()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("\r\n"), 21);
        QCOMPARE(bytes.count('\n'), 21);
        // Paths inside the folder are written relative to it.
        QVERIFY(bytes.contains("drive = ./\r\n"));
        QVERIFY(bytes.contains("Database Path =  koo.mdb\r\nCustomer Path =  QXcustomer.mdb\r\n"));
        // In Qt's flags, 0x0077 covers every group and other bit, so this requires a file that
        // only its owner can read or write.
        QCOMPARE(QFileInfo(SettingsFile::path(m_dir.path())).permissions() & 0x0077, QFileDevice::Permissions());

        // Reading back resolves the relative "./" and bare file names against the folder, always
        // with a trailing slash.
        const auto s = SettingsFile::readStartup(m_dir.path());
        const QString folder = m_dir.path() + u'/';
        QCOMPARE(s.drivePath, folder);
        QCOMPARE(s.loanDbPath, folder + "koo.mdb");
        QCOMPARE(s.custDbPath, folder + "QXcustomer.mdb");
        QCOMPARE(s.dbPwd, QStringLiteral("*hkpdag36"));
        QVERIFY(s.useIdCardReader && s.idCardReaderValid);

        // The first-run file also carries the default backup lists: every .mdb file and three
        // folders.
        const auto b = SettingsFile::readBackupLists(m_dir.path());
        QCOMPARE(b.drivePath, folder);
        QCOMPARE(b.files, QStringList{"*.mdb"});
        QCOMPARE(b.dirs, (QStringList{"Images", "Temp", "Excel"}));
    }

    // A folder whose databases are on a server names no database file, no file to back up and no
    // file password: only what applies to it.
    void firstRunFileOnAServerNamesNoDatabaseFile()
    {
        // The section is passed verbatim and must appear unchanged at the very end of the written
        // file.
        const QString section = QStringLiteral("[Database]\r\nEngine = PostgreSQL\r\nHost = 127.0.0.1\r\nName = vonu\r\n"
                                               "User = vonu\r\n");
        QVERIFY(SettingsFile::writeFirstRun(m_dir.path(), SettingsFile::FirstRunPaths::inFolder(m_dir.path()), section)
                    .isEmpty());
        QFile f(SettingsFile::path(m_dir.path()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(!text.contains(u".mdb") && !text.contains(u"[Path Setting]") && !text.contains(u"pwd"), qPrintable(text));
        QVERIFY(text.endsWith(section));
        const auto s = SettingsFile::readStartup(m_dir.path());
        // The server section is read back and the card reader is on by default, while the backup
        // file list stays empty because there are no local databases.
        QVERIFY(s.server && s.useIdCardReader);
        QVERIFY(SettingsFile::readBackupLists(m_dir.path()).files.isEmpty());
    }

    // A relative path is relative to the folder of the file, so a copied folder reads its own
    // files; absolute paths of older files, Windows ones included, are read as they stand.
    void pathsRelativeToTheFile_data()
    {
        QTest::addColumn<QByteArray>("drive");
        QTest::addColumn<QByteArray>("loan");
        QTest::addColumn<QString>("drivePath");
        QTest::addColumn<QString>("loanDbPath");
        const QString here = m_dir.path();
        QTest::newRow("relative") << QByteArray("./") << QByteArray("koo.mdb") << here + "/" << here + "/koo.mdb";
        // A bare "." still gains a trailing slash, and the backslash inside the relative database
        // path becomes '/'.
        QTest::newRow("dot, sub-folder") << QByteArray(".") << QByteArray("db\\koo.mdb") << here + "/" << here + "/db/koo.mdb";
        QTest::newRow("absolute") << QByteArray("/srv/vonu/") << QByteArray("/srv/vonu/koo.mdb") << "/srv/vonu/"
                                  << "/srv/vonu/koo.mdb";
        QTest::newRow("windows") << QByteArray("C:\\vonu\\") << QByteArray("C:\\Vonu\\Koo.mdb") << "C:/vonu/"
                                 << "C:/Vonu/Koo.mdb";
        // No data folder named: the file's own folder, never the current one.
        QTest::newRow("no drive line") << QByteArray() << QByteArray("koo.mdb") << here + "/" << here + "/koo.mdb";
        // A single space is a drive line whose value trims to empty; unlike the null array of the
        // row above, it does write the line, yet both fall back to the file's folder.
        QTest::newRow("empty drive line") << QByteArray(" ") << QByteArray("koo.mdb") << here + "/" << here + "/koo.mdb";
    }
    void pathsRelativeToTheFile()
    {
        QFETCH(QByteArray, drive);
        QFETCH(QByteArray, loan);
        QFETCH(QString, drivePath);
        QFETCH(QString, loanDbPath);
        // isNull tells the "no drive line" row (a default QByteArray) apart from every other row,
        // and only that row omits the [Path] section.
        writeIni((drive.isNull() ? QByteArray() : "[Path]\r\ndrive = " + drive + "\r\n") + "[Path Setting]\r\nDatabase Path = "
                 + loan + "\r\n");
        const auto s = SettingsFile::readStartup(m_dir.path());
        QCOMPARE(s.drivePath, drivePath);
        QCOMPARE(s.loanDbPath, loanDbPath);
        // The backup lists resolve the data folder by the same rule as the startup settings.
        QCOMPARE(SettingsFile::readBackupLists(m_dir.path()).drivePath, drivePath);
    }

    // The settings file of a backup: every other line as it was, the data folder "./", the
    // databases where the backup holds them (inside the data folder: the same place; outside:
    // at its top, never pointing back at the original).
    void textForACopy()
    {
        // The database sits inside the data folder /srv/vonu/ and the customer file sits outside
        // it; the remaining lines must pass through untouched.
        writeIni("[path]\r\nDrive = /srv/vonu/\r\n[Path Setting]\r\nDatabase Path = /srv/vonu/db/koo.mdb\r\n"
                 "CUSTOMER PATH=/mnt/other/QXcustomer.mdb\r\npwd = secret\r\n[BackupFile]\r\nfile_count = 1\r\n");
        // Rewritten lines keep their key's case but are normalised to " = " ("CUSTOMER PATH="
        // becomes "CUSTOMER PATH = "). A path inside the folder becomes relative (db/koo.mdb), and
        // one outside becomes its bare file name.
        QCOMPARE(SettingsFile::textForCopy(m_dir.path(), "/srv/vonu/"),
                 QString("[path]\r\nDrive = ./\r\n[Path Setting]\r\nDatabase Path = db/koo.mdb\r\n"
                         "CUSTOMER PATH = QXcustomer.mdb\r\npwd = secret\r\n[BackupFile]\r\nfile_count = 1\r\n"));
    }

    void backupLists()
    {
        // file_count 2 with only file01 present gives two entries, the missing one empty. A
        // dir_count that is not a number gives no folders.
        QByteArray text = "[BackupFile]\r\nfile_count = 2\r\nfile01 = a.mdb\r\n[BackupDir]\r\ndir_count = abc\r\n";
        writeIni(text);
        auto b = SettingsFile::readBackupLists(m_dir.path());
        QCOMPARE(b.files, (QStringList{"a.mdb", ""}));
        QVERIFY(b.dirs.isEmpty());

        // A count of 100 is accepted and file100 is read, while file101 lies beyond the count and
        // is ignored; keys are padded to at least two digits.
        text = "[BackupFile]\r\nfile_count = 100\r\nfile100 = last\r\nfile101 = never\r\n";
        writeIni(text);
        b = SettingsFile::readBackupLists(m_dir.path());
        QCOMPARE(b.files.size(), 100);
        QCOMPARE(b.files.last(), QStringLiteral("last"));

        // A count of 101 is over the limit and sets tooMany instead of producing a list.
        writeIni("[BackupDir]\r\ndir_count = 101\r\n");
        QVERIFY(SettingsFile::readBackupLists(m_dir.path()).tooMany);
    }

    // The first non-empty of the three candidates wins. It is cleaned of a trailing slash and
    // "..", and a relative path is made absolute against the current directory.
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

    // [Database]: absent or SQLite keeps the files; PostgreSQL needs host, database and user; a
    // bad entry is an error naming it, and never carries the password.
    void serverSettings_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("server");
        // The error column is matched as a substring of the message, not compared whole.
        QTest::addColumn<QString>("error"); // a part of the error, empty for none

        const QString full = "Engine = PostgreSQL\nHost = db.local\nName = vonu\nUser = counter1\nPassword = s3cret\n";
        QTest::newRow("no section") << "" << false << "";
        QTest::newRow("engine absent") << "Host = db.local\n" << false << "";
        QTest::newRow("SQLite") << "Engine = sqlite\nHost = db.local\n" << false << "";
        QTest::newRow("PostgreSQL") << full << true << "";
        QTest::newRow("other engine") << "Engine = MySQL\nHost = db.local\n" << false << "Engine";
        QTest::newRow("host missing") << "Engine = PostgreSQL\nName = vonu\nUser = u\nPassword = s3cret\n"
                                      << false << "Host is missing";
        QTest::newRow("user missing") << "Engine = PostgreSQL\nHost = h\nName = vonu\n" << false << "User is missing";
        // Schema names are validated: a capital letter, a double quote or 64 characters each make
        // an error that names the key.
        QTest::newRow("schema with a capital") << full + "LoanSchema = Loan\n" << false << "LoanSchema";
        QTest::newRow("schema with a quote") << full + "ArchiveSchema = a\"b\n" << false << "ArchiveSchema";
        QTest::newRow("schema too long") << full + "CustomerSchema = " + QString(64, u'c') + "\n" << false << "CustomerSchema";
        QTest::newRow("port not a number") << full + "Port = 54x\n" << false << "Port";
        // Ports 0 and 65536 both fail, so only 1 to 65535 is accepted.
        QTest::newRow("port zero") << full + "Port = 0\n" << false << "Port";
        QTest::newRow("port too high") << full + "Port = 65536\n" << false << "Port";
    }
    void serverSettings()
    {
        QFETCH(QString, section);
        QFETCH(bool, server);
        QFETCH(QString, error);
        // Unset so a password left in the environment cannot change any row's outcome.
        qunsetenv(PasswordEnvironment);
        QString message;
        // The row holds only the section body, and the header is prepended here.
        const auto settings = readServerSettings(IniFile::fromText("[Database]\n" + section), &message);
        QCOMPARE(settings.has_value(), server);
        if (error.isEmpty())
            QVERIFY2(message.isEmpty(), qPrintable(message));
        else
            QVERIFY2(message.contains(error), qPrintable(message));
        // Checked for every row: no error message ever carries the file's password.
        QVERIFY(!message.contains("s3cret"));
    }

    void serverSettingsValues()
    {
        qunsetenv(PasswordEnvironment);
        // The lower-case "engine" key and the trailing space after the host test trimming and
        // case-free matching on real values.
        const IniFile ini = IniFile::fromText("[Database]\r\nengine = PostgreSQL\r\nHost = 10.0.0.5 \r\nPort = 5433\r\n"
                                              "Name = vonu\r\nUser = counter1\r\nPassword = from file\r\n"
                                              "LoanSchema = shop2_loan\r\n");
        QString error;
        auto s = readServerSettings(ini, &error);
        QVERIFY(s);
        QCOMPARE(s->host, QString("10.0.0.5"));
        QCOMPARE(s->port, 5433);
        QCOMPARE(s->database, QString("vonu"));
        QCOMPARE(s->user, QString("counter1"));
        QCOMPARE(s->password, QString("from file"));
        QCOMPARE(s->loanSchema, QString("shop2_loan"));
        // The customer and archive schemas are absent from the text, so they take their defaults.
        QCOMPARE(s->customerSchema, QString("customer"));
        QCOMPARE(s->archiveSchema, QString("archive"));
        // Neither the text written for a settings file nor the place shown to users includes the
        // password.
        QVERIFY(!serverSettingsText(*s).contains("from file"));
        QVERIFY(!s->place().contains("from file"));

        // The environment wins over the file.
        qputenv(PasswordEnvironment, "from environment");
        s = readServerSettings(ini, &error);
        // Unset at once so that later tests read the file's password again.
        qunsetenv(PasswordEnvironment);
        QCOMPARE(s->password, QString("from environment"));

        // The default port, and the text a settings file takes reads back the same.
        s = readServerSettings(IniFile::fromText("[Database]\nEngine = PostgreSQL\nHost = h\nName = d\nUser = u\n"), &error);
        // With no Port line the port is 5432.
        QCOMPARE(s->port, 5432);
        // The round trip through serverSettingsText must give the same place and user. The
        // password is left out of the text, so it is not compared.
        const auto again = readServerSettings(IniFile::fromText(serverSettingsText(*s)), &error);
        QVERIFY(again);
        QCOMPARE(again->place(), s->place());
        QCOMPARE(again->user, s->user);
    }

    // A password in the settings file that accounts beyond its owner and group can read is said,
    // with the command that closes it; a group's reading (the README's sharing) and a built-in
    // password are not.
    void passwordReadableByOthersIsSaid_data()
    {
        // The mode is a Unix octal mode. Mode 0604 shows that other accounts reading the file is
        // enough even without group access.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("said");
        const QByteArray server = "[Database]\r\nEngine = PostgreSQL\r\nHost = h\r\nName = d\r\nUser = u\r\nPassword = secret\r\n";
        QTest::newRow("server password, as an editor leaves it") << server << 0644 << true;
        QTest::newRow("server password, group may read") << server << 0640 << false;
        QTest::newRow("server password, owner only") << server << 0600 << false;
        QTest::newRow("master password") << QByteArray("[Config_Setting]\r\nMasterPassword = own\r\n") << 0604 << true;
        QTest::newRow("database password of its own") << QByteArray("[Path Setting]\r\npwd = own\r\n") << 0644 << true;
        // A pwd equal to the built-in database password is not secret, so an open mode is not
        // reported.
        QTest::newRow("built-in database password")
            << QByteArray("[Path Setting]\r\npwd = ") + SettingsFile::BuiltInDbPassword + "\r\n" << 0644 << false;
        QTest::newRow("empty password") << QByteArray("[Database]\r\nPassword =\r\n") << 0644 << false;
    }
    void passwordReadableByOthersIsSaid()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        writeIni(text);
        const QString file = SettingsFile::path(m_dir.path());
        // Moves each octal digit into Qt's layout: owner to bits 12–14, group to 4–6 and other to
        // 0–2, leaving the "user" bits unset. For example, 0644 gives 0x6000 | 0x0040 | 0x0004 =
        // 0x6044.
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions::fromInt((mode >> 6 & 7) << 12 | (mode >> 3 & 7) << 4 | (mode & 7))));
        const QString warning = SettingsFile::openPasswordWarning(m_dir.path());
        QTEST(!warning.isEmpty(), "said");
        if (!warning.isEmpty()) {
            // The warning names the exact command, with the path in single quotes, and never shows
            // the password itself.
            QVERIFY2(warning.contains(u"chmod o-rwx '" + file + u'\''), qPrintable(warning));
            QVERIFY(!warning.contains(u"secret"));
        }
    }
};

// A test runner without a GUI, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
