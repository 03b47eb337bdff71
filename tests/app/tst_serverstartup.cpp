#include "support/firstrunentries.h"
#include "support/recordingmessenger.h"

#include "app/appcontroller.h"
#include "app/demodata.h"
#include "app/firstrunwindow.h"
#include "app/loginwindow.h"
#include "app/mainmenu.h"
#include "app/serverrefusal.h"
#include "common/database.h"
#include "common/session.h"
#include "common/settingsfile.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"

#include "support/testserver.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

// Start-up on a data folder whose vonu.ini names a PostgreSQL server.
class TestServerStartup : public QObject
{
    Q_OBJECT

    // A workstation's settings file before its first start: the server's lines and the card-reader
    // switch (a settings file without it stops start-up).
    static void writeSettings(const QString &folder, const QString &text)
    {
        const QString reader = QStringLiteral("[Config_Setting]\r\nIDCardReader = False\r\n");
        QVERIFY(SettingsFile::writeOwnerFile(SettingsFile::path(folder), reader + text).isEmpty());
    }

    static void logIn(LoginWindow *w, const QString &code, const QString &password)
    {
        w->codeBox()->setText(code);
        w->passwordBox()->setText(password);
        w->logIn();
    }

private slots:
    void init() { Session::reset(); }
    void cleanup() { Database::closeAll(); }

