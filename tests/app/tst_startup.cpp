/*
 * Tests how the program starts and logs in on local data folders, and how it sets up an empty
 * folder on its first run. Each test builds an AppController on a folder, calls start(), and
 * checks which window currentWindow() holds: the login window or the first-run window. A
 * MessengerGuard records every message shown, so each test can check how many appeared and their
 * exact text. The shared demo folder is made once in initTestCase. init resets the Session and
 * cleanup closes all databases, so no test inherits a login or an open connection from the one
 * before. Other tests lock a database from a second named connection, kill the first-run program
 * at timed moments, or fill the disk under the data folder.
 */
#include "support/firstrunentries.h"
#include "support/fulldisk.h"
#include "support/recordingmessenger.h"

#include "admin/employeestore.h"
#include "admin/store/backupcopier.h"
#include "admin/ui/toolright.h"
#include "app/appcontroller.h"
#include "app/appservices.h"
#include "app/demodata.h"
#include "app/firstrunwindow.h"
#include "app/loginwindow.h"
#include "app/mainmenu.h"
#include "common/session.h"
#include "common/database.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"
#include "common/report/reportfiles.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace vonu;

// Tests that change files work in a QTemporaryDir of their own; only read-only checks use m_demo.
// firstRunIsNotOfferedWhenEmployeesExist rewrites m_demo's settings file before it ends, so the
// tests after it still find one.
class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_demo;

    // Returns null when start-up opened some other window, so QVERIFY(loginWindow(app)) also
    // checks which window start-up chose.
    LoginWindow *loginWindow(AppController &app) { return qobject_cast<LoginWindow *>(app.currentWindow()); }

    FirstRunWindow *firstRunWindow(AppController &app) { return qobject_cast<FirstRunWindow *>(app.currentWindow()); }

    // Copies the folder's backup lists from its settings file into target.
    static void backUp(const QString &folder, const QString &target)
    {
        try {
            // A Failure thrown by the copier is recorded as a test failure carrying its message,
            // instead of escaping the test slot as an exception.
            BackupCopier::run(SettingsFile::readBackupLists(folder), target);
        } catch (const Failure &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

    // Fills both boxes and calls logIn directly, as the OK button would, with no keyboard
    // handling; the Enter tests below drive the keys themselves.
    void logIn(LoginWindow *w, const QString &code, const QString &password)
    {
        w->codeBox()->setText(code);
        w->passwordBox()->setText(password);
        w->logIn();
    }

private slots:
    // The demo folder is shared by the tests that only read it or that restore what they change.
    void initTestCase() { QVERIFY(DemoData::make(m_demo.path(), 5).isEmpty()); }
    void init() { Session::reset(); }
    void cleanup() { Database::closeAll(); }

    // codeCleared says whether the refusal empties the code box. An unknown code clears it, and so
    // do an empty code and one holding a quote. A wrong password keeps the code, and both a change
    // of letter case and a trailing blank count as wrong.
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
        // If the code is kept, the password box must have been emptied; if the code was cleared,
        // nothing is required of the password box.
        QVERIFY(w->passwordBox()->text().isEmpty() || codeCleared);
        QVERIFY(!app.mainMenu());
        // The typed code stays in the session's currentEN even though the login was refused.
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
    // Each demo account logs in with its code as its password; the data rows give what the admin
    // and the clerk may each reach.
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
        // The enabled states are read only after applyGating has run on this menu.
        menu->applyGating();
        QCOMPARE(menu->button("Command14")->isEnabled(), newLoans);
        QVERIFY(menu->button("Command15")->isEnabled());
        QCOMPARE(menu->toolMenu()->menuAction()->isEnabled(), tools);

        // The main menu's two reports print from the demo folder (to PDF without a screen); the
        // deletion history only with the tools right.
        app.opener().printOpenContractSummary();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        app.opener().printAuditLog();
        // For the admin nothing is shown, so lastText is compared with an empty string; the clerk
        // sees NoToolRightMessage instead of the deletion history.
        QCOMPARE(messages->lastText(), tools ? QString() : NoToolRightMessage);
        delete menu;
    }

    // The window must be shown and exposed, so that focus changes and key clicks reach the boxes
    // as they would on screen.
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
        // Return in the code box only moves focus to the password box; it does not try a login
        // with an empty password.
        QCOMPARE(QApplication::focusWidget(), w->passwordBox());
        QTest::keyClicks(w->passwordBox(), "admin");
        QTest::keyClick(w->passwordBox(), Qt::Key_Return);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        delete app.mainMenu();
    }

    void aFailingReportShowsItsErrorAndTheMenuStays()
    {
        // Uses a folder of its own, because the test deletes a report definition from it.
        QTemporaryDir dir;
        QVERIFY(DemoData::make(dir.path(), 2).isEmpty());
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        logIn(loginWindow(app), "admin", "admin");
        QVERIFY(app.mainMenu());
        // Removed while the program runs (start-up puts a missing definition back).
        QVERIFY(QFile::remove(dir.filePath("PolicySum.rpt")));
        // The spy proves that a failing report never asks the program to exit; the main menu must
        // still exist afterwards.
        QSignalSpy exit(app.mainMenu(), &MainMenu::exitRequested);
        QTest::mouseClick(app.mainMenu()->button("Command9"), Qt::LeftButton);
        // Exactly one message, naming the missing definition file.
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().contains("PolicySum.rpt"));
        QCOMPARE(exit.count(), 0);
        QVERIFY(app.mainMenu());
        delete app.mainMenu();
    }

    // Another workstation's long write holds the loan database longer than the program waits: the
    // login says so once, in Thai, and the window stays with what was typed; once the other is
    // done, the same OK logs in.
    void aLoginWhileAnotherWorkstationHoldsTheDatabase()
    {
        MessengerGuard messages;
        AppController app(m_demo.path());
        QVERIFY(app.start());
        LoginWindow *w = loginWindow(app);
        QVERIFY(w);
        QSignalSpy exit(w, &LoginWindow::exitRequested);
        // The loan database's path is known only after start(), which reads it from the settings
        // file into the session.
        const QString loanPath = Session::login().loanDbPath;
        {
            // The second connection opens the same file under its own name. BEGIN EXCLUSIVE holds
            // the lock through the whole login, so the login waits out its bound. The rollback
            // comes only after logIn returns.
            QSqlDatabase other = Database::openPrivate("other workstation", loanPath);
            QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
            logIn(w, "admin", "admin");
            QVERIFY(QSqlQuery(other).exec("ROLLBACK"));
            other.close();
        }
        // The scope above destroys `other` first; QSqlDatabase::removeDatabase only drops a
        // connection cleanly once no handle to it is left.
        QSqlDatabase::removeDatabase("other workstation");
        QCOMPARE(exit.count(), 0);
        QCOMPARE(messages->shown.size(), 1);
        // The message is the one lockWaitText builds for this database's path, shown once, not one
        // per read that met the lock.
        QCOMPARE(messages->lastText(), Database::lockWaitText(loanPath));
        QVERIFY(!app.mainMenu());
        QVERIFY(w->isVisible());
        // Both typed values are kept, so the user can simply press OK again.
        QCOMPARE(w->codeBox()->text() + ' ' + w->passwordBox()->text(), "admin admin");

        messages->shown.clear();
        // The same window, with the same typed values, logs in now that the lock is gone.
        w->logIn();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        delete app.mainMenu();
    }

    // A window opened while another workstation's long write holds the data folder's databases
    // says so once, in Thai: its opening reads stop at the first that meets the lock (each would
    // wait as long again), and a table that could not be read is never taken for one missing.
    void aWindowOpenedWhileAnotherWorkstationHoldsTheDataSaysItOnce_data()
    {
        QTest::addColumn<QString>("opener"); // a main menu button or menu item
        QTest::addColumn<bool>("customers"); // the database whose lock is said: customers', else loans'
        QTest::newRow("customers") << "Command6" << true;
        QTest::newRow("printer settings") << "printerSettings" << false;
    }
    void aWindowOpenedWhileAnotherWorkstationHoldsTheDataSaysItOnce()
    {
        QFETCH(QString, opener);
        QFETCH(bool, customers);
        MessengerGuard messages;
        AppController app(m_demo.path());
        QVERIFY(app.start());
        logIn(loginWindow(app), "admin", "admin");
        MainMenu *menu = app.mainMenu();
        QVERIFY(menu);
        menu->applyGating();
        // The expected message names one database; its name is taken before either lock is set.
        const QString held = (customers ? Database::customers() : Database::loan()).databaseName();
        {
            // Both of the folder's databases are locked, so the single message also proves the
            // window stopped at the first read that met a lock.
            QSqlDatabase otherLoan = Database::openPrivate("other loan", Database::loan().databaseName());
            QSqlDatabase otherCustomers = Database::openPrivate("other customers", Database::customers().databaseName());
            QVERIFY(QSqlQuery(otherLoan).exec("BEGIN EXCLUSIVE"));
            QVERIFY(QSqlQuery(otherCustomers).exec("BEGIN EXCLUSIVE"));
            // button() gives null for a name that is no button; the name is then looked up as a
            // QAction among the menu's children.
            if (QPushButton *b = menu->button(opener))
                b->click();
            else
                menu->findChild<QAction *>(opener)->trigger();
            QVERIFY(QSqlQuery(otherLoan).exec("ROLLBACK"));
            QVERIFY(QSqlQuery(otherCustomers).exec("ROLLBACK"));
            otherLoan.close();
            otherCustomers.close();
        }
        QSqlDatabase::removeDatabase("other loan");
        QSqlDatabase::removeDatabase("other customers");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), Database::lockWaitText(held));
        // Closes every top-level window except the menu, whatever the opener opened.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu)
                w->close();
        // Runs any deletions queued by the closing before the menu itself is deleted, so no queued
        // deletion is left for a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete menu;
    }

    void missingDatabaseEndsTheProgram()
    {
        QTemporaryDir dir;
        // The folder holds only a first-run settings file and no databases. Start-up still offers
        // the login window and not the first-run set-up.
        QVERIFY(SettingsFile::writeFirstRun(dir.path()).isEmpty());
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        LoginWindow *w = loginWindow(app);
        QVERIFY(w);
        QSignalSpy exit(w, &LoginWindow::exitRequested);
        logIn(w, "admin", "admin");
        // The login asks for exit exactly once, with exit code 1.
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.first().first().toInt(), 1);
        QVERIFY(messages->lastText().startsWith("Error : "));
        // Failing to find the loan database must not create it as a side effect.
        QVERIFY(!QFile::exists(dir.filePath("koo.mdb")));
        delete w;
    }

    void unreadableCardReaderSettingEndsStartUp()
    {
        QTemporaryDir dir;
        // Writes the file by hand with a card-reader value that is neither True nor False.
        QFile ini(SettingsFile::path(dir.path()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Config_Setting]\r\nIDCardReader = yes\r\n");
        ini.close();
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(!app.start());
        // Two messages: the general notice first, then a critical error titled as the test
        // expects; start() returns false.
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[0].text, u"ระบบตรวจสอบของโปรแกรม พบความผิดพลาดบางอย่าง โปรดติดต่อ:"_qs);
        QCOMPARE(messages->shown[1].title, u"พบข้อผิดพลาด"_qs);
        QCOMPARE(messages->shown[1].icon, Message::Icon::Critical);
    }

    void firstRunOnAnEmptyFolderThenLogin()
    {
        // An empty folder, with no settings file and no databases, leads straight to the first-run
        // window.
        QTemporaryDir dir;
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        FirstRunWindow *setup = firstRunWindow(app);
        QVERIFY(setup);
        runSetUpForBoss(setup);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(setup->donePanel()->isVisibleTo(setup));
        // The set-up makes these three working folders under the data folder.
        for (const char *sub : {"Images", "Temp", "Excel"})
            QVERIFY(QDir(dir.filePath(QLatin1StringView(sub))).exists());
        QVERIFY(QFile::exists(SettingsFile::path(dir.path())));
        QCOMPARE(scalarSql(Database::loan(), "SELECT Company_name FROM config_setting")->toString(), u"บริษัท ทดสอบ จำกัด"_qs);
        // The stored password is not the typed text, so the typed password is not kept as written.
        QVERIFY(scalarSql(Database::loan(), "SELECT PWD FROM employee WHERE EN = 'boss'")->toString() != "Secret 1");

        // Clicking the done button replaces the set-up with the login window, where the new
        // employee logs in at once.
        QTest::mouseClick(setup->doneButton(), Qt::LeftButton);
        LoginWindow *w = loginWindow(app);
        QVERIFY(w);
        logIn(w, "boss", "Secret 1");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(app.mainMenu());
        QCOMPARE(Session::login().rights.policy, u"อนุญาต"_qs);
        // The first employee gets the policy right but is not a supervisor.
        QVERIFY(!Session::login().isSupervisor);
        delete app.mainMenu();
    }

    // The first employee holds every right: the set-up refuses it without a code (blanks do not
    // count) or without a password, puts the cursor in the box, and writes nothing.
    void firstRunNeedsACodeAndAPassword_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("box");
        QTest::newRow("nothing") << "" << "" << "Text1";
        QTest::newRow("blank code") << "  " << "pw" << "Text1";
        QTest::newRow("no password") << "boss" << "" << "Text3";
    }
    void firstRunNeedsACodeAndAPassword()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, box);
        QTemporaryDir dir;
        MessengerGuard messages;
        AppController app(dir.path());
        // Both the database and the settings file are checked afterwards, so any write the refused
        // set-up made would show.
        QVERIFY(app.start());
        FirstRunWindow *setup = firstRunWindow(app);
        setup->show();
        QVERIFY(QTest::qWaitForWindowExposed(setup));
        setup->field("Text2")->setText(u"ร้านทดสอบ"_qs);
        setup->field("Text1")->setText(code);
        setup->field("Text3")->setText(password);
        // runSetUp is called the way the OK button would call it; the window must be exposed for
        // the focus check below.
        setup->runSetUp();
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().startsWith(u"กรุณาใส่รหัส"_qs));
        // Focus lands in the box named by the data row: Text1 for a missing or blank code, Text3
        // for a missing password.
        QCOMPARE(QApplication::focusWidget(), setup->field(box));
        // OK stays enabled so that the user can correct the entry and try again.
        QVERIFY(setup->okButton()->isEnabled());
        QVERIFY(!QFile::exists(dir.filePath("koo.mdb")) && !QFile::exists(SettingsFile::path(dir.path())));
        // The set-up itself refuses such entries too, whoever calls it.
        const auto refused = AppServices::runFirstRun(Session::login(), {u"ร้าน"_qs, code, "x", password});
        QVERIFY(refused && refused->number == AppServices::FirstRunIncomplete);
        QVERIFY(!QFile::exists(dir.filePath("koo.mdb")));
        delete setup;
    }

    // A folder holding its databases but none of the report definitions (restored from an older
    // backup) gets the shipped ones at start; one edited on site is kept.
    void startUpPutsMissingReportDefinitionsBack()
    {
        QTemporaryDir dir;
        QVERIFY(DemoData::make(dir.path(), 2).isEmpty());
        // Removes every report definition, then writes an edited Log.rpt that start-up must leave
        // alone.
        for (const QString &name : QDir(dir.path()).entryList({"*.rpt"}, QDir::Files))
            QVERIFY(QFile::remove(dir.filePath(name)));
        QFile edited(dir.filePath("Log.rpt"));
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("# edited on site\n");
        edited.close();
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(QFileInfo(dir.filePath("PolicySum.rpt")).size() > 0);
        // Masking with 0x0077 keeps only the group and other permission bits; none may be set on a
        // definition that start-up put back.
        QCOMPARE(QFileInfo(dir.filePath("PolicySum.rpt")).permissions() & 0x0077, QFileDevice::Permissions());
        // The edited file keeps its 17 bytes, so it was not overwritten with the shipped text.
        QCOMPARE(QFileInfo(dir.filePath("Log.rpt")).size(), qint64(strlen("# edited on site\n")));
        delete app.currentWindow();
    }

    // On a full disk a definition cannot be put back: that is said, naming it, and the login
    // window opens; nothing is left in its place (an empty file was left before and never put back
    // again). Once there is room the next start puts it back whole, also over the empty file an
    // earlier version left.
    void aDefinitionPutBackOnAFullDiskIsSaid()
    {
        QTemporaryDir dir;
        // 64 << 20 is 67108864 bytes, given to FullDisk for the data folder.
        FullDisk disk(dir.filePath("data"), 64 << 20);
        QVERIFY(DemoData::make(disk.path(), 2).isEmpty());
        const QString definition = disk.path() + "/PolicySum.rpt";
        // Two cases to repair: PolicySum.rpt is missing, and Log.rpt is cut to zero bytes.
        QVERIFY(QFile::remove(definition));
        QVERIFY(QFile::resize(disk.path() + "/Log.rpt", 0));
        // The file list taken before the full-disk start; after that start it must be the same.
        const QStringList before = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        // Starts on the folder; `said`: the parts of the one message expected, if any.
        const auto start = [&](const QStringList &said) {
            MessengerGuard messages;
            AppController app(disk.path());
            QVERIFY(app.start());
            QVERIFY(loginWindow(app));
            QCOMPARE(messages->shown.size(), said.isEmpty() ? 0 : 1);
            for (const QString &part : said)
                QVERIFY2(messages->lastText().contains(part), qPrintable(messages->lastText()));
            delete app.currentWindow();
            Database::closeAll();
        };
        QVERIFY(disk.fill());
        // The one message must name Log.rpt's path and, on a real full disk, say that the disk is
        // full; otherwise it need only hold the generic failure word.
        start({disk.path() + "/Log.rpt", disk.isReal() ? u"พื้นที่ในดิสก์เต็ม"_qs : u"ไม่ได้"_qs});
        QStringList after = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        // The .filler entry is left out of the comparison, so no other file may have appeared, not
        // even a partial definition.
        after.removeAll(".filler");
        QCOMPARE(after, before);
        // The empty Log.rpt is left as it was, not replaced by another empty file.
        QCOMPARE(QFileInfo(disk.path() + "/Log.rpt").size(), 0);

        disk.free();
        // With room again, start-up shows no message, and both definitions then match the shipped
        // text byte for byte.
        start({});
        for (const char *name : {"PolicySum.rpt", "Log.rpt"}) {
            QFile file(disk.path() + u'/' + QLatin1StringView(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), report::shippedReportText(QLatin1StringView(name)));
        }
    }

    // A settings file holding a password that every account may read (an editor's 0644) is said
    // at start with the command that closes it, and the login window opens all the same.
    void passwordReadableByOthersIsSaidAndStartGoesOn()
    {
        QTemporaryDir dir;
        QVERIFY(DemoData::make(dir.path(), 2).isEmpty());
        const QString ini = SettingsFile::path(dir.path());
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        QVERIFY(text.contains("IDCardReader = True"));
        // Adds a MasterPassword line right after the card-reader switch, then sets the file to
        // owner read-write with group and other read-only.
        text.replace("IDCardReader = True", "IDCardReader = True\r\nMasterPassword = own");
        QVERIFY(SettingsFile::writeOwnerFile(ini, QString::fromUtf8(text)).isEmpty());
        QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther));
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        QCOMPARE(messages->shown.size(), 1);
        // The message holds a chmod o-rwx command with the settings file's path in single quotes,
        // and start-up still opens the login window.
        QVERIFY2(messages->lastText().contains(u"chmod o-rwx '" + ini + u'\''), qPrintable(messages->lastText()));
        QVERIFY(loginWindow(app));
        delete app.currentWindow();
    }

    // A data folder copied by hand, and the backup of one whose settings file still holds absolute
    // paths (as older versions wrote it), each start on their own databases: the summary report
    // prints, what is written through the copy never reaches the original, and a backup made
    // from the backup is whole again.
    void copiesAndBackupsStartOnTheirOwnDatabases_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::newRow("folder copied by hand") << false;
        QTest::newRow("backup of a folder with absolute paths") << true;
    }
    void copiesAndBackupsStartOnTheirOwnDatabases()
    {
        QFETCH(bool, backup);
        QTemporaryDir root;
        const QString original = root.filePath("original");
        const QString copy = root.filePath("copy");
        QVERIFY(DemoData::make(original, 2).isEmpty());
        if (backup) {
            // firstRunText with paths in the original folder writes absolute paths into the
            // settings file; the check below confirms that koo.mdb is named with the full path.
            const QString absolute = SettingsFile::firstRunText(SettingsFile::FirstRunPaths::inFolder(original));
            QVERIFY(absolute.contains(original + "/koo.mdb"));
            QVERIFY(SettingsFile::writeOwnerFile(SettingsFile::path(original), absolute).isEmpty());
            backUp(original, copy);
            // The backup's settings file has no group or other permission bits set.
            QCOMPARE(QFileInfo(SettingsFile::path(copy)).permissions() & 0x0077, QFileDevice::Permissions());
        } else {
            QVERIFY(QDir().mkpath(copy));
            for (QDirIterator it(original, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString path = it.next();
                // The target is the copy folder plus the part of the path after the original
                // folder, e.g. original/Images/a.png becomes copy/Images/a.png.
                const QString target = copy + path.mid(original.size());
                QVERIFY(it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target));
            }
        }

        {
            MessengerGuard messages;
            AppController app(copy);
            QVERIFY(app.start());
            logIn(loginWindow(app), "admin", "admin");
            QVERIFY2(app.mainMenu(), qPrintable(messages->lastText()));
            // Every path in the session points into the copy, even when its settings file named
            // the original by absolute path.
            QCOMPARE(Session::login().drivePath, copy + "/");
            QCOMPARE(Session::login().loanDbPath, copy + "/koo.mdb");
            QCOMPARE(Session::login().custDbPath, copy + "/QXcustomer.mdb");
            app.opener().printOpenContractSummary();
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
            // A table written through the copy's connections; the loop below checks that neither
            // of the original's databases has it.
            execSql(Database::loan(), "CREATE TABLE written_here (x)");
            execSql(Database::customers(), "CREATE TABLE written_here (x)");
            delete app.mainMenu();
            Database::closeAll();
        }
        for (const char *file : {"koo.mdb", "QXcustomer.mdb"}) {
            {
                // Each check opens the original's file under a private name; the inner scope ends
                // before the name is removed.
                const QSqlDatabase db = Database::openPrivate("original", original + u'/' + QLatin1StringView(file));
                QVERIFY2(!db.tables().contains("written_here"), file);
            }
            QSqlDatabase::removeDatabase("original");
        }

        const QString again = root.filePath("again");
        // A backup of the copy must hold all the listed files, and its settings file must point
        // its loan database into the new folder.
        backUp(copy, again);
        for (const char *file : {"vonu.ini", "koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb", "PolicySum.rpt"})
            QVERIFY2(QFile::exists(again + u'/' + QLatin1StringView(file)), file);
        QCOMPARE(SettingsFile::readStartup(again).loanDbPath, again + "/koo.mdb");
    }

    void firstRunIsNotOfferedWhenEmployeesExist()
    {
        // Deletes the shared demo folder's settings file; because employees exist, start-up still
        // goes to the login window.
        QFile::remove(SettingsFile::path(m_demo.path()));
        AppController app(m_demo.path());
        QVERIFY(app.start());
        QVERIFY(loginWindow(app));
        // Writes a first-run settings file back into m_demo, so the tests that run after this one
        // still find one there.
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
            FirstRunWindow *setup = firstRunWindow(app);
            QVERIFY(setup);
            // A file where a folder must go makes the set-up fail.
            QFile blocker(dir.filePath("Images"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            setup->field("Text1")->setText("boss");
            setup->field("Text3")->setText("pw");
            setup->runSetUp();
            // After the failure there are two messages and no settings file. OK is enabled again
            // and the done panel stays hidden, so the set-up can be run again.
            QCOMPARE(messages->shown.size(), 2);
            QVERIFY(!QFile::exists(SettingsFile::path(dir.path())));
            QVERIFY(setup->okButton()->isEnabled());
            QVERIFY(!setup->donePanel()->isVisibleTo(setup));
            // With the blocking file removed, the same window's second run succeeds and makes
            // exactly one employee.
            QFile::remove(dir.filePath("Images"));
            messages->shown.clear();
            setup->runSetUp();
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
            QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM employee")->toInt(), 1);
            delete setup;
        }
    }

    // The customer database an interrupted set-up left is held by another workstation's long
    // write: the set-up says so once, in Thai (no error number before it), writes nothing, and
    // runs once the other is done.
    void aFirstRunWhileAnotherWorkstationHoldsADatabase()
    {
        QTemporaryDir dir;
        const QString customers = dir.filePath("QXcustomer.mdb");
        // Creates the customer database in advance, as an interrupted set-up would have left it;
        // createFile returns a false value on success.
        QVERIFY(!Database::createFile(customers));
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        FirstRunWindow *setup = firstRunWindow(app);
        QVERIFY(setup);
        {
            QSqlDatabase other = Database::openPrivate("other workstation", customers);
            // The exclusive transaction holds that file while the set-up runs; it is rolled back
            // only afterwards.
            QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
            runSetUpForBoss(setup);
            QVERIFY(QSqlQuery(other).exec("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other workstation");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), Database::lockWaitText(customers));
        // The set-up writes nothing: no loan database appears, and OK stays enabled for the retry
        // below.
        QVERIFY(!QFile::exists(dir.filePath("koo.mdb")));
        QVERIFY(setup->okButton()->isEnabled());

        messages->shown.clear();
        setup->runSetUp();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM employee")->toInt(), 1);
        delete setup;
    }

    // An empty file where a database should be is refused, naming the file, and stays empty (the
    // engine would have made it a new database and the menu would have opened on it).
    void emptyDatabaseFileRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("customers") << "QXcustomer.mdb";
        QTest::newRow("loans") << "koo.mdb";
    }
    void emptyDatabaseFileRefused()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(DemoData::make(dir.path(), 2).isEmpty());
        QFile emptied(dir.filePath(file));
        // Truncates the data row's database file to zero bytes in an otherwise whole demo folder.
        QVERIFY(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
        emptied.close();
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        LoginWindow *w = loginWindow(app);
        QVERIFY2(w, "an empty loan database is no reason for the first-run set-up");
        QSignalSpy exit(w, &LoginWindow::exitRequested);
        logIn(w, "admin", "admin");
        // The login asks for exit once and no main menu opens. The message names the emptied file,
        // and the file stays at zero bytes.
        QCOMPARE(exit.count(), 1);
        QVERIFY(!app.mainMenu());
        QVERIFY2(messages->lastText().contains(dir.filePath(file)), qPrintable(messages->lastText()));
        QCOMPARE(QFileInfo(dir.filePath(file)).size(), 0);
        delete w;
    }

    // A first run killed after creating its lock file but before writing into it left a lock
    // that nobody holds; the next first run takes it over instead of waiting for ever.
    void emptyLockFileOfAKilledFirstRunIsTakenOver()
    {
        QTemporaryDir dir;
        // Leaves an empty koo.mdb.lock in the folder before the set-up starts.
        QFile lock(dir.filePath("koo.mdb.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        // QProcess::execute blocks until FIRST_RUNNER ends and returns its exit code; 0 is
        // success, so waiting for ever would hang the test instead.
        QCOMPARE(QProcess::execute(FIRST_RUNNER, {dir.path(), "boss"}), 0);
    }

    // Killed at any moment, a first run leaves a folder that either offers it again or is
    // complete, and never a part-made or empty database in place.
    void interruptedFirstRunIsOfferedAgainOrComplete()
    {
        // The first run times one whole, uninterrupted set-up. That span sets the kill moments
        // below.
        QElapsedTimer clock;
        {
            QTemporaryDir whole;
            clock.start();
            QCOMPARE(QProcess::execute(FIRST_RUNNER, {whole.path(), "boss"}), 0);
        }
        const qint64 span = clock.elapsed();
        constexpr int Moments = 12;
        // Thirteen runs, killed after span * moment / 12 ms; with a span of 1200 ms, moment 3
        // waits 300 ms. Moment 0 kills at once and moment 12 about when a whole run would end.
        for (int moment = 0; moment <= Moments; ++moment) {
            QTemporaryDir dir;
            QProcess run;
            run.start(FIRST_RUNNER, {dir.path(), "boss"});
            QVERIFY(run.waitForStarted());
            QTest::qSleep(int(span * moment / Moments));
            run.kill();
            run.waitForFinished();

            // Each database file is either absent or non-empty; a zero-byte file in place fails
            // with its name.
            for (const char *file : {"koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb"})
                QVERIFY2(!QFile::exists(dir.filePath(file)) || QFileInfo(dir.filePath(file)).size() > 0, file);
            Session::reset();
            // Loads the folder's settings into a fresh session, and runs the set-up again to the
            // end if start-up would still offer it.
            AppServices::takeStartup(Session::login(), dir.path(), SettingsFile::readStartup(dir.path()));
            if (AppServices::needsFirstRun(Session::login()))
                QCOMPARE(QProcess::execute(FIRST_RUNNER, {dir.path(), "boss"}), 0);
            // openSharedDatabases returns a false value on success; the failure message carries
            // the moment of the kill.
            QVERIFY2(!AppServices::openSharedDatabases(Session::login()), qPrintable(QString::number(moment)));
            // The test expects a run of FIRST_RUNNER with code boss to give that employee the
            // password "pw boss".
            QCOMPARE(AppServices::checkLogin("boss", "pw boss").outcome, LoginCheck::Outcome::Ok);
            QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM employee")->toInt(), 1);
            Database::closeAll();
        }
    }

    // Two set-ups started at once on one folder: one makes the first employee, the other is refused.
    void twoFirstRunsAtOnceMakeOneEmployee()
    {
        // Three attempts, since which process gets ahead differs from run to run.
        for (int attempt = 0; attempt < 3; ++attempt) {
            QTemporaryDir dir;
            QProcess first, second;
            first.start(FIRST_RUNNER, {dir.path(), "one"});
            second.start(FIRST_RUNNER, {dir.path(), "two"});
            QVERIFY(first.waitForFinished() && second.waitForFinished());
            // Exactly one process exits with 0; the other must end with exit code 3 or 4.
            QCOMPARE(QList<int>({first.exitCode(), second.exitCode()}).count(0), 1);
            const int refused = first.exitCode() == 0 ? second.exitCode() : first.exitCode();
            QVERIFY2(refused == 3 || refused == 4, qPrintable(QString::number(refused)));
            // Whichever won, the loan database holds exactly one employee.
            const QSqlDatabase db = Database::openPrivate("count", dir.filePath("koo.mdb"));
            QCOMPARE(scalarSql(db, "SELECT count(*) FROM employee")->toInt(), 1);
            QSqlDatabase::removeDatabase("count");
        }
    }

    // Enter presses the set-up's "ตกลง" and the OK of its completion notice.
    void enterPressesTheFirstRunButtons()
    {
        QTemporaryDir dir;
        MessengerGuard messages;
        AppController app(dir.path());
        QVERIFY(app.start());
        FirstRunWindow *setup = firstRunWindow(app);
        QVERIFY(setup);
        setup->show();
        QVERIFY(QTest::qWaitForWindowExposed(setup));
        setup->field("Text1")->setText("boss");
        setup->field("Text3")->setText("pw");
        setup->field("Text3")->setFocus();
        // Return in the password box moves focus to the OK button without running the set-up.
        QTest::keyClick(setup->field("Text3"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), setup->okButton());
        // Return on the focused OK runs the set-up. On success focus moves to the done panel's
        // button, where the keypad's Enter key opens the login window.
        QTest::keyClick(setup->okButton(), Qt::Key_Return);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(setup->donePanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), setup->doneButton());
        QTest::keyClick(setup->doneButton(), Qt::Key_Enter);
        QVERIFY(loginWindow(app));
        delete app.currentWindow();
    }

    // --timing measures a login made with Enter from its start, never a negative time.
    void timingOfALoginMadeWithEnter()
    {
        QTemporaryFile captured;
        QVERIFY(captured.open());
        // Flushes stderr before moving its descriptor, so earlier output is not written into the
        // capture file.
        std::fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        // Points descriptor 2 at the temporary file; the timing line that the program writes to
        // stderr during the login lands there.
        dup2(captured.handle(), STDERR_FILENO);
        {
            MessengerGuard messages;
            AppController app(m_demo.path());
            app.setTimingShown(true);
            QVERIFY(app.start());
            LoginWindow *w = loginWindow(app);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->codeBox()->setText("admin");
            w->passwordBox()->setText("admin");
            w->passwordBox()->setFocus();
            QTest::keyClick(w->passwordBox(), Qt::Key_Return);
            // QTRY_VERIFY polls while the event loop runs, since a login started by Enter may
            // finish only after events are processed.
            QTRY_VERIFY(app.mainMenu());
            QCoreApplication::processEvents();
            delete app.mainMenu();
        }
        // Flushes stderr into the file, then restores the saved descriptor and closes the
        // duplicate.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        QFile out(captured.fileName());
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(out.readAll());
        // The pattern allows a minus sign, so a negative time is caught and fails the range check
        // instead of simply not matching.
        const QRegularExpressionMatch m = QRegularExpression("login: (-?\\d+) ms").match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        // The time must be at least 0 and under 60000 ms.
        QVERIFY2(m.captured(1).toLongLong() >= 0 && m.captured(1).toLongLong() < 60000, qPrintable(text));
    }

    // Whatever the desktop's language, numbers that widgets write read back as numbers.
    void startUpFixesTheNumberLocale()
    {
        // Under a German default locale, 1234.5 would be written as "1.234,5"; after start(), the
        // default writes "1234.5" with no group separator.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        AppController app(m_demo.path());
        QVERIFY(app.start());
        QCOMPARE(QLocale().toString(1234.5), QStringLiteral("1234.5"));
        delete app.currentWindow();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
