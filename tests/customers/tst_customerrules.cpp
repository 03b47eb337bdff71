/*
 * Checks the customer rules that need no database: the address lines built from eight parts and a
 * Bangkok flag, the name and phone lines, the citizen-ID check digit and its messages, composing a
 * customer row for saving, reading Buddhist-era dates, and what each caller tag asks for. Each
 * *_data slot declares named columns and rows that QTest feeds, one row at a time, to the slot of
 * the same name without the suffix. That slot reads them with QFETCH or compares against them with
 * QTEST. The rows hold the expected results, so a new case needs only a new row. ComposeForSave is
 * always given 1 March 2024 as today, so ages and later-than-today checks stay fixed.
 */
#include "customers/callertag.h"
#include "customers/citizenid.h"
#include "customers/customernames.h"
#include "customers/customerrow.h"
#include "customers/customersheet.h"
#include "customers/customersave.h"
#include "customers/thaiaddress.h"

#include "common/dates.h"
#include "common/failure.h"

#include <QTest>

using namespace vonu;

namespace {
// The province the tests treat as Bangkok: CityCallFor gives "True" for it, and with that flag the
// expected lines use the Bangkok words and leave out the จ. prefix.
const QString Bkk = QStringLiteral("กรุงเทพมหานคร");
} // namespace

