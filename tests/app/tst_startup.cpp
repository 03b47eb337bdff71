#include "support/recordingmessenger.h"

#include "admin/employeestore.h"
#include "app/appcontroller.h"
#include "app/demodata.h"
#include "app/firstrunwindow.h"
#include "app/loginwindow.h"
#include "app/mainmenu.h"
#include "app/session.h"
#include "common/database.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_demo;

    LoginWindow *loginWindow(AppController &app)
    {
        return qobject_cast<LoginWindow *>(app.currentWindow());
    }

    void logIn(LoginWindow *w, const QString &code, const QString &password)
    {
        w->codeBox()->setText(code);
        w->passwordBox()->setText(password);
        w->logIn();
    }

private slots:
    void initTestCase() { QVERIFY(DemoData::make(m_demo.path(), 5).isEmpty()); }
    void init() { Session::reset(); }
    void cleanup() { Database::closeAll(); }

    void refusedLogins_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("codeCleared");
        QTest::newRow("unknown code") << "nobody" << "x" << u"ไม่พบรหัสพนักงานในระบบ"_qs << true;
        QTest::newRow("code with a quote") << "ad'min" << "admin" << u"ไม่พบรหัสพนักงานในระบบ"_qs << true;
        QTest::newRow("empty code") << "" << "" << u"ไม่พบรหัสพนักงานในระบบ"_qs << true;
        QTest::newRow("password in another case") << "admin" << "ADMIN" << u"รหัสผ่านไม่ถูกต้อง"_qs << false;
        QTest::newRow("password with a blank") << "admin" << "admin " << u"รหัสผ่านไม่ถูกต้อง"_qs << false;
    }
    void refusedLogins()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, codeCleared);
        MessengerGuard messages;
        AppController app(m_demo.path());
        QVERIFY(app.start());
        LoginWindow *w = loginWindow(app);
        QVERIFY(w);
        logIn(w, code, password);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), message);
        QCOMPARE(messages->shown.last().title, u"ข้อมูลข่าวสาร"_qs);
        QCOMPARE(w->codeBox()->text().isEmpty(), codeCleared);
        QVERIFY(w->passwordBox()->text().isEmpty() || codeCleared);
        QVERIFY(!app.mainMenu());
        QCOMPARE(Session::login().currentEN, code);
        delete w;
    }

    void administratorAndClerk_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<bool>("newLoans");
        QTest::addColumn<bool>("tools");
        QTest::newRow("admin") << "admin" << true << true << true;
        QTest::newRow("clerk") << "clerk" << false << false << false;
    }
    void administratorAndClerk()
    {
        QFETCH(QString, code);
        QFETCH(bool, supervisor);
        QFETCH(bool, newLoans);
        QFETCH(bool, tools);
        MessengerGuard messages;
        AppController app(m_demo.path());
        QVERIFY(app.start());
        logIn(loginWindow(app), code, code);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        MainMenu *menu = app.mainMenu();
        QVERIFY(menu);
        QCOMPARE(Session::login().isSupervisor, supervisor);
        QCOMPARE(Session::login().currentEN, code);
        QVERIFY(!Session::login().loanConnStr.isEmpty());
        menu->applyGating();
        QCOMPARE(menu->button("Command14")->isEnabled(), newLoans);
        QVERIFY(menu->button("Command15")->isEnabled());
        QCOMPARE(menu->toolMenu()->menuAction()->isEnabled(), tools);

        // The main menu's two reports print from the demo folder (to PDF without a screen).
        app.opener().printOpenContractSummary();
        app.opener().printAuditLog();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        delete menu;
    }

    void enterMovesToThePasswordAndLogsIn()
    {
        MessengerGuard messages;
        AppController app(m_demo.path());
        QVERIFY(app.start());
        LoginWindow *w = loginWindow(app);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->codeBox()->setFocus();
        QTest::keyClicks(w->codeBox(), "admin");
        QTest::keyClick(w->codeBox(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->passwordBox());
        QTest::keyClicks(w->passwordBox(), "admin");
        QTest::keyClick(w->passwordBox(), Qt::Key_Return);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        delete app.mainMenu();
    }

    void aFailingReportShowsItsErrorAndTheMenuStays()
    {
        QTemporaryDir dir;
        QVERIFY(DemoData::make(dir.path(), 2).isEmpty());
        QVERIFY(QFile::remove(dir.filePath("PolicySum.rpt")));
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        logIn(loginWindow(app), "admin", "admin");
        QVERIFY(app.mainMenu());
        QSignalSpy exit(app.mainMenu(), &MainMenu::exitRequested);
        QTest::mouseClick(app.mainMenu()->button("Command9"), Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().contains("PolicySum.rpt"));
        QCOMPARE(exit.count(), 0);
        QVERIFY(app.mainMenu());
        delete app.mainMenu();
    }

    void missingDatabaseEndsTheProgram()
    {
        QTemporaryDir dir;
        QVERIFY(SettingsFile::writeFirstRun(dir.path()).isEmpty());
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        LoginWindow *w = loginWindow(app);
        QVERIFY(w);
        QSignalSpy exit(w, &LoginWindow::exitRequested);
        logIn(w, "admin", "admin");
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.first().first().toInt(), 1);
        QVERIFY(messages->lastText().startsWith("Error : "));
        QVERIFY(!QFile::exists(dir.filePath("koo.mdb")));
        delete w;
    }

    void unreadableCardReaderSettingEndsStartUp()
    {
        QTemporaryDir dir;
        QFile ini(SettingsFile::path(dir.path()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Config_Setting]\r\nIDCardReader = yes\r\n");
        ini.close();
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(!app.start());
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[0].text, u"ระบบตรวจสอบของโปรแกรม พบความผิดพลาดบางอย่าง โปรดติดต่อ:"_qs);
        QCOMPARE(messages->shown[1].title, u"พบข้อผิดพลาด"_qs);
        QCOMPARE(messages->shown[1].icon, Message::Icon::Critical);
    }

    void firstRunOnAnEmptyFolderThenLogin()
    {
        QTemporaryDir dir;
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        auto *setup = qobject_cast<FirstRunWindow *>(app.currentWindow());
        QVERIFY(setup);
        setup->field("Text2")->setText(u"บริษัท ทดสอบ จำกัด"_qs);
        setup->field("Text1")->setText("boss");
        setup->field("Text4")->setText(u"สมชาย ใจดี"_qs);
        setup->field("Text3")->setText("Secret 1");
        setup->runSetUp();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(setup->donePanel()->isVisibleTo(setup));
        for (const char *sub : {"Images", "Temp", "Excel"})
            QVERIFY(QDir(dir.filePath(QLatin1StringView(sub))).exists());
        QVERIFY(QFile::exists(SettingsFile::path(dir.path())));
        QCOMPARE(scalarSql(Database::loan(), "SELECT Company_name FROM config_setting")->toString(),
                 u"บริษัท ทดสอบ จำกัด"_qs);
        QVERIFY(scalarSql(Database::loan(), "SELECT PWD FROM employee WHERE EN = 'boss'")->toString() != "Secret 1");

        QTest::mouseClick(setup->doneButton(), Qt::LeftButton);
        LoginWindow *w = loginWindow(app);
        QVERIFY(w);
        logIn(w, "boss", "Secret 1");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        QCOMPARE(Session::login().rights.policy, u"อนุญาต"_qs);
        QVERIFY(!Session::login().isSupervisor);
        delete app.mainMenu();
    }

    void firstRunIsNotOfferedWhenEmployeesExist()
    {
        QFile::remove(SettingsFile::path(m_demo.path()));
        AppController app(m_demo.path());
        QVERIFY(app.start());
        QVERIFY(loginWindow(app));
        QVERIFY(SettingsFile::writeFirstRun(m_demo.path()).isEmpty());
        delete app.currentWindow();
    }

    void failedFirstRunLeavesTheSettingsFileAndAllowsRetry()
    {
        QTemporaryDir dir;
        {
            MessengerGuard messages;
            AppController app(dir.path());
            QVERIFY(app.start());
            auto *setup = qobject_cast<FirstRunWindow *>(app.currentWindow());
            QVERIFY(setup);
            // A file where a folder must go makes the set-up fail.
            QFile blocker(dir.filePath("Images"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            setup->field("Text1")->setText("boss");
            setup->runSetUp();
            QCOMPARE(messages->shown.size(), 2);
            QVERIFY(!QFile::exists(SettingsFile::path(dir.path())));
            QVERIFY(setup->okButton()->isEnabled());
            QVERIFY(!setup->donePanel()->isVisibleTo(setup));
            QFile::remove(dir.filePath("Images"));
            messages->shown.clear();
            setup->runSetUp();
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
            QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM employee")->toInt(), 1);
            delete setup;
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
