#include "admin/store/penaltystepstore.h"
#include "admin/ui/penaltystepmodel.h"
#include "admin/ui/penaltytables.h"
#include "admin/ui/penaltytablewindow.h"
#include "common/session.h"

#include "common/database.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

const QString Allowed = QStringLiteral("อนุญาต");

void addSteps(const QString &table, const QList<std::pair<int, double>> &steps)
{
    PenaltyStepStore store(Database::loan(), table);
    for (const auto &[days, fee] : steps)
        store.add(days, fee);
}

QList<std::pair<qint64, double>> storedSteps(const QString &table)
{
    QList<std::pair<qint64, double>> rows;
    for (const StoredPenaltyStep &s : PenaltyStepStore(Database::loan(), table).steps())
        rows.append({s.duration.value_or(-1), s.fee.value_or(-1)});
    return rows;
}

PenaltyTableWindow *window()
{
    return singleWindow<PenaltyTableWindow>();
}

// Types `text` into a cell of the grid as a user would, leaving the editor open.
QLineEdit *typeIntoCell(int row, int column, const QString &text)
{
    PenaltyStepGrid *grid = window()->grid();
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->edit(grid->currentIndex());
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        if (!e->isHidden())
            editor = e;
    if (!editor)
        qFatal("no cell editor");
    editor->setFocus();
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar ch : text) // one at a time: Thai too
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    return editor;
}

void typeAndReturn(int row, int column, const QString &text)
{
    QTest::keyClick(typeIntoCell(row, column, text), Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits a cell on Return by a queued call
}

} // namespace

class TestPenaltyTables : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;

