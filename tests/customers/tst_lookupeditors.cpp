/*
 * Drives the lookup-list editors and the customer window the way a clerk would, then checks the
 * database rows, window titles and the customer form's boxes that follow. Each test builds a
 * CustomerFixture for its data and a MessengerGuard whose shown list must stay empty. Editors are
 * found by their object names (TB, PostalCode, user_field), their grids by DataGrid1, and the
 * form's boxes by names such as Combo6 or Frame3/Combo1. The cleanup slot runs between tests so
 * that windows from one test are not found by name in the next.
 */
#include "customerfixture.h"

#include "customers/store/lookupstore.h"
#include "customers/store/lookuptablemodel.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/lookupgrid.h"
#include "customers/ui/lookuplisteditor.h"
#include "customers/ui/postalcodeeditor.h"
#include "customers/ui/userfieldeditor.h"
#include "support/recordingmessenger.h"

#include "common/singlewindow.h"
#include "common/twips.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace vonu;

// The editors of the lookup lists: groups, statuses and prefixes in one list editor, the postal
// codes, the captions of the user fields.
class TestLookupEditors : public QObject
{
    Q_OBJECT

    static int windowsNamed(const QString &name)
    {
        // Counts visible top-level widgets with the given object name; each match adds the bool as
        // 1, so two open windows named TB give 2.
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->objectName() == name && !w->isHidden();
        return n;
    }

private slots:
    // QtTest runs this after every test function. Closing only hides each top-level window, so the
    // posted DeferredDelete events are sent afterwards to destroy those scheduled for deletion
    // before the next test starts.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One LookupListEditor window serves the groups, statuses and prefixes lists. Asking for
    // Statuses while Groups is open must return the same object, still the only visible TB window,
    // retitled and with the status table as its model. The test expects the second of the two rows
    // inserted here at index 1.
    void oneListEditorRebound()
    {
        CustomerFixture data;
        MessengerGuard messages;
        execSql(data.customers(), "INSERT INTO status_cust (size) VALUES ('โสด'), ('สมรส')");
        LookupListEditor *groups = LookupListEditor::showList(LookupListEditor::List::Groups);
        QCOMPARE(groups->windowTitle(), QString("ตาราง กลุ่มลูกค้า"));
        LookupListEditor *statuses = LookupListEditor::showList(LookupListEditor::List::Statuses);
        QCOMPARE(statuses, groups);
        QCOMPARE(windowsNamed("TB"), 1);
        QCOMPARE(statuses->windowTitle(), QString("ตาราง สถานะลูกค้า"));
        QAbstractItemModel *m = statuses->grid()->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("สถานะลูกค้า"));
        QCOMPARE(m->data(m->index(1, 0)).toString(), QString("สมรส"));

