#include "customerfixture.h"
#include "support/hiddencontrols.h"

#include "app/appopener.h"
#include "customers/customersave.h"
#include "customers/store/customerlookup.h"
#include "customers/ui/customerform.h"
#include "customers/ui/doubleclicklabel.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/partyboxes.h"
#include "support/recordingmessenger.h"

#include "common/dates.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "common/ui/destroyedwindowwatch.h"
#include "common/ui/modalcloseguard.h"
#include "common/ui/windowkeys.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <xcb/xcb.h>

using namespace vonu;

namespace {

const QString Allowed = QStringLiteral("อนุญาต");
const QString Bangkok = QStringLiteral("กรุงเทพมหานคร");

// A choice from a box's list, as the user makes it.
void pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// The contract window's boxes, as the customer window reads them.
class ContractBoxesDouble : public PartyBoxes
{
public:
    void fillBorrower(const PartyDetails &) override {}
    void fillGuarantor(int, const PartyDetails &) override {}
    QString borrowerCode() const override { return code; }
    QString borrowerCitizenId() const override { return {}; }
    QString borrowerName() const override { return name; }
    QString guarantorCode(int) const override { return {}; }
    QString code;
    QString name;
};

} // namespace

class TestCustomerWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { PartyBoxes::setContractWindowFinder({}); }

    // Hidden is disabled: a button the window does not show (a panel closed, a button never
    // offered) cannot be pressed by a program or a screen reader either.
    void hiddenButtonsCannotBePressed()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        CustomerWindow w;
        w.show();
        QCOMPARE(hiddenButEnabled(&w), QStringList());
    }

    // Type and Save: the row holds the composed lines, the name line and the age.
    void saveComposesTheDerivedColumns()
    {
        CustomerFixture data;
        MessengerGuard messages;
        execSql(data.customers(), "INSERT INTO pre_name (pre_name, sex) VALUES ('นาย', 'ชาย'), ('บริษัท', 'OR')");
        const qint64 id = data.addCustomer("x");
        CustomerWindow w;
        CustomerForm *f = w.form();
        QCOMPARE(w.list().idAt(w.position()), id);
        pick(f->prefix, "นาย");
        QCOMPARE(f->sex->text(), QString("ชาย"));
        typeInto(f->name, "สมชาย");
        typeInto(f->surname, "ใจดี");
        f->birthday->setText("17/05/1980");
        f->houseNo->setText("99/1");
        f->road->setText("ห้วยแก้ว");
        pick(f->province, "เชียงใหม่");
        QCOMPARE(f->cityCall->text(), QString("False"));
        pick(f->district, "เมืองเชียงใหม่");
        pick(f->subDistrict, "สุเทพ");
        QCOMPARE(f->zip->text(), QString("50200"));
        f->user[3]->setText("15000");
        QVERIFY(f->isChanged());
        QVERIFY(w.save());
        QCOMPARE(messages->lastText(), QString("Data Saved"));
        QCOMPARE(data.stored(id, "Spare2").toString(), QString("นายสมชาย ใจดี"));
        QCOMPARE(data.stored(id, "Full_address1").toString(), QString("99/1 "));
        QCOMPARE(data.stored(id, "Full_address2").toString(), QString("ถนนห้วยแก้ว  ตำบลสุเทพ"));
        QCOMPARE(data.stored(id, "Spare3").toString(), QString("อำเภอเมืองเชียงใหม่  จ.เชียงใหม่ 50200"));
        QCOMPARE(data.stored(id, "birthday").toString(), QString("1980-05-17"));
        QCOMPARE(data.stored(id, "C_age").toInt(), CustomerAgeFor(QDate(1980, 5, 17)));
        QCOMPARE(data.stored(id, "month_birth").toString(), QString("พฤษภาคม"));
        QCOMPARE(data.stored(id, "user4").toDouble(), 15000.0);
        QVERIFY(data.stored(id, "user5").isNull());
        // The boxes show what was stored.
        QCOMPARE(f->age->text(), QString::number(CustomerAgeFor(QDate(1980, 5, 17))));
        QVERIFY(!f->isChanged());

        // Text that is not a date is refused, saving or leaving the row: the stored birthday and
        // the typing stay. An emptied box stores none: age 0, no month.
        f->birthday->setText("31/02/1980");
        QVERIFY(!w.save());
        QCOMPARE(messages->lastText(), "วันเกิด" + DateTextRefusalSuffix);
        QVERIFY(!w.moveTo(w.position() + 1));
        QCOMPARE(data.stored(id, "birthday").toString(), QString("1980-05-17"));
        QCOMPARE(f->birthday->text(), QString("31/02/1980"));
        f->birthday->setText("");
        QVERIFY(w.save());
        QVERIFY(data.stored(id, "birthday").isNull());
        QCOMPARE(data.stored(id, "C_age").toInt(), 0);
        QCOMPARE(data.stored(id, "month_birth").toString(), QString());

        // The Bangkok flag follows the province, whatever its hidden box holds.
        f->cityCall->setText("");
        QVERIFY(w.save());
        QCOMPARE(data.stored(id, "city_call").toString(), QString("False"));
        QCOMPARE(data.stored(id, "Spare3").toString(), QString("อำเภอเมืองเชียงใหม่  จ.เชียงใหม่ 50200"));

        // A year typed in the Buddhist era is stored in the common era, with its age and month; a
        // birthday after today is refused and the typing stays.
        f->birthday->setText("15/11/2530");
        QVERIFY(w.save());
        QCOMPARE(data.stored(id, "birthday").toString(), QString("1987-11-15"));
        QCOMPARE(data.stored(id, "C_age").toInt(), CustomerAgeFor(QDate(1987, 11, 15)));
        QCOMPARE(data.stored(id, "month_birth").toString(), QString("พฤศจิกายน"));
        const QString tomorrow = ShortDate(Clock::today().addDays(1));
        f->birthday->setText(tomorrow);
        QVERIFY(!w.save());
        QVERIFY(messages->lastText().contains(QString("อยู่หลังวันนี้")));
        QCOMPARE(f->birthday->text(), tomorrow);
        QCOMPARE(data.stored(id, "birthday").toString(), QString("1987-11-15"));
    }

    void addGivesTheRowItsOwnCode()
    {
        CustomerFixture data;
        MessengerGuard messages;
        for (int i = 0; i < 3; ++i)
            data.addCustomer("c");
        // Another "New" row, as a half-finished add elsewhere might leave: never found instead.
        execSql(data.customers(), "INSERT INTO Customer (C_code) VALUES ('New')");
        CustomerWindow w;
        w.add();
        const qint64 id = w.list().idAt(w.position());
        QCOMPARE(data.stored(id, "C_code").toString(), QString::number(id));
        QCOMPARE(data.stored(id, "city_call").toString(), QString("0"));
        QCOMPARE(w.form()->code->text(), QString::number(id));
        QCOMPARE(w.list().size(), 5);
        QVERIFY(messages->shown.isEmpty());
    }

    // Leaving a changed row stores it, as Save does.
    void leavingARowStoresIt()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 first = data.addCustomer("หนึ่ง");
        data.addCustomer("สอง");
        CustomerWindow w;
        QCOMPARE(w.list().idAt(0), first + 1); // "2" sorts before "1"
        w.moveTo(1);
        w.form()->houseNo->setText("5");
        QVERIFY(w.moveTo(0));
        QCOMPARE(data.stored(first, "C_address").toString(), QString("5"));
        QCOMPARE(data.stored(first, "Full_address1").toString(), QString("5 "));
        QVERIFY(messages->shown.isEmpty());

        // A row that cannot be stored stays, with everything typed, whichever way the user left.
        w.form()->houseNo->setText("7");
        w.form()->birthday->setText("๑๗/๐๕/๒๕๒๓");
        w.grid()->setCurrentIndex(w.grid()->model()->index(1, 0));
        QCOMPARE(messages->lastText(), "วันเกิด" + DateTextRefusalSuffix);
        QCOMPARE(w.position(), 0);
        QCOMPARE(w.grid()->currentIndex().row(), 0);
        QCOMPARE(w.form()->houseNo->text(), QString("7"));
        QCOMPARE(w.form()->birthday->text(), QString("๑๗/๐๕/๒๕๒๓"));
        QCOMPARE(data.stored(first + 1, "C_address").toString(), QString());
    }

    void positionCaptionAndPastTheEnd()
    {
        CustomerFixture data;
        MessengerGuard messages;
        for (int i = 0; i < 12; ++i)
            data.addCustomer("c");
        CustomerWindow w;
        w.moveTo(2);
        QCOMPARE(w.positionCaption(), QString(" 3/ 12"));
        QCOMPARE(w.findChild<QLabel *>("Adodc1")->text(), QString(" 3/ 12"));
        QVERIFY(w.moveTo(12));
        QVERIFY(!w.form()->hasRow());
        QVERIFY(w.form()->name->text().isEmpty());
        QVERIFY(!w.form()->name->isEnabled());
        QVERIFY(!w.save());
        QVERIFY(messages->shown.isEmpty());
    }

    void emptyListKeepsTheDesignCaptions()
    {
        CustomerFixture data;
        MessengerGuard messages;
        Session::handOver().editMode = "Before";
        execSql(data.customers(), "UPDATE user_column SET user_caption = 'อาชีพ' WHERE ID = 1");
        CustomerWindow w;
        QCOMPARE(w.list().size(), 0);
        QCOMPARE(w.form()->userCaption(1), QString("user1"));
        QCOMPARE(Session::handOver().editMode, QString("Before"));
        QVERIFY(!w.form()->hasRow());
        QVERIFY(messages->shown.isEmpty());

        data.addCustomer("c");
        CustomerWindow again;
        QCOMPARE(again.form()->userCaption(1), QString("อาชีพ"));
        QCOMPARE(Session::handOver().editMode, QString("Edit"));
    }

    void displayOfTheDates()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("ไม่มีวันเกิด", {{"C_age", 7}, {"month_birth", "มีนาคม"}});
        CustomerWindow w;
        CustomerForm *f = w.form();
        QVERIFY(f->birthday->text().isEmpty());
        QCOMPARE(f->birthdayPicker->date(), Clock::today());
        QCOMPARE(f->age->text(), QString("7"));
        QCOMPARE(f->birthMonth->currentText(), QString("มีนาคม"));
        QVERIFY(!f->isChanged()); // showing today in the picker changes nothing

        // Picking a date computes age and month; Enter in the birthday box does too.
        f->birthdayPicker->setDate(QDate(2000, 1, 31));
        QCOMPARE(f->birthday->text(), QString("31/01/2000"));
        QCOMPARE(f->birthMonth->currentText(), QString("มกราคม"));
        f->birthday->setText("15/08/1990");
        QTest::keyClick(f->birthday, Qt::Key_Return);
        QCOMPARE(f->birthMonth->currentText(), QString("สิงหาคม"));
        QCOMPARE(f->age->text(), QString::number(CustomerAgeFor(QDate(1990, 8, 15))));
        // Enter on a birthday that is not a date says so at once; the clerk stays to mend it.
        for (const char *notADate : {"1/1/85", "31/02/1990"}) {
            f->birthday->setText(notADate);
            QTest::keyClick(f->birthday, Qt::Key_Return);
            QCOMPARE(messages->lastText(), "วันเกิด" + DateTextRefusalSuffix);
            QCOMPARE(f->age->text(), QString::number(CustomerAgeFor(QDate(1990, 8, 15))));
        }
        QCOMPARE(messages->shown.size(), 2);
        f->birthday->setText("15/08/2590");
        QTest::keyClick(f->birthday, Qt::Key_Return);
        QCOMPARE(messages->lastText(), QString("วันเกิด 15/08/2047 (ค.ศ.) อยู่หลังวันนี้ ตรวจวันเกิดแล้วใส่ใหม่"));
        QCOMPARE(f->birthday->text(), QString("15/08/2590"));
    }

    void deleteMovesToTheNextRow()
    {
        CustomerFixture data;
        MessengerGuard messages;
        for (int i = 0; i < 4; ++i)
            data.addCustomer("c");
        CustomerWindow w;
        QAbstractItemModelTester tester(w.grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(w.list().ids(), (QList<qint64>{4, 3, 2, 1}));
        w.moveTo(1);
        w.askDelete();
        QVERIFY(w.findChild<QFrame *>("Frame1")->isVisibleTo(&w));
        QVERIFY(!w.button("Command1")->isEnabled());
        w.findChild<QPushButton *>("Command8")->click();
        QCOMPARE(messages->lastText(), QString("This Record Deleted"));
        QCOMPARE(messages->shown.last().title, QString("Information"));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Information);
        QCOMPARE(data.count(), 3);
        QCOMPARE(w.list().idAt(w.position()), 2);
        QVERIFY(!w.findChild<QFrame *>("Frame1")->isVisibleTo(&w));
        QVERIFY(w.button("Command1")->isEnabled());

        w.moveTo(2); // the last row: the new last row follows
        w.askDelete();
        w.deleteCurrent();
        QCOMPARE(w.list().idAt(w.position()), 2);
        QCOMPARE(w.position(), 1);

        // "ไม่ใช่" deletes nothing.
        w.askDelete();
        w.findChild<QPushButton *>("Command7")->click();
        QCOMPARE(data.count(), 2);
    }

    // Shift on "ใช่" deletes every row of the list, and only those.
    void deleteAllListedRows()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("มาลี");
        data.addCustomer("สุดา");
        data.addCustomer("มาลี");
        ContractBoxesDouble contract;
        contract.name = "มาลี";
        PartyBoxes::setContractWindowFinder([&contract] { return &contract; });
        Session::handOver().callerTag = "K1_detail_C_Name";
        CustomerWindow w;
        QCOMPARE(w.list().size(), 2);
        w.askDelete();
        messages->answers.push_back(Answer::No);
        QTest::sendKeyEvent(QTest::Press, w.findChild<QPushButton *>("Command8"), Qt::Key_Shift, QString(), Qt::NoModifier);
        QCOMPARE(data.count(), 3);
        QCOMPARE(messages->lastText(), QString("คุณต้องการลบทุก record ที่แสดงอยู่ในตาราง"));
        QCOMPARE(messages->shown.last().buttons, Message::Buttons::YesNo);
        QTest::sendKeyEvent(QTest::Press, w.findChild<QPushButton *>("Command8"), Qt::Key_Shift, QString(), Qt::NoModifier);
        QCOMPARE(messages->lastText(), QString("All record deleted"));
        QCOMPARE(data.count(), 1);
        QCOMPARE(w.list().size(), 0);
        QVERIFY(!w.form()->hasRow());
    }

    // The cascade: a province's districts, a district's sub-districts within that province,
    // the sub-district's postcode; "All" keeps the box's text.
    void addressCascade()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        CustomerWindow w;
        CustomerForm *f = w.form();
        f->subDistrict->setEditText("เดิม");
        f->zip->setText("00000");
        pick(f->province, Bangkok);
        QCOMPARE(f->cityCall->text(), QString("True"));
        QVERIFY(f->district->currentText().isEmpty());
        QVERIFY(items(f->district).contains("จอมทอง"));
        QVERIFY(!items(f->district).contains("เมืองเชียงใหม่"));
        QCOMPARE(f->subDistrict->currentText(), QString("เดิม")); // the sub-district box and postcode stay
        QCOMPARE(f->zip->text(), QString("00000"));
        pick(f->district, "จอมทอง");
        QVERIFY(f->subDistrict->currentText().isEmpty());
        const QStringList subDistricts = items(f->subDistrict);
        QVERIFY(subDistricts.contains("บางขุนเทียน"));
        QVERIFY(!subDistricts.contains("บ้านหลวง")); // จอมทอง of Chiang Mai
        pick(f->subDistrict, "บางขุนเทียน");
        QCOMPARE(f->zip->text(), QString("10150"));

        // Typing a province sets the flag too.
        f->province->setEditText("เชียงใหม่");
        QCOMPARE(f->cityCall->text(), QString("False"));

        f->district->setEditText("ที่พิมพ์");
        w.form()->allDistricts->click();
        QCOMPARE(f->district->currentText(), QString("ที่พิมพ์"));
        QVERIFY(f->district->count() > 900);
        QVERIFY(messages->shown.isEmpty());
    }

    // Names holding a quote mark are values like any other.
    void quotesInProvincesAndPrefixes()
    {
        CustomerFixture data;
        MessengerGuard messages;
        execSql(data.customers(), "INSERT INTO Post_code (Province, District, Sub_district, Post_code) VALUES (?, ?, ?, ?)",
                {"จังหวัด'ทดสอบ", "อำเภอ'ทดสอบ", "ตำบล'ทดสอบ", "12345"});
        execSql(data.customers(), "INSERT INTO pre_name (pre_name, sex) VALUES (?, ?)", {"คุณ'", "หญิง"});
        const qint64 id = data.addCustomer("c");
        CustomerWindow w;
        CustomerForm *f = w.form();
        pick(f->prefix, "คุณ'");
        QCOMPARE(f->sex->text(), QString("หญิง"));
        pick(f->province, "จังหวัด'ทดสอบ");
        pick(f->district, "อำเภอ'ทดสอบ");
        pick(f->subDistrict, "ตำบล'ทดสอบ");
        QCOMPARE(f->zip->text(), QString("12345"));
        QVERIFY(w.save());
        QCOMPARE(data.stored(id, "Spare3").toString(), QString("อำเภออำเภอ'ทดสอบ  จ.จังหวัด'ทดสอบ 12345"));
        QCOMPARE(data.stored(id, "C_prename").toString(), QString("คุณ'"));
    }

    void readOnlyRights_data()
    {
        QTest::addColumn<QString>("right");
        QTest::newRow("read only") << "อ่านอย่างเดียว";
        QTest::newRow("not allowed") << "ไม่อนุญาต";
        QTest::newRow("empty") << "";
    }
    void readOnlyRights()
    {
        QFETCH(QString, right);
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        Session::login().rights.bk = right;
        CustomerWindow w;
        w.show();
        for (const char *name : {"Command1", "Command2", "Command3", "Command5"})
            QVERIFY2(!w.button(QLatin1StringView(name))->isVisible(), name);
        QVERIFY(!w.toolMenu()->menuAction()->isEnabled());
        QVERIFY(!w.form()->isEnabled());
        QVERIFY(w.grid()->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(hiddenButEnabled(&w), QStringList()); // the buttons the right withdraws cannot be pressed either
        // Moving on never stores anything, whatever a box holds.
        w.form()->name->setText("changed");
        w.close();
        QCOMPARE(data.stored(1, "C_name").toString(), QString("c"));
    }

    // A register opened read only offers no exit button: Escape closes it as its close box does.
    void readOnlyClosesByEscape()
    {
        WindowKeys::install();
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        Session::login().rights.bk = QStringLiteral("อ่านอย่างเดียว");
        CustomerWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&w), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The entry panel stays off on every row shown, so its double-click actions never write.
    void readOnlyOnEveryRow()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 first = data.addCustomer("a", {{"birthday", "1980-05-17"}, {"C_age", 1}});
        data.addCustomer("b", {{"birthday", "1990-01-02"}, {"C_age", 2}});
        Session::login().rights.bk = QStringLiteral("อ่านอย่างเดียว");
        CustomerWindow w;
        w.show();
        w.moveTo(1);
        QVERIFY(!w.form()->isEnabled());
        QTest::mouseDClick(w.form()->agesCaption, Qt::LeftButton);
        w.recomputeAges();
        w.correctAllAddresses();
        w.add();
        QCOMPARE(data.stored(first, "C_age").toInt(), 1);
        QVERIFY(data.stored(first, "Full_address1").isNull());
        QCOMPARE(data.count(), 2);
        QVERIFY(w.isVisible());
    }

    void enterMovesAlongTheFixedOrder()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        CustomerWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QList<QWidget *> order = w.form()->enterOrder();
        QCOMPARE(order.size(), 29);
        for (const QWidget *box : order) // named for screen readers and test tools by its caption
            QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(w.form()->name->accessibleName(), QString("ชื่อ / บริษัท"));
        order.first()->setFocus();
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget *focus = QApplication::focusWidget();
            // An editable box's line edit holds the focus for it.
            QWidget *owner = focus && focus->objectName().isEmpty() ? focus->parentWidget() : focus;
            QCOMPARE(owner, order.at(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter in the e-mail box stays there
        QCOMPARE(QApplication::focusWidget(), w.form()->email);
    }

    // Enter only moves on: passing through the address boxes of a stored customer is no pick,
    // so the district, sub-district and postcode stay as they were.
    void enterThroughTheAddressKeepsIt()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 id = data.addCustomer(
            "c", {{"C_tumbol", "สุเทพ"}, {"C_Ampor", "เมืองเชียงใหม่"}, {"C_Province", "เชียงใหม่"}, {"zip", "50200"}});
        CustomerWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CustomerForm *f = w.form();
        f->road->setFocus();
        for (int i = 0; i < 5; ++i) // road → sub-district → district → province → postcode → home phone
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->homePhone);
        QCOMPARE(f->subDistrict->currentText(), QString("สุเทพ"));
        QCOMPARE(f->district->currentText(), QString("เมืองเชียงใหม่"));
        QCOMPARE(f->zip->text(), QString("50200"));
        QVERIFY(!f->isChanged());
        // Nor after "All" filled the district list around the text shown.
        f->allDistricts->click();
        f->district->setFocus();
        f->homePhone->setFocus();
        QCOMPARE(f->subDistrict->currentText(), QString("สุเทพ"));
        w.close();
        QCOMPARE(data.stored(id, "C_Ampor").toString(), QString("เมืองเชียงใหม่"));
    }

    void citizenIdCheck()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        CustomerWindow w;
        w.form()->citizenId->setText("1000000000050");
        w.form()->checkId->click();
        QCOMPARE(messages->lastText(), QString("เลขบัตรประชาชน ถูกต้อง"));
        w.form()->citizenId->clear();
        w.form()->checkId->click();
        QCOMPARE(messages->shown.size(), 3);
        QCOMPARE(messages->shown.at(1).text, QString("ใส่ไม่ครบ 13 หลัก"));
        QCOMPARE(messages->shown.at(2).text, QString("เลขบัตรประชาชน ไม่ถูกต้อง"));
    }

    void recomputeAgesAndCorrectAddresses()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 born = data.addCustomer("a", {{"birthday", "1980-05-17"}, {"C_age", 1}});
        const qint64 noDay =
            data.addCustomer("b", {{"C_age", 9}, {"C_tumbol", "สีลม"}, {"C_Province", "กรุงเทพมหานคร"}, {"city_call", "True"}});
        const qint64 unreadable = data.addCustomer("c", {{"C_tumbol", "x"}, {"city_call", "?"}});
        {
            CustomerWindow w;
            QTest::keyClick(w.button("Command3"), Qt::Key_F3, Qt::ShiftModifier);
            QVERIFY(w.button("Command31")->isVisibleTo(&w));
            w.correctAllAddresses();
            QCOMPARE(data.stored(noDay, "Full_address2").toString(), QString("แขวงสีลม"));
            QCOMPARE(data.stored(unreadable, "Full_address2").toString(), QString("ตำบลx"));
            QVERIFY(messages->shown.isEmpty());
        }
        auto *w = new CustomerWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<CustomerWindow> alive(w);
        w->show();
        w->recomputeAges();
        QCOMPARE(messages->lastText(), QString("ปรับปรุงอายุของทุกเร็คคอร์ดแล้ว"));
        QCOMPARE(data.stored(born, "C_age").toInt(), CustomerAgeFor(QDate(1980, 5, 17)));
        QCOMPARE(data.stored(noDay, "C_age").toInt(), 9);
        QTRY_VERIFY(!alive); // the window closed itself
    }

    // The main menu's "ข้อมูลลูกค้า" shows the one customer window.
    void openedFromTheMainMenu()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        AppOpener opener;
        opener.show(WindowOpener::Target::Customers);
        opener.show(WindowOpener::Target::Customers);
        QList<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "customer" && w->isVisible())
                shown.append(w);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->windowTitle(), QString("ข้อมูลลูกค้า"));
        shown.first()->close();
        QVERIFY(messages->shown.isEmpty());
    }

    // The window destroyed on the screen by another program (a window manager) while a dialog of
    // its own was open over it, the import's file dialog say: once the dialog is answered,
    // "ข้อมูลลูกค้า" shows the window again, on the screen anew.
    void destroyedFromOutsideOpensAgain()
    {
        ModalCloseGuard::install();
        DestroyedWindowWatch::install();
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("c");
        AppOpener opener;
        opener.show(WindowOpener::Target::Customers);
        const QPointer<CustomerWindow> w = singleWindow<CustomerWindow>();
        const WId destroyed = w->winId();
        auto *dialog = new QDialog(w);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        // What the display tells the program when its window is destroyed there.
        xcb_destroy_notify_event_t event{};
        event.response_type = XCB_DESTROY_NOTIFY;
        event.window = xcb_window_t(destroyed);
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
        QTRY_VERIFY(!w || !w->isVisible());
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opener.show(WindowOpener::Target::Customers);
        CustomerWindow *shown = singleWindow<CustomerWindow>();
        QVERIFY(shown->isVisible());
        QVERIFY(shown->winId() != destroyed);
        shown->close();
        QVERIFY(messages->shown.isEmpty());
    }

    // Another workstation stores the customer shown here: this window's save is refused, leaving
    // the row too; the typing stays until the user takes the row as stored now.
    void saveOverAChangeElsewhereIsRefused()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 id = data.addCustomer("สมชาย", {{"C_MP", "0811111111"}});
        data.addCustomer("สมหญิง");
        CustomerWindow w;
        CustomerForm *f = w.form();
        const int at = w.list().positionOf(id);
        QVERIFY(w.moveTo(at));
        typeInto(f->mobile, "0899999999");
        execSql(data.customers(), "UPDATE Customer SET Note = 'ย้ายไปลำปาง' WHERE ID = ?", {id});

        messages->answers = {Answer::No, Answer::No};
        QVERIFY(!w.save());
        QVERIFY(!w.moveTo(at == 0 ? 1 : 0));
        QCOMPARE(messages->shown.size(), 2);
        for (const Message &m : std::as_const(messages->shown)) {
            QCOMPARE(m.buttons, Message::Buttons::YesNo);
            QVERIFY2(m.text.startsWith("ข้อมูลลูกค้ารหัส " + QString::number(id) + " ถูกแก้ไขหลังจากที่หน้าจอนี้อ่านข้อมูลไว้"),
                     qPrintable(m.text));
            QVERIFY2(!m.text.contains("เครื่องอื่น"), qPrintable(m.text)); // it cannot know who changed it
        }
        QCOMPARE(w.position(), at);
        QCOMPARE(f->mobile->text(), QString("0899999999"));
        QCOMPARE(data.stored(id, "C_MP").toString(), QString("0811111111"));
        QCOMPARE(data.stored(id, "Note").toString(), QString("ย้ายไปลำปาง"));

        // "Yes": the row as stored; typed again, it is stored over what the window now shows.
        messages->answers = {Answer::Yes};
        QVERIFY(!w.save());
        QCOMPARE(f->mobile->text(), QString("0811111111"));
        QCOMPARE(w.findChild<QPlainTextEdit *>("Text1")->toPlainText(), QString("ย้ายไปลำปาง"));
        typeInto(f->mobile, "0899999999");
        QVERIFY(w.save());
        QCOMPARE(data.stored(id, "C_MP").toString(), QString("0899999999"));
        QCOMPARE(data.stored(id, "Note").toString(), QString("ย้ายไปลำปาง"));
    }

    // A code another customer holds, in either letter case, is refused at the save and as the
    // window closes, naming that customer; the typing stays. A code already held twice stays.
    void aCodeIsOneCustomers()
    {
        CustomerFixture data;
        MessengerGuard messages;
        const qint64 holder = data.addCustomer("สมชาย", {{"C_prename", "นาย"}, {"C_Sname", "ใจดี"}, {"C_code", "K-8"}});
        const qint64 typo = data.addCustomer("สมหญิง");
        const qint64 twin = data.addCustomer("สมศรี", {{"C_code", "K-8"}}); // as an import left it
        CustomerWindow w;
        w.show();
        CustomerForm *f = w.form();
        QVERIFY(w.moveTo(w.list().positionOf(twin)));
        typeInto(f->mobile, "0899999999");
        QVERIFY(w.save());
        QCOMPARE(data.stored(twin, "C_MP").toString(), QString("0899999999"));
        messages->shown.clear();

        QVERIFY(w.moveTo(w.list().positionOf(typo)));
        typeInto(f->code, "k-8");
        const QString refusal = "รหัสลูกค้า k-8 ซ้ำกับลูกค้ารหัส K-8 (นายสมชาย ใจดี) ลูกค้าแต่ละรายต้องมีรหัสของตัวเอง"
                                " จึงยังไม่ได้จัดเก็บการแก้ไขนี้ กรุณาแก้รหัสลูกค้าให้ไม่ซ้ำกับรายอื่นแล้วจัดเก็บอีกครั้ง";
        QVERIFY(!w.save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), refusal);
        QCOMPARE(messages->shown.first().title, QString("พบข้อผิดพลาด"));
        QCOMPARE(f->code->text(), QString("k-8"));
        QCOMPARE(data.stored(typo, "C_code").toString(), QString::number(typo));

        // Closing: the refusal, then whether to close without storing; No keeps the window.
        messages->shown.clear();
        messages->answers = {Answer::Ok, Answer::No};
        QVERIFY(!w.close());
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown.first().text, refusal);
        QCOMPARE(f->code->text(), QString("k-8"));
        QCOMPARE(data.stored(typo, "C_code").toString(), QString::number(typo));

        typeInto(f->code, "K-9");
        QVERIFY(w.save());
        QCOMPARE(data.stored(holder, "C_code").toString(), QString("K-8"));
    }

    // The next key typed as a customer's code, then "เพิ่ม": the new customer gets the next
    // number nobody holds as a code, shown in the window, and the lookup finds each by his own.
    // A code typed with blanks around it is the code without them: refused when another holds
    // that, else stored so.
    void anAddedCustomerNeverTakesATypedCode()
    {
        CustomerFixture data;
        MessengerGuard messages;
        data.addCustomer("สมชาย");
        const qint64 typed = data.addCustomer("สมหญิง");
        CustomerWindow w;
        w.show();
        CustomerForm *f = w.form();
        QVERIFY(w.moveTo(w.list().positionOf(typed)));
        typeInto(f->code, QString::number(typed + 1));
        w.add(); // the typed code is stored as the row is left
        const qint64 id = w.list().idAt(w.position());
        QCOMPARE(id, typed + 1);
        QCOMPARE(data.stored(typed, "C_code").toString(), QString::number(typed + 1));
        QCOMPARE(data.stored(id, "C_code").toString(), QString::number(typed + 2));
        QCOMPARE(f->code->text(), QString::number(typed + 2));
        QVERIFY(messages->shown.isEmpty());
        for (const auto &[code, holder] : {std::pair{typed + 1, typed}, std::pair{typed + 2, id}}) {
            const std::optional<CustomerRow> found = CustomerLookup::firstMatch(data.customers(), LookupKey::Code, QString::number(code));
            QCOMPARE(found ? found->id() : 0, holder);
        }

        typeInto(f->code, u" "_qs + QString::number(typed + 1) + u"  "_qs);
        QVERIFY(!w.save());
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().contains(u"ซ้ำกับลูกค้ารหัส "_qs + QString::number(typed + 1) + u" (สมหญิง)"_qs));
        typeInto(f->code, u" K-1 "_qs);
        QVERIFY(w.save());
        QCOMPARE(data.stored(id, "C_code").toString(), u"K-1"_qs);
        QCOMPARE(f->code->text(), u"K-1"_qs);
    }

private:
    static int CustomerAgeFor(const QDate &birthday) { return int(CalcAge(birthday, Clock::today())); }

};

QTEST_MAIN(TestCustomerWindow)
#include "tst_customerwindow.moc"