private slots:
    void init()
    {
        Session::reset();
        Session::login().rights.blacklist = Allowed;
        m_folders.open();
    }
    void cleanup() { closeEveryWindow(); }

    // Only the six tables, spelled exactly, are opened; anything else is refused before a query.
    void otherNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("another table") << "employee";
        QTest::newRow("other case") << "plub_daily";
        QTest::newRow("statement") << "Plub_Daily; DELETE FROM employee";
    }
    void otherNamesAreRefused()
    {
        QFETCH(QString, name);
        MessengerGuard messages;
        bool created = false;
        showPenaltyTable(name, false);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().contains(name));
        singleWindow<PenaltyTableWindow>(&created);
        QVERIFY(created);
        QVERIFY_THROWS_EXCEPTION(Failure, PenaltyStepStore(Database::loan(), name));
    }

    // The penalty rule takes the first step whose days reach the days late: the window must keep
    // stored order and ID order as the rows were entered.
    void rowsAreShownInIdOrderAndEditedInPlace()
    {
        addSteps("Plub_Monthly", {{30, 10}, {60, 15}, {90, 20}});
        MessengerGuard messages;
        showPenaltyTable("Plub_Monthly", false);
        PenaltyStepModel *model = window()->model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(window()->isVisible());
        QVERIFY(window()->windowTitle().contains("Plub_Monthly"));
        QCOMPARE(model->rowCount(), 4); // three rows and the new line
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("จำนวนวัน"));
        QCOMPARE(model->data(model->index(1, PenaltyStepModel::Duration), Qt::DisplayRole).toString(), QString("60"));

        typeAndReturn(1, PenaltyStepModel::Fee, "15.5");
        // A new row is stored once it has both values.
        typeAndReturn(3, PenaltyStepModel::Duration, "120");
        QCOMPARE(storedSteps("Plub_Monthly").size(), 3);
        typeAndReturn(3, PenaltyStepModel::Fee, "24");
        QCOMPARE(storedSteps("Plub_Monthly"), (QList<std::pair<qint64, double>>{{30, 10}, {60, 15.5}, {90, 20}, {120, 24}}));
        QCOMPARE(model->rowCount(), 5);

        // Delete removes the current row after the question.
        window()->grid()->setCurrentIndex(model->index(0, PenaltyStepModel::Duration));
        QTest::keyClick(window()->grid(), Qt::Key_Delete);
        QCOMPARE(messages->lastText(), QString("คุณต้องการลบ Record นี้ใช่หรือไม่"));
        QCOMPARE(storedSteps("Plub_Monthly"), (QList<std::pair<qint64, double>>{{60, 15.5}, {90, 20}, {120, 24}}));
        window()->close();
        QCOMPARE(messages->shown.size(), 1); // still ascending: no warning
    }

    // A value the table cannot act on is refused with a message before it is stored, and stays
    // typed in its cell to be mended.
    void cellsRefuseWhatTheTableCannotTake_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("days with a fraction") << int(PenaltyStepModel::Duration) << "30.5";
        QTest::newRow("negative days") << int(PenaltyStepModel::Duration) << "-1";
        QTest::newRow("letters in the days") << int(PenaltyStepModel::Duration) << "3o";
        QTest::newRow("a Thai letter in the days") << int(PenaltyStepModel::Duration) << "ก";
        QTest::newRow("days beyond a hundred years") << int(PenaltyStepModel::Duration) << "40000";
        QTest::newRow("percent as text") << int(PenaltyStepModel::Fee) << "ten";
        QTest::newRow("days beyond the range") << int(PenaltyStepModel::Duration) << "1e999"; // ended the program
        QTest::newRow("percent beyond the range") << int(PenaltyStepModel::Fee) << "1e999";
        QTest::newRow("percent with a comma") << int(PenaltyStepModel::Fee) << "1,5";
        QTest::newRow("percent a billion") << int(PenaltyStepModel::Fee) << "1000000000"; // 32,876,712,329 baht late
        QTest::newRow("negative percent") << int(PenaltyStepModel::Fee) << "-5";
        QTest::newRow("emptied percent") << int(PenaltyStepModel::Fee) << "";
    }
    void cellsRefuseWhatTheTableCannotTake()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        addSteps("Plub_Daily", {{30, 10}});
        MessengerGuard messages;
        showPenaltyTable("Plub_Daily", false);
        QLineEdit *editor = typeIntoCell(0, column, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].icon, Message::Icon::Warning);
        QCOMPARE(storedSteps("Plub_Daily"), (QList<std::pair<qint64, double>>{{30, 10}}));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), text);
        QCOMPARE(window()->grid()->currentIndex(), window()->model()->index(0, column));
        // Moving to another row says it again and goes back to the cell.
        window()->grid()->setCurrentIndex(window()->model()->index(1, PenaltyStepModel::Duration));
        QCoreApplication::processEvents();
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(window()->grid()->currentIndex(), window()->model()->index(0, column));
        QCOMPARE(editor->text(), text);
        QTest::keyClick(editor, Qt::Key_Escape); // given up: the window closes without a word
        window()->close();
        QVERIFY(!window()->isVisible());
        QCOMPARE(messages->shown.size(), 2);
    }

    // Days that do not grow from row to row are refused before they are stored: the rule takes
    // the first step whose days reach the days late, so a row of 45 days after one of 36,500
    // could never be reached.
    void daysOutOfOrderAreRefused()
    {
        addSteps("Plub_Weekly", {{30, 10}, {36500, 20}});
        MessengerGuard messages;
        showPenaltyTable("Plub_Weekly", false);
        QLineEdit *editor = typeIntoCell(2, PenaltyStepModel::Duration, "45");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(messages->lastText(), QString("จำนวนวัน ต้องมากกว่า 36500 ของแถวก่อนหน้า : ให้ใส่จำนวนวันจากน้อยไปหามาก"));
        QCOMPARE(editor->text(), QString("45"));
        QTest::keyClick(editor, Qt::Key_Escape); // given up: nothing stored
        QCOMPARE(storedSteps("Plub_Weekly").size(), 2);

        // Mended: the long step shortened, then the new one after it.
        typeAndReturn(1, PenaltyStepModel::Duration, "60");
        QCOMPARE(storedSteps("Plub_Weekly"), (QList<std::pair<qint64, double>>{{30, 10}, {60, 20}}));
        editor = typeIntoCell(0, PenaltyStepModel::Duration, "60");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(messages->lastText(), QString("จำนวนวัน ต้องน้อยกว่า 60 ของแถวถัดไป : ให้ใส่จำนวนวันจากน้อยไปหามาก"));
        QTest::keyClick(editor, Qt::Key_Escape);
        typeAndReturn(2, PenaltyStepModel::Duration, "90");
        typeAndReturn(2, PenaltyStepModel::Fee, "30");
        QCOMPARE(storedSteps("Plub_Weekly"), (QList<std::pair<qint64, double>>{{30, 10}, {60, 20}, {90, 30}}));
        QCOMPARE(messages->shown.size(), 2);
        window()->close();
        QCOMPARE(messages->shown.size(), 2); // in order: no warning
    }

    // Asked for another table while open, the window stores the edit in progress and shows the
    // table asked for, with the new caller's view-only choice.
    void anotherTableCommitsAndSwitches()
    {
        addSteps("Plub_Daily", {{30, 10}});
        addSteps("Plub_Weekly_Finance", {{7, 5}, {14, 8}});
        MessengerGuard messages;
        showPenaltyTable("Plub_Daily", false);
        typeIntoCell(0, PenaltyStepModel::Fee, "12");
        showPenaltyTable("Plub_Weekly_Finance", true);
        QCOMPARE(storedSteps("Plub_Daily"), (QList<std::pair<qint64, double>>{{30, 12}}));
        QCOMPARE(window()->table(), QString("Plub_Weekly_Finance"));
        QVERIFY(window()->windowTitle().contains("Plub_Weekly_Finance"));
        QCOMPARE(window()->model()->rowCount(), 2);
        QVERIFY(!window()->model()->isEditable());
        QCOMPARE(Session::handOver().callerTag, QString("Plub_Weekly_Finance"));
        QVERIFY(messages->shown.isEmpty());
    }

    void readOnlyUnlessAllowed_data()
    {
        QTest::addColumn<QString>("blacklist");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("editable");
        QTest::newRow("allowed") << Allowed << false << true;
        QTest::newRow("allowed, from a contract") << Allowed << true << false;
        QTest::newRow("read only") << "อ่านอย่างเดียว" << false << false;
        QTest::newRow("not allowed") << "ไม่อนุญาต" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void readOnlyUnlessAllowed()
    {
        QFETCH(QString, blacklist);
        QFETCH(bool, viewOnly);
        QFETCH(bool, editable);
        addSteps("Plub_Weekly", {{7, 10}});
        Session::login().rights.blacklist = blacklist;
        MessengerGuard messages;
        showPenaltyTable("Plub_Weekly", viewOnly);
        PenaltyStepModel *model = window()->model();
        QCOMPARE(model->isEditable(), editable);
        QCOMPARE(model->rowCount(), editable ? 2 : 1);
        QCOMPARE(bool(model->flags(model->index(0, PenaltyStepModel::Fee)) & Qt::ItemIsEditable), editable);
        QCOMPARE(model->setData(model->index(0, PenaltyStepModel::Fee), "99", Qt::EditRole), editable);
        if (editable)
            QCOMPARE(storedSteps("Plub_Weekly").value(0).second, 99.0);
        window()->grid()->setCurrentIndex(model->index(0, 0));
        QTest::keyClick(window()->grid(), Qt::Key_Delete);
        // Allowed: changed, then deleted; otherwise untouched.
        using Rows = QList<std::pair<qint64, double>>;
        QCOMPARE(storedSteps("Plub_Weekly"), (editable ? Rows() : Rows{{7, 10}}));
    }

    // Leaving a table stored before its rows were checked warns when its days do not grow from
    // row to row and names a row holding a value outside the bounds; a half-filled new line is
    // reported as not stored.
    void leavingWarns()
    {
        addSteps("Plub_Monthly_Finance", {{60, 10}, {30, 15}, {90, 1e9}});
        MessengerGuard messages;
        showPenaltyTable("Plub_Monthly_Finance", false);
        typeAndReturn(3, PenaltyStepModel::Duration, "120");
        window()->close();
        QCOMPARE(messages->shown.size(), 3);
        QCOMPARE(messages->shown[0].text, QString("แถวใหม่ไม่ได้จัดเก็บ เพราะต้องมีทั้งจำนวนวัน และ % ค่าปรับ ต่อปี"));
        QCOMPARE(messages->shown[1].text, QString("ตาราง Plub_Monthly_Finance : ให้ใส่จำนวนวันจากน้อยไปหามาก"));
        QCOMPARE(messages->shown[2].text, QString("ตาราง Plub_Monthly_Finance แถว ID 3 : % ค่าปรับ ต่อปี ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง "
                                                  "1,000 (ค่าที่เกิน 1,000 ไม่มีผู้ให้กู้ใช้) กรุณาแก้ไขให้ถูกต้อง"));
        QCOMPARE(storedSteps("Plub_Monthly_Finance").size(), 3);
    }

    // "ออก" with a cell value that cannot be stored: the message, and the window stays open with
    // the value still typed; once mended it is stored and the window closes.
    void refusedCellKeepsTheWindowOpen()
    {
        addSteps("Plub_Daily", {{30, 10}});
        MessengerGuard messages;
        showPenaltyTable("Plub_Daily", false);
        QLineEdit *editor = typeIntoCell(0, PenaltyStepModel::Fee, "ten");
        window()->close();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), QString("% ค่าปรับ ต่อปี ต้องเป็นตัวเลข ตั้งแต่ 0 ถึง 1,000 (ค่าที่เกิน 1,000 ไม่มีผู้ให้กู้ใช้) "
                                               "กรุณาแก้ไขให้ถูกต้อง"));
        QVERIFY(window()->isVisible());
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QString("ten"));
        editor->setText("12");
        window()->close();
        QVERIFY(!window()->isVisible());
        QCOMPARE(storedSteps("Plub_Daily"), (QList<std::pair<qint64, double>>{{30, 12}}));
    }

    void ascendingDurations_data()
    {
        QTest::addColumn<QList<int>>("days"); // -1: no value
        QTest::addColumn<bool>("ascending");
        QTest::newRow("none") << QList<int>{} << true;
        QTest::newRow("growing") << QList<int>{30, 60, 90} << true;
        QTest::newRow("equal") << QList<int>{30, 30} << false;
        QTest::newRow("falling") << QList<int>{60, 30} << false;
        QTest::newRow("missing") << QList<int>{30, -1} << false;
    }
    void ascendingDurations()
    {
        QFETCH(QList<int>, days);
        QFETCH(bool, ascending);
        QList<StoredPenaltyStep> steps;
        for (int d : days)
            steps.append({.id = steps.size() + 1, .duration = d < 0 ? std::nullopt : std::optional<qint64>(d), .fee = 1});
        QCOMPARE(PenaltyStepStore::durationsAscending(steps), ascending);
    }
};

QTEST_MAIN(TestPenaltyTables)
#include "tst_penaltytables.moc"
