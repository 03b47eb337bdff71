/*
 * Drives UsersWindow through its buttons and boxes, then checks the outcome against EmployeeStore
 * on the loan database and against the messages the window raised. Each test starts from the
 * folders that init opens as a tools user, adds only the employees it needs, and leaves no window
 * behind through cleanup. Buttons are found by object name with child and clicked with real mouse
 * events, so enabled state and signals behave as for a user. MessengerGuard records each message
 * instead of showing it, so tests count messages and compare their text, title and icon.
 */
#include "admin/employeestore.h"
#include "admin/ui/employeelistmodel.h"
#include "admin/ui/userswindow.h"

#include "common/session.h"

#include "common/database.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/findchild.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"
#include "toolsuser.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vonu;

namespace {

// The three right values. A is the full right, R is read-only, and N is what a right is stored as
// when none was chosen (see the checks of added->tool and of the seven fields of s09).
const QString A = QStringLiteral("อนุญาต");
const QString R = QStringLiteral("อ่านอย่างเดียว");
const QString N = QStringLiteral("ไม่อนุญาต");

// A real mouse click does nothing on a disabled button, so a click only has an effect when the
// window has the button enabled.
void click(QWidget *w, const char *name)
{
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

// Gives every right A except sp1, which stays empty, and no supervisor tick. This makes each
// employee added here a holder of the tools right A, which lastToolHolderIsKept depends on.
void addEmployee(const QString &code, const QString &name, const QString &password = QStringLiteral("pw"))
{
    EmployeeStore(Database::loan())
        .add({.code = code,
              .name = name,
              .policy = A,
              .card = A,
              .tool = A,
              .blacklist = A,
              .bk = A,
              .rs = A,
              .sp1 = {},
              .admin = false},
             password);
}

// True only for LoginOutcome::Ok; a wrong password or any other outcome gives false.
bool logsIn(const QString &code, const QString &password)
{
    return EmployeeStore(Database::loan()).login(code, password).outcome == EmployeeStore::LoginOutcome::Ok;
}

// Text24 shows the employee code of the current row and is empty while adding.
QString shownCode(UsersWindow *w)
{
    return child<QLineEdit>(w, "Text24")->text();
}

} // namespace

class TestUsersWindow : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;

private slots:
    // Only employees added by the test exist, which emptyTableAddsWithNoRights relies on when it
    // expects zero rows.
    void init() { openAsToolsUser(m_folders); }
    // Closes every window so none is left open for the next test.
    void cleanup() { closeEveryWindow(); }

    // A new user's whole life in the window, with every message as the window words it.
    void addFindEditDelete()
    {
        addEmployee("admin", "ผู้ดูแล");
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        // Checks the grid's model against Qt's model rules on each change for the rest of the
        // test, failing it through QtTest.
        QAbstractItemModelTester tester(w->grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shownCode(w), QString("admin"));

        // Command1 starts adding: the grid and Command2 are disabled, Command3 (save) is enabled,
        // and the boxes are cleared.
        click(w, "Command1");
        QVERIFY(w->isAdding());
        QVERIFY(!w->grid()->isEnabled());
        QVERIFY(!child(w, "Command2")->isEnabled());
        QVERIFY(child(w, "Command3")->isEnabled());
        QCOMPARE(shownCode(w), QString());
        child<QLineEdit>(w, "Text24")->setText("s01");
        child<QLineEdit>(w, "Text45")->setText("นายสมชาย ใจดี");
        child<QLineEdit>(w, "Text46")->setText("Lab 7");
        QCOMPARE(child<QLineEdit>(w, "Text46")->echoMode(), QLineEdit::Password);
        child<QComboBox>(w, "Combo2")->setCurrentText(R);
        // Combo7 is editable, and a value not among its items is stored as typed (checked through
        // added->rs).
        child<QComboBox>(w, "Combo7")->setCurrentText("ดูได้บ้าง"); // typed text is stored as typed
        child<QCheckBox>(w, "Check1")->setChecked(true);
        click(w, "Command3");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QString("ข้อมูลจัดเก็บ เรียบร้อย"));
        QCOMPARE(messages->shown[0].title, QString("ข้อมูลข่าวสาร"));
        QCOMPARE(messages->shown[0].icon, Message::Icon::Information);
        QVERIFY(!w->isAdding() && w->grid()->isEnabled() && child(w, "Command2")->isEnabled());
        // The stored PWD is an argon2id hash, yet login succeeds with the typed text.
        QVERIFY(logsIn("s01", "Lab 7"));
        const auto added = EmployeeStore(Database::loan()).find("s01");
        QCOMPARE(added->policy, R);
        QCOMPARE(added->rs, QString("ดูได้บ้าง"));
        QCOMPARE(added->tool, N); // not chosen: no right
        QVERIFY(added->admin);
        QVERIFY(scalarSql(Database::loan(), "SELECT PWD FROM employee WHERE EN = 's01'")->toString().startsWith("$argon2id$"));
        // The grid never shows a password.
        for (int c = 0; c < w->grid()->model()->columnCount(); ++c)
            QVERIFY(!w->grid()->model()->index(w->currentRow(), c).data().toString().contains("Lab 7"));

