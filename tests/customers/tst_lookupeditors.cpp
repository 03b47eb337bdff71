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
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->objectName() == name && !w->isHidden();
        return n;
    }

private slots:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
        QVERIFY(m->setData(m->index(1, 0), "ลูกค้าวีไอพี"));
        editor->close();
        CustomerWindow w;
        QComboBox *groups = w.form()->group;
        QCOMPARE(groups->itemText(groups->count() - 1), QString("ลูกค้าวีไอพี"));
    }

    // A prefix typed across the new row's two cells (นาง, Tab, หญิง, Enter) is stored once,
    // whole, every character of it.
    void aNewRowIsStoredWhole()
    {
        CustomerFixture data;
        MessengerGuard messages;
        LookupListEditor *editor = LookupListEditor::showList(LookupListEditor::List::Prefixes);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTableView *grid = editor->grid();
        const int rows = grid->model()->rowCount();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
        const auto type = [](const QString &text) {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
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
        QTRY_COMPARE(prefixes(), before + QStringList{u"นาง|หญิง"_qs});
        QCOMPARE(grid->model()->rowCount(), rows + 1);
        QVERIFY(messages->shown.isEmpty());

        // The next row typed, then the window closed: stored as leaving the row stores it.
        grid->setCurrentIndex(grid->model()->index(rows, 0));
        type(u"นาย"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(u"ชาย"_qs);
        editor->close();
        QCOMPARE(prefixes(), before + QStringList({u"นาง|หญิง"_qs, u"นาย|ชาย"_qs}));
    }

    void postalCodeEditorFilters()
    {
        CustomerFixture data;
        MessengerGuard messages;
        PostalCodeEditor *e = showSingleWindow<PostalCodeEditor>();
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
        QCOMPARE(e->model()->data(e->model()->index(0, 3)).toString(), QString("กะทู้"));

        // An edit is stored; "จัดเก็บ" closes the window.
        QVERIFY(e->model()->setData(e->model()->index(0, 5), "83999"));
        QCOMPARE(LookupStore(data.customers()).postcode("ภูเก็ต", "กะทู้", e->model()->data(e->model()->index(0, 4)).toString()),
                 std::optional<QString>("83999"));
        e->findChild<QWidget *>("Command3")->setFocus();
        QMetaObject::invokeMethod(e->findChild<QObject *>("Command3"), "click");
        QTRY_COMPARE(windowsNamed("PostalCode"), 0);
    }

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
