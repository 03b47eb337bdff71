/*
 * Drives the two archive windows against a demo lender's book built in a temporary folder, with
 * the clock fixed so the demo data comes out the same on each run. Each test opens a window
 * through open(), which clears the recorded messages, shows the window and lets it delete itself
 * when it closes. The QPointer m_window then goes null, and that is how a test sees the window
 * close. The helpers read and select list rows by object name and read back what the recording
 * messenger showed. All tests share one pair of databases, so each puts back the contracts it
 * moves or reopens before the next test reads them.
 */
#include "payments/ui/archivemovewindow.h"

#include "app/demodata.h"
#include "archivesample.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/session.h"
#include "common/sqlquery.h"
#include "payments/store/archivemove.h"
#include "support/findchild.h"
#include "support/recordingmessenger.h"

#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

// The two archive windows on the demo lender's book: gathering contracts in the target side's
// list and moving them out and back.
class TestArchiveMoveWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in "/" so database file names can be appended to it directly.
    QString m_folder;
    std::unique_ptr<MessengerGuard> m_messages;
    // A QPointer, so it turns null once a window deletes itself on close; cleanup's delete is then
    // harmless.
    QPointer<ArchiveMoveWindow> m_window;

    static QSqlDatabase loan() { return Database::loan(); }
    static QSqlDatabase archive() { return Database::archive(); }
    template<typename W = QWidget>
    W *find(const char *name) const
    {
        // Looks only under the current window, so a test must open() before calling any helper.
        return child<W>(m_window, QLatin1StringView(name));
    }
    QStringList items(const char *list) const
    {
        QStringList texts;
        // Returns the row texts in list order; the tests compare contract order as well as
        // content.
        auto *l = find<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i)
            texts << l->item(i)->text();
        return texts;
    }
    void select(const char *list, std::initializer_list<int> rows)
    {
        auto *l = find<QListWidget>(list);
        // Clearing first leaves only the given rows selected, whatever an earlier step selected;
        // each row must exist in the list.
        l->clearSelection();
        for (int row : rows)
            l->item(row)->setSelected(true);
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const Message &m : m_messages->get().shown)
            texts << m.text;
        return texts;
    }
    template<typename W>
    void open()
    {
        // Cleared before the window is built, so a message shown while it opens (for example when
        // the list is empty) is counted for this window.
        m_messages->get().shown.clear();
        m_window = new W;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->show();
    }