        // Find by a fragment of the name, then change the name leaving the password box empty.
        click(w, "Command1");
        // Command5 leaves the window while it is adding. Flushing DeferredDelete destroys the
        // window, so the next showSingleWindow builds a new one, and only admin and s01 remain
        // stored.
        click(w, "Command5"); // leaving while adding stores nothing
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(EmployeeStore(Database::loan()).listByCode().size(), 2);
        w = showSingleWindow<UsersWindow>();
        click(w, "Command4");
        QVERIFY(child(w, "Frame3")->isVisible());
        QVERIFY(!child(w, "Command1")->isEnabled());
        // Index 1 of Combo1 searches the name column; "ใจดี" matches only s01.
        child<QComboBox>(w, "Combo1")->setCurrentIndex(1);
        child<QLineEdit>(w, "Text11")->setText("ใจดี");
        click(w, "Command13");
        QCOMPARE(shownCode(w), QString("s01"));
        // The password box is never filled from the store, and saving with it empty keeps the old
        // password.
        QCOMPARE(child<QLineEdit>(w, "Text46")->text(), QString());
        // Command11 closes the search frame, which enables Command1 again.
        click(w, "Command11");
        QVERIFY(child(w, "Command1")->isEnabled());
        child<QLineEdit>(w, "Text45")->setText("นายสมชาย ใจดีมาก");
        QVERIFY(w->save());
        QCOMPARE(EmployeeStore(Database::loan()).find("s01")->name, QString("นายสมชาย ใจดีมาก"));
        QVERIFY(logsIn("s01", "Lab 7"));
        // A non-empty password box replaces the password, so the old one no longer works.
        child<QLineEdit>(w, "Text46")->setText("new");
        QVERIFY(w->save());
        QVERIFY(logsIn("s01", "new"));
        QVERIFY(!logsIn("s01", "Lab 7"));

