#include "support/firstrunentries.h"
#include "support/recordingmessenger.h"

#include "app/appcontroller.h"
#include "app/firstrunwindow.h"
#include "app/loginwindow.h"
#include "app/mainmenu.h"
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

    // A server that cannot be reached: no set-up offered, the login ends the program with a message
    // naming the server, never the password.
    void unreachableServerEndsTheProgramNamingIt()
    {
        QTemporaryDir dir;
        writeSettings(dir.path(),
                      "[Database]\r\nEngine = PostgreSQL\r\nHost = 127.0.0.1\r\nPort = 1\r\nName = vonu\r\nUser = vonu\r\n"
                      "Password = Hidden77\r\n");
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        auto *w = qobject_cast<LoginWindow *>(app.currentWindow());
        QVERIFY(w);
        QSignalSpy exit(w, &LoginWindow::exitRequested);
        logIn(w, "admin", "admin");
        QCOMPARE(exit.count(), 1);
        QVERIFY2(messages->lastText().contains(u"'127.0.0.1:1/vonu'"), qPrintable(messages->lastText()));
        QVERIFY(!messages->lastText().contains(u"Hidden77"));
        delete w;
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
};

QTEST_MAIN(TestServerStartup)
#include "tst_serverstartup.moc"