        LookupListEditor::showList(LookupListEditor::List::Prefixes);
        // After the same window is switched to Prefixes, its grid has two columns, prefix and sex,
        // as aNewRowIsStoredWhole stores them. Each column is 2500 twips wide, converted with this
        // window's horizontal resolution.
        QCOMPARE(statuses->grid()->model()->columnCount(), 2);
        for (int c = 0; c < 2; ++c)
            QCOMPARE(statuses->grid()->columnWidth(c), twipsToPixelsX(2500, statuses));
        QVERIFY(messages->shown.isEmpty());
    }

    // A group typed into the editor's empty last row comes last in the customer window's list.
    void addedGroupShowsInTheCustomerWindow()
    {
        CustomerFixture data;
        MessengerGuard messages;
        execSql(data.customers(), "INSERT INTO size (size) VALUES ('ลูกค้าทั่วไป')");
        data.addCustomer("c");
        LookupListEditor *editor = LookupListEditor::showList(LookupListEditor::List::Groups);
        QAbstractItemModel *m = editor->grid()->model();
        // Index 1 is the empty row after the one group inserted above, so setData on it adds the
        // group.
        QVERIFY(m->setData(m->index(1, 0), "ลูกค้าวีไอพี"));
        editor->close();
        // The window is built after the edit, so it loads the group list from the database, where
        // the new group is expected last.
        CustomerWindow w;
        QComboBox *groups = w.form()->group;
        QCOMPARE(groups->itemText(groups->count() - 1), QString("ลูกค้าวีไอพี"));
    }

    // A row added or changed through the customer window's own tools menu shows in that window's
    // lists at once (the first customer of a new book meets an empty prefix list), each box
    // keeping what the clerk picked or typed. The district and sub-district lists are those the
    // province and district picks filled.
    void listEditedFromTheMenuShowsAtOnce_data()
    {
        // A row of -1 means the grid's last row, the empty one for adding. Column is the first
        // cell written, and the cells fill the columns from there to the right.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("row"); // -1: the new row
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("list"); // the window's list or caption, as "panel/box" inside a panel
        QTest::addColumn<QString>("shown");
        // The postal rows hold a code, province, district, sub-district and postcode in columns 1
        // to 5. The first row adds a new province, the second a new district of ภูเก็ต, and the
        // third a new sub-district of กะทู้. Each must therefore appear in the box that the test's
        // province or district pick filled.
        const QStringList province = {u"999001"_qs, u"จังหวัดทดลอง"_qs, u"อำเภอทดลอง"_qs, u"ตำบลทดลอง"_qs, u"99999"_qs};
        const QStringList district = {u"999002"_qs, u"ภูเก็ต"_qs, u"เกาะทดลอง"_qs, u"ตำบลทดลอง"_qs, u"83999"_qs};
        const QStringList subDistrict = {u"999003"_qs, u"ภูเก็ต"_qs, u"กะทู้"_qs, u"ตำบลทดลอง"_qs, u"83998"_qs};
        QTest::newRow("group") << "mnu_group_cust" << "TB" << -1 << 0 << QStringList{u"ลูกค้าวีไอพี"_qs} << "Combo6"
                               << u"ลูกค้าวีไอพี"_qs;
        QTest::newRow("status") << "mnu_status_cust" << "TB" << -1 << 0 << QStringList{u"หย่า"_qs} << "Combo5" << u"หย่า"_qs;
        QTest::newRow("prefix") << "mnu_prefix" << "TB" << -1 << 0 << QStringList{u"นาง"_qs, u"หญิง"_qs} << "Combo3"
                                << u"นาง"_qs;
        QTest::newRow("province") << "mnu_post_code" << "PostalCode" << -1 << 1 << province << "Combo9" << province[1];
        QTest::newRow("district") << "mnu_post_code" << "PostalCode" << -1 << 1 << district << "Combo10" << district[2];
        QTest::newRow("sub-district") << "mnu_post_code" << "PostalCode" << -1 << 1 << subDistrict << "Combo11"
                                      << subDistrict[3];
        const QStringList caption = {u"อาชีพ"_qs};
        // The user-field grid has no new row, so row 0's caption in column 3 is rewritten. The
        // same caption must then reach the label and the search and filter combos inside their
        // panels.
        QTest::newRow("user field") << "mnu_user_def" << "user_field" << 0 << 3 << caption << "Label6_1" << caption[0];
        QTest::newRow("search key") << "mnu_user_def" << "user_field" << 0 << 3 << caption << "Frame3/Combo1" << caption[0];
        QTest::newRow("filter column") << "mnu_user_def" << "user_field" << 0 << 3 << caption << "Frame6/Combo2"
                                       << caption[0];
    }
    void listEditedFromTheMenuShowsAtOnce()
    {
        QFETCH(QString, menu);
        QFETCH(QString, editor);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, cells);
        QFETCH(QString, list);
        QFETCH(QString, shown);
        CustomerFixture data;
        MessengerGuard messages;
        CustomerWindow w;
        w.show();
        // add() starts a new customer. The typed name, the typed group and the province and
        // district picks then give the form state that must survive the list reload untouched.
        w.add();
        CustomerForm *form = w.form();
        form->name->setText(u"สมหญิง"_qs);
        form->group->setEditText(u"กลุ่มที่พิมพ์"_qs);
        // Setting the index does not emit activated, so the lambda emits it by hand as a user's
        // pick would.
        const auto pick = [](QComboBox *box, const QString &text) {
            box->setCurrentIndex(box->findText(text));
            emit box->activated(box->currentIndex());
        };
        pick(form->province, u"ภูเก็ต"_qs);
        pick(form->district, u"กะทู้"_qs);
        // The search and filter panels are opened so that their combos, Frame3/Combo1 and
        // Frame6/Combo2, are among the lists checked.
        w.openSearch();
        w.openFilter();
        const auto held = [form] {
            return QStringList{form->name->text(),     form->group->currentText(),    form->status->currentText(),
                               form->prefix->currentText(), form->province->currentText(), form->district->currentText(),
                               form->subDistrict->currentText(), form->cityCall->text()};
        };
        // This is a snapshot of every box the clerk touched, plus the form's changed flag. Both
        // must be the same after the edit.
        const QStringList before = held();
        const bool changed = form->isChanged();

        // Triggering the menu action opens the editor. The loop then takes the visible top-level
        // window that has the editor's object name.
        w.findChild<QAction *>(menu)->trigger();
        QWidget *editorWindow = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == editor && top->isVisible())
                editorWindow = top;
        QVERIFY(editorWindow);
        QAbstractItemModel *m = editorWindow->findChild<QTableView *>("DataGrid1")->model();
        // A row of -1 resolves to the last row. For example, a grid with 3 stored rows plus the
        // empty row has a rowCount of 4, so the cells go to row 3.
        const int at = row < 0 ? m->rowCount() - 1 : row;
        for (int i = 0; i < cells.size(); ++i)
            QVERIFY(m->setData(m->index(at, column + i), cells.at(i)));
        // The row is submitted before the window's lists are checked, because a new row written
        // cell by cell is not stored until the row is left (see aNewRowIsStoredWhole).
        QVERIFY(m->submit());

        QWidget *box = &w;
        // Walks the slash-separated path with one findChild per part. For example, Frame3/Combo1
        // finds Frame3 under the window, then Combo1 under Frame3.
        for (const QString &name : list.split(u'/'))
            box = box->findChild<QWidget *>(name);
        QVERIFY2(box, qPrintable(list));
        // A combo only has to contain the text, but a label's caption must equal it exactly.
        if (auto *combo = qobject_cast<QComboBox *>(box))
            QVERIFY2(combo->findText(shown) >= 0, qPrintable(list));
        else
            QCOMPARE(qobject_cast<QLabel *>(box)->text(), shown);
        QCOMPARE(held(), before);
        QCOMPARE(form->isChanged(), changed);
        QVERIFY(messages->shown.isEmpty());
    }

    // A prefix typed across the new row's two cells (นาง, Tab, หญิง, Enter) is stored once,
    // whole, every character of it.
    void aNewRowIsStoredWhole()
    {
        CustomerFixture data;
        MessengerGuard messages;
        LookupListEditor *editor = LookupListEditor::showList(LookupListEditor::List::Prefixes);
        // The window must be active before any key event is sent, or the keys would not reach its
        // grid.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTableView *grid = editor->grid();
        const int rows = grid->model()->rowCount();
        grid->setFocus();
        // Puts the current index on the first cell of the empty last row. Typing there opens a
        // cell editor, which becomes the focus widget that the keys are sent to.
        grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
        // Each character is sent as its own key event, with Key_unknown and the character as text.
        // This way Thai letters, which have no Qt key code, still arrive as typed text.
        const auto type = [](const QString &text) {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        // Reads the pre_name table as "prefix|sex" strings in id order, so a newly stored row
        // appears at the end.
        const auto prefixes = [&data] {
            QStringList rows;
            SqlQuery q(data.customers(), "SELECT pre_name, sex FROM pre_name ORDER BY id");
            while (q.next())
                rows << q.at(0).toString() + u'|' + q.at(1).toString();
            return rows;
        };
        const QStringList before = prefixes();
        type(u"นาง"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(prefixes(), before); // nothing stored half
        type(u"หญิง"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // QTRY_COMPARE waits through event-loop turns for the store after Enter. The grid grows by
        // exactly one row, the new empty row.
        QTRY_COMPARE(prefixes(), before + QStringList{u"นาง|หญิง"_qs});
        QCOMPARE(grid->model()->rowCount(), rows + 1);
        QVERIFY(messages->shown.isEmpty());

        // The next row typed, then the window closed: stored as leaving the row stores it.
        grid->setCurrentIndex(grid->model()->index(rows, 0));
        type(u"นาย"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(u"ชาย"_qs);
        editor->close();
        // This is a plain QCOMPARE, so the row must already be stored when close() returns.
        QCOMPARE(prefixes(), before + QStringList({u"นาง|หญิง"_qs, u"นาย|ชาย"_qs}));
    }

    // Picking a province narrows both the grid and the district combo, and picking a district
    // narrows the grid further. Each row count includes the empty row for adding; for example, 17
    // + 1 is Phuket's rows plus that row. provincePicked and districtPicked are called directly
    // after the text is set.
    void postalCodeEditorFilters()
    {
        CustomerFixture data;
        MessengerGuard messages;
        PostalCodeEditor *e = showSingleWindow<PostalCodeEditor>();
        // The tester checks the model's consistency on every change during the filtering and the
        // edit, and reports failures through QtTest.
        QAbstractItemModelTester tester(e->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(e->model()->rowCount(), 7477 + 1);
        QCOMPARE(e->model()->headerData(4, Qt::Horizontal).toString(), QString("ตำบล/แขวง"));
        e->provinces()->setCurrentText("ภูเก็ต");
        e->provincePicked();
        QCOMPARE(e->districts()->count(), 3);
        QCOMPARE(e->model()->rowCount(), 17 + 1);
        e->districts()->setCurrentText("กะทู้");
        e->districtPicked();
        QCOMPARE(e->model()->rowCount(), 3 + 1);
        // Column 3 holds the district, so row 0 must show the district just picked.
        QCOMPARE(e->model()->data(e->model()->index(0, 3)).toString(), QString("กะทู้"));

        // An edit is stored; "จัดเก็บ" closes the window.
        QVERIFY(e->model()->setData(e->model()->index(0, 5), "83999"));
        // The edit is read back from the database: the postcode for the province, the district and
        // row 0's sub-district in column 4 must now be the new value.
        QCOMPARE(LookupStore(data.customers()).postcode("ภูเก็ต", "กะทู้", e->model()->data(e->model()->index(0, 4)).toString()),
                 std::optional<QString>("83999"));
        // Command3 gets the focus before its click is invoked. The test then waits until no
        // visible PostalCode window remains.
        e->findChild<QWidget *>("Command3")->setFocus();
        QMetaObject::invokeMethod(e->findChild<QObject *>("Command3"), "click");
        QTRY_COMPARE(windowsNamed("PostalCode"), 0);
    }

    // The user-field grid has exactly five rows and no empty row for adding, and removing row 0 is
    // refused. A caption set in column 3 becomes the customer window's first user label and the
    // accessible name of its box.
    void userFieldCaptions()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        UserFieldEditor *e = showSingleWindow<UserFieldEditor>();
        QAbstractItemModel *m = e->grid()->model();
        QCOMPARE(m->rowCount(), 5); // no row to add with
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("USER FIELD NAME"));
        QVERIFY(!m->removeRows(0, 1));
        QVERIFY(m->setData(m->index(0, 3), "อาชีพ"));
        e->close();
        CustomerWindow w;
        QCOMPARE(w.form()->userLabel[0]->text(), QString("อาชีพ"));
        QCOMPARE(w.form()->user[0]->accessibleName(), QString("อาชีพ")); // a screen reader says the caption shown
    }
};

QTEST_MAIN(TestLookupEditors)
#include "tst_lookupeditors.moc"
