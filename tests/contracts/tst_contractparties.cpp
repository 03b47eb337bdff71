#include "contractwindowdriver.h"

#include "common/enterpressesbutton.h"

#include "contracts/ui/contractopeners.h"
#include "contracts/ui/partypanel.h"
#include "customers/store/customerlist.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/partyboxes.h"
#include "support/namedwrites.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QPointer>
#include <QSqlDatabase>
#include <QTest>

#include <functional>
#include <memory>

using namespace vonu;
using namespace driver;

namespace {

const QString NotFound = QStringLiteral("ไม่พบรหัสลูกค้า ต้องการเพิ่มหรือไม่");

// A customer as the register holds one; returns its key. Its code is its key unless given.
qint64 addCustomer(const QString &name, const QString &surname, const QString &citizenId, const QString &code = {})
{
    const QSqlDatabase db = Database::customers();
    const qint64 id =
        insertSql(db,
                  "INSERT INTO Customer (C_prename, C_name, C_Sname, C_age, C_ID, Full_address1, Full_address2,"
                  " Spare3, C_HP, C_MP) VALUES ('นาย', ?, ?, 35, ?, '9 ', 'ถนนห้วยแก้ว', 'จ.เชียงใหม่', '053-1', '081-2')",
                  {name, surname, citizenId});
    execSql(db, "UPDATE Customer SET C_code = ? WHERE ID = ?", {code.isEmpty() ? QString::number(id) : code, id});
    return id;
}

int customerCount()
{
    return scalarSql(Database::customers(), "SELECT count(*) FROM Customer")->toInt();
}

// Answers the next Yes/No question by running `meanwhile` first (another workstation at work).
class HookedMessenger : public RecordingMessenger
{
public:
    std::function<void()> meanwhile;
    Answer show(const Message &message) override
    {
        if (message.buttons == Message::Buttons::YesNo && meanwhile)
            std::exchange(meanwhile, {})();
        return RecordingMessenger::show(message);
    }
};

// The ID-card window as the contract window asks it: remembers whom a read goes to; read()
// then hands a card holder over as the card window does.
class FakeIdCard : public IdCardOpener
{
public:
    void openIdCard(PartyBoxes *t, CardParty p) override
    {
        target = t;
        party = p;
        ++opened;
    }
    void read(const PartyDetails &holder)
    {
        if (party == CardParty::Borrower)
            target->fillBorrower(holder);
        else
            target->fillGuarantor(1, holder);
    }
    PartyBoxes *target = nullptr;
    CardParty party = CardParty::Borrower;
    int opened = 0;
};

CustomerWindow *openCustomerWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<CustomerWindow *>(w); c && c->isVisible())
            return c;
    return nullptr;
}

} // namespace

// The borrower lookups by code, first name and citizen ID, adding a customer that a lookup did
// not find, the parties' record buttons and the ID-card buttons.
class TestContractParties : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowTestBed> m_bed;

    RecordingMessenger &messages() { return m_bed->messages(); }

    // A new monthly contract past its confirmation; the borrower's hidden name boxes and other
    // details hold earlier text.
    ContractWindow *contract()
    {
        ContractWindow *w = newLoan("Command4");
        set(w, "Text6", "1");
        click(w, "Command38");
        set(w, "T1_0", u"ชื่อเดิม"_qs);
        set(w, "T1_7", u"อื่นๆ เดิม"_qs);
        set(w, "T1_8", u"สกุลเดิม"_qs);
        messages().shown.clear();
        return w;
    }

    static QStringList borrowerBoxes(ContractWindow *w)
    {
        QStringList boxes;
        for (int i = 0; i <= 8; ++i)
            boxes << text(w, QStringLiteral("T1_%1").arg(i));
        return boxes;
    }

    // Runs the lookup of `key` for `value` as a user would: types into the box and presses its
    // "หา"; for a first name, the first press lists the names and the second searches.
    static void lookUp(ContractWindow *w, const QString &key, const QString &value)
    {
        if (key == u"code") {
            set(w, "T1_1", value);
            click(w, "Command35");
        } else if (key == u"ID") {
            set(w, "T1_4", value);
            click(w, "Command37");
        } else {
            auto *names = control<QComboBox>(w, "Combo3");
            if (names->isHidden())
                click(w, "Command36");
            names->setEditText(value);
            click(w, "Command36");
        }
    }

