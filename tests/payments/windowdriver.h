/*
 * Shared fixture for payment-window tests. It builds the demo data plus generated contracts in a
 * temporary folder, then opens the payment window for a logged-in user and works its controls
 * through their object names. Subclasses call setUpData, openWindow, closeWindow and tearDownData
 * from their own test slots. expectedDue recomputes the amounts from the stored rows and the
 * window's own dates. shownPanel reads every box back into a PaymentPanel so the two can be
 * compared; boxes turns a panel into name=value lines so that a mismatch names the box. FakeReader
 * stands in for the card reader.
 */
#pragma once

#include "payments/ui/paymentwindow.h"

#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/enterpressesbutton.h"
#include "common/numbers.h"
#include "common/sqlquery.h"
#include "common/twips.h"
#include "payments/amountsdue.h"
#include "payments/paymentmessages.h"
#include "payments/paymenttotals.h"
#include "payments/store/paymentstore.h"
#include "capture/ui/cardreaderport.h"
#include "common/ui/datepicker.h"
#include "support/recordingmessenger.h"
#include "testcontracts.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// Also serves as the clock's date, at 10:00, once setUpData has run.
const QDate Today(2024, 6, 15);

// A card reader whose card the test puts in and takes out.
class FakeReader : public CardReaderPort
{
public:
    QString card;
    int reads = 0;
    // Reports Present only while a card is set; an empty card reads as no card.
    QString status() override { return card.isEmpty() ? QString() : QStringLiteral("Present"); }
    QString record() override
    {
        // Counts every read, so a test can tell whether the window read the card at all.
        ++reads;
        return card;
    }
};

// Each box of the panel as "name=value", so a difference names the box.
[[maybe_unused]] QStringList boxes(const PaymentPanel &p)
{
    // The text boxes come first, followed by the interest-ahead tick and one line for each
    // bearsInterest tick in order.
    QStringList out{"dueDate=" + ShortDate(p.dueDate),
                    "cutOffDate=" + ShortDate(p.cutOffDate),
                    "receiptDate=" + ShortDate(p.receiptDate),
                    "nextDueDate=" + ShortDate(p.nextDueDate),
                    "previousPay=" + p.previousPay,
                    "paidTo=" + p.paidTo,
                    "payNo=" + p.payNo,
                    "balanceIn=" + p.balanceIn,
                    "note=" + p.note,
                    "principal=" + p.principal,
                    "interest=" + p.interest,
                    "fee=" + p.fee,
                    "penalty=" + p.penalty,
                    "discount=" + p.discount,
                    "tonYokma=" + p.tonYokma,
                    "intYokma=" + p.intYokma,
                    "feeYokma=" + p.feeYokma,
                    "plubYokma=" + p.plubYokma,
                    "followYokma=" + p.followYokma,
                    "interestDue=" + p.interestDue,
                    "feeDue=" + p.feeDue,
                    "penaltyDue=" + p.penaltyDue,
                    "intYokmaDue=" + p.intYokmaDue,
                    "feeYokmaDue=" + p.feeYokmaDue,
                    "plubYokmaDue=" + p.plubYokmaDue,
                    "followYokmaDue=" + p.followYokmaDue,
                    "tonFwd=" + p.tonFwd,
                    "intFwd=" + p.intFwd,
                    "feeFwd=" + p.feeFwd,
                    "plubFwd=" + p.plubFwd,
                    "followFwd=" + p.followFwd,
                    "total=" + p.total,
                    "operatorCode=" + p.operatorCode,
                    "receiptNo=" + p.receiptNo,
                    QStringLiteral("interestAhead=%1").arg(p.interestAhead)};
    for (bool ticked : p.bearsInterest)
        out << QStringLiteral("bearsInterest=%1").arg(ticked);
    return out;
}

} // namespace

// The payment window on the demo data and on contracts of every method and period added to it
// (testcontracts.h), driven through its controls.
class PaymentWindowTest : public QObject
{
protected:
    QTemporaryDir m_dir;
    std::unique_ptr<MessengerGuard> m_messages;
    QPointer<PaymentWindow> m_window;

    QSqlDatabase db() const { return Database::loan(); }