// Address lines, name lines, the citizen-ID check and the list a caller tag asks for.
class TestCustomerRules : public QObject
{
    Q_OBJECT
private slots:
    // The rows expect "True", "true" and "-1" to read as Bangkok and "False" and "0" as not. For
    // example, sub-district สุเทพ with "False" gives "ตำบลสุเทพ", while ลุมพินี with "True" gives
    // "แขวงลุมพินี".
    void addressLines_data()
    {
        QTest::addColumn<QStringList>("parts"); // house, village, soi, road, sub-district, district, province, postcode
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");
        const QStringList none(8);
        QTest::newRow("house number only") << QStringList{"12/3", "", "", "", "", "", "", ""} << "False" << "12/3 " << ""
                                           << "จ.  ";
        QTest::newRow("village only") << QStringList{"", "หมู่บ้านสวนทอง", "", "", "", "", "", ""} << "False"
                                      << "หมู่บ้านสวนทอง" << "" << "จ.  ";
        QTest::newRow("road and sub-district, ordinary words")
            << QStringList{"", "", "", "ห้วยแก้ว", "สุเทพ", "", "", ""} << "False" << "" << "ถนนห้วยแก้ว  ตำบลสุเทพ" << "จ.  ";
        QTest::newRow("soi, road and sub-district")
            << QStringList{"5", "", "3", "ห้วยแก้ว", "สุเทพ", "", "", ""} << "False" << "5 " << "ซอย3  ถนนห้วยแก้ว  ตำบลสุเทพ"
            << "จ.  ";
        QTest::newRow("district, province, postcode, ordinary words")
            << QStringList{"", "", "", "", "", "เมืองเชียงใหม่", "เชียงใหม่", "50200"} << "False" << "" << ""
            << "อำเภอเมืองเชียงใหม่  จ.เชียงใหม่ 50200";
        QTest::newRow("the same in Bangkok")
            << QStringList{"", "", "", "", "ลุมพินี", "ปทุมวัน", Bkk, "10330"} << "True" << "" << "แขวงลุมพินี"
            << "เขตปทุมวัน  กรุงเทพมหานคร 10330";
        QTest::newRow("every part empty") << none << "False" << "" << "" << "จ.  ";
        QTest::newRow("every part empty in Bangkok") << none << "True" << "" << "" << "";
        QTest::newRow("province only") << QStringList{"", "", "", "", "", "", "เชียงใหม่", ""} << "False" << ""
                                       << "" << "จ.เชียงใหม่  ";
        QTest::newRow("flag of a row just added") << QStringList{"", "", "", "", "สุเทพ", "", "", ""} << "0" << ""
                                                  << "ตำบลสุเทพ" << "จ.  ";
        QTest::newRow("flag as a number and in small letters") << QStringList{"", "", "", "", "สีลม", "บางรัก", Bkk, "10500"}
                                                               << "-1" << "" << "แขวงสีลม" << "เขตบางรัก  กรุงเทพมหานคร 10500";
        QTest::newRow("quotes kept") << QStringList{"1'2", "", "", "O'Neil", "", "", "", ""} << "true" << "1'2 "
                                     << "ถนนO'Neil" << "";
    }
    void addressLines()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, flag);
        // The eight parts are taken in the order given at the column declaration; reordering the
        // rows' lists would shift every field.
        const AddressParts a{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7], flag};
        QTEST(FullAddress(a), "line1");
        QTEST(FullAddress2(a), "line2");
        QTEST(FullAddress3(a), "line3");
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, line3);
        QCOMPARE(PartyAddress(a), line1 + line2 + u' ' + line3);
    }

    // An unreadable flag fails line 3 always and line 2 only when it needs the words.
    void unreadableFlag_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::newRow("empty") << "";
        QTest::newRow("not a Boolean") << "Yes";
    }
    void unreadableFlag()
    {
        QFETCH(QString, flag);
        // Fields not named stay empty, so only the house, the road and the flag feed the lines.
        AddressParts a{.house = "1", .road = "ห้วยแก้ว", .cityCall = flag};
        QCOMPARE(FullAddress(a), QString("1 "));
        QCOMPARE(FullAddress2(a), QString("ถนนห้วยแก้ว"));
        QVERIFY_THROWS_EXCEPTION(Failure, FullAddress3(a));
        a.subDistrict = "สุเทพ";
        QVERIFY_THROWS_EXCEPTION(Failure, FullAddress2(a));
        QCOMPARE(CityCallFor(Bkk), QString("True"));
        QCOMPARE(CityCallFor("เชียงใหม่"), QString("False"));
    }

    // Sex "OR" in any letter case marks a juristic person: NameLine then puts the surname first,
    // while PartyFullName keeps prefix, name, surname whatever the sex. With no surname, NameLine
    // keeps its trailing space and PartyFullName drops it.
    void nameLines_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("person") << "นาย" << "สมชาย" << "ใจดี" << "ชาย" << "นายสมชาย ใจดี" << "นายสมชาย ใจดี";
        QTest::newRow("juristic person") << "บริษัท" << "ทองคำการค้า จำกัด" << "มาลี" << "OR"
                                         << "มาลี บริษัททองคำการค้า จำกัด" << "บริษัททองคำการค้า จำกัด มาลี";
        QTest::newRow("sex or in small letters") << "บริษัท" << "ก" << "ข" << "or" << "ข บริษัทก" << "บริษัทก ข";
        QTest::newRow("empty sex") << "นาง" << "มาลี" << "ศรีสุข" << "" << "นางมาลี ศรีสุข" << "นางมาลี ศรีสุข";
        QTest::newRow("no surname") << "นาง" << "มาลี" << "" << "หญิง" << "นางมาลี " << "นางมาลี";
    }
    void nameLines()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(QString, sex);
        QTEST(NameLine(prefix, name, surname, sex), "nameLine");
        QTEST(PartyFullName(prefix, name, surname), "fullName");
        // The two numbers are joined by two spaces even when both are empty.
        QCOMPARE(PartyPhones("", ""), QString("  "));
        QCOMPARE(PartyPhones("053-1", "081-2"), QString("053-1  081-2"));
    }

    // Any input not exactly 13 characters gives check digit X and both the length and the wrong-ID
    // messages; a 13-character input gives only one message.
    void citizenId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("checkDigit");
        QTest::addColumn<QStringList>("messages");
        const QString ok = "เลขบัตรประชาชน ถูกต้อง", wrong = "เลขบัตรประชาชน ไม่ถูกต้อง", shortId = "ใส่ไม่ครบ 13 หลัก";
        // With weights 13 down to 2 on the first twelve digits, 1×13 + 5×2 = 23, whose remainder
        // by 11 is 1, giving check digit 0.
        QTest::newRow("remainder 1, digit 0") << "1000000000050" << "0" << QStringList{ok};
        QTest::newRow("wrong last digit") << "1000000000051" << "0" << QStringList{wrong};
        QTest::newRow("remainder 0, digit 1") << "1000000000301" << "1" << QStringList{ok};
        QTest::newRow("remainder 10, digit 1") << "1000000000041" << "1" << QStringList{ok};
        QTest::newRow("empty") << "" << "X" << QStringList{shortId, wrong};
        QTest::newRow("twelve digits") << "100000000005" << "X" << QStringList{shortId, wrong};
        QTest::newRow("fourteen digits") << "10000000000500" << "X" << QStringList{shortId, wrong};
        // Letters count 0 in the sum, so the last character matches; still not a citizen ID.
        QTest::newRow("a letter that happens to match") << "A000000000000" << "1" << QStringList{wrong};
        // The check digit is still computed from the first twelve characters; only the comparison
        // with the last one fails.
        QTest::newRow("check place not a digit") << "100000000005X" << "0" << QStringList{wrong};
    }
    void citizenId()
    {
        QFETCH(QString, id);
        // IdCheckDigit gives a single character, wrapped in a QString to compare with the column.
        QTEST(QString(IdCheckDigit(id)), "checkDigit");
        QTEST(CitizenIdMessages(CheckCitizenId(id)), "messages");
    }

    // Save recomputes the derived columns from the parts and the date boxes, however they were typed.
    void composeForSave_data()
    {
        QTest::addColumn<QString>("birthdayText");
        QTest::addColumn<QString>("user5Text");
        QTest::addColumn<QString>("user4");
        QTest::addColumn<QVariant>("birthday");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QVariant>("user5");
        QTest::addColumn<QVariant>("user4Stored");
        const QVariant null;
        QTest::newRow("short date") << "17/05/1980" << "1/2/2020" << "12.5" << QVariant("1980-05-17") << 43 << "พฤษภาคม"
                                    << QVariant("2020-02-01") << QVariant(12.5);
        QTest::newRow("ISO date") << "1980-05-17" << "" << "" << QVariant("1980-05-17") << 43 << "พฤษภาคม" << null << null;
        QTest::newRow("empty boxes") << "" << "" << "" << null << 0 << "" << null << null;
        QTest::newRow("blank boxes, number with blanks") << "  " << " " << " 7 " << null << 0 << "" << null << QVariant(7.0);
        QTest::newRow("Buddhist-era years") << "15/11/2530" << "1/2/2567" << "" << QVariant("1987-11-15") << 36 << "พฤศจิกายน"
                                            << QVariant("2024-02-01") << null;
    }
    // The row starts with age 99 and month มีนาคม, so the expected values show these columns are
    // recomputed rather than kept.
    void composeForSave()
    {
        QFETCH(QString, birthdayText);
        QFETCH(QString, user5Text);
        QFETCH(QString, user4);
        CustomerRow row;
        row.set(u"C_prename", "นาย");
        row.set(u"C_name", "สมชาย");
        row.set(u"C_Sname", "ใจดี");
        row.set(u"C_address", "9");
        row.set(u"C_tumbol", "สุเทพ");
        row.set(u"C_Province", "เชียงใหม่");
        row.set(u"city_call", "False");
        row.set(u"C_age", "99");
        row.set(u"month_birth", "มีนาคม");
        row.set(u"user4", user4);
        // The two captions name the user4 and user5 boxes in refusal messages, as the refusal rows
        // show.
        const Result<CustomerRow> saved = ComposeForSave(row, birthdayText, user5Text, "รายได้", "วันนัด", QDate(2024, 3, 1));
        QVERIFY(saved.ok());
        QCOMPARE(saved->text(u"Full_address1"), QString("9 "));
        QCOMPARE(saved->text(u"Full_address2"), QString("ตำบลสุเทพ"));
        QCOMPARE(saved->text(u"spare3"), QString("จ.เชียงใหม่  "));
        QCOMPARE(saved->text(u"Spare2"), QString("นายสมชาย ใจดี"));
        QTEST(saved->value(u"birthday"), "birthday");
        QTEST(saved->value(u"C_age").toInt(), "age");
        QTEST(saved->text(u"month_birth"), "month");
        QTEST(saved->value(u"user5"), "user5");
        QTEST(saved->value(u"user4"), "user4Stored");
    }

    // What was typed is refused with a message naming the box, never stored as something else.
    void composeForSaveRefuses_data()
    {
        QTest::addColumn<QString>("birthdayText");
        QTest::addColumn<QString>("user5Text");
        QTest::addColumn<QString>("user4");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        const QString notADate = DateTextRefusalSuffix;
        QTest::newRow("user4 in Thai words") << "" << "" << "ห้า" << "รายได้ ต้องเป็นตัวเลข" << "user4";
        QTest::newRow("user4 with a grouping comma") << "" << "" << "10,000" << "รายได้ ต้องเป็นตัวเลข" << "user4";
        QTest::newRow("user4 beyond the range") << "" << "" << "1e999" << "รายได้ ต้องเป็นตัวเลข" << "user4";
        QTest::newRow("31 February") << "31/02/1980" << "" << "" << "วันเกิด" + notADate << "birthday";
        QTest::newRow("Thai digits") << "๑/๒/๒๕๒๓" << "" << "" << "วันเกิด" + notADate << "birthday";
        QTest::newRow("user5 in words") << "" << "เมื่อวาน" << "" << "วันนัด" + notADate << "user5";
        QTest::newRow("year 10000") << "01/01/10543" << "" << "" << DateRangeRefusal().message << DateRangeRefusal().code;
        QTest::newRow("two-digit year") << "1/1/85" << "" << "" << "วันเกิด" + notADate << "birthday";
        QTest::newRow("year before 1") << "" << "1/1/-0005" << "" << DateRangeRefusal().message << DateRangeRefusal().code;
        QTest::newRow("a birthday after today")
            << "02/03/2024" << "" << "" << "วันเกิด 02/03/2024 (ค.ศ.) อยู่หลังวันนี้ ตรวจวันเกิดแล้วใส่ใหม่" << "birthday";
        QTest::newRow("a Buddhist-era birthday after today") << "15/11/2570" << "" << ""
                                                             << "วันเกิด 15/11/2027 (ค.ศ.) อยู่หลังวันนี้ ตรวจวันเกิดแล้วใส่ใหม่"
                                                             << "birthday";
    }
    void composeForSaveRefuses()
    {
        QFETCH(QString, birthdayText);
        QFETCH(QString, user5Text);
        QFETCH(QString, user4);
        CustomerRow row;
        row.set(u"city_call", "False");
        row.set(u"user4", user4);
        // The brace list builds QDate(2024, 3, 1), the same today as the accepting test.
        const Result<CustomerRow> saved = ComposeForSave(row, birthdayText, user5Text, "รายได้", "วันนัด", {2024, 3, 1});
        QVERIFY(!saved.ok());
        QTEST(saved.refusal().message, "message");
        QTEST(saved.refusal().code, "code");
    }

    // The Bangkok flag follows the province, whatever the row held (an unreadable flag included).
    void bangkokFlagFollowsTheProvince()
    {
        // An empty flag cannot be read, yet saving succeeds, because the province alone sets the
        // flag and then the แขวง word.
        CustomerRow row;
        row.set(u"city_call", "");
        row.set(u"C_tumbol", "สี่พระยา");
        row.set(u"C_Province", Bkk);
        // Empty captions are enough, since no box here can be refused.
        const Result<CustomerRow> saved = ComposeForSave(row, "", "", "", "", {2024, 3, 1});
        QCOMPARE(saved->text(u"city_call"), QString("True"));
        QCOMPARE(saved->text(u"Full_address2"), QString("แขวงสี่พระยา"));
    }

    // A year of 2400 or more is a Buddhist-era year in every form a date is typed or imported in;
    // the window's boxes and a sheet's text cells read alike.
    void buddhistEraYears_data()
    {
        // The 2400 threshold is inclusive: 2530 becomes 1987, while 2399 stays as written. "พย"
        // without its dots is no month, so the expected date is invalid.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("short form") << "15/11/2530" << QDate(1987, 11, 15);
        QTest::newRow("ISO form") << "2530-11-15" << QDate(1987, 11, 15);
        QTest::newRow("Thai month name") << "15 พฤศจิกายน 2530" << QDate(1987, 11, 15);
        QTest::newRow("Thai month abbreviation") << "15 พ.ย. 2530" << QDate(1987, 11, 15);
        QTest::newRow("abbreviation, common era") << "5 ม.ค. 1987" << QDate(1987, 1, 5);
        QTest::newRow("leap day of a Buddhist year") << "29/02/2531" << QDate(1988, 2, 29);
        QTest::newRow("common era as written") << "15/11/1987" << QDate(1987, 11, 15);
        QTest::newRow("below 2400: as written") << "15/11/2399" << QDate(2399, 11, 15);
        QTest::newRow("no such month") << "15 พย 2530" << QDate();
    }
    void buddhistEraYears()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseTypedDate(text), date);
        // A sheet's text cell for the birthday column must import as the same date in ISO text, or
        // as nothing when the text cannot be read.
        const int birthday = CustomerRow::indexOf(u"birthday");
        const std::optional<QVariant> imported = date.isValid() ? std::optional<QVariant>(IsoDate(date)) : std::nullopt;
        QCOMPARE(CustomerSheet::storedValue(birthday, text), imported);
    }

    // The party is the bill_find digit less one, for borrower 0 and guarantor 2; bill_find9 gives
    // none. A K1 tag's suffix picks the column (code by default or with _C_Code, ID, name), and K2
    // and K3 pick the two guarantor codes.
    void callerTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("forPick");
        QTest::addColumn<int>("party"); // -1 none
        QTest::addColumn<QString>("formula");
        QTest::newRow("borrower pick") << "bill_find1" << true << 0 << "";
        QTest::newRow("guarantor 2 pick") << "bill_find3" << true << 2 << "";
        QTest::newRow("other bill_find") << "bill_find9" << true << -1 << "";
        QTest::newRow("picture slot") << "B1" << false << -1 << "";
        QTest::newRow("no tag") << "" << false << -1 << "";
        QTest::newRow("borrower") << "K1_detail" << false << -1 << "{Customer.C_code} = 'O''1'";
        QTest::newRow("borrower added by code") << "K1_detail_C_Code" << false << -1 << "{Customer.C_code} = 'O''1'";
        QTest::newRow("by ID") << "K1_detail_ID" << false << -1 << "{Customer.C_ID} = '3100'";
        QTest::newRow("by name") << "K1_detail_C_Name" << false << -1 << "{Customer.C_Name} = 'มาลี'";
        QTest::newRow("guarantor 1") << "K2_detail" << false << -1 << "{Customer.C_code} = '22'";
        QTest::newRow("guarantor 2") << "K3_detail" << false << -1 << "{Customer.C_code} = ''";
    }
    void callerTags()
    {
        QFETCH(QString, tag);
        QFETCH(int, party);
        QFETCH(QString, formula);
        // Box order as the rows use it: borrower code, borrower ID, borrower name, guarantor 1
        // code, guarantor 2 code. The quote in O'1 is doubled in the formula.
        const CallerTag::ContractBoxes boxes{"O'1", "3100", "มาลี", "22", ""};
        QTEST(CallerTag::opensForPick(tag), "forPick");
        const auto p = CallerTag::pickParty(tag);
        // No party is compared as -1, matching the column's convention.
        QCOMPARE(p ? int(*p) : -1, party);
        QCOMPARE(CallerTag::listFormula(tag, boxes), formula);
        QCOMPARE(CallerTag::readsContractBoxes(tag), !formula.isEmpty() || tag == "K3_detail");
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// lives in this .cpp file.
QTEST_GUILESS_MAIN(TestCustomerRules)
#include "tst_customerrules.moc"
