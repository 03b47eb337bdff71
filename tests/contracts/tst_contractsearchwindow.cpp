#include "contractwindowdriver.h"
#include "storedcontracts.h"

#include "contracts/ui/contractsearchwindow.h"
#include "capture/cardlibrarybridge.h"
#include "capture/cardlibraryfake.h"
#include "capture/ui/cardpoll.h"
#include "capture/ui/cardreaderport.h"
#include "common/ui/modalcloseguard.h"

#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace vonu;
using namespace driver;

namespace {

const QString EndOfFile = QStringLiteral("End Of File");

// A card reader with a card in it, or none, as the test sets.
class FakeReader : public CardReaderPort
{
public:
    QString status() override { return card.isEmpty() ? QStringLiteral("Absent") : QStringLiteral("Present"); }
    QString record() override { return card; }
    QString card;
};

// The reader as the program installs it: through the card library's bridge.
class BridgeReader : public CardReaderPort
{
public:
    QString status() override { return CardStatus(); }
    QString record() override { return CardData(); }
};

// The contract window open now, or nullptr.
ContractWindow *contractWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<ContractWindow *>(w); c && c->isVisible())
            return c;
    return nullptr;
}

QString shownContract()
{
    ContractWindow *w = contractWindow();
    return w ? text(w, "T_0") : QString();
}

} // namespace

// The contract search window: finding by each key, one match after another, by the ID card in
// the reader, and the right the opened contract's panels follow.
class TestContractSearchWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowTestBed> m_bed;
    QPointer<ContractSearchWindow> m_window;
    QStringList m_numbers; // stored in this order

    RecordingMessenger &messages() { return m_bed->messages(); }

    ContractSearchWindow *search()
    {
        if (!m_window) {
            m_window = showSingleWindow<ContractSearchWindow>();
            // Coming to the window stops the card poll: let that happen before a key is chosen.
            m_window->activateWindow();
            QTest::qWaitForWindowActive(m_window);
        }
        return m_window;
    }
    QComboBox *combo(const char *name) { return search()->findChild<QComboBox *>(QLatin1StringView(name)); }
    // The search in front again, as when the user comes back to it.
    void backToSearch()
    {
        search()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(search()));
    }
    void chooseKey(int key)
    {
        QComboBox *keys = combo("Combo1");
        keys->setCurrentIndex(key);
        emit keys->activated(key);
    }
    void press(const char *button) { search()->findChild<QPushButton *>(QLatin1StringView(button))->click(); }
    void find(int key, const QString &value)
    {
        chooseKey(key);
        combo("Combo10")->setEditText(value);
        press("Command13");
    }
    QStringList valueList()
    {
        QStringList values;
        for (int i = 0; i < combo("Combo10")->count(); ++i)
            values << combo("Combo10")->itemText(i);
        return values;
    }