    template<typename W = QWidget>
    W *find(const char *name) const
    {
        W *w = m_window->findChild<W *>(QLatin1StringView(name));
        // A missing name stops the run with the control's name, instead of letting the test crash
        // on a null pointer.
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    template<typename W>
    W *find() const
    {
        // Unlike the named overload, this one returns null when no child of that type exists.
        return m_window->findChild<W *>();
    }
    QString text(const char *name) const { return find<QLineEdit>(name)->text(); }
    bool messaged(const QString &text) const
    {
        // Looks for an exact text match among every message shown since openWindow cleared the
        // list.
        for (const Message &m : m_messages->get().shown)
            if (m.text == text)
                return true;
        return false;
    }

    void chooseKey(int key)
    {
        auto *combo = find<QComboBox>("Combo1");
        combo->setCurrentIndex(key);
        // setCurrentIndex does not emit activated, which Qt sends only on a user's pick, so it is
        // emitted here by hand to trigger the window's handler.
        emit combo->activated(key);
    }

    void search(int key, const QString &value)
    {
        chooseKey(key);
        find<QComboBox>("Combo3")->setEditText(value);
        find<QPushButton>("Command13")->click();
    }

    void showAndPay(const QString &policyNo)
    {
        // Searches by key 0, then confirms that the found contract's number appears in T(0) before
        // starting the payment.
        search(0, policyNo);
        QCOMPARE(text("T(0)"), policyNo);
        find<QPushButton>("Command1")->click();
    }

    // A row of the card grid clicked, as the cashier views a paid instalment.
    void clickRow(int row)
    {
        auto *grid = find<QTableView>("DataGrid1");
        const QModelIndex index = grid->model()->index(row, 0);
        grid->setCurrentIndex(index);
        // setCurrentIndex does not emit clicked, so the signal is sent by hand, the same way a
        // cashier's click would send it.
        emit grid->clicked(index);
    }

    // The total and what is carried forward worked out, then the receipt issued on cash.
    void settleAndIssue()
    {
        // Works out the total first, then presses each carry-forward button in turn, then the two
        // buttons that issue the receipt on cash.
        find<QPushButton>("Command10")->click();
        for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
            find<QPushButton>(carry)->click();
        find<QPushButton>("Command30")->click();
        find<QPushButton>("Command15")->click();
    }

    // What the rules compute for the contract as it is stored now, on the window's dates.
    AmountsDue expectedDue(const QString &policyNo)
    {
        PaymentStore store(db());
        static std::vector<CardRow> cards;
        cards = store.cards(policyNo);
        AmountsDueInput in;
        in.policy = *store.contract(policyNo);
        in.cards = cards;
        in.settings = store.settings();
        // The penalty steps are chosen by the contract's interest method and payment period.
        in.penaltySteps = store.penaltySteps(in.policy.interes_cal, in.policy.period_pay);
        // The dates and the discount are taken from the window, so the expected amounts use the
        // same inputs the window used.
        in.cutOffDate = find<DatePicker>("DTPicker1")->date();
        in.receiptDate = find<DatePicker>("DTPicker6")->date();
        in.discount = text("Text47");
        in.operatorCode = Session::login().currentEN;
        in.actor = {Session::login().rights.card, Session::login().rights.blacklist, Session::login().isSupervisor};
        const Result<AmountsDue> due = ComputeAmountsDue(in);
        // A refusal stops the run, since the expected amounts cannot then be computed.
        if (!due)
            qFatal("refused: %s", qPrintable(due.refusal().message));
        return *due;
    }

    PaymentPanel shownPanel() const;

    // initTestCase, init, cleanup and cleanupTestCase of the tests.
    void setUpData()
    {
        EnterPressesButton::install(); // as the program does at start-up
        Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); });
        const QString folder = m_dir.filePath("demo") + "/";
        // An empty string from DemoData::make means the demo files were made.
        QCOMPARE(DemoData::make(folder), QString());
        // An empty result from openDatabases means both files opened.
        QVERIFY(!Database::openDatabases(folder + "koo.mdb", folder + "QXcustomer.mdb"));
        execSql(db(), "UPDATE config_setting SET Cal_Int_Follow = 1, Ect2_rate = 3, Pre_Recv1 = 'RC', Run_Recv = 125");
        // Five methods times three periods gives fifteen added contracts.
        for (const char *method : {"0", "1", "2", "3", "4"})
            for (const char *period : {"วัน", "สัปดาห์", "เดือน"})
                testcontracts::addContract(db(), QString::fromLatin1(method), QString::fromUtf8(period), Today);
        // T-1-M gets a note, a large amount and a fee with many decimals, which the tests then see
        // displayed on the window.
        execSql(db(),
                "UPDATE Policy SET P_note = 'โทรหาผู้กู้ก่อนรับเงิน', Amount = 150000, Int_daily = 2,"
                " Fee_daily = 0.123456789, K2_name = 'นางสาวมาลี ดีงาม' WHERE Policy_no = 'T-1-M'");
        // Sets P_status to 0 on T-3-D.
        execSql(db(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = 'T-3-D'");
        m_messages = std::make_unique<MessengerGuard>();
    }

    void openWindow()
    {
        Session::reset();
        LoginState &login = Session::login();
        login.currentEN = "E01";
        login.rights.card = "อนุญาต";
        login.rights.blacklist = "อนุญาต";
        login.drivePath = m_dir.filePath("demo") + "/";
        login.masterPassword = "master";
        // Clearing the messages here makes messaged() see only what this window shows.
        m_messages->get().shown.clear();
        m_window = PaymentWindow::openOnSearch();
    }

    void closeWindow()
    {
        // m_window becomes null if the window has already deleted itself, and deleting a null
        // pointer does nothing.
        delete m_window;
        // Removes the installed reader, so a fake reader from one test does not carry over into
        // the next.
        CardReaderPort::install(nullptr);
    }

    void tearDownData()
    {
        // The message guard is dropped before the databases close and the clock returns to its
        // normal source.
        m_messages.reset();
        Database::closeAll();
        Clock::setNowSource({});
    }
};

