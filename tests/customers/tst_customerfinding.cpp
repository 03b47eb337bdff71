/*
 * Qt Test cases for the customer window's search panel, its pick that hands a customer to a
 * contract's party boxes, the filter panel and its condition chain, the print panel's reports, and
 * the service history. Each test builds a CustomerFixture with the six customers from
 * addCustomers, a MessengerGuard that records shown messages, and then a CustomerWindow. It drives
 * the panels through their methods or by clicking named buttons. It then checks the shown row, the
 * listed codes, Session::handOver() fields and the recorded messages. ContractDouble stands in for
 * the contract window through PartyBoxes::setContractWindowFinder, and cleanup clears that finder
 * after every test.
 */
#include "customerfixture.h"

#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/filterpanel.h"
#include "customers/ui/historyarea.h"
#include "customers/ui/partyboxes.h"
#include "customers/ui/printpanel.h"
#include "customers/ui/searchpanel.h"
#include "support/recordingmessenger.h"

#include "common/sqlquery.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace vonu;

namespace {

// The contract window's party boxes: records what a pick writes, answers the load's reads.
class ContractDouble : public PartyBoxes
{
public:
    // The borrower is stored under party 0 and each guarantor under its own number, so borrower
    // and guarantor picks share one list, and a test can compare the int against its expected
    // party.
    void fillBorrower(const PartyDetails &party) override { filled.append({0, party}); }
    void fillGuarantor(int guarantor, const PartyDetails &party) override { filled.append({guarantor, party}); }
    // Every read answers an empty string, so the double holds no earlier party details for the
    // window to read back.
    QString borrowerCode() const override { return {}; }
    QString borrowerCitizenId() const override { return {}; }
    QString borrowerName() const override { return {}; }
    QString guarantorCode(int) const override { return {}; }
    // Holds one entry per fill call, in call order; the pick test checks for exactly one entry to
    // prove that a pick writes once.
    QList<std::pair<int, PartyDetails>> filled;
};

// Walks the list from position 0 to size() - 1 and reads each row's C_code, so the result follows
// list order, which is 6 down to 1 for the fixture.
QStringList codesOf(CustomerWindow &w)
{
    QStringList codes;
    for (int p = 0; p < w.list().size(); ++p)
        codes.append(w.list().row(p)->text(u"C_code"));
    return codes;
}

// Returns an empty string when the form has no current row, so a QCOMPARE against "" means
// "nothing found".
QString codeShown(CustomerWindow &w)
{
    return w.form()->hasRow() ? w.form()->code->text() : QString();
}

// The customers a print of "ชื่อ" (customer2.rpt, the code first) lists.
QStringList printedCodes(CustomerWindow &w, int option = 5)
{
    // Opens the panel, checks the option and prints, then takes column 0 of each detail row of the
    // document just produced; the default option 5 is the report named in the comment above.
    w.openPrintPanel();
    w.printPanel()->option(option)->setChecked(true);
    w.printPanel()->print();
    QStringList codes;
    for (const QStringList &row : w.reports().lastDocument().detailRows())
        codes.append(row.value(0));
    return codes;
}

} // namespace

// Search and pick, the filter and the reports it narrows, the service history.
class TestCustomerFinding : public QObject
{
    Q_OBJECT

