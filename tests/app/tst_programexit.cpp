#include "recordingopener.h"

#include "app/mainmenu.h"
#include "common/singlewindow.h"
#include "customers/customerfixture.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "support/recordingmessenger.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace vonu;

namespace {

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

// The program's ways out: "ออก" on the main menu, and the menu's title bar (Alt+F4 alike), close
// every other window as its own close would before the program ends. A customer half typed is
// stored as the customer window's close stores it; a window that stays open (its store refused,
// the user keeping the typing) keeps the menu open and the program running.
class TestProgramExit : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowClosesAsItsOwnCloseWould_data()
    {
        QTest::addColumn<bool>("byTitleBar");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ออก, stored") << false << false;
        QTest::newRow("title bar, stored") << true << false;
        QTest::newRow("ออก, the window stays") << false << true;
        QTest::newRow("title bar, the window stays") << true << true;
    }
    void everyWindowClosesAsItsOwnCloseWould()
    {
        QFETCH(bool, byTitleBar);
        QFETCH(bool, refused);
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("สมชาย", {{"C_code", "K-8"}});
        const qint64 id = data.addCustomer("สมหญิง");
        RecordingOpener opener;
        MainMenu menu(opener);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QSignalSpy exit(&menu, &MainMenu::exitRequested);

        const QPointer<CustomerWindow> customers = showSingleWindow<CustomerWindow>();
        const auto leftOpen = qScopeGuard([&] { delete customers.data(); }); // before its data goes
        QVERIFY(customers->moveTo(customers->list().positionOf(id)));
        typeInto(customers->form()->mobile, "0899999999");
        if (refused) {
            // A code another customer holds: the store is refused, and the user keeps the typing.
            typeInto(customers->form()->code, "k-8");
            messages->answers = {Answer::Ok, Answer::No};
        }

        if (byTitleBar)
            menu.windowHandle()->close();
        else
            QTest::mouseClick(menu.button("Command3"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (!refused) {
            QVERIFY(messages->shown.isEmpty());
            QCOMPARE(data.stored(id, "C_MP").toString(), QString("0899999999"));
            QVERIFY(!customers);
            QVERIFY(!menu.isVisible());
            QCOMPARE(exit.count(), 1);
            return;
        }
        QCOMPARE(messages->shown.size(), 2); // the refusal, then whether to close without storing
        QVERIFY(customers && customers->isVisible());
        QCOMPARE(customers->form()->code->text(), QString("k-8"));
        QCOMPARE(data.stored(id, "C_MP").toString(), QString());
        QVERIFY(menu.isVisible());
        QCOMPARE(exit.count(), 0);

        // Closed once the user lets the typing go: the program ends then.
        messages->answers = {Answer::Ok, Answer::Yes};
        QVERIFY(menu.close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!customers);
        QCOMPARE(exit.count(), 1);
    }
};

QTEST_MAIN(TestProgramExit)
#include "tst_programexit.moc"
