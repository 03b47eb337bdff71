#include "admin/settingsrow.h"
#include "admin/store/backupcopier.h"
#include "admin/store/serverdump.h"
#include "admin/ui/backupwindow.h"
#include "app/datafolder.h"
#include "common/session.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/settingsfile.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/fulldisk.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"
#include "support/testserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

void writeFile(const QString &path, const QByteArray &content, const QDateTime &modified = {})
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    if (modified.isValid())
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesUnder(const QString &root)
{
    QStringList found;
    QDir dir(root);
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (f.isDir()) {
            for (const QString &inner : filesUnder(f.filePath()))
                found << f.fileName() + u'/' + inner;
        } else {
            found << f.fileName();
        }
    }
    return found;
}

QVariant settingsValue(const QString &column)
{
    return SettingsRow::load(Database::loan())->value(column);
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    int m_runs = 0;
    QString m_data;

    // A folder as large as a target can be strange.
    QString newTarget() { return m_root.filePath(QStringLiteral("สำรอง %1 & \"copy\" 'x'").arg(++m_runs)); }

    // The window's backup into `target`, which fails: its last message ("" when it did not fail).
    static QString failedBackup(const QString &target)
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<BackupWindow>();
        w->setTargetFolder(target);
        return w->runBackup() ? QString() : messages->shown.last().text;
    }