    // Customers 1 to 6 (their codes are their IDs; the list runs 6, 5, 4, 3, 2, 1).
    static void addCustomers(CustomerFixture &data)
    {
        // Customer 1 fills every column that a pick, a numeric key (user4 = 5) or a date key
        // (user5) reads. The later names hold a quote, a percent sign, an underscore surname and a
        // star, so that search and filter values can be shown to match literally.
        data.addCustomer("สมชาย",
                         {{"C_prename", "นาย"},
                          {"C_Sname", "ใจดี"},
                          {"C_age", 35},
                          {"C_ID", "1000000000050"},
                          {"C_HP", "053-1"},
                          {"C_MP", "081-2"},
                          {"email", "a@b.c"},
                          {"C_address", "9"},
                          {"C_tumbol", "สุเทพ"},
                          {"C_Ampor", "เมืองเชียงใหม่"},
                          {"C_Province", "เชียงใหม่"},
                          {"zip", "50200"},
                          {"birthday", "1980-05-17"},
                          {"user4", 5},
                          {"user5", "2014-01-05"}});
        // Abby's empty e-mail and address keep her out of the "with an e-mail" and "with an
        // address" filters, while she still matches on her name.
        data.addCustomer("Abby", {{"C_Sname", "Smith"}, {"C_age", 30}, {"email", ""}, {"C_address", ""}});
        data.addCustomer("O'Brien", {{"C_Sname", "ab"}, {"C_age", 61}, {"email", "o@b"}, {"C_address", "x"}});
        data.addCustomer("50% off", {{"C_Sname", "a_b"}, {"C_age", 18}, {"C_address", "y"}});
        data.addCustomer("Cab*", {{"C_age", 30}, {"user4", 5.5}});
        data.addCustomer("มาลี", {{"C_prename", "นาง"}, {"birthday", "1980-05-17"}, {"C_address", "z"}});
    }

private slots:
    // Runs after every test function; it clears the finder so that a lambda capturing a stack
    // ContractDouble never outlives that double.
    void cleanup() { PartyBoxes::setContractWindowFinder({}); }

