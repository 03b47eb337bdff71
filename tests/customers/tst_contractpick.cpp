#include "customerfixture.h"

#include "contracts/ui/contractwindow.h"
#include "contracts/ui/partypanel.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/searchpanel.h"
#include "support/recordingmessenger.h"

#include "common/enterpressesbutton.h"
#include "common/singlewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace vonu;

// The contract window's "ค้นหาเพื่อมาใส่" buttons open the customer window for a pick, and the
// pick fills that party's boxes of the contract window.
class TestContractPick : public QObject
{
    Q_OBJECT

    // A new monthly contract window past its confirmation panel's OK, as the main menu opens one:
    // its parties can be filled only then.
    static ContractWindow *startedContract()
    {
        execSql(Database::loan(), "UPDATE config_setting SET Int_Cal_Monthly = '1'");
        ContractWindow *contract = showSingleWindow<ContractWindow>();
        QTest::keyClick(contract->findChild<QWidget *>("Command38"), Qt::Key_Return);
        return contract;
    }

    static void closeAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() { EnterPressesButton::install(); } // as the program does at start-up
    void cleanup() { closeAll(); }

    void pickFillsTheParty_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("party"); // 1 borrower, 2 and 3 guarantors
        QTest::newRow("borrower") << "Command48" << 1;
        QTest::newRow("guarantor 1") << "Command13" << 2;
        QTest::newRow("guarantor 2") << "Command23" << 3;
    }
    void pickFillsTheParty()
    {
        QFETCH(QString, button);
        QFETCH(int, party);
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("สมชาย",
                         {{"C_prename", "นาย"},
                          {"C_Sname", "ใจดี"},
                          {"C_age", 35},
                          {"C_ID", "1000000000050"},
                          {"C_HP", "053-1"},
                          {"C_MP", "081-2"},
                          {"C_address", "9"},
                          {"C_Province", "เชียงใหม่"}});
        ContractWindow *contract = startedContract();
        for (int p = 1; p <= 3; ++p)
            contract->party(p)->setText(7, "เดิม");
        contract->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(Session::handOver().callerTag, QString("bill_find%1").arg(party));
        QPointer<CustomerWindow> customers = singleWindow<CustomerWindow>();
        QVERIFY(customers->isVisible());
        QCOMPARE(customers->searchPanel()->keys()->currentIndex(), 0);
        customers->searchPanel()->confirm();
        QTRY_VERIFY(!customers);
        QVERIFY(Session::handOver().callerTag.isEmpty());

        PartyPanel *filled = contract->party(party);
        QCOMPARE(filled->text(1), QString("1"));
        QCOMPARE(filled->text(2), QString("นายสมชาย ใจดี"));
        QCOMPARE(filled->text(3), QString("35"));
        QCOMPARE(filled->text(4), QString("1000000000050"));
        QCOMPARE(filled->text(5), QString("053-1  081-2"));
        QCOMPARE(filled->text(6), QString("9  จ.เชียงใหม่  ")); // line 1 "9 ", no line 2, one blank, line 3
        QCOMPARE(filled->text(7), QString("เดิม"));            // other details are not written
        if (party == 1) {
            QCOMPARE(filled->text(0), QString("สมชาย"));
            QCOMPARE(filled->text(8), QString("ใจดี"));
        }
        for (int p = 1; p <= 3; ++p)
            if (p != party)
                QVERIFY(contract->party(p)->text(1).isEmpty());
    }

    // The whole pick by keyboard: Enter presses the focused button in both windows.
    void pickByKeyboard()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("a");
        data.addCustomer("b");
        ContractWindow *contract = startedContract();
        QTest::keyClick(contract->findChild<QWidget *>("Command48"), Qt::Key_Return);
        QPointer<CustomerWindow> customers = singleWindow<CustomerWindow>();
        QVERIFY(customers);
        auto *value = customers->searchPanel()->findChild<QComboBox *>("Combo12");
        value->setEditText("1");
        QTest::keyClick(customers->searchPanel()->findChild<QWidget *>("Command13"), Qt::Key_Return);
        QCOMPARE(customers->form()->name->text(), QString("a"));
        QTest::keyClick(customers->searchPanel()->findChild<QWidget *>("Command11"), Qt::Key_Enter);
        QTRY_VERIFY(!customers);
        QCOMPARE(contract->party(1)->text(0), QString("a"));
    }

    // A code typed whole finds that customer, not the first whose code holds it ("1" is not 12);
    // a code that no customer has narrows the list to those whose code holds it, and says so.
    void typedCodeFindsThatCodeFirst()
    {
        CustomerFixture data;
        MessengerGuard messages;
        for (int i = 1; i <= 12; ++i)
            data.addCustomer(QString("c%1").arg(i));
        data.addCustomer("x", {{"C_code", "A-70"}});
        data.addCustomer("y", {{"C_code", "B-70"}});
        ContractWindow *contract = startedContract();
        contract->findChild<QAbstractButton *>("Command48")->click();
        QPointer<CustomerWindow> customers = singleWindow<CustomerWindow>();
        SearchPanel *search = customers->searchPanel();
        messages->shown.clear(); // what the contract window said on opening
        search->value()->setEditText("1");
        search->find();
        QCOMPARE(customers->form()->name->text(), QString("c1"));
        QVERIFY(messages->shown.isEmpty());

        search->value()->setEditText("70");
        search->find();
        QCOMPARE(customers->list().size(), 2);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().contains("\"70\""));
        search->confirm();
        QTRY_VERIFY(!customers);
        QCOMPARE(contract->party(1)->text(1), QString("B-70"));
    }

    // A detail tag lists the customer whose code stands in the contract window's box.
    void detailTagReadsTheContractBoxes()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("a");
        data.addCustomer("b");
        ContractWindow *contract = startedContract();
        contract->party(3)->setText(1, "2");
        Session::handOver().callerTag = "K3_detail";
        CustomerWindow w;
        QCOMPARE(w.list().size(), 1);
        QCOMPARE(w.form()->name->text(), QString("b"));
        contract->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without a contract window there is no box to read: nobody is listed.
        CustomerWindow none;
        QCOMPARE(none.list().size(), 0);
    }
};

QTEST_MAIN(TestContractPick)
#include "tst_contractpick.moc"