private slots:
    void init()
    {
        m_bed = std::make_unique<WindowTestBed>();
        // Three contracts of สมชาย (the second one closed) with one of another borrower between.
        m_numbers = {
            storeContract(101,
                          {{"Ku_Fname", u"สมชาย"_qs}, {"Ku_Lname", u"ใจดี"_qs}, {"Ku_ID", "3100500111111"}, {"Ref_no", "R-1"}}),
            storeContract(102,
                          {{"Ku_Fname", u"วิไล"_qs}, {"Ku_Lname", u"พิมพ์ดี"_qs}, {"Ku_ID", "3100500222222"}, {"Ref_no", "R-2"}}),
            storeContract(103,
                          {{"Ku_Fname", u"สมชาย"_qs},
                           {"Ku_Lname", u"ใจดี"_qs},
                           {"Ku_ID", "3100500111111"},
                           {"Ref_no", "R'3"},
                           {"P_status", 0}}),
            storeContract(104,
                          {{"Ku_Fname", u"สมชาย"_qs}, {"Ku_Lname", u"ใจงาม"_qs}, {"Ku_ID", "3100500333333"}, {"Ref_no", ""}})};
    }
    void cleanup()
    {
        CardReaderPort::install(nullptr);
        if (m_window)
            m_window->close();
        closeWindow();
        m_bed.reset();
    }

    void findsByEachKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("contract"); // index into m_numbers
        QTest::addColumn<bool>("findNextOffered");
        QTest::newRow("contract number") << 0 << "" << 1 << false; // value: m_numbers[1]
        QTest::newRow("citizen ID") << 1 << "3100500222222" << 1 << true;
        QTest::newRow("first name") << 2 << u"วิไล"_qs << 1 << true;
        QTest::newRow("last name") << 3 << u"ใจงาม"_qs << 3 << true;
        QTest::newRow("own number with a quote, closed") << 4 << "R'3" << 2 << false;
    }
    void findsByEachKey()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(int, contract);
        QFETCH(bool, findNextOffered);
        find(key, value.isEmpty() ? m_numbers[1] : value);
        QVERIFY2(messages().shown.isEmpty(), qPrintable(messages().lastText()));
        QCOMPARE(shownContract(), m_numbers[contract]);
        QCOMPARE(Session::handOver().policyMode, u"Edit"_qs);
        QCOMPARE(Session::handOver().currentPolicyNo, m_numbers[contract]);
        QCOMPARE(Session::handOver().policyBookmark, contract + 1);
        QCOMPARE(search()->findChild<QPushButton *>("Command12")->isVisibleTo(search()), findNextOffered);
    }

    // The value list offers the key's values among open, closed or all contracts, each once; a
    // value typed by hand finds a contract the list leaves out.
    void valueListFollowsOpenOrClosed()
    {
        chooseKey(3);
        QCOMPARE(valueList(), QStringList({u"พิมพ์ดี"_qs, u"ใจงาม"_qs, u"ใจดี"_qs}));
        search()->findChild<QRadioButton *>("Option2")->click();
        chooseKey(3);
        QCOMPARE(valueList(), QStringList({u"ใจดี"_qs}));
        search()->findChild<QRadioButton *>("Option1")->click();
        chooseKey(4);
        QCOMPARE(valueList(), QStringList({"R-1", "R-2"})); // the empty own number is not listed
        find(4, "R'3");
        QCOMPARE(shownContract(), m_numbers[2]);
    }

    // Find takes the first สมชาย; each Find Next the next one, open or closed, into the contract
    // window left open; then "End Of File", and the window keeps the last one.
    void findNextThroughThreeMatches()
    {
        find(2, u"สมชาย"_qs);
        QCOMPARE(shownContract(), m_numbers[0]);
        press("Command12");
        QCOMPARE(shownContract(), m_numbers[2]);
        QCOMPARE(Session::handOver().currentPolicyNo, m_numbers[2]);
        press("Command12");
        QCOMPARE(shownContract(), m_numbers[3]);
        press("Command12");
        QCOMPARE(messages().lastText(), EndOfFile);
        QCOMPARE(shownContract(), m_numbers[3]);
        QCOMPARE(Session::handOver().currentPolicyNo, m_numbers[3]);
        QCOMPARE(Session::handOver().policyBookmark, 4);

        // The last hit outlives the window: a new one goes on after it, with its own key.
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        chooseKey(1);
        combo("Combo10")->setEditText("3100500111111");
        press("Command12");
        QCOMPARE(messages().lastText(), EndOfFile);
        QCOMPARE(messages().shown.size(), 2);
    }

    // A contract found while the contract window shows another is loaded into it; changes not
    // stored are first stored, or dropped, or kept with the contract shown, and then nothing of
    // the search changes.
    void foundContractReplacesTheShownOne_data()
    {
        QTest::addColumn<QList<int>>("answers"); // Yes / No to "store first?", then to "drop them?"
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("shown"); // index into m_numbers
        QTest::addColumn<QString>("stored");
        const int yes = int(Answer::Yes), no = int(Answer::No);
        QTest::newRow("nothing changed") << QList<int>{} << false << 1 << "";
        QTest::newRow("store first") << QList<int>{yes} << true << 1 << u"ค้างชำระ"_qs;
        QTest::newRow("drop the changes") << QList<int>{no, yes} << true << 1 << "";
        QTest::newRow("stay") << QList<int>{no, no} << true << 0 << "";
    }
    void foundContractReplacesTheShownOne()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, changed);
        QFETCH(int, shown);
        QFETCH(QString, stored);
        find(0, m_numbers[0]);
        ContractWindow *w = contractWindow();
        QVERIFY(w);
        if (changed)
            set(w, "T1_7", u"ค้างชำระ"_qs);
        for (int a : answers)
            messages().answers.push_back(Answer(a));
        find(0, m_numbers[1]);
        QVERIFY(messages().answers.empty()); // every question asked
        QCOMPARE(messages().shown.isEmpty(), !changed);
        QCOMPARE(shownContract(), m_numbers[shown]);
        QCOMPARE(Session::handOver().currentPolicyNo, m_numbers[shown]);
        QCOMPARE(text(contractWindow(), "T1_7"), shown == 0 ? u"ค้างชำระ"_qs : QString());
        QCOMPARE(scalarSql(Database::loan(), "SELECT Ku_other FROM Policy WHERE Policy_no = ?", {m_numbers[0]})->toString(),
                 stored);
    }

    // A contract window that refuses to close, a message of its own still open over it, is left
    // alive and as it was (its message box and the code waiting on it go on); the contract found
    // is opened once the message is answered.
    void aRefusedCloseKeepsTheContractWindow()
    {
        ModalCloseGuard::install();
        find(0, m_numbers[0]);
        const QPointer<ContractWindow> w = contractWindow();
        QVERIFY(w);
        auto *message = new QDialog(w);
        message->setWindowModality(Qt::WindowModal);
        message->show();
        find(0, m_numbers[1]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w);
        QVERIFY(message->isVisible());
        QCOMPARE(shownContract(), m_numbers[0]);
        message->close();
        find(0, m_numbers[1]);
        QCOMPARE(shownContract(), m_numbers[1]);
    }

    void notFoundChangesNothing()
    {
        Session::handOver().currentPolicyNo = QStringLiteral("before");
        Session::handOver().policyBookmark = 7;
        find(2, u"ไม่มีใคร"_qs);
        QVERIFY(messages().lastText().startsWith(u"ไม่พบสัญญา"_qs));
        QVERIFY(messages().lastText().contains(u"ไม่มีใคร"_qs));
        QCOMPARE(contractWindow(), nullptr);
        QCOMPARE(Session::handOver().currentPolicyNo, u"before"_qs);
        QCOMPARE(Session::handOver().policyBookmark, 7);
    }

    // The opened contract's panels and its delete and save buttons follow the Blacklist right,
    // for Find and Find Next alike.
    void panelsFollowTheBlacklistRight_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("editable");
        QTest::newRow("allowed") << Allowed << true;
        QTest::newRow("read only") << u"อ่านอย่างเดียว"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void panelsFollowTheBlacklistRight()
    {
        QFETCH(QString, right);
        QFETCH(bool, editable);
        Session::login().rights.blacklist = right;
        for (const char *button : {"Command13", "Command12"}) {
            chooseKey(2);
            combo("Combo10")->setEditText(u"สมชาย"_qs);
            press(button);
            ContractWindow *w = contractWindow();
            QVERIFY(w);
            for (const char *name : {"Frame2", "Frame3", "Frame5", "Frame6", "Command2", "Command3"})
                QVERIFY2(control(w, QLatin1StringView(name))->isEnabled() == editable, name);
            // The rates and the collateral, each shown over another panel, follow the right too
            // once shown; a page not shown is not offered.
            QVERIFY(!control(w, "Frame10")->isEnabled() && !control(w, "Frame7")->isEnabled());
            control<QAbstractButton>(w, "Command27")->click();
            QCOMPARE(control(w, "Frame10")->isEnabled(), editable);
            control<QAbstractButton>(w, "Command6")->click();
            QCOMPARE(control(w, "Frame7")->isEnabled(), editable);
            QVERIFY(!control(w, "Frame6")->isEnabled());
            closeWindow();
        }
    }

    // A card in the reader is read once: its number goes into the value box and the borrower's
    // first contract opens, also in place of another one shown; a card whose holder has no
    // contract says so.
    void cardReadOpensTheBorrowersContract()
    {
        Session::login().useIdCardReader = true;
        auto reader = std::make_unique<FakeReader>();
        FakeReader *card = reader.get();
        CardReaderPort::install(std::move(reader));
        openForEditing(m_numbers[0]);
        backToSearch();
        chooseKey(1);
        QVERIFY(search()->polling());
        card->card = QStringLiteral("3100500333333#นาย#สมชาย#ใจงาม");
        QTRY_COMPARE_WITH_TIMEOUT(shownContract(), m_numbers[3], 3 * CardPoll::Milliseconds);
        QCOMPARE(messages().lastText(), u"อ่านเรียบร้อย ถอดการ์ดได้"_qs);
        QCOMPARE(combo("Combo10")->currentText(), u"3100500333333"_qs);
        QTest::qWait(CardPoll::Milliseconds + 200); // the card still in: not read again
        QCOMPARE(messages().shown.size(), 1);

        // Back in the search (coming back stops the poll; the key chosen again starts it).
        closeWindow();
        backToSearch();
        card->card.clear();
        chooseKey(1);
        QTest::qWait(CardPoll::Milliseconds + 200);
        QVERIFY(!search()->findChild<QProgressBar *>("PG1")->isVisibleTo(search()));
        Session::handOver().policyFound = true;
        card->card = QStringLiteral("1111111111119#x");
        QTRY_COMPARE_WITH_TIMEOUT(messages().lastText(), u"ไม่พบสัญญา ในฐานข้อมูล"_qs, 3 * CardPoll::Milliseconds);
        QVERIFY(!Session::handOver().policyFound);
        QCOMPARE(contractWindow(), nullptr);
    }

    // Only the window in front reads the card: with another window over the search (the ID-card
    // window the contract window's card button opened) the search leaves the card alone.
    void aSearchBehindReadsNoCard()
    {
        Session::login().useIdCardReader = true;
        auto reader = std::make_unique<FakeReader>();
        FakeReader *card = reader.get();
        CardReaderPort::install(std::move(reader));
        chooseKey(1);
        QVERIFY(search()->polling());
        QWidget front;
        front.show();
        front.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&front));
        card->card = QStringLiteral("1111111111119#x");
        search()->findChild<CardPoll *>()->tick();
        QVERIFY(messages().shown.isEmpty());
        QCOMPARE(combo("Combo10")->currentText(), QString());
    }

    // A card service that cannot be reached is said once per opening of the window, in Thai with
    // what to install or switch off, however long the poll runs; finding by hand goes on working.
    void unreachableCardServiceIsSaidOnce()
    {
        Session::login().useIdCardReader = true;
        auto library = std::make_unique<FakeCardLibrary>();
        library->loadError = 126;
        CardLibrary::install(std::move(library));
        CardReaderPort::install(std::make_unique<BridgeReader>());
        chooseKey(1);
        auto *poll = search()->findChild<CardPoll *>();
        for (int tick = 0; tick < 8; ++tick)
            poll->tick();
        chooseKey(1);
        poll->tick();
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().lastText(), u"ติดต่อเครื่องอ่านบัตรประชาชนไม่ได้ (The specified module could not be found.)\n"
                                        "ติดตั้งบริการอ่านบัตร PC/SC (แพ็กเกจ pcscd และไดรเวอร์ libccid) แล้วเปิดหน้าจอนี้ใหม่"
                                        " หรือถ้าไม่ใช้เครื่องอ่านบัตร ให้ตั้ง IDCardReader = False ใน vonu.ini\n"
                                        "หน้าจอนี้ยังใช้งานอย่างอื่นได้ตามปกติ"_qs);
        QVERIFY(search()->polling());
        find(0, m_numbers[1]);
        QCOMPARE(shownContract(), m_numbers[1]);
        closeWindow();
        search()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);

        // Opened again, the window says it again, once.
        chooseKey(1);
        for (int tick = 0; tick < 3; ++tick)
            search()->findChild<CardPoll *>()->tick();
        QCOMPARE(messages().shown.size(), 2);
        CardLibrary::install(nullptr);
    }

    void noPollWithoutTheReaderSwitch()
    {
        Session::login().useIdCardReader = false;
        CardReaderPort::install(std::make_unique<FakeReader>());
        chooseKey(1);
        QVERIFY(!search()->polling());
        chooseKey(2);
        QVERIFY(!search()->polling());
    }
};

QTEST_MAIN(TestContractSearchWindow)
#include "tst_contractsearchwindow.moc"