// Reads the date pickers, the labels and the ticks directly, then fills every text field through
// the member-pointer table below.
inline PaymentPanel PaymentWindowTest::shownPanel() const
{
    PaymentPanel p;
    p.dueDate = find<DatePicker>("DTPicker4")->date();
    p.cutOffDate = find<DatePicker>("DTPicker1")->date();
    p.receiptDate = find<DatePicker>("DTPicker6")->date();
    p.nextDueDate = find<DatePicker>("DTPicker5")->date();
    p.previousPay = find<QLabel>("Label29")->text();
    p.paidTo = find<QLabel>("Label36")->text();
    p.interestAhead = find<QCheckBox>("Check6")->isChecked();
    const char *checks[4] = {"Check1", "Check2", "Check3", "Check4"};
    for (int i = 0; i < 4; ++i)
        p.bearsInterest[std::size_t(i)] = find<QCheckBox>(checks[i])->isChecked();
    // Each entry pairs a PaymentPanel field with the box that shows it, so adding a box means
    // adding one line here.
    const std::pair<QString PaymentPanel::*, const char *> texts[] = {
        {&PaymentPanel::payNo, "Text5"},         {&PaymentPanel::balanceIn, "Text20"},
        {&PaymentPanel::note, "Text2"},          {&PaymentPanel::principal, "Text13"},
        {&PaymentPanel::interest, "Text7"},      {&PaymentPanel::fee, "Text1"},
        {&PaymentPanel::penalty, "Text6"},       {&PaymentPanel::discount, "Text47"},
        {&PaymentPanel::tonYokma, "Text34"},     {&PaymentPanel::intYokma, "Text35"},
        {&PaymentPanel::feeYokma, "Text14"},     {&PaymentPanel::plubYokma, "Text36"},
        {&PaymentPanel::followYokma, "Text37"},  {&PaymentPanel::interestDue, "Text38"},
        {&PaymentPanel::feeDue, "Text39"},       {&PaymentPanel::penaltyDue, "Text40"},
        {&PaymentPanel::intYokmaDue, "Text41"},  {&PaymentPanel::feeYokmaDue, "Text42"},
        {&PaymentPanel::plubYokmaDue, "Text43"}, {&PaymentPanel::followYokmaDue, "Text44"},
        {&PaymentPanel::tonFwd, "Text33"},       {&PaymentPanel::intFwd, "Text10"},
        {&PaymentPanel::feeFwd, "Text3"},        {&PaymentPanel::plubFwd, "Text31"},
        {&PaymentPanel::followFwd, "Text32"},    {&PaymentPanel::total, "Text15"},
        {&PaymentPanel::operatorCode, "Text4"},  {&PaymentPanel::receiptNo, "Text19"}};
    for (const auto &[field, name] : texts)
        p.*field = text(name);
    return p;
}