    // A section that cannot be read stops start-up naming the file and the entry.
    void unreadableDatabaseSectionStopsStartUp()
    {
        QTemporaryDir dir;
        writeSettings(dir.path(), "[Database]\r\nEngine = PostgreSQL\r\nName = vonu\r\nUser = vonu\r\nPassword = Hidden77\r\n");
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(!app.start());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), SettingsFile::path(dir.path()) + u": [Database] Host is missing"_qs);
        QCOMPARE(messages->shown[0].icon, Message::Icon::Critical);
    }

    // A server that cannot be used is said before the login window, in Thai, with what to set and
    // where; the password never shows and start-up ends (the program exits with 1).
    void serverRefusalsComeBeforeTheLogin_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("said");
        const auto server = testServer();
        QTest::newRow("closed port") << "127.0.0.1" << 1 << "vonu" << "Hidden77"
                                     << QStringList{"127.0.0.1:1", "ไม่มี PostgreSQL รอรับการเชื่อมต่อที่พอร์ต 1", "Host =", "Port ="};
        QTest::newRow("unknown host") << "no-such-host.invalid" << 5432 << "vonu" << "Hidden77"
                                      << QStringList{"ไม่รู้จักชื่อเครื่อง no-such-host.invalid", "Host ="};
        if (!testsOnServer())
            return;
        QTest::newRow("no password") << server->host << server->port << server->database << ""
                                     << QStringList{"ยังไม่ได้ตั้งรหัสผ่าน", "VONU_DB_PASSWORD", "Password ="};
        QTest::newRow("wrong password") << server->host << server->port << server->database << "Hidden77"
                                        << QStringList{"ไม่รับรหัสผ่านของผู้ใช้ vonu", "VONU_DB_PASSWORD"};
        QTest::newRow("unknown database") << server->host << server->port << "no_such_db" << server->password
                                          << QStringList{"ไม่มีฐานข้อมูลชื่อ no_such_db", "Name ="};
    }
    void serverRefusalsComeBeforeTheLogin()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, password);
        QFETCH(QStringList, said);
        const QByteArray environment = qgetenv(PasswordEnvironment);
        qunsetenv(PasswordEnvironment);
        QTemporaryDir dir;
        writeSettings(dir.path(), QStringLiteral("[Database]\r\nEngine = PostgreSQL\r\nHost = %1\r\nPort = %2\r\nName = %3\r\n"
                                                 "User = vonu\r\n%4")
                                      .arg(host)
                                      .arg(port)
                                      .arg(database, password.isEmpty() ? QString() : "Password = " + password + "\r\n"));
        MessengerGuard messages;
        AppController app(dir.path());
        const bool started = app.start();
        qputenv(PasswordEnvironment, environment);
        QVERIFY(!started);
        QVERIFY(!app.currentWindow());
        QCOMPARE(messages->shown.size(), 1);
        const QString text = messages->lastText();
        QVERIFY2(text.startsWith(u"ติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้"), qPrintable(text));
        for (const QString &part : said)
            QVERIFY2(text.contains(part), qPrintable(part + u" not in: "_qs + text));
        QVERIFY(text.contains(SettingsFile::path(dir.path())));
        if (!password.isEmpty())
            QVERIFY(!text.contains(password));
        QCOMPARE(messages->shown[0].icon, Message::Icon::Critical);
    }

    // The first run makes the three schemas and the first employee; a second workstation's folder
    // naming the same server goes straight to the login and works on the same data.
    void firstRunOnTheServerThenASecondWorkstation()
    {
        if (!testsOnServer())
            QSKIP("needs the test server (VONU_TEST_ENGINE=postgres)");
        const auto server = testServer();
        QVERIFY(server);
        qputenv(PasswordEnvironment, server->password.toUtf8());
        QTemporaryDir first, second;
        for (const QTemporaryDir *dir : {&first, &second})
            writeSettings(dir->path(), serverSettingsText(*server));

        MessengerGuard messages;
        {
            AppController app(first.path());
            QVERIFY(app.start());
            auto *setup = qobject_cast<FirstRunWindow *>(app.currentWindow());
            QVERIFY(setup);
            // The set-up comes after the notice that the named database holds no Vonu data yet.
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->lastText(), ServerRefusal::noDataText(*server));
            messages->shown.clear();
            runSetUpForBoss(setup);
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
            QVERIFY(SqlDialect::onServer(Database::loan()));
            QCOMPARE(scalarSql(Database::loan(), "SELECT Company_name FROM config_setting")->toString(), u"บริษัท ทดสอบ จำกัด"_qs);
            // The settings file names the data folder and keeps the server's lines.
            const SettingsFile::Startup s = SettingsFile::readStartup(first.path());
            QVERIFY(s.server);
            QCOMPARE(s.server->loanSchema, server->loanSchema);
            QCOMPARE(s.drivePath, first.path() + u'/');
            QTest::mouseClick(setup->doneButton(), Qt::LeftButton);
            delete app.currentWindow();
        }
        Database::closeAll();
        Session::reset();

        AppController app(second.path());
        QVERIFY(app.start());
        auto *w = qobject_cast<LoginWindow *>(app.currentWindow());
        QVERIFY2(w, "the second workstation needs no set-up");
        // Its folder held only the settings file: it gets the report definitions and working folders.
        QVERIFY(QFile::exists(second.filePath("PolicySum.rpt")));
        QVERIFY(QFileInfo(second.filePath("Images")).isDir());
        logIn(w, "boss", "Secret 1");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        // The archive is the server's archive schema, whatever path the window gives.
        QVERIFY(!Database::openArchive(second.filePath("ClosedPolicy.mdb")));
        QVERIFY(SqlDialect::onServer(Database::archive()));
        QVERIFY(!QFile::exists(second.filePath("ClosedPolicy.mdb")));
        delete app.mainMenu();
    }

    // Another connection holds the loan schema's tables (a long write, such as another
    // workstation's upgrade) longer than the program waits: start-up says so once, in Thai, and
    // opens the login window; a login meanwhile says it once more and the window stays with what
    // was typed; once the other is done, the same OK logs in.
    void aLoginWhileAnotherConnectionHoldsTheDatabase()
    {
        if (!testsOnServer())
            QSKIP("needs the test server (VONU_TEST_ENGINE=postgres)");
        const auto server = testServer();
        QVERIFY(server);
        qputenv(PasswordEnvironment, server->password.toUtf8());
        QTemporaryDir dir;
        QCOMPARE(DemoData::makeOnServer(dir.path(), *server, 2, 1), QString());
        Database::closeAll();
        const QString held = Database::lockWaitText(server->place());

        QSqlDatabase other = Database::openPrivateServer("other workstation", *server, server->loanSchema);
        QSqlQuery lock(other);
        QVERIFY(lock.exec("BEGIN"));
        QVERIFY(lock.exec("LOCK TABLE vonu_schema_version, employee IN ACCESS EXCLUSIVE MODE"));
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        auto *w = qobject_cast<LoginWindow *>(app.currentWindow());
        QVERIFY(w);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), held);
        QSignalSpy exit(w, &LoginWindow::exitRequested);
        logIn(w, "admin", "admin");
        QCOMPARE(exit.count(), 0);
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->lastText(), held);
        QVERIFY(!app.mainMenu());
        QCOMPARE(w->codeBox()->text() + ' ' + w->passwordBox()->text(), "admin admin");

        QVERIFY(lock.exec("ROLLBACK"));
        lock = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other workstation");
        messages->shown.clear();
        w->logIn();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        delete app.mainMenu();
    }
};

QTEST_MAIN(TestServerStartup)
#include "tst_serverstartup.moc"