private slots:
    void initTestCase()
    {
        // Fixes "now" at 10:00 on 15 June 2024, so the demo book and any dates it derives repeat
        // on every run.
        Clock::setNowSource([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); });
        m_folder = m_dir.filePath("demo") + "/";
        // An empty string back means the demo book was made; the two counts are passed as
        // DemoData::make takes them.
        QCOMPARE(DemoData::make(m_folder, 40, 60), QString());
        QVERIFY(!Database::openDatabases(m_folder + "koo.mdb", m_folder + "QXcustomer.mdb"));
        QVERIFY(!Database::openArchive(m_folder + "ClosedPolicy.mdb"));
        m_messages = std::make_unique<MessengerGuard>();
    }
    void init()
    {
        // A fresh session for each test, with the tools right set to the value that allows moves;
        // moveNeedsTheToolsRight lowers it for itself.
        Session::reset();
        LoginState &login = Session::login();
        login.drivePath = m_folder;
        login.rights.tool = "อนุญาต";
    }
    // Deletes a window the test left open; a null pointer makes this a no-op.
    void cleanup() { delete m_window; }
    void cleanupTestCase()
    {
        // The messenger goes before the databases close, and the default clock source comes back
        // last.
        m_messages.reset();
        Database::closeAll();
        Clock::setNowSource({});
    }

    // move_close lists the closed contracts; the chosen ones move with their cards, the window
    // closes; move_back lists them and brings them back.
    void outAndBack()
    {
        const QStringList closed = ArchiveMove::closedContracts(loan());
        // At least three are needed because rows 0 and 2 are chosen and one row is left behind.
        QVERIFY(closed.size() >= 3);
        const int cards = scalarSql(loan(), "SELECT COUNT(*) FROM card")->toInt();
        open<MoveClosedWindow>();
        QCOMPARE(m_window->objectName(), "move_close");
        QCOMPARE(m_window->windowTitle(), "ย้ายสัญญาที่ปิดแล้ว ไปเก็บที่ฐานข้อมูลรอง");
        QCOMPARE(items("List4"), closed);
        QCOMPARE(items("List1"), QStringList());
        select("List4", {0, 2});
        find<QPushButton>("Command2")->click();
        // Moved rows keep the left list's order: rows 0 and 2 arrive as closed[0], closed[2].
        QCOMPARE(items("List1"), (QStringList{closed[0], closed[2]}));
        select("List1", {0});
        find<QPushButton>("Command7")->click(); // back to the end of the left list
        QCOMPARE(items("List1"), QStringList{closed[2]});
        QCOMPARE(items("List4").last(), closed[0]);
        // After two rows moved out and one came back, List4 holds size−1 rows and the returned
        // closed[0] is last; with 5 closed contracts that is row 3.
        select("List4", {int(closed.size()) - 2});
        find<QPushButton>("Command2")->click();
        // A row moved across goes to the end of List1, after closed[2].
        QCOMPARE(items("List1"), (QStringList{closed[2], closed[0]}));
        select("List4", {1}); // selected on the other side: stays
        find<QPushButton>("Command4")->click();
        QCOMPARE(messages(), QStringList{"ย้ายไปเก็บที่ฐานข้อมูลรองเรียบร้อย"});
        // QTRY because a window with WA_DeleteOnClose is deleted later from the event loop, not on
        // close().
        QTRY_VERIFY(m_window.isNull());
        QCOMPARE(ArchiveMove::archivedContracts(archive()), (QStringList{closed[0], closed[2]}));
        QCOMPARE(ArchiveMove::closedContracts(loan()).size(), closed.size() - 2);
        const int archivedCards = scalarSql(archive(), "SELECT COUNT(*) FROM card")->toInt();
        QVERIFY(archivedCards > 0);
        // The cards travel with their contracts: the loan loses exactly as many as the archive
        // gains.
        QCOMPARE(scalarSql(loan(), "SELECT COUNT(*) FROM card")->toInt(), cards - archivedCards);

        open<MoveBackWindow>();
        QCOMPARE(m_window->windowTitle(), "ย้ายสัญญาปิด กลับมาฐานข้อมูลหลัก");
        // The back window lists the archived contracts in the order they were moved.
        QCOMPARE(items("List1"), (QStringList{closed[0], closed[2]}));
        QCOMPARE(find<QPushButton>("Command7")->text(), "เลือก");
        select("List1", {0, 1});
        find<QPushButton>("Command7")->click();
        find<QPushButton>("Command4")->click();
        QCOMPARE(messages(), QStringList{"ย้ายกลับฐานข้อมูลหลักเรียบร้อย"});
        QTRY_VERIFY(m_window.isNull());
        // Equal to the original list, order included, so both directions together leave the book
        // as it was.
        QCOMPARE(ArchiveMove::closedContracts(loan()), closed);
        QCOMPARE(scalarSql(loan(), "SELECT COUNT(*) FROM card")->toInt(), cards);
        // The archive is empty again, which the next test relies on.
        QCOMPARE(scalarSql(archive(), "SELECT COUNT(*) FROM Policy")->toInt(), 0);
    }

    // A contract already in the archive stays in the loan database and is named; the move still
    // completes, and says it moved only when one moved. An empty target list is refused: nothing
    // moves, the window stays for the choice.
    void duplicatesAndEmptyList()
    {
        const QStringList closed = ArchiveMove::closedContracts(loan());
        // number is planted in the archive first, so only moved can actually move.
        const QString number = closed[0], moved = closed[1];
        archivesample::addContract(archive(), number, 1);
        open<MoveClosedWindow>();
        select("List4", {0, 1});
        find<QPushButton>("Command2")->click();
        find<QPushButton>("Command4")->click();
        // Two messages: the first names the contract left behind, the second reports that the
        // other one moved.
        QCOMPARE(messages().size(), 2);
        QVERIFY(messages().first().contains("มีอยู่ในฐานข้อมูลรองแล้ว"));
        QVERIFY(messages().first().contains(number));
        QCOMPARE(messages().last(), "ย้ายไปเก็บที่ฐานข้อมูลรองเรียบร้อย");
        QTRY_VERIFY(m_window.isNull());
        QVERIFY(ArchiveMove::closedContracts(loan()).contains(number));

        open<MoveClosedWindow>();
        select("List4", {0});
        // Because it stayed, number is still the first row of List4.
        QCOMPARE(items("List4").first(), number);
        find<QPushButton>("Command2")->click();
        find<QPushButton>("Command4")->click();
        QCOMPARE(messages().size(), 1); // named as left where it was, and no completion
        QVERIFY(messages().first().contains(number));
        QVERIFY(ArchiveMove::closedContracts(loan()).contains(number));
        // The window closes even when nothing moved.
        QTRY_VERIFY(m_window.isNull());

        // Put the second one back as it was.
        QCOMPARE(ArchiveMove::archivedContracts(archive()).size(), 2);
        // Moves the second contract back directly through ArchiveMove, with the loan file and the
        // archive file named as paths.
        QCOMPARE(ArchiveMove(loan().databaseName(), m_folder + "ClosedPolicy.mdb")
                     .run(ArchiveMove::Direction::FromArchive, {moved})
                     .moved,
                 QStringList{moved});
        // Clearing both tables also removes the planted duplicate, leaving the archive empty for
        // the next step.
        execSql(archive(), "DELETE FROM card");
        execSql(archive(), "DELETE FROM Policy");

        open<MoveBackWindow>();
        QCOMPARE(messages(), QStringList{"ไม่มีสัญญาในฐานข้อมูลรอง"});
        QCOMPARE(items("List1"), QStringList());
        const int loanContracts = scalarSql(loan(), "SELECT COUNT(*) FROM Policy")->toInt();
        // Pressed with an empty List1: refused with a message, and the window stays open.
        find<QPushButton>("Command4")->click();
        QCOMPARE(messages().last(), "ยังไม่ได้เลือกสัญญา จึงไม่ได้ย้ายสัญญาใด กรุณาเลือกสัญญาไปไว้ในรายการ \"สัญญาในฐานข้อมูลหลัก\""
                                    " แล้วกด \"ย้ายกลับ\" อีกครั้ง");
        QVERIFY(!m_window.isNull());
        QVERIFY(m_window->isVisible());
        QCOMPARE(scalarSql(loan(), "SELECT COUNT(*) FROM Policy")->toInt(), loanContracts);
    }

    void noClosedContract()
    {
        const QStringList closed = ArchiveMove::closedContracts(loan());
        // Rows with P_status 0 are the ones closedContracts returns; turning them all to 1 leaves
        // the window nothing to list.
        execSql(loan(), "UPDATE Policy SET P_status = 1 WHERE P_status = 0");
        open<MoveClosedWindow>();
        QCOMPARE(messages(), QStringList{"ไม่มีสัญญาที่ปิด"});
        QCOMPARE(items("List4"), QStringList());
        QCOMPARE(items("List1"), QStringList());
        // Only the remembered contracts go back to 0, since rows that already had 1 were open
        // before the test.
        for (const QString &n : closed)
            execSql(loan(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = ?", {n});
    }

    // Without a tools right of "อนุญาต" the windows open to look: no move button (hidden and
    // disabled), and pressed anyway it moves nothing.
    void moveNeedsTheToolsRight()
    {
        Session::login().rights.tool = "อ่านอย่างเดียว";
        open<MoveClosedWindow>();
        auto *move = find<QPushButton>("Command4");
        // With a read-only tools right the move button is both hidden and disabled.
        QVERIFY(move->isHidden());
        QVERIFY(!move->isEnabled());
        const QStringList closed = ArchiveMove::closedContracts(loan());
        select("List4", {0});
        find<QPushButton>("Command2")->click();
        // Enabled by hand to show that the press itself is refused too, and nothing moves.
        move->setEnabled(true);
        move->click();
        QCOMPARE(messages().last(), "สิทธิ์ของคุณไม่อนุญาตให้ย้ายสัญญา");
        QCOMPARE(ArchiveMove::closedContracts(loan()), closed);
        // With this value the back window closes itself as soon as it opens.
        Session::login().rights.tool = "ไม่อนุญาต";
        delete m_window;
        open<MoveBackWindow>();
        QTRY_VERIFY(m_window.isNull());
    }
};

QTEST_MAIN(TestArchiveMoveWindow)
#include "tst_archivemovewindow.moc"