private slots:
    void initTestCase() { EnterPressesButton::install(); }
    void init() { m_bed = std::make_unique<WindowTestBed>(); }
    void cleanup()
    {
        setContractOpeners({});
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_bed.reset();
    }

    void lookupFillsTheBorrower_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("code") << "code" << "C-7";
        QTest::newRow("code in other letter case") << "code" << "c-7";
        QTest::newRow("first name typed") << "name" << "สมชาย";
        QTest::newRow("citizen ID") << "ID" << "1000000000050";
    }
    // The customer found fills boxes 1 to 6 and the hidden first and last name, which a save
    // stores as the contract's name columns; the other details keep their text.
    void lookupFillsTheBorrower()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050", "C-7");
        addCustomer("สมศรี", "รักไทย", "1000000000069");
        ContractWindow *w = contract();
        QFETCH(QString, key);
        QFETCH(QString, value);
        lookUp(w, key, value);
        QCOMPARE(messages().shown.size(), 0);
        QCOMPARE(borrowerBoxes(w),
                 (QStringList{"สมชาย", "C-7", "นายสมชาย ใจดี", "35", "1000000000050", "053-1 , 081-2", "9  ถนนห้วยแก้ว จ.เชียงใหม่",
                              "อื่นๆ เดิม", "ใจดี"}));
        QVERIFY(control(w, "Combo3")->isHidden());
        QVERIFY(control(w, "T1_2")->isVisible());
    }

    // The first press of the name button lists every customer with a first name (namesakes told
    // apart by surname, code and citizen ID) over the name box and fills nothing; picking an item
    // fills the borrower with that very customer and puts the box back.
    void nameListAndPick()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050");
        addCustomer("อรุณ", "แสงทอง", "1000000000068");
        addCustomer("สมชาย", "รักไทย", "1000000000069");
        execSql(Database::customers(), "INSERT INTO Customer (C_code, C_name) VALUES ('9', '')");
        ContractWindow *w = contract();
        set(w, "T1_2", "นายสมชาย ใจดี");
        click(w, "Command36");
        auto *names = control<QComboBox>(w, "Combo3");
        QVERIFY(names->isVisible());
        QVERIFY(control(w, "T1_2")->isHidden());
        QStringList items;
        for (int i = 0; i < names->count(); ++i)
            items << names->itemText(i);
        QCOMPARE(items, (QStringList{"สมชาย ใจดี  รหัส 1  บัตร 1000000000050", "สมชาย รักไทย  รหัส 3  บัตร 1000000000069",
                                     "อรุณ แสงทอง  รหัส 2  บัตร 1000000000068"}));
        QCOMPARE(text(w, "T1_1"), QString());
        QCOMPARE(names->currentText(), QString());

        // A pick that finds nobody (the customer was deleted meanwhile) does nothing.
        execSql(Database::customers(), "DELETE FROM Customer WHERE C_name = 'อรุณ'");
        names->setFocus();
        names->setCurrentIndex(1);
        QTest::keyClick(names, Qt::Key_Down); // picks "อรุณ"
        QVERIFY(names->currentText().startsWith(u"อรุณ"_qs));
        QVERIFY(messages().shown.isEmpty());
        QVERIFY(names->isVisible());
        QTest::keyClick(names, Qt::Key_Up); // picks the second สมชาย, who is customer 3
        QCOMPARE(text(w, "T1_1"), QStringLiteral("3"));
        QCOMPARE(text(w, "T1_2"), u"นายสมชาย รักไทย"_qs);
        QCOMPARE(text(w, "T1_4"), QStringLiteral("1000000000069"));
        QVERIFY(names->isHidden());
        QVERIFY(control(w, "T1_2")->isVisible());
    }

    void notFoundAddsABareCustomer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("column"); // where the new row keeps the value
        QTest::addColumn<bool>("codeIsKey");
        QTest::addColumn<QString>("tag");
        QTest::newRow("code") << "code" << "N-100" << "C_code" << false << "K1_detail_C_Code";
        QTest::newRow("first name") << "name" << "สมใหม่" << "C_name" << true << "K1_detail_C_Name";
        QTest::newRow("citizen ID") << "ID" << "3100000000018" << "C_ID" << true << "K1_detail_ID";
    }
    // No changes nothing (the typed key goes back to what the box held); Yes adds a row holding
    // the value, shown in the customer window for completion, and the panel keeps only the key
    // (other details stay): none of the previous person's boxes. Once the customer is completed,
    // the same lookup fills the borrower.
    void notFoundAddsABareCustomer()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050");
        ContractWindow *w = contract();
        QFETCH(QString, key);
        QFETCH(QString, value);
        messages().answers = {Answer::No};
        const QStringList before = borrowerBoxes(w);
        lookUp(w, key, value);
        QCOMPARE(messages().lastText(), NotFound);
        QCOMPARE(messages().shown.last().buttons, Message::Buttons::YesNo);
        QCOMPARE(messages().shown.last().icon, Message::Icon::None);
        QCOMPARE(customerCount(), 1);
        QVERIFY(!openCustomerWindow());
        QCOMPARE(borrowerBoxes(w), before);

        lookUp(w, key, value);
        QCOMPARE(messages().shown.size(), 2);
        QCOMPARE(customerCount(), 2);
        QFETCH(QString, column);
        const qint64 id = scalarSql(Database::customers(), "SELECT max(ID) FROM Customer")->toLongLong();
        const std::optional<CustomerRow> added = readCustomer(Database::customers(), id);
        QCOMPARE(added->text(column), value);
        QFETCH(bool, codeIsKey);
        QCOMPARE(added->text(u"C_code"), codeIsKey ? QString::number(id) : value);
        QFETCH(QString, tag);
        QCOMPARE(Session::handOver().callerTag, tag);
        CustomerWindow *customers = openCustomerWindow();
        QVERIFY(customers);
        QCOMPARE(customers->list().ids(), QList<qint64>{id});
        QStringList keyOnly(9);
        keyOnly[7] = u"อื่นๆ เดิม"_qs;
        if (key != u"name")
            keyOnly[key == u"code" ? 1 : 4] = value;
        QCOMPARE(borrowerBoxes(w), keyOnly);
        if (key == u"name")
            QVERIFY(control(w, "Combo3")->isVisible());

        // Completed in the customer register, then looked up again.
        execSql(Database::customers(), "UPDATE Customer SET C_Sname = 'ใหม่', C_age = 40 WHERE ID = ?", {id});
        lookUp(w, key, value);
        QCOMPARE(messages().shown.size(), 2);
        QCOMPARE(text(w, "T1_1"), added->text(u"C_code"));
        QCOMPARE(text(w, "T1_3"), QStringLiteral("40"));
    }

    // A key typed over a borrower a lookup filled, that finds nobody (a code of nobody, "01" where
    // the code is "1", an unknown ID), answered No: the key goes back, so the panel never shows
    // one person's code with another's names.
    void aLookupThatFindsNobodyLeavesThePreviousBorrowerWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("code of nobody") << "code" << "99999";
        QTest::newRow("code written otherwise") << "code" << "01";
        QTest::newRow("citizen ID of nobody") << "ID" << "3100000000018";
    }
    void aLookupThatFindsNobodyLeavesThePreviousBorrowerWhole()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050", "1");
        addCustomer("สุดา", "สุขสวัสดิ์", "1000000000068", "C-2");
        ContractWindow *w = contract();
        lookUp(w, "code", "C-2");
        const QStringList filled = borrowerBoxes(w);
        QCOMPARE(filled.at(2), u"นายสุดา สุขสวัสดิ์"_qs);
        QFETCH(QString, key);
        QFETCH(QString, value);
        messages().answers = {Answer::No};
        lookUp(w, key, value);
        QCOMPARE(messages().lastText(), NotFound);
        QCOMPARE(borrowerBoxes(w), filled);
        QCOMPARE(customerCount(), 2);
    }

    // A typed first name that two customers share fills neither: the list shows just them, told
    // apart, and the user picks. One customer of the name fills the panel and the list closes,
    // its drop-down too.
    void typedNameOfNamesakes()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050");
        addCustomer("อรุณ", "แสงทอง", "1000000000068");
        addCustomer("สมชาย", "รักไทย", "1000000000069");
        ContractWindow *w = contract();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *names = control<QComboBox>(w, "Combo3");
        const auto type = [](const QString &typed) {
            for (const QChar c : typed)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        click(w, "Command36");
        type(u"สมชาย"_qs);
        click(w, "Command36");
        QCOMPARE(text(w, "T1_1"), QString());
        QVERIFY(names->isVisible());
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->itemText(1), u"สมชาย รักไทย  รหัส 3  บัตร 1000000000069"_qs);
        QVERIFY(names->view()->isVisible());
        QTest::keyClick(names->view(), Qt::Key_Down);
        QTest::keyClick(names->view(), Qt::Key_Return);
        QCOMPARE(text(w, "T1_1"), QStringLiteral("3"));
        QVERIFY(names->isHidden() && !names->view()->isVisible());

        click(w, "Command36");
        names->setFocus();
        type(u"อรุณ"_qs);
        names->showPopup();
        click(w, "Command36");
        QCOMPARE(text(w, "T1_1"), QStringLiteral("2"));
        QVERIFY(names->isHidden() && !names->view()->isVisible());
        QVERIFY(control(w, "T1_2")->isVisible());
        QVERIFY(messages().shown.isEmpty());
    }

    // Two customers of one full name differ only past it, in code and citizen ID: the list's
    // drop-down and the one a typed name drops down show every item whole, never cut short.
    void namesakesAreShownWhole()
    {
        addCustomer("ณัฐวุฒิ", "เจริญสุขสวัสดิ์มั่นคง", "1500000000195", "19");
        addCustomer("ณัฐวุฒิ", "เจริญสุขสวัสดิ์มั่นคง", "3800000000385", "38");
        ContractWindow *w = contract();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *names = control<QComboBox>(w, "Combo3");
        const auto shownWhole = [](QAbstractItemView *view) {
            return view->isVisible() && view->viewport()->width() >= view->sizeHintForColumn(0);
        };
        click(w, "Command36");
        names->showPopup();
        QVERIFY(shownWhole(names->view()));
        names->hidePopup();

        for (const QChar c : u"ณัฐ"_qs)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QAbstractItemView *typedDropDown = names->completer()->popup();
        QTRY_VERIFY(typedDropDown->isVisible());
        QCOMPARE(typedDropDown->model()->rowCount(), 2);
        QVERIFY(shownWhole(typedDropDown));
    }

    void bareCodeIsItsOwnKeyWhileAnotherWorkstationAddsTheSameValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::newRow("first name") << "name" << "C_name";
        QTest::newRow("citizen ID") << "ID" << "C_ID";
    }
    // Another workstation adds a customer with the same first name or ID, its code still a
    // placeholder, while this one asks: each row keeps its own code.
    void bareCodeIsItsOwnKeyWhileAnotherWorkstationAddsTheSameValue()
    {
        ContractWindow *w = contract();
        auto hooked = std::make_unique<HookedMessenger>();
        HookedMessenger *messenger = hooked.get();
        Messenger::install(std::move(hooked));
        const QString value = QStringLiteral("3100000000018");
        QFETCH(QString, column);
        const QString other = QStringLiteral("otherWorkstation");
        messenger->meanwhile = [&] {
            const UnnamedWritesAllowed elsewhere; // another workstation's write, not this action's
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", other);
            db.setDatabaseName(Database::customers().databaseName());
            QVERIFY(db.open());
            execSql(db,
                    SqlStatement::withName("INSERT INTO Customer (C_code, {name}) VALUES ('ID', ?)", column, {"C_name", "C_ID"}),
                    {value});
            db.close();
        };
        QFETCH(QString, key);
        lookUp(w, key, value);
        QSqlDatabase::removeDatabase(other);
        QCOMPARE(messenger->lastText(), NotFound);
        SqlQuery rows(Database::customers(), "SELECT ID, C_code FROM Customer ORDER BY ID");
        QVERIFY(rows.next());
        QCOMPARE(rows.at(1).toString(), QStringLiteral("ID")); // the other workstation's row, untouched
        QVERIFY(rows.next());
        QCOMPARE(rows.at(1).toString(), rows.at(0).toString());
        QVERIFY(!rows.next());
        Messenger::install(nullptr);
    }

    void aBareCustomerNeverTakesAHeldCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("first name") << "name" << "สมใหม่";
        QTest::newRow("citizen ID") << "ID" << "3100000000018";
        QTest::newRow("code with blanks") << "code" << "  n-7 ";
    }
    // A customer a party box adds never takes a code another customer holds: one whose key was
    // typed as another's code gets the next number nobody holds as a code; a code typed with
    // blanks around it is stored without them, and the same lookup then finds that customer.
    void aBareCustomerNeverTakesAHeldCode()
    {
        const qint64 holder = addCustomer("สมชาย", "ใจดี", "1000000000050");
        execSql(Database::customers(), "UPDATE Customer SET C_code = ? WHERE ID = ?", {QString::number(holder + 1), holder});
        ContractWindow *w = contract();
        messages().answers = {Answer::Yes};
        QFETCH(QString, key);
        QFETCH(QString, value);
        lookUp(w, key, value);
        QCOMPARE(messages().lastText(), NotFound);
        const qint64 id = scalarSql(Database::customers(), "SELECT max(ID) FROM Customer")->toLongLong();
        QCOMPARE(id, holder + 1);
        const QString code = key == u"code" ? u"n-7"_qs : QString::number(holder + 2);
        QCOMPARE(readCustomer(Database::customers(), id)->text(u"C_code"), code);
        QCOMPARE(customerCount(), 2);

        const qsizetype asked = messages().shown.size();
        lookUp(w, "code", key == u"code" ? value : code);
        QCOMPARE(messages().shown.size(), asked); // found, not offered again
        QCOMPARE(text(w, "T1_1"), code);
    }

    void hostileTextIsLiteral_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("found"); // the code filled in, or empty when nobody is found
        QTest::newRow("quote in a name") << "name" << "O'Brien" << "Q-1";
        QTest::newRow("code that is SQL") << "code" << "x' OR '1'='1" << "";
        QTest::newRow("name that is SQL") << "name" << "' OR 1=1 --" << "";
        QTest::newRow("ID with wildcards") << "ID" << "%" << "";
        QTest::newRow("name with a wildcard") << "name" << "O_Brien" << "";
        QTest::newRow("code with a semicolon") << "code" << "1; DELETE FROM Customer" << "";
    }
    // The searched text is a bound value: quotes, wildcards and SQL are only text; added, it is
    // stored as typed.
    void hostileTextIsLiteral()
    {
        addCustomer("O'Brien", "Smith", "1000000000050", "Q-1");
        addCustomer("สมชาย", "ใจดี", "1000000000068");
        ContractWindow *w = contract();
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, found);
        lookUp(w, key, value);
        QCOMPARE(text(w, "T1_1"), found.isEmpty() ? (key == u"code" ? value : QString()) : found);
        if (found.isEmpty()) {
            QCOMPARE(messages().lastText(), NotFound);
            QCOMPARE(customerCount(), 3);
            const char *column = key == u"code" ? "C_code" : key == u"ID" ? "C_ID" : "C_name";
            QCOMPARE(scalarSql(Database::customers(),
                               SqlStatement::withName("SELECT {name} FROM Customer WHERE ID = 3", QString::fromLatin1(column),
                                                      {"C_code", "C_ID", "C_name"}))
                         ->toString(),
                     value);
        } else {
            QVERIFY(messages().shown.isEmpty());
        }
    }

    // Without the right to change customers nobody is added and the question is not asked.
    void addingNeedsTheCustomerRight()
    {
        Session::login().rights.bk = u"อ่านอย่างเดียว"_qs;
        ContractWindow *w = contract();
        lookUp(w, "code", "N-1");
        QCOMPARE(messages().shown.size(), 1);
        QVERIFY(messages().lastText().contains(u"ไม่มีสิทธิ"_qs));
        QCOMPARE(customerCount(), 0);
        QVERIFY(!openCustomerWindow());
    }

    void enterInACodeBoxLooksTheCustomerUp_data()
    {
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("tag"); // the customer window's list of a bare customer added
        QTest::newRow("first guarantor") << "T2_" << "K2_detail";
        QTest::newRow("second guarantor") << "T3_" << "K3_detail";
        QTest::newRow("borrower") << "T1_" << "K1_detail_C_Code";
    }
    // Enter in a party's code box looks the customer up as the borrower's "หา" does (a guarantor's
    // panel has no "หา"): the code found fills every box the customer gives, the other details
    // stay; a code of nobody offers the bare customer, shown for completion, and the panel keeps
    // the code alone; an empty box looks nobody up.
    void enterInACodeBoxLooksTheCustomerUp()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050", "G-1");
        ContractWindow *w = contract();
        QFETCH(QString, boxes);
        set(w, boxes + u'7', u"อื่นๆ"_qs);
        const auto panel = [&] {
            QStringList texts;
            for (int i = 1; i <= 7; ++i)
                texts << text(w, boxes + QString::number(i));
            return texts;
        };
        const auto enter = [&](const QString &code) {
            set(w, boxes + u'1', code);
            QTest::keyClick(line(w, boxes + u'1'), Qt::Key_Return);
        };
        enter(QString());
        QCOMPARE(messages().shown.size(), 0);

        enter(u"G-1"_qs);
        QCOMPARE(messages().shown.size(), 0);
        QCOMPARE(panel(), (QStringList{"G-1", "นายสมชาย ใจดี", "35", "1000000000050", "053-1 , 081-2",
                                       "9  ถนนห้วยแก้ว จ.เชียงใหม่", "อื่นๆ"}));

        messages().answers = {Answer::Yes};
        enter(u"N-9"_qs);
        QCOMPARE(messages().lastText(), NotFound);
        QCOMPARE(customerCount(), 2);
        QCOMPARE(panel(), (QStringList{"N-9", "", "", "", "", "", "อื่นๆ"}));
        QFETCH(QString, tag);
        QCOMPARE(Session::handOver().callerTag, tag);
        CustomerWindow *customers = openCustomerWindow();
        QVERIFY(customers);
        QCOMPARE(customers->list().ids(), QList<qint64>{scalarSql(Database::customers(), "SELECT max(ID) FROM Customer")->toLongLong()});
    }

    void recordButtonsShowTheParty_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("tag");
        QTest::newRow("borrower") << "Command32" << "T1_1" << "K1_detail";
        QTest::newRow("guarantor 1") << "Command33" << "T2_1" << "K2_detail";
        QTest::newRow("guarantor 2") << "Command34" << "T3_1" << "K3_detail";
    }
    // With an empty code box the button does nothing; with a code, the customer window lists
    // that customer.
    void recordButtonsShowTheParty()
    {
        addCustomer("สมชาย", "ใจดี", "1000000000050");
        const qint64 id = addCustomer("สมหญิง", "ใจงาม", "1000000000068");
        ContractWindow *w = contract();
        Session::handOver().callerTag = "B1";
        QFETCH(QString, button);
        click(w, button);
        QVERIFY(!openCustomerWindow());
        QCOMPARE(Session::handOver().callerTag, QStringLiteral("B1"));
        QFETCH(QString, box);
        set(w, box, QString::number(id));
        click(w, button);
        QFETCH(QString, tag);
        QCOMPARE(Session::handOver().callerTag, tag);
        CustomerWindow *customers = openCustomerWindow();
        QVERIFY(customers);
        QCOMPARE(customers->list().ids(), QList<qint64>{id});
    }

    void cardButtonsHandTheReadToTheirParty_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("party"); // the panel the read fills: 1 borrower, 2 first guarantor
        QTest::newRow("borrower's card button") << "Command44" << 1;
        QTest::newRow("first guarantor's card button") << "Command45" << 2;
    }
    // Each card button opens the ID-card window for its own party: a read from the first
    // guarantor's button fills the first guarantor, never the borrower.
    void cardButtonsHandTheReadToTheirParty()
    {
        FakeIdCard card;
        setContractOpeners({nullptr, &card});
        Session::login().useIdCardReader = true;
        ContractWindow *w = contract();
        w->activateWindow();
        QFETCH(QString, button);
        click(w, button);
        QCOMPARE(card.opened, 1);
        QFETCH(int, party);
        QCOMPARE(card.party, party == 1 ? CardParty::Borrower : CardParty::FirstGuarantor);
        card.read({.name = "สมชาย",
                   .surname = "ใจดี",
                   .code = "5",
                   .fullName = "นาย สมชาย ใจดี",
                   .age = "35",
                   .citizenId = "1000000000050",
                   .phones = "053-1 081-2",
                   .address = "9 ถนนห้วยแก้ว"});
        const PartyPanel *filled = w->party(party);
        const PartyPanel *other = w->party(3 - party);
        QCOMPARE(filled->text(1), QStringLiteral("5"));
        QCOMPARE(filled->text(2), u"นาย สมชาย ใจดี"_qs);
        QCOMPARE(filled->text(4), QStringLiteral("1000000000050"));
        QCOMPARE(other->text(1), QString());
        QCOMPARE(w->party(3)->text(1), QString());
        QVERIFY(messages().shown.isEmpty());

        // The card window may stay open after the contract window closed: a read is then refused.
        closeWindow();
        PartyDetails another;
        another.code = "6";
        card.read(another);
        QCOMPARE(messages().lastText(), u"หน้าจอสัญญาปิดไปแล้ว จึงส่งข้อมูลลูกค้าไปไม่ได้"_qs);
    }

    // Without the ID-card window in the program the card buttons report that missing part.
    void cardButtonsWithoutTheCardWindow()
    {
        Session::login().useIdCardReader = true;
        ContractWindow *w = contract();
        for (const char *button : {"Command44", "Command45"})
            click(w, button);
        QCOMPARE(messages().shown.size(), 2);
        QCOMPARE(messages().lastText(), u"โปรแกรมประกอบไม่ครบ: ไม่มีหน้าจออ่านบัตรประชาชน (IdCardOpener) ติดตั้งโปรแกรมใหม่ หรือแจ้งผู้ดูแลระบบ"_qs);
    }
};

QTEST_MAIN(TestContractParties)
#include "tst_contractparties.moc"