private slots:
    // A data folder as the first run makes it, opened as the shared databases, with a few
    // pictures and workbooks in its folders.
    void init()
    {
        // On the server only the server's backup runs: every other case is about files.
        const QByteArray test = QTest::currentTestFunction();
        if (testsOnServer() && test != "serverBackupWritesADumpThatRestores" && test != "withoutPgDumpSaysWhatWasAndWasNotCopied"
            && test != "handWrittenSettingsStillBackUpThePictures" && test != "withoutADataFolderLineItsOwnFolderIsBackedUp"
            && test != "aTableHeldTooLongIsSaidInThai")
            QSKIP("database files only");
        Database::closeAll();
        m_data = m_root.filePath(QStringLiteral("data%1").arg(++m_runs));
        QCOMPARE(DataFolder::create(m_data), QString());
        QVERIFY(!Database::openDatabases(m_data + "/koo.mdb", m_data + "/QXcustomer.mdb"));
        Session::reset();
        Session::login().programFolder = m_data;
        Session::login().drivePath = m_data + u'/';
        writeFile(m_data + "/Images/1.jpg", "picture");
        writeFile(m_data + "/Excel/temp.xlsx", "workbook");
        QDir().mkpath(m_data + "/Images/old");
        writeFile(m_data + "/Images/old/skipped.jpg", "subfolders are not copied");
        execSql(Database::loan(), "UPDATE config_setting SET company_name = 'ร้านทดสอบ'");
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)); });
        if (testsOnServer())
            openNewSharedDatabases(m_data);
    }
    void cleanup()
    {
        closeEveryWindow();
        Clock::setNowSource({});
        Database::closeAll();
    }

    // The window copies every listed file and folder into a folder whose name holds "&", quotes
    // and blanks, the databases open in the copy with their rows, and the run is recorded.
    void windowBacksUpTheDataFolder()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<BackupWindow>();
        const QString target = newTarget();
        QVERIFY(QDir().mkpath(target));
        w->setTargetFolder(target);
        QCOMPARE(w->targetFolder(), target);
        QVERIFY(w->runBackup());

        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[0].text,
                 QString("สำรองข้อมูลอาจใช้เวลา โปรดรอจนกว่ามีข้อความว่า 'สำรองข้อมูลสมบูรณ์'    กด OK เพื่อเริ่มการ สำรองข้อมูล"));
        QCOMPARE(messages->shown[0].title, QString("ข้อมูลข่าวสาร"));
        const QString done = messages->shown[1].text;
        QVERIFY2(done.startsWith("      สำรองข้อมูลสมบูรณ์         \n"), qPrintable(done));
        QCOMPARE(messages->shown[1].icon, Message::Icon::Information);
        QCOMPARE(w->progressBar()->value(), 100);

        // Besides the lists: the report definitions and the settings file, so the copy is a data
        // folder of its own.
        const QStringList definitions = QDir(m_data).entryList({"*.rpt"}, QDir::Files, QDir::Name);
        QVERIFY(definitions.contains("PolicySum.rpt"));
        QStringList copied = filesUnder(target);
        QCOMPARE(copied.filter(QRegularExpression("\\.rpt$")), definitions);
        copied.removeIf([](const QString &name) { return name.endsWith(".rpt"); });
        QCOMPARE(copied,
                 (QStringList{"ClosedPolicy.mdb", "Excel/temp.xlsx", "Images/1.jpg", "QXcustomer.mdb", "koo.mdb", "vonu.ini"}));
        QCOMPARE(SettingsFile::readStartup(target).loanDbPath, target + "/koo.mdb");
        QCOMPARE(readFile(target + "/Images/1.jpg"), QByteArray("picture"));
        // The message names what the backup holds and the subfolder it left.
        for (const QString &part : {QString("- ไฟล์ *.mdb 3 ไฟล์"), QString("- โฟลเดอร์ Images 1 ไฟล์"), QString("- โฟลเดอร์ Temp 0 ไฟล์"),
                                    QString("- โฟลเดอร์ Excel 1 ไฟล์"),
                                    QString("- แบบรายงาน (*.rpt) %1 ไฟล์").arg(definitions.size()),
                                    QString("- ไฟล์ตั้งค่า vonu.ini"), QString("ไม่ได้คัดลอกโฟลเดอร์ย่อย Images/old:")})
            QVERIFY2(done.contains(part), qPrintable(part + u" not in " + done));
        // Each copied database holds every table of its source with the same rows (the source's
        // settings row has recorded the run since).
        for (const char *file : {"koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb"}) {
            {
                QSqlDatabase source = Database::openPrivate("backup source", m_data + u'/' + QLatin1StringView(file));
                QSqlDatabase copy = Database::openPrivate("backup copy", target + u'/' + QLatin1StringView(file));
                QCOMPARE(scalarSql(copy, "PRAGMA integrity_check")->toString(), QString("ok"));
                const QStringList tables = source.tables();
                QVERIFY(!tables.isEmpty());
                QCOMPARE(copy.tables(), tables);
                for (const QString &table : tables) {
                    const QString dump = QStringLiteral("SELECT * FROM \"%1\"").arg(table);
                    QSqlQuery a(source), b(copy);
                    QVERIFY(a.exec(dump) && b.exec(dump));
                    while (a.next()) {
                        QVERIFY2(b.next(), qPrintable(table));
                        for (int c = 0; c < a.record().count(); ++c)
                            if (!a.record().fieldName(c).startsWith("backup_"))
                                QCOMPARE(b.value(c), a.value(c));
                    }
                    QVERIFY(!b.next());
                }
            }
            QSqlDatabase::removeDatabase("backup source");
            QSqlDatabase::removeDatabase("backup copy");
        }
        QSqlDatabase copy = Database::openPrivate("backup copy", target + "/koo.mdb");
        QCOMPARE(scalarSql(copy, "SELECT company_name FROM config_setting")->toString(), QString("ร้านทดสอบ"));
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase("backup copy");
        QCOMPARE(settingsValue("backup_path").toString(), target);
        QCOMPARE(settingsValue("backup_date").toString(), QString("2024-03-05 14:30:00"));
    }

    // Only a complete run is recorded: a missing folder, or no settings file, is reported and
    // leaves the record as it was.
    void failuresAreReportedAndNotRecorded_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("listed folder") << "Temp";
        QTest::newRow("settings file") << "vonu.ini";
    }
    void failuresAreReportedAndNotRecorded()
    {
        QFETCH(QString, removed);
        const QString path = m_data + u'/' + removed;
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        MessengerGuard messages;
        auto *w = showSingleWindow<BackupWindow>();
        w->setTargetFolder(m_root.path());
        QVERIFY(!w->runBackup());
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[1].title, QString("พบข้อผิดพลาด"));
        QCOMPARE(messages->shown[1].icon, Message::Icon::Critical);
        QVERIFY(messages->shown[1].text.startsWith(QString("ไม่พบ ไฟล์ที่จะทำการสำรองข้อมูล\n")));
        QVERIFY(messages->shown[1].text.endsWith(removed));
        QVERIFY(settingsValue("backup_path").isNull());
        QVERIFY(settingsValue("backup_date").isNull());
        QVERIFY(!w->progressBar()->isVisible());
    }

    // A target folder the copies cannot be written into (a full stick here) is said in Thai,
    // naming the folder, and nothing is recorded.
    void anUnwritableTargetIsSaidInThai()
    {
        FullDisk disk(newTarget());
        if (!disk.isReal())
            QSKIP("the database engine reads only a real full disk as one");
        QVERIFY(disk.fill());
        const QString said = failedBackup(disk.path());
        QVERIFY2(said.startsWith(u"เขียนสำเนาฐานข้อมูลลงในโฟลเดอร์ "_qs + QDir::toNativeSeparators(disk.path()) + u" ไม่ได้"_qs),
                 qPrintable(said));
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u".filler"_qs});
        QVERIFY(settingsValue("backup_path").isNull());
    }

    // A backup whose settings file cannot be written on a full stick is not said complete and
    // leaves the settings file of the last backup there whole; once there is room the next
    // backup writes it.
    void aSettingsFileOnAFullDiskIsSaid()
    {
        FullDisk disk(newTarget(), 32 << 20);
        const QString ini = disk.path() + u"/vonu.ini"_qs;
        BackupCopier::run(SettingsFile::readBackupLists(m_data), disk.path());
        const QByteArray last = readFile(ini);
        QVERIFY(last.contains("[Path]"));
        const QStringList written = filesUnder(disk.path());
        QVERIFY(disk.fill());
        const QString said = failedBackup(disk.path());
        QVERIFY2(said.contains(ini) && !said.contains(u"สำรองข้อมูลสมบูรณ์"_qs), qPrintable(said));
        if (disk.isReal())
            QVERIFY2(said.contains(u"พื้นที่ในดิสก์เต็ม"_qs), qPrintable(said));
        QCOMPARE(readFile(ini), last);
        QStringList left = filesUnder(disk.path());
        left.removeAll(u".filler"_qs);
        QCOMPARE(left, written);
        QVERIFY(settingsValue("backup_path").isNull());

        disk.free();
        MessengerGuard messages;
        QVERIFY(showSingleWindow<BackupWindow>()->runBackup());
        QVERIFY(messages->shown.last().text.contains(u"สำรองข้อมูลสมบูรณ์"_qs));
        QCOMPARE(readFile(ini), last);
        QCOMPARE(SettingsFile::readStartup(disk.path()).loanDbPath, disk.path() + "/koo.mdb");
    }

    // A second run copies only what changed since; a changed copy is overwritten.
    void laterRunsCopyOnlyWhatChanged()
    {
        const SettingsFile::BackupLists lists = SettingsFile::readBackupLists(m_data);
        const QString target = newTarget();
        QList<int> steps;
        const BackupResult first = BackupCopier::run(lists, target, [&](int p) { steps.append(p); });
        const int definitions = int(QDir(m_data).entryList({"*.rpt"}, QDir::Files).size());
        QCOMPARE(first.copied, 5 + definitions);
        QCOMPARE(first.unchanged, 0);
        // One file entry, three folders and the folder's own files: the bar reaches 20, 40, 60, 80
        // and 100, never going back.
        for (int mark : {20, 40, 60, 80, 100})
            QVERIFY2(steps.contains(mark), qPrintable(QString::number(mark)));
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));

        const BackupResult second = BackupCopier::run(lists, target);
        QCOMPARE(second.copied, 0);
        QCOMPARE(second.unchanged, 5 + definitions);

        writeFile(m_data + "/Images/1.jpg", "new picture", QDateTime::currentDateTime().addSecs(5));
        execSql(Database::loan(), "UPDATE config_setting SET company_name = 'ร้านใหม่'");
        QFile(m_data + "/koo.mdb").setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        writeFile(target + "/Excel/temp.xlsx", "a copy newer than its source", QDateTime::currentDateTime().addSecs(60));
        const BackupResult third = BackupCopier::run(lists, target);
        QCOMPARE(third.copied, 2);
        QCOMPARE(readFile(target + "/Images/1.jpg"), QByteArray("new picture"));
        QCOMPARE(readFile(target + "/Excel/temp.xlsx"), QByteArray("a copy newer than its source"));
        QSqlDatabase copy = Database::openPrivate("second copy", target + "/koo.mdb");
        QCOMPARE(scalarSql(copy, "SELECT company_name FROM config_setting")->toString(), QString("ร้านใหม่"));
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase("second copy");
    }

    // A database with a write in progress is copied as its last commit left it, without waiting
    // for the writer.
    void databasesAreCopiedConsistently()
    {
        QSqlDatabase writer = Database::openPrivate("writer", m_data + "/koo.mdb");
        execSql(writer, "BEGIN IMMEDIATE");
        execSql(writer, "UPDATE config_setting SET company_name = 'not committed'");
        const QString target = newTarget();
        BackupCopier::run({.drivePath = m_data + u'/', .files = {"koo.mdb"}, .dirs = {}}, target);
        execSql(writer, "ROLLBACK");
        writer = QSqlDatabase();
        QSqlDatabase::removeDatabase("writer");
        QSqlDatabase copy = Database::openPrivate("copy", target + "/koo.mdb");
        QCOMPARE(scalarSql(copy, "SELECT company_name FROM config_setting")->toString(), QString("ร้านทดสอบ"));
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase("copy");
    }

    // Entries name files inside the data folder only.
    void entriesStayInTheDataFolder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("dirs");
        QTest::addColumn<bool>("missing"); // reported as a missing source
        QTest::newRow("absolute file") << QStringList{"/etc/hostname"} << QStringList{} << false;
        QTest::newRow("drive letter") << QStringList{"C:\\vonu\\koo.mdb"} << QStringList{} << false;
        QTest::newRow("up and out") << QStringList{"Images\\..\\..\\x"} << QStringList{} << false;
        QTest::newRow("folder up") << QStringList{} << QStringList{".."} << false;
        QTest::newRow("empty entry") << QStringList{"*.mdb", ""} << QStringList{} << true;
        QTest::newRow("no match") << QStringList{"*.xls"} << QStringList{} << true;
    }
    void entriesStayInTheDataFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, dirs);
        QFETCH(bool, missing);
        try {
            BackupCopier::run({.drivePath = m_data + u'/', .files = files, .dirs = dirs}, newTarget());
            QFAIL("the entry was accepted");
        } catch (const Failure &failure) {
            QCOMPARE(failure.number() == BackupCopier::MissingSource, missing);
        }
    }

    // A workstation of a server: its settings file names the server and its folder holds no
    // database files. Returns the window, aimed at a new target folder.
    BackupWindow *serverWorkstation(QString *target)
    {
        const QString settings = SettingsFile::path(m_data);
        const QString text = QString::fromUtf8(readFile(settings)) + u"\r\n"_qs + serverSettingsText(*Database::currentServer());
        if (!SettingsFile::writeOwnerFile(settings, text).isEmpty())
            return nullptr;
        for (const char *file : {"koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb"})
            QFile::remove(m_data + u'/' + QLatin1StringView(file));
        auto *w = showSingleWindow<BackupWindow>();
        *target = newTarget();
        w->setTargetFolder(*target);
        return w;
    }

    // Every table of `schemas` as text, row by row in a fixed order.
    static QStringList rowsOf(const QSqlDatabase &db, const ServerSettings &server)
    {
        QStringList rows;
        for (const QString &schema : {server.loanSchema, server.customerSchema, server.archiveSchema}) {
            QSqlQuery tables(db);
            tables.prepare("SELECT table_name FROM information_schema.tables WHERE table_schema = ? ORDER BY table_name");
            tables.addBindValue(schema);
            if (!tables.exec())
                return {tables.lastError().text()};
            while (tables.next()) {
                const QString table = tables.value(0).toString();
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT string_agg(t::text, E'\\n' ORDER BY t::text) FROM \"%1\".\"%2\" t").arg(schema, table));
                rows << schema + u'.' + table + u':' + (q.next() ? q.value(0).toString() : q.lastError().text());
            }
        }
        return rows;
    }

    // On a server the backup copies the folder's own files as on files and writes a dump of the
    // three schemas, which pg_restore loads into a new database with the same rows.
    void serverBackupWritesADumpThatRestores()
    {
        if (!testsOnServer())
            QSKIP("server only");
        QVERIFY2(!ServerDump::findProgram().isEmpty(), "pg_dump is needed (Debian package postgresql-client)");
        execSql(Database::customers(), "INSERT INTO customer (C_code, C_name) VALUES ('C1', 'สมชาย ใจดี')");
        MessengerGuard messages;
        QString target;
        auto *w = serverWorkstation(&target);
        QVERIFY(w);
        const ServerSettings server = *Database::currentServer();
        // The rows as the dump finds them (the run is recorded in the settings row afterwards).
        const QStringList source = rowsOf(Database::loan(), server);
        QVERIFY(source.join(u'\n').contains(u"สมชาย ใจดี"));
        QVERIFY(w->runBackup());
        const QString dump = ServerDump::fileName(server);
        QVERIFY(messages->lastText().startsWith("      สำรองข้อมูลสมบูรณ์         \n"));
        QVERIFY(messages->lastText().endsWith("\n- ฐานข้อมูลบนเครื่องแม่ข่าย: " + dump));
        QStringList copied = filesUnder(target);
        copied.removeIf([](const QString &name) { return name.endsWith(".rpt"); });
        copied.sort();
        QStringList expected{"Excel/temp.xlsx", "Images/1.jpg", dump, "vonu.ini"};
        expected.sort();
        QCOMPARE(copied, expected);
        QCOMPARE(QFile::permissions(target + u'/' + dump) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QCOMPARE(settingsValue("backup_path").toString(), target);

        // Restored into a new database (with the trigram extension the customer indexes use).
        ServerSettings restored = server;
        restored.database = QStringLiteral("restored_%1").arg(QCoreApplication::applicationPid());
        {
            QSqlDatabase admin = Database::openPrivateServer("backup admin", server, "public");
            QSqlQuery q(admin);
            QVERIFY2(q.exec("CREATE DATABASE " + restored.database + " TEMPLATE template0"), qPrintable(q.lastError().text()));
            QSqlDatabase fresh = Database::openPrivateServer("backup restored", restored, "public");
            QSqlQuery extension(fresh);
            QVERIFY(extension.exec("CREATE EXTENSION pg_trgm SCHEMA public"));
        }
        QProcess restore;
        restore.setProcessEnvironment([&] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("PGPASSWORD", server.password);
            return e;
        }());
        restore.start(QFileInfo(ServerDump::findProgram()).dir().filePath("pg_restore"),
                      {"--no-password", "--exit-on-error", "--host=" + server.host, "--port=" + QString::number(server.port),
                       "--username=" + server.user, "--dbname=" + restored.database, target + u'/' + dump});
        QVERIFY(restore.waitForFinished(120000));
        QVERIFY2(restore.exitCode() == 0, restore.readAllStandardError().constData());
        QCOMPARE(rowsOf(QSqlDatabase::database("backup restored"), server), source);
        QSqlDatabase::removeDatabase("backup restored");
        QSqlQuery(QSqlDatabase::database("backup admin")).exec("DROP DATABASE " + restored.database);
        QSqlDatabase::removeDatabase("backup admin");
    }

    // A table another session holds with its unfinished work: the dump waits for it as long as a
    // write waits for the write lock, then the backup says in Thai what to do, without the
    // server's words; it leaves no dump file and is not recorded.
    void aTableHeldTooLongIsSaidInThai()
    {
        if (!testsOnServer())
            QSKIP("server only");
        QVERIFY2(!ServerDump::findProgram().isEmpty(), "pg_dump is needed (Debian package postgresql-client)");
        MessengerGuard messages;
        QString target;
        auto *w = serverWorkstation(&target);
        QVERIFY(w);
        const ServerSettings server = *Database::currentServer();
        QSqlDatabase other = Database::openPrivateServer("other workstation", server, server.customerSchema);
        {
            const Transaction unfinished(other);
            execSql(other, "LOCK TABLE size IN ACCESS EXCLUSIVE MODE");
            QVERIFY(!w->runBackup());
        }
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other workstation");
        const QString text = messages->lastText();
        QVERIFY2(text.contains(u"ไม่สำเร็จ: อีกเครื่องหนึ่งยังทำงานค้างไว้ไม่เสร็จ และกันตารางบางตารางไว้ชั่วคราว") && !text.contains("LOCK")
                     && !text.contains("timeout"),
                 qPrintable(text));
        QCOMPARE(QDir(target).entryList({"*dump*"}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(settingsValue("backup_path").isNull());
    }

    // A workstation whose settings file was written by hand, as the README shows it (the
    // databases' lines, no backup lists): the backup still holds its pictures, and its message
    // names them and the subfolder it left.
    void handWrittenSettingsStillBackUpThePictures()
    {
        QString text = QStringLiteral("[Path]\r\ndrive = ./\r\n\r\n");
        if (testsOnServer()) {
            text += serverSettingsText(*Database::currentServer());
            for (const char *file : {"koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb"})
                QFile::remove(m_data + u'/' + QLatin1StringView(file));
        } else {
            text += QStringLiteral("[Path Setting]\r\nDatabase Path = koo.mdb\r\nCustomer Path = QXcustomer.mdb\r\n");
        }
        QVERIFY(SettingsFile::writeOwnerFile(SettingsFile::path(m_data), text).isEmpty());
        MessengerGuard messages;
        auto *w = showSingleWindow<BackupWindow>();
        const QString target = newTarget();
        w->setTargetFolder(target);
        QVERIFY(w->runBackup());
        QCOMPARE(readFile(target + "/Images/1.jpg"), QByteArray("picture"));
        QVERIFY(!QFile::exists(target + "/Images/old/skipped.jpg"));
        const QString done = messages->lastText();
        QVERIFY2(done.startsWith("      สำรองข้อมูลสมบูรณ์         \n"), qPrintable(done));
        for (const char *part : {"- รูปภาพในโฟลเดอร์ Images 1 ไฟล์", "- ไฟล์ตั้งค่า vonu.ini", "ไม่ได้คัดลอกโฟลเดอร์ย่อย Images/old:"})
            QVERIFY2(done.contains(QString::fromUtf8(part)), qPrintable(done));
        QCOMPARE(done.contains(u"- ฐานข้อมูล 3 ไฟล์"), !testsOnServer());
    }

    // A settings file without its [Path] drive line (a workstation's holds only the [Database]
    // lines, as the README shows) means the folder it is in, the one the program was started on:
    // its pictures, report definitions and settings are backed up, never the current folder's
    // (a launcher starts the program in the home folder).
    void withoutADataFolderLineItsOwnFolderIsBackedUp()
    {
        const QString text = testsOnServer()
            ? serverSettingsText(*Database::currentServer())
            : QStringLiteral("[Path Setting]\r\nDatabase Path = koo.mdb\r\nCustomer Path = QXcustomer.mdb\r\n");
        QVERIFY(SettingsFile::writeOwnerFile(SettingsFile::path(m_data), text).isEmpty());
        const QString home = m_root.filePath(QStringLiteral("home%1").arg(m_runs));
        QVERIFY(QDir().mkpath(home + "/Images"));
        writeFile(home + "/Images/home.jpg", "not the data folder's");
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home));
        MessengerGuard messages;
        auto *w = showSingleWindow<BackupWindow>();
        const QString target = newTarget();
        w->setTargetFolder(target);
        const bool done = w->runBackup();
        QDir::setCurrent(started);
        QVERIFY2(done, qPrintable(messages->lastText()));
        const QStringList copied = filesUnder(target);
        QVERIFY2(copied.contains("Images/1.jpg") && !copied.contains("Images/home.jpg"), qPrintable(copied.join(u' ')));
        QVERIFY(copied.contains("vonu.ini"));
        const QStringList reports = QDir(m_data).entryList({"*.rpt"}, QDir::Files);
        QVERIFY(!reports.isEmpty());
        for (const QString &report : reports)
            QVERIFY2(copied.contains(report), qPrintable(report));
        if (!testsOnServer())
            for (const char *database : {"koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb"})
                QVERIFY2(copied.contains(QLatin1StringView(database)), database);
    }

    // Without pg_dump the folder's own files are still copied, and the user is told what was and
    // what was not; the run is not recorded as a backup.
    void withoutPgDumpSaysWhatWasAndWasNotCopied()
    {
        if (!testsOnServer())
            QSKIP("server only");
        MessengerGuard messages;
        QString target;
        auto *w = serverWorkstation(&target);
        QVERIFY(w);
        w->setDumpFinder([] { return QString(); });
        QVERIFY(!w->runBackup());
        const QString text = messages->lastText();
        QVERIFY2(text.contains("pg_dump") && text.contains(Database::currentServer()->place()) && text.contains("*.mdb"),
                 qPrintable(text));
        QVERIFY(QFile::exists(target + "/vonu.ini"));
        QVERIFY(QFile::exists(target + "/Images/1.jpg"));
        QVERIFY(!w->progressBar()->isVisible());
        QVERIFY(settingsValue("backup_path").isNull());
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