    // Find and Find Next: a literal "contains" in any letter case, "Not found" under "End Of File".
    void findAndFindNext()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        SearchPanel *s = w.searchPanel();
        w.openSearch();
        // While the search panel is open, Command1 is off; searchRefusals shows that closing the
        // panel turns it back on.
        QVERIFY(!w.button("Command1")->isEnabled());
        QCOMPARE(s->keys()->count(), 11);
        s->keys()->setCurrentIndex(1);
        s->chooseKey(1);
        QCOMPARE(s->value()->count(), 0);          // the column is never loaded whole
        // textEdited is emitted as typing would emit it; "'BR" matches "O'Brien" whatever the
        // letter case, with the quote taken as a plain character.
        s->value()->lineEdit()->textEdited("'BR"); // suggestions hold the text, in any case
        QCOMPARE(s->suggestions(), QStringList{"O'Brien"});
        s->value()->lineEdit()->textEdited("ab");
        QCOMPARE(s->suggestions(), QStringList{}); // from three characters on
        s->value()->setEditText("AB");
        // Find scans in list order (6, 5, 4, …), so Cab* (code 5) is the first name holding "ab"
        // in any case, and Abby (code 2) is the next one.
        s->find();
        QCOMPARE(codeShown(w), QString("5")); // Cab*
        // A successful Find sets policyFound.
        QVERIFY(Session::handOver().policyFound);
        s->findNext();
        QCOMPARE(codeShown(w), QString("2")); // Abby
        QVERIFY(messages->shown.isEmpty());
        // No third match exists: the form is left with no row, and "Not found" appears as a
        // Critical box titled "End Of File".
        s->findNext();
        QVERIFY(!w.form()->hasRow());
        QCOMPARE(messages->lastText(), QString("Not found"));
        QCOMPARE(messages->shown.last().title, QString("End Of File"));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Critical);
        QVERIFY(Session::handOver().policyFound); // Find Next leaves it
        s->findNext();                            // past the end there is no next row
        QVERIFY(messages->lastText().contains("EOF"));

        // An unmatched Find clears policyFound.
        s->value()->setEditText("ไม่มีใคร");
        s->find();
        QVERIFY(!Session::handOver().policyFound);
        s->value()->setEditText("");
        s->find(); // an empty value finds the first row with a value in the column
        QCOMPARE(codeShown(w), QString("6"));
        QVERIFY(Session::handOver().policyFound);
    }

    void searchValuesAreLiteral_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("found"); // empty: not found
        // Columns are the key index, the value and the expected code. "' OR 1=1 --" and "''" find
        // nothing. "%" finds only "50% off" (4), "*" finds only Cab* (5), "_" on key 2 finds only
        // surname "a_b" (4), and a single "'" finds O'Brien (3).
        QTest::newRow("or 1=1") << 1 << "' OR 1=1 --" << "";
        QTest::newRow("percent") << 1 << "%" << "4";
        QTest::newRow("star") << 1 << "*" << "5";
        QTest::newRow("underscore") << 2 << "_" << "4";
        QTest::newRow("two quotes") << 1 << "''" << "";
        QTest::newRow("a quote") << 1 << "'" << "3";
        // Key 8 compares numbers, so "5.50" equals Cab*'s 5.5 and not customer 1's 5. Key 9 reads
        // a dd/MM/yyyy date that matches customer 1's user5 value of 2014-01-05.
        QTest::newRow("number") << 8 << "5.50" << "5";
        QTest::newRow("date") << 9 << "05/01/2014" << "1";
    }
    void searchValuesAreLiteral()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(QString, found);
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        w.openSearch();
        w.searchPanel()->keys()->setCurrentIndex(key);
        w.searchPanel()->value()->setEditText(value);
        w.searchPanel()->find();
        // An empty expected code means the form shows no row. A failed find shows one message, so
        // messages are empty exactly when something was found.
        QCOMPARE(codeShown(w), found);
        QCOMPARE(messages->shown.isEmpty(), !found.isEmpty());
    }

    // A value typed into a value box is used as typed, never completed to a listed value.
    void typedValuesStayAsTyped()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        // The window is shown and made active so that the real key events below reach a focused
        // line edit, which is where a combo box would complete typed text.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto typeInto = [](QComboBox *box, const QString &text) {
            box->setFocus();
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        };
        w.openSearch();
        SearchPanel *s = w.searchPanel();
        s->keys()->setCurrentIndex(1);
        s->chooseKey(1);
        typeInto(s->value(), "Ab");
        QCOMPARE(s->value()->currentText(), QString("Ab"));
        s->find();
        QCOMPARE(codeShown(w), QString("5")); // Cab* holds ab too and comes first
        w.closeSidePanel();

        w.openFilter();
        FilterPanel *f = w.filterPanel();
        f->columns()->setCurrentIndex(1);
        f->chooseEntry(1);
        // Four presses step from " = " through " <> ", " > " and " < " to like, the same order the
        // filterShapes rows rely on.
        for (int i = 0; i < 4; ++i)
            f->nextOperator(); // like
        typeInto(f->value(), "Ab");
        f->apply();
        // like "Ab" matches Cab* and Abby in any case, in list order.
        QCOMPARE(codesOf(w), (QStringList{"5", "2"}));
    }

    void findWithoutAKey_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("pastEnd");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<bool>("notFound");
        QTest::addColumn<bool>("flagAfter");
        // Columns: the button (Command13 is Find, Command12 is Find Next, as the row names show),
        // whether to stand past the end, the preset policyFound, whether "Not found" is expected,
        // and the flag expected afterwards.
        QTest::newRow("Find on a row") << "Command13" << false << false << false << true;
        QTest::newRow("Find past the end") << "Command13" << true << true << true << false;
        QTest::newRow("Find Next on a row") << "Command12" << false << false << false << false;
        QTest::newRow("Find Next past the end, flag set") << "Command12" << true << true << true << true;
        QTest::newRow("Find Next past the end, flag clear") << "Command12" << true << false << true << false;
    }

    // With no key chosen nothing is searched and the list stays; past its end Find and Find Next
    // both say "Not found", and only Find sets the found flag (false when it says so).
    void findWithoutAKey()
    {
        QFETCH(QString, button);
        QFETCH(bool, pastEnd);
        QFETCH(bool, flagBefore);
        QFETCH(bool, notFound);
        QFETCH(bool, flagAfter);
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        w.openSearch();
        // Past the end means position list().size(), which is 6 for the fixture and is one past
        // the last row.
        const int at = pastEnd ? w.list().size() : 2;
        w.moveTo(at);
        // The flag is preset so the test can tell whether the button wrote it or left it alone.
        Session::handOver().policyFound = flagBefore;
        w.findChild<QPushButton *>(button)->click();
        // An unchanged position shows that nothing was searched.
        QCOMPARE(w.position(), at);
        QCOMPARE(messages->lastText(), notFound ? QString("Not found") : QString());
        if (notFound) {
            QCOMPARE(messages->shown.last().title, QString("End Of File"));
            QCOMPARE(messages->shown.last().icon, Message::Icon::Critical);
        }
        QCOMPARE(Session::handOver().policyFound, flagAfter);
    }

    void searchRefusals()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        w.openSearch();
        w.moveTo(2);
        // Key 8 is numeric, so a non-numeric value is refused with a message and the position
        // stays at 2.
        w.searchPanel()->keys()->setCurrentIndex(8);
        w.searchPanel()->value()->setEditText("ห้า");
        w.searchPanel()->find();
        QCOMPARE(messages->lastText(), QString("ค่าที่ค้นหาต้องเป็นตัวเลข"));
        QCOMPARE(w.position(), 2);
        // Command11 is the confirm button; with no pick pending it just closes the panel.
        w.findChild<QPushButton *>("Command11")->click(); // no pick pending: the panel closes
        QVERIFY(w.button("Command1")->isEnabled());
    }

    void pickHandsTheCustomerBack_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("party");
        // Each caller tag maps to a party: bill_find1 to the borrower (0), bill_find2 to guarantor
        // 1, and bill_find3 to guarantor 2.
        QTest::newRow("borrower") << "bill_find1" << 0;
        QTest::newRow("guarantor 1") << "bill_find2" << 1;
        QTest::newRow("guarantor 2") << "bill_find3" << 2;
    }
    void pickHandsTheCustomerBack()
    {
        QFETCH(QString, tag);
        QFETCH(int, party);
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        ContractDouble contract;
        PartyBoxes::setContractWindowFinder([&contract] { return &contract; });
        Session::handOver().callerTag = tag;
        // The window is on the heap with WA_DeleteOnClose, so closing it after the pick deletes
        // it; the QPointer turns null once that deferred delete runs, which QTRY_VERIFY waits for.
        auto *w = new CustomerWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<CustomerWindow> alive(w);
        w->show();
        // Opened for a pick: the search panel on the code key (its values offered as the user
        // types, never listed whole), the main buttons off.
        QCOMPARE(w->searchPanel()->keys()->currentIndex(), 0);
        QCOMPARE(w->searchPanel()->value()->count(), 0);
        QVERIFY(!w->button("Command3")->isEnabled());
        // Position 5 is the last row, and since the list runs 6 down to 1, that row is customer 1.
        w->moveTo(5);                        // customer 1
        w->form()->mobile->setText("089-9"); // unsaved changes go with the pick
        w->findChild<QPushButton *>("Command11")->click();
        QCOMPARE(contract.filled.size(), 1);
        QCOMPARE(contract.filled.first().first, party);
        const PartyDetails &d = contract.filled.first().second;
        QCOMPARE(d.name, QString("สมชาย"));
        QCOMPARE(d.surname, QString("ใจดี"));
        QCOMPARE(d.code, QString("1"));
        // fullName is the prename joined directly to the name, then a space and the surname.
        QCOMPARE(d.fullName, QString("นายสมชาย ใจดี"));
        QCOMPARE(d.age, QString("35"));
        QCOMPARE(d.citizenId, QString("1000000000050"));
        // phones is the home number and the edited mobile, joined by two spaces.
        QCOMPARE(d.phones, QString("053-1  089-9"));
        // The address parts are joined with the fixed prefixes shown, with two spaces before the
        // province.
        QCOMPARE(d.address, QString("9 ตำบลสุเทพ อำเภอเมืองเชียงใหม่  จ.เชียงใหม่ 50200"));
        // The pick clears callerTag, so a later window isn't taken as a pick.
        QVERIFY(Session::handOver().callerTag.isEmpty());
        QTRY_VERIFY(!alive);
        // The unsaved mobile was also written to customer 1's row.
        QCOMPARE(data.stored(1, "C_MP").toString(), QString("089-9"));
        QVERIFY(messages->shown.isEmpty());
    }

    void pickOfACustomerWithoutSurnameOrPhones()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        ContractDouble contract;
        PartyBoxes::setContractWindowFinder([&contract] { return &contract; });
        Session::handOver().callerTag = "bill_find1";
        CustomerWindow w;
        // A new window starts on the first listed row, code 6 (มาลี). She has no surname, so
        // fullName has no trailing space, and with both phones empty only the two-space separator
        // is left.
        QCOMPARE(codeShown(w), QString("6"));
        w.searchPanel()->confirm();
        QCOMPARE(contract.filled.first().second.fullName, QString("นางมาลี"));
        QCOMPARE(contract.filled.first().second.phones, QString("  "));
    }

    // A picture slot's tag left over: the confirm button only closes the panel.
    void otherTagsOnlyCloseThePanel()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        ContractDouble contract;
        PartyBoxes::setContractWindowFinder([&contract] { return &contract; });
        // "B1" is not one of the bill_find tags, so confirm fills nothing and leaves the tag as it
        // was.
        Session::handOver().callerTag = "B1";
        CustomerWindow w;
        QCOMPARE(w.list().size(), 6);
        w.openSearch();
        w.searchPanel()->confirm();
        QVERIFY(contract.filled.isEmpty());
        QCOMPARE(Session::handOver().callerTag, QString("B1"));
        QVERIFY(w.button("Command1")->isEnabled());
    }

    // Each filter shape: the list holds exactly the matching rows, ListSelectionFormula is the
    // same condition, and the printed report lists the same customers.
    void filterShapes_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("operatorPresses"); // from " = "
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("codes");
        // Columns: the filter entry, the operator presses, the value, the expected
        // ListSelectionFormula and the expected codes. Text " = " ignores letter case, so "abby"
        // matches Abby.
        QTest::newRow("text =, any case") << 1 << 0 << "abby" << "{customer.C_name}  =  'abby'" << QStringList{"2"};
        QTest::newRow("text <>") << 2 << 1 << "ab" << "{customer.C_Sname}  <>  'ab'" << QStringList{"4", "2", "1"};
        // like wraps the value as '*ab*' in the formula; Cab* and Abby match.
        QTest::newRow("like") << 1 << 4 << "ab" << "{customer.C_name}  like '*ab*' " << QStringList{"5", "2"};
        QTest::newRow("number >") << 17 << 2 << "30" << "{customer.C_age}  >  30" << QStringList{"3", "1"};
        QTest::newRow("number <") << 17 << 3 << "31" << "{customer.C_age}  <  31" << QStringList{"5", "4", "2"};
        // A dd/MM/yyyy value becomes date(y, m,d) in the formula, and like on a date gives the
        // same " = " formula.
        QTest::newRow("date =") << 7 << 0 << "17/05/1980" << "{customer.birthday}  =  date(1980, 5,17)" << QStringList{"6", "1"};
        QTest::newRow("date like") << 7 << 4 << "17/05/1980" << "{customer.birthday}  =  date(1980, 5,17)"
                                   << QStringList{"6", "1"};
        QTest::newRow("user number") << 15 << 0 << "5.5" << "{customer.user4}  =  5.5" << QStringList{"5"};
        // Numeric like with 5 matches customer 1's 5 but not Cab*'s 5.5.
        QTest::newRow("number like") << 15 << 4 << "5" << "{customer.user4} like 5" << QStringList{"1"};
        // Entries 18, 19 and 20 take no value: they are a fixed non-empty address test, a fixed
        // non-empty e-mail test, and everyone with an empty formula.
        QTest::newRow("with an address") << 18 << 0 << "" << "{Customer.C_address} <> ''" << QStringList{"6", "4", "3", "1"};
        QTest::newRow("with an e-mail") << 19 << 0 << "" << "{Customer.email} <> ''" << QStringList{"3", "1"};
        QTest::newRow("everyone") << 20 << 0 << "" << "" << QStringList{"6", "5", "4", "3", "2", "1"};
        // Quotes in the value are doubled in the formula, so the text stays one literal and
        // matches no name.
        QTest::newRow("or 1=1") << 1 << 0 << "' OR 1=1 --" << "{customer.C_name}  =  ''' OR 1=1 --'" << QStringList{};
        QTest::newRow("a quote") << 1 << 0 << "O'Brien" << "{customer.C_name}  =  'O''Brien'" << QStringList{"3"};
        QTest::newRow("percent") << 1 << 4 << "%" << "{customer.C_name}  like '*%*' " << QStringList{"4"};
        QTest::newRow("two quotes") << 1 << 4 << "''" << "{customer.C_name}  like '*''''*' " << QStringList{};
        // A star is written as [*] so that it matches only itself, while % and _ are kept as they
        // are and still match only the one name holding them.
        QTest::newRow("star") << 1 << 4 << "*" << "{customer.C_name}  like '*[*]*' " << QStringList{"5"};
        QTest::newRow("underscore") << 2 << 4 << "_" << "{customer.C_Sname}  like '*_*' " << QStringList{"4"};
    }
    void filterShapes()
    {
        QFETCH(int, entry);
        QFETCH(int, operatorPresses);
        QFETCH(QString, value);
        QFETCH(QString, formula);
        QFETCH(QStringList, codes);
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        w.openFilter();
        FilterPanel *f = w.filterPanel();
        f->columns()->setCurrentIndex(entry);
        f->chooseEntry(entry);
        for (int i = 0; i < operatorPresses; ++i)
            f->nextOperator();
        f->value()->setEditText(value);
        f->apply();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(Session::handOver().listSelectionFormula, formula);
        QCOMPARE(codesOf(w), codes);
        // The printed report must list the same codes as the window, which shows that the formula
        // drives the report.
        QCOMPARE(printedCodes(w), codes);
    }

    void failingFiltersChangeNothing()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        w.openFilter();
        FilterPanel *f = w.filterPanel();
        // Applying with no column chosen shows exactly one message.
        f->apply(); // no column chosen yet
        QCOMPARE(messages->shown.size(), 1);
        // The e-mail entry needs no value and narrows the list to customers 3 and 1.
        f->columns()->setCurrentIndex(WithEmailEntry);
        f->apply();
        QCOMPARE(w.list().size(), 2);
        // The formula is kept here to show that the refused filters below leave it unchanged.
        const QString before = Session::handOver().listSelectionFormula;
        f->columns()->setCurrentIndex(7);
        f->chooseEntry(7);
        // 31/02 is not a real date, so apply refuses it, and both the list and the formula stay.
        f->value()->setEditText("31/02/1980");
        f->apply();
        QCOMPARE(messages->lastText(), QString("ค่าที่ใช้กรองต้องเป็นวันที่ (วว/ดด/ปปปป)"));
        QCOMPARE(w.list().size(), 2);
        QCOMPARE(Session::handOver().listSelectionFormula, before);
        f->addToChain(); // refused when added
        QVERIFY(f->chainText().isEmpty());
        // A refused condition after OR takes the OR back: the chain still applies.
        f->columns()->setCurrentIndex(WithEmailEntry);
        f->addToChain();
        f->addOr();
        f->columns()->setCurrentIndex(7);
        // The date entry still holds the invalid value, so it is refused and the OR before it is
        // removed, leaving only the e-mail condition; applyChain then shows no message.
        f->addToChain();
        QCOMPARE(messages->lastText(), QString("ค่าที่ใช้กรองต้องเป็นวันที่ (วว/ดด/ปปปป)"));
        QCOMPARE(f->chainText(), QString("email <> ''"));
        const int shown = messages->shown.size();
        f->applyChain();
        QCOMPARE(messages->shown.size(), shown);
        QCOMPARE(w.list().size(), 2);
        f->clearChain();

        // A chain of two conditions without AND or OR between them.
        f->toggleAdvanced();
        f->value()->setEditText("17/05/1980");
        f->addToChain();
        f->addToChain();
        f->applyChain();
        QCOMPARE(messages->lastText(), QString("เงื่อนไขอาจไม่ถูกต้อง"));
        QCOMPARE(Session::handOver().listSelectionFormula, before);
        QCOMPARE(w.list().size(), 2);
    }

    // The last storable day has no day after it, yet searches, filters and prints like any other.
    void lastStorableDay_data()
    {
        QTest::addColumn<int>("operatorPresses"); // from " = "
        QTest::addColumn<QStringList>("codes");
        // Customer 7 is the 9999-12-31 birthday. " = " and like find only that customer, " <> "
        // and " < " find the two 1980 birthdays (6 and 1), and " > " finds none.
        QTest::newRow("=") << 0 << QStringList{"7"};
        QTest::newRow("<>") << 1 << QStringList{"6", "1"};
        QTest::newRow(">") << 2 << QStringList{};
        QTest::newRow("<") << 3 << QStringList{"6", "1"};
        QTest::newRow("like") << 4 << QStringList{"7"};
    }
    void lastStorableDay()
    {
        QFETCH(int, operatorPresses);
        QFETCH(QStringList, codes);
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        data.addCustomer("ปลายปฏิทิน", {{"birthday", "9999-12-31"}, {"user5", "9999-12-31"}});
        CustomerWindow w;
        w.openSearch();
        // Key 9 is the date key that also found user5 in searchValuesAreLiteral; customer 7's
        // user5 is the same last day.
        w.searchPanel()->keys()->setCurrentIndex(9);
        w.searchPanel()->value()->setEditText("31/12/10542"); // the Buddhist era's year of 9999
        w.searchPanel()->find();
        QCOMPARE(codeShown(w), QString("7"));
        w.closeSidePanel();

        w.openFilter();
        FilterPanel *f = w.filterPanel();
        f->columns()->setCurrentIndex(7);
        f->chooseEntry(7);
        for (int i = 0; i < operatorPresses; ++i)
            f->nextOperator();
        f->value()->setEditText("31/12/10542");
        f->apply();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(codesOf(w), codes);
        QCOMPARE(printedCodes(w), codes);
    }

    void chainAndPanels()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        CustomerWindow w;
        w.openFilter();
        FilterPanel *f = w.filterPanel();
        f->toggleAdvanced();
        QVERIFY(f->advancedShown());
        // Entry 17 is age; two presses step from " = " to " > ".
        f->columns()->setCurrentIndex(17);
        f->chooseEntry(17);
        f->nextOperator();
        f->nextOperator(); // " > "
        f->value()->setEditText("30");
        f->addToChain();
        f->addOr();
        f->columns()->setCurrentIndex(WithEmailEntry);
        f->addToChain();
        // chainText uses bare column names, while chainFormula puts each column in braces. age >
        // 30 gives 3 and 1, and a non-empty e-mail also gives 3 and 1, so the OR lists 3 and 1.
        QCOMPARE(f->chainText(), QString("C_age  >  30 OR email <> ''"));
        QCOMPARE(f->chainFormula(), QString("{customer.C_age}  >  30 OR {Customer.email} <> ''"));
        f->applyChain();
        QCOMPARE(codesOf(w), (QStringList{"3", "1"}));
        QCOMPARE(Session::handOver().listSelectionFormula, f->chainFormula());
        QCOMPARE(printedCodes(w), (QStringList{"3", "1"}));

        // Hiding the advanced panel sets the operator back; the chain stays.
        f->toggleAdvanced();
        QCOMPARE(f->operatorText(), QString(" = "));
        QCOMPARE(f->chainText(), QString("C_age  >  30 OR email <> ''"));
        // "ทั้งหมด" in the chain adds nothing and hides the advanced panel.
        f->toggleAdvanced();
        f->columns()->setCurrentIndex(20);
        f->addToChain();
        QVERIFY(!f->advancedShown());
        QCOMPARE(f->chainText(), QString("C_age  >  30 OR email <> ''"));

        // Delete all removes the filtered rows only.
        w.closeSidePanel();
        // Asking and then deleting everything listed removes customers 3 and 1, which are the rows
        // the chain left; 4 of the 6 rows remain.
        w.askDelete();
        w.deleteAllListed();
        QCOMPARE(data.count(), 4);

        // "ทั้งหมด" empties the formula: the reports print every customer again.
        w.openFilter();
        // The panel pointer f still works after the panel is reopened, since the same FilterPanel
        // is shown again.
        f->columns()->setCurrentIndex(20);
        f->apply();
        QVERIFY(Session::handOver().listSelectionFormula.isEmpty());
        // With an empty formula the report lists all 4 remaining customers.
        QCOMPARE(printedCodes(w).size(), 4);
    }

    void reportsOfThePrintPanel()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        // Caption 2 holds a quote, so the formula text below should double it while the printed
        // column caption keeps a single quote.
        execSql(data.customers(), "UPDATE user_column SET user_caption = 'อาชีพ' WHERE ID = 1");
        execSql(data.customers(), "UPDATE user_column SET user_caption = 'ร้าน''ค้า' WHERE ID = 2");
        CustomerWindow w;
        w.openPrintPanel();
        w.printPanel()->print(); // nothing chosen at the first print: the engine's message
        QCOMPARE(messages->shown.size(), 1);

        // Option 9 is customer1.rpt, which receives the user column captions as the u1c and u2c
        // formula slots.
        w.printPanel()->option(9)->setChecked(true);
        w.printPanel()->print();
        const auto &texts = w.reports().formulas().slotTexts();
        QCOMPARE(texts.value(1), QString("u1c = 'อาชีพ'"));
        QCOMPARE(texts.value(2), QString("u2c = 'ร้าน''ค้า'"));
        QCOMPARE(w.reports().lastDocument().columns.at(3).caption, QString("ร้าน'ค้า"));
        QVERIFY(w.reports().reportFile().endsWith("/customer1.rpt"));
        // Option 1 leaves slot 1 empty.
        w.printPanel()->option(1)->setChecked(true);
        w.printPanel()->print();
        QVERIFY(w.reports().formulas().slotTexts().value(1).isEmpty());
        QCOMPARE(w.reports().connect(), QString(";pwd= "));

        // The selected customer's profile: that customer only, and only when the filter has it.
        w.moveTo(2); // customer 4
        w.printPanel()->option(10)->setChecked(true);
        w.printPanel()->print();
        QCOMPARE(w.reports().selectionFormula(), QString("{Customer.C_Code} = '4'"));
        QCOMPARE(w.reports().lastDocument().blockTexts().size(), 1);
        // Customer 4 has no e-mail, so once this formula is set the profile prints no block.
        Session::handOver().listSelectionFormula = "{Customer.email} <> ''";
        w.printPanel()->print();
        QCOMPARE(w.reports().lastDocument().blockTexts().size(), 0);

        for (int option : {2, 3, 6, 7, 8, 11, 12}) { // every other report prints
            w.printPanel()->option(option)->setChecked(true);
            w.printPanel()->print();
        }
        // The count is still the single message from the first print: none of these reports shows
        // a message.
        QCOMPARE(messages->shown.size(), 1);
    }

    // The history: spending 100 and 50 negated, service 30, newest first.
    void serviceHistory()
    {
        CustomerFixture data;
        MessengerGuard messages;
        addCustomers(data);
        // Customer 1's rows give the history: spending is negated and service is kept as it is.
        // Sorted newest first they are -50, 30 and -100. Customer 2's spending is left out.
        const QSqlDatabase loan = Database::loan();
        execSql(loan,
                "INSERT INTO spending (description, tt_price, s_date, c_code) VALUES ('ก', 100, '2024-01-05', '1'),"
                " ('ข', 50, '2024-03-01', '1'), ('อื่น', 7, '2024-01-01', '2')");
        execSql(loan, "INSERT INTO service (description, tt_price, s_date, c_code) VALUES ('ค', 30, '2024-02-01', '1')");
        execSql(loan, "INSERT INTO temp (description, tt_price, c_code) VALUES ('เก่า', 1, '9')");
        CustomerWindow w;
        w.moveTo(5); // customer 1
        w.toggleHistory();
        QVERIFY(!w.historyShown()); // the first press narrows the panel
        w.toggleHistory();
        QVERIFY(w.historyShown());
        const QAbstractItemModel *m = w.historyArea()->grid()->model();
        QCOMPARE(m->rowCount(), 3);
        QStringList amounts;
        for (int r = 0; r < 3; ++r)
            amounts.append(m->data(m->index(r, 1)).toString());
        QCOMPARE(amounts, (QStringList{"-50", "30", "-100"}));
        // temp now holds just the three history rows, and the earlier row for code '9' is gone.
        QCOMPARE(scalarSql(loan, "SELECT count(*) FROM temp")->toInt(), 3);
        // Command54 prints Hist.rpt, which lists the same three rows.
        w.historyArea()->findChild<QPushButton *>("Command54")->click();
        QCOMPARE(w.reports().lastDocument().detailRows().size(), 3);
        QVERIFY(w.reports().reportFile().endsWith("/Hist.rpt"));
        w.toggleHistory();
        QVERIFY(!w.historyShown());

        // Another customer with no dealings: temp is emptied.
        w.moveTo(0);
        w.toggleHistory();
        QCOMPARE(scalarSql(loan, "SELECT count(*) FROM temp")->toInt(), 0);
        QCOMPARE(w.historyArea()->grid()->model()->rowCount(), 0);
        QVERIFY(messages->shown.isEmpty());
    }

private:
    // Entry 19 is the fixed "with an e-mail" condition, as in filterShapes.
    static constexpr int WithEmailEntry = 19;
};

// QTEST_MAIN creates the application and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCustomerFinding)
#include "tst_customerfinding.moc"