        // Delete: the question panel, "ไม่ใช่" keeps, "ใช่" deletes and shows the next row.
        click(w, "Command2");
        // Frame1 is the delete question panel, with Command7 to keep the row and Command8 to
        // delete it.
        QVERIFY(child(w, "Frame1")->isVisible());
        // The keyboard is on the question, at the answer that keeps ("ลบ" is off now).
        QCOMPARE(w->focusWidget(), child(w, "Command7"));
        click(w, "Command7");
        QVERIFY(!child(w, "Frame1")->isVisible());
        // Answering keep hides the panel and returns focus to the grid.
        QCOMPARE(w->focusWidget(), w->grid());
        QVERIFY(EmployeeStore(Database::loan()).find("s01"));
        click(w, "Command2");
        click(w, "Command8");
        QVERIFY(!EmployeeStore(Database::loan()).find("s01"));
        // After the delete, admin is the only row left, so the window shows it.
        QCOMPARE(shownCode(w), QString("admin"));
        QVERIFY(child(w, "Command1")->isEnabled());
    }

    // Adding a code that exists is refused: the window stays adding, with what was typed.
    void aCodeThatExistsIsRefused()
    {
        addEmployee("admin", "ผู้ดูแล");
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        click(w, "Command1");
        child<QLineEdit>(w, "Text24")->setText("admin");
        child<QLineEdit>(w, "Text45")->setText("คนใหม่");
        // A duplicate code makes save return false without leaving adding mode or clearing the
        // typed boxes.
        QVERIFY(!w->save());
        QCOMPARE(messages->lastText(), QString("รหัสพนักงาน admin มีอยู่แล้ว กรุณาใช้รหัสอื่น"));
        QVERIFY(w->isAdding());
        QCOMPARE(child<QLineEdit>(w, "Text45")->text(), QString("คนใหม่"));
        // Only admin exists, so nothing was written.
        QCOMPARE(EmployeeStore(Database::loan()).listByCode().size(), 1);
        child<QLineEdit>(w, "Text24")->setText("s02");
        QVERIFY(w->save());
        QCOMPARE(EmployeeStore(Database::loan()).find("s02")->name, QString("คนใหม่"));
    }

    void lastEmployeeIsKept()
    {
        addEmployee("only", "คนเดียว");
        MessengerGuard messages;
        QPointer<UsersWindow> w = showSingleWindow<UsersWindow>();
        // Deleting the only employee is refused with one message, and the window stays open with
        // delete still enabled.
        click(w, "Command2");
        click(w, "Command8");
        QVERIFY(EmployeeStore(Database::loan()).find("only"));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(w && w->isVisible());
        QVERIFY(child(w, "Command2")->isEnabled());
    }

    // The last employee with the tools right "อนุญาต" is not deleted; the window says why.
    void lastToolHolderIsKept()
    {
        addEmployee("a1", "ผู้ดูแล");
        EmployeeStore(Database::loan())
            .add({.code = "r1",
                  .name = "ดูอย่างเดียว",
                  .policy = A,
                  .card = A,
                  .tool = R,
                  .blacklist = A,
                  .bk = A,
                  .rs = A,
                  .sp1 = {},
                  .admin = false},
                 "pw");
        MessengerGuard messages;
        QPointer<UsersWindow> w = showSingleWindow<UsersWindow>();
        // a1 is shown first in code order. It is the only holder of the tools right A, because r1
        // has R.
        QCOMPARE(shownCode(w), "a1");
        click(w, "Command2");
        click(w, "Command8");
        QVERIFY(EmployeeStore(Database::loan()).find("a1"));
        // The refusal text is the store's LastToolHolderMessage behind a fixed prefix.
        QCOMPARE(messages->lastText(), "ลบไม่ได้: " + EmployeeStore::LastToolHolderMessage.toString());
    }

    // Search matches the typed text literally anywhere in the chosen column, in code order; Next
    // walks on and says "Not found" past the last match, again and again.
    void searchIsLiteral_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found"); // codes found by Find, then each Next
        // In an SQL LIKE pattern, % and _ would match every code. Each expected list contains only
        // the code holding the character itself, so the text must be matched literally.
        QTest::newRow("percent") << 0 << "%" << QStringList{"a%1"};
        QTest::newRow("underscore") << 0 << "_" << QStringList{"b_2"};
        QTest::newRow("name fragment") << 1 << "ชัย" << QStringList{"a%1", "c3"};
        // Key -1 chooses no column, and every row is found whatever the text.
        QTest::newRow("no key: every row") << -1 << "zzz" << QStringList{"a%1", "b_2", "c3"};
        // Find shows "Not found" at once, and walked stays empty.
        QTest::newRow("nothing") << 1 << "ไม่มี" << QStringList{};
    }
    void searchIsLiteral()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        addEmployee("c3", "นายวิชัย");
        addEmployee("b_2", "นางมาลี");
        addEmployee("a%1", "นายชัยชนะ");
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        click(w, "Command4");
        child<QComboBox>(w, "Combo1")->setCurrentIndex(key);
        child<QLineEdit>(w, "Text11")->setText(text);
        QStringList walked;
        click(w, "Command13");
        // The loop stops at the first message, or once it has taken one more code than expected,
        // so an endless Next cannot hang the test. For "name fragment", Find shows a%1, Next shows
        // c3, and the next Next gives "Not found", leaving {a%1, c3}.
        while (messages->shown.isEmpty() && walked.size() <= found.size()) {
            walked.append(shownCode(w));
            click(w, "Command12");
        }
        QCOMPARE(walked, found);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QString("Not found"));
        QCOMPARE(messages->shown[0].title, QString("Information"));
        QCOMPARE(messages->shown[0].icon, Message::Icon::Critical);
        // Another Next past the end shows "Not found" again rather than wrapping.
        click(w, "Command12");
        QCOMPARE(messages->shown.size(), 2);
    }

    // "เพิ่ม" while the administrator's row is shown: the new employee starts with every right
    // "ไม่อนุญาต" and no supervisor tick, and logs in with none (the row shown was copied, so every
    // user added that way became a supervisor with every right).
    void aUserAddedAfterTheAdministratorHasNoRight()
    {
        addEmployee("admin", "ผู้ดูแล");
        // Makes admin a supervisor holding A in every right, Sp1 included, so the shown row has
        // everything a copy could carry.
        execSql(Database::loan(), "UPDATE employee SET admin = 1, Sp1 = 'อนุญาต'");
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        QCOMPARE(child<QComboBox>(w, "Combo4")->currentText(), A);
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        click(w, "Command1");
        // Combo2 to Combo8 are the seven right boxes.
        const QStringList rights = {"Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8"};
        for (const QString &right : rights)
            QCOMPARE(child<QComboBox>(w, right)->currentText(), N);
        QVERIFY(!child<QCheckBox>(w, "Check1")->isChecked());
        child<QLineEdit>(w, "Text24")->setText("s09");
        child<QLineEdit>(w, "Text46")->setText("pw9");
        QVERIFY(w->save());
        const auto login = EmployeeStore(Database::loan()).login("s09", "pw9");
        QCOMPARE(login.outcome, EmployeeStore::LoginOutcome::Ok);
        const Employee &e = *login.employee;
        // All seven rights, in the order policy, card, tool, blacklist, bk, rs, sp1, must be N.
        QCOMPARE((QStringList{e.policy, e.card, e.tool, e.blacklist, e.bk, e.rs, e.sp1}), QStringList(7, N));
        QVERIFY(!e.admin);
    }

    // An empty table: add and save without choosing rights stores a row with no right.
    void emptyTableAddsWithNoRights()
    {
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        QCOMPARE(w->grid()->model()->rowCount(), 0);
        // With no rows, save fails with an error titled "พบข้อผิดพลาด".
        QVERIFY(!w->save()); // nothing to save into yet
        QCOMPARE(messages->shown[0].title, QString("พบข้อผิดพลาด"));
        click(w, "Command1");
        child<QLineEdit>(w, "Text24")->setText("first");
        QVERIFY(w->save());
        const auto first = EmployeeStore(Database::loan()).find("first");
        QCOMPARE(first->policy, N);
        QCOMPARE(first->blacklist, N);
        // No password was typed, so the empty password logs in.
        QVERIFY(logsIn("first", ""));
    }

    void enterMovesThroughTheBoxes()
    {
        addEmployee("admin", "ผู้ดูแล");
        auto *w = showSingleWindow<UsersWindow>();
        // Key clicks reach the focus widget only when the window is active.
        QApplication::setActiveWindow(w);
        const QStringList order = {"Text24", "Text45", "Text46", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6"};
        child(w, "Text24")->setFocus();
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            // Editable combo boxes take focus in their inner line edit, which has no object name,
            // so the parent's name is compared instead.
            QCOMPARE(focus->objectName().isEmpty() ? focus->parentWidget()->objectName() : focus->objectName(), order[i]);
        }
    }

    // The hidden Restore box belongs to the window (saved back, gone with the window), and text
    // typed into a right box with Enter never joins the values it offers.
    void rightBoxesBelongToTheWindow()
    {
        addEmployee("admin", "ผู้ดูแล");
        execSql(Database::loan(), "UPDATE employee SET Sp1 = 'อนุญาต'");
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        QApplication::setActiveWindow(w);
        auto *restore = child<QComboBox>(w, "Combo8");
        // Combo8 is hidden, yet it is loaded with the stored value and saved back unchanged.
        QVERIFY(!restore->isVisible());
        QCOMPARE(restore->currentText(), A);
        auto *customers = child<QComboBox>(w, "Combo6");
        customers->setFocus();
        customers->lineEdit()->selectAll();
        QTest::keyClicks(customers, "abc");
        QTest::keyClick(customers, Qt::Key_Return);
        // Pressing Enter does not add "abc" as an item; the box keeps its three choices.
        QCOMPARE(customers->count(), 3);
        QCOMPARE(customers->currentText(), QString("abc"));
        QVERIFY(w->save());
        QCOMPARE(EmployeeStore(Database::loan()).find("admin")->sp1, A);
        QCOMPARE(EmployeeStore(Database::loan()).find("admin")->bk, QString("abc"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hidden combo box goes with the window, so no top-level widget remains.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void pictureAndReportAreNotOffered()
    {
        addEmployee("admin", "ผู้ดูแล");
        MessengerGuard messages;
        auto *w = showSingleWindow<UsersWindow>();
        // Command6 and Command18 only show the "not offered" message and do nothing else.
        for (const char *name : {"Command6", "Command18"}) {
            click(w, name);
            QCOMPARE(messages->lastText(), QString("ยังไม่อนุญาตให้ใช้เมนูนี้"));
            QCOMPARE(messages->shown.last().title, QString("ข้อมูลข่าวสาร"));
        }
    }
};

QTEST_MAIN(TestUsersWindow)
#include "tst_userswindow.moc"
