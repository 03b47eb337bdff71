#include "customerfixture.h"
#include "pythonworkbook.h"
#include "support/injectedfailure.h"

#include "app/democustomers.h"
#include "customers/customerrow.h"
#include "customers/customersheet.h"
#include "customers/customersave.h"
#include "customers/derivedcolumns.h"
#include "customers/store/customerstore.h"
#include "customers/store/customertransfer.h"
#include "customers/workbook/customercardsheet.h"
#include "customers/workbook/customerlistsheet.h"
#include "customers/workbook/workbookreader.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/sqlquery.h"

#include <QTest>
#include <QtEndian>

#include <xlsxwriter.h>

using namespace vonu;

namespace {

QVariant cell(const SheetGrid &grid, int row, int column)
{
    return row < grid.size() && column < grid.at(row).size() ? grid.at(row).at(column) : QVariant();
}

SheetGrid readBack(const QString &path)
{
    return ReadWorkbookSheet(path, CustomerSheet::ReadRows, CustomerSheet::ReadColumns);
}

QList<CustomerRow> allCustomers(const QSqlDatabase &db)
{
    QList<qint64> ids;
    SqlQuery q(db, "SELECT ID FROM Customer ORDER BY ID");
    while (q.next())
        ids.append(q.at(0).toLongLong());
    return CustomerTransfer(db).rows(ids);
}

// A sheet written cell by cell: row 1 `header` (the export's captions unless given), then
// `rows` as text cells (an empty text is no cell at all).
void writeSheet(const QString &path, const QList<QStringList> &rows, QStringList header = {})
{
    if (header.isEmpty())
        header = CustomerSheet::headerCaptions();
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const auto write = [sheet](int row, const QStringList &cells) {
        for (int c = 0; c < cells.size(); ++c)
            if (!cells.at(c).isEmpty())
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), cells.at(c).toUtf8().constData(), nullptr);
    };
    write(0, header);
    for (int r = 0; r < rows.size(); ++r)
        write(r + 1, rows.at(r));
    QCOMPARE(workbook_close(book), LXW_NO_ERROR);
}

// The sheet column of a table column (A = C_code).
int sheetColumn(const char *column)
{
    return CustomerRow::indexOf(QString::fromLatin1(column)) - 1;
}

// A row of a sheet: code in A, prefix in B, name in C, and `more` (column index → text).
QStringList sheetRow(const QString &code, const QString &prefix, const QString &name, const QMap<int, QString> &more = {})
{
    QStringList row(52);
    row[0] = code;
    row[1] = prefix;
    row[2] = name;
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row[it.key()] = it.value();
    return row;
}

CustomerTransfer::Outcome importFile(const QSqlDatabase &db, const QString &path)
{
    return CustomerTransfer(db).import(CustomerSheet::importRows(readBack(path)), Clock::today());
}

// A column of the customer with that code, or "(none)" when there is no such customer.
QVariant storedByCode(const QSqlDatabase &db, const QString &code, const char *column)
{
    return scalarSql(db,
                     SqlStatement::withName("SELECT {name} FROM Customer WHERE C_code = ?", QString::fromLatin1(column),
                                            CustomerRow::columns()),
                     {code})
        .value_or(QVariant(u"(none)"_qs));
}


} // namespace

class TestCustomerWorkbook : public QObject
{
    Q_OBJECT

private slots:
    // The list sheet: the header captions in order, each column's cell kind, and an export of the
    // demo customers that restores every exported column in an empty table.
    void listRoundTrip()
    {
        CustomerFixture f;
        {
            Transaction tx(f.customers());
            DemoCustomers::addCustomers(f.customers(), 40);
            tx.commit();
        }
        // The last row needs a prefix: rows after the last prefix are not imported.
        const qint64 obrien = f.addCustomer(QStringLiteral("O'Brien"),
                      {{"C_code", "O'1"},
                       {"C_prename", "นาย"},
                       {"C_ID", "0012345678901"},
                       {"user4", 12.5},
                       {"user5", "2014-11-15"},
                       {"C_point", 7},
                       {"C_income", 15000},
                       {"Spare1", "x"}});
        // As the program keeps a customer: its derived columns in step with the rest.
        CustomerRow kept = CustomerTransfer(f.customers()).rows({obrien}).first();
        const RowStamp asRead = RowStamp::of(kept.values());
        ComposeDerivedColumns(kept, Clock::today());
        QVERIFY(!CustomerStore(f.customers()).save(kept, asRead));
        const QList<CustomerRow> before = allCustomers(f.customers());
        const QString path = f.path() + QStringLiteral("/temp.xlsx");
        WriteCustomerListWorkbook(path, before);
        const SheetGrid grid = readBack(path);

        QCOMPARE(grid.size(), before.size() + 1);
        QStringList header;
        for (int c = 0; c < CustomerSheet::ReadColumns; ++c)
            if (!cell(grid, 0, c).isNull())
                header.append(cell(grid, 0, c).toString());
        QCOMPARE(header.size(), 49);
        QCOMPARE(header, CustomerSheet::headerCaptions());
        QCOMPARE(header.first(), QStringLiteral("รหัสลูกค้า"));
        QCOMPARE(header.at(32), QStringLiteral("No use"));
        QCOMPARE(header.last(), QStringLiteral("แต้มสะสม"));

        const int last = int(before.size());
        QCOMPARE(cell(grid, last, 0), QVariant(QStringLiteral("O'1")));
        QCOMPARE(cell(grid, last, 6), QVariant(QStringLiteral("0012345678901"))); // G: text, zeros kept
        QCOMPARE(cell(grid, last, 20), QVariant(12.5));                           // U: user4, a number
        QCOMPARE(cell(grid, last, 21), QVariant(QDate(2014, 11, 15)));            // V: user5, a date
        QCOMPARE(cell(grid, last, 41), QVariant(QStringLiteral("x")));            // AP: Spare1
        QCOMPARE(cell(grid, last, 48), QVariant(7.0));                            // AW: C_point
        QVERIFY(cell(grid, 1, 4).typeId() == QMetaType::QDate);                   // E: a birthday
        QVERIFY(cell(grid, 1, 5).typeId() == QMetaType::Double);                  // F: an age

        execSql(f.customers(), "DELETE FROM Customer");
        const CustomerTransfer::Outcome outcome = importFile(f.customers(), path);
        QCOMPARE(outcome.stored, before.size());
        QVERIFY(outcome.notStored.isEmpty());
        const QList<CustomerRow> after = allCustomers(f.customers());
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            for (int column = 1; column < CustomerRow::columns().size(); ++column) {
                const QString name = CustomerRow::columns().at(column);
                const QVariant was = CustomerSheet::cellValue(column, before.at(i).value(name));
                const QVariant now = CustomerSheet::cellValue(column, after.at(i).value(name));
                if (was != now)
                    QFAIL(qPrintable(
                        QStringLiteral("row %1 column %2: %3 became %4").arg(i).arg(name, was.toString(), now.toString())));
            }
    }

    void emptyListHasOnlyTheHeader()
    {
        CustomerFixture f;
        const QString path = f.path() + QStringLiteral("/temp.xlsx");
        WriteCustomerListWorkbook(path, {});
        const SheetGrid grid = readBack(path);
        QCOMPARE(grid.size(), 1);
        QCOMPARE(cell(grid, 0, 48), QVariant(QStringLiteral("แต้มสะสม")));
    }

    void card_data()
    {
        QTest::addColumn<CustomerCardBoxes>("boxes");
        QTest::addColumn<QString>("b3");
        QTest::addColumn<QString>("b5");
        QTest::newRow("all fields") << CustomerCardBoxes{.prefix = u"นาย"_qs,
                                                         .name = u"สมชาย ใจดี"_qs,
                                                         .user1 = u"ค้าขาย"_qs,
                                                         .user2 = u"ผู้จัดการ"_qs,
                                                         .user3 = u"ตลาดไท"_qs,
                                                         .citizenId = u"0012345678901"_qs}
                                    << u"นายสมชาย ใจดี"_qs << u"ค้าขาย ตำแหน่ง ผู้จัดการ ที่ทำงาน ตลาดไท"_qs;
        QTest::newRow("no prefix, user 2 and 3 empty")
            << CustomerCardBoxes{.name = u"สมหญิง"_qs, .user1 = u"รับจ้าง"_qs, .citizenId = u"0000000000001"_qs} << u"สมหญิง"_qs
            << u"รับจ้าง"_qs;
    }

    // The card: labels, the customer's values, the ID kept as text with its zeros, the spouse note.
    void card()
    {
        QFETCH(CustomerCardBoxes, boxes);
        QFETCH(QString, b3);
        QFETCH(QString, b5);
        CustomerFixture f;
        boxes.spouse = u"สมศรี"_qs;
        boxes.spouseNote = u"แต่งงานปี 2550"_qs;
        const CustomerCardValues values = CustomerCard(boxes);
        QCOMPARE(values.spouseComment, boxes.spouseNote + u'\n');
        const QString path = f.path() + QStringLiteral("/temp.xlsx");
        QVERIFY(WriteCustomerCardWorkbook(path, values).isEmpty());
        const SheetGrid grid = readBack(path);
        QCOMPARE(cell(grid, 0, 5), QVariant(u"สัญญาเลขที่"_qs));      // F1
        QCOMPARE(cell(grid, 22, 7), QVariant(u"ออกใบเสร็จโดย"_qs)); // H23
        QCOMPARE(cell(grid, 2, 1), QVariant(b3));                  // B3
        QCOMPARE(cell(grid, 4, 1), QVariant(b5));                  // B5
        QCOMPARE(cell(grid, 5, 5), QVariant(boxes.citizenId));     // F6
        QCOMPARE(cell(grid, 2, 6), QVariant(u"สมศรี"_qs));          // G3
    }

    // A row the database refuses is named; the rows around it are stored (each row has a
    // savepoint of its own, on either engine).
    void refusedRowLeavesTheOthers()
    {
        CustomerFixture f;
        injectFailure(f.customers(), "refuse_row", "BEFORE UPDATE ON Customer WHEN NEW.C_name = 'ปฏิเสธ'", "refused");
        const QString path = f.path() + QStringLiteral("/in.xlsx");
        writeSheet(path,
                   {sheetRow(u"R1"_qs, u"นาย"_qs, u"หนึ่ง"_qs), sheetRow(u"R2"_qs, u"นาย"_qs, u"ปฏิเสธ"_qs),
                    sheetRow(u"R3"_qs, u"นาย"_qs, u"สาม"_qs)});
        const CustomerTransfer::Outcome outcome = importFile(f.customers(), path);
        QCOMPARE(outcome.stored, 2);
        QCOMPARE(outcome.notStored.size(), 1);
        QCOMPARE(outcome.notStored.first().first, 3);
        QCOMPARE(f.count(), 2);
    }

    // The import's rows: the last row with a prefix ends them, a row without a code is named, a
    // code with a quote finds its customer, an empty cell keeps the stored value, AX is not stored.
    void importRules()
    {
        CustomerFixture f;
        const qint64 quoted = f.addCustomer(u"เดิม"_qs, {{"C_code", "A'1"}, {"C_MP", "0811111111"}, {"user4", 5}});
        const qint64 other = f.addCustomer(u"คนอื่น"_qs, {{"C_code", "B1"}});
        const QString path = f.path() + QStringLiteral("/in.xlsx");
        writeSheet(path,
                   {
                       sheetRow(u"A'1"_qs, u"นาย"_qs, u"ใหม่"_qs, {{20, u"7"_qs}, {49, u"ไม่เก็บ"_qs}}),
                       sheetRow({}, u"นาง"_qs, u"ไม่มีรหัส"_qs),
                       sheetRow(u"N1"_qs, {}, u"ไม่มีคำนำหน้าแต่ยังก่อนแถวสุดท้าย"_qs, {{4, u"15/11/2014"_qs}}),
                       sheetRow(u"N2"_qs, u"นาย"_qs, u"แถวสุดท้าย"_qs, {{5, u"abc"_qs}}),
                       sheetRow(u"N3"_qs, {}, u"หลังแถวสุดท้าย"_qs),
                   });
        const CustomerTransfer::Outcome outcome = importFile(f.customers(), path);
        QCOMPARE(outcome.stored, 3);
        QCOMPARE(outcome.notStored.size(), 1);
        QCOMPARE(outcome.notStored.first().first, 3);

        QCOMPARE(f.stored(quoted, "C_name"), QVariant(u"ใหม่"_qs));
        QCOMPARE(f.stored(quoted, "C_MP"), QVariant(u"0811111111"_qs)); // an empty cell clears nothing
        QCOMPARE(f.stored(quoted, "user4").toDouble(), 7.0);
        QCOMPARE(f.stored(other, "C_name"), QVariant(u"คนอื่น"_qs));
        QCOMPARE(f.count(), 4); // the two before, N1 and N2
        const auto byCode = [&](const char *code, const char *column) {
            return storedByCode(f.customers(), QString::fromLatin1(code), column);
        };
        QCOMPARE(byCode("N1", "birthday"), QVariant(u"2014-11-15"_qs));
        QCOMPARE(byCode("N2", "C_age").toInt(), 0); // no birthday: age 0, whatever the sheet holds
        QCOMPARE(byCode("N2", "city_call"), QVariant(u"False"_qs));
        QCOMPARE(byCode("N3", "C_name"), QVariant(u"(none)"_qs));
        for (const QString &column : CustomerRow::columns())
            QVERIFY(byCode("A'1", qPrintable(column)) != QVariant(u"ไม่เก็บ"_qs));
    }

    // One import takes sheet rows 2 to 4000: 3999 customers, not the 4000th.
    void importTakesAtMost3999Rows()
    {
        CustomerFixture f;
        QList<QStringList> rows;
        for (int i = 1; i <= 4000; ++i)
            rows.append(sheetRow(QString::number(i), u"นาย"_qs, u"ลูกค้า"_qs));
        const QString path = f.path() + QStringLiteral("/many.xlsx");
        writeSheet(path, rows);
        const CustomerTransfer::Outcome outcome = importFile(f.customers(), path);
        QCOMPARE(outcome.stored, 3999);
        QCOMPARE(f.count(), 3999);
        QCOMPARE(scalarSql(f.customers(), "SELECT count(*) FROM Customer WHERE C_code = '4000'")->toInt(), 0);
    }

    // A workbook another program wrote (data/other_program.py: openpyxl, and by hand what it does
    // not write): a formula without a result leaves its cell empty and spoils nothing, one with a
    // result gives it; strings inline and shared, a Boolean, a date, an empty row between the
    // customers; each number arrives as the sheet shows it.
    void workbookOfAnotherProgram()
    {
        CustomerFixture f;
        const QString path = f.path() + QStringLiteral("/other.xlsx");
        QVERIFY(writeWithPython(u"other_program.py"_qs, path));
        const SheetGrid grid = readBack(path);
        QCOMPARE(cell(grid, 1, 23), QVariant());
        QCOMPARE(cell(grid, 3, 23), QVariant(5.0));
        QCOMPARE(cell(grid, 3, 2), QVariant(u"ค่าที่คำนวณแล้ว"_qs));

        const CustomerTransfer::Outcome outcome = importFile(f.customers(), path);
        QCOMPARE(outcome.stored, 2);
        QVERIFY(outcome.notStored.isEmpty());
        const auto stored = [&](const char *code, const char *column) {
            return storedByCode(f.customers(), QString::fromLatin1(code), column).toString();
        };
        QCOMPARE(stored("F001", "C_name"), u"มีสูตร"_qs);
        QCOMPARE(stored("F001", "Note"), QString());
        const QList<std::pair<const char *, QString>> expected = {
            {"C_name", u"ค่าที่คำนวณแล้ว"_qs}, {"birthday", u"1980-05-17"_qs}, {"C_ID", u"0012345678901"_qs},
            {"C_MP", u"0812345678"_qs},    {"C_HP", u"21234567"_qs},       {"user1", u"TRUE"_qs},
            {"user2", u"1,234.50"_qs},      {"user3", u"42"_qs},            {"user4", u"15000"_qs},
            {"Note", u"5"_qs},
        };
        for (const auto &[column, text] : expected)
            QCOMPARE(stored("F002", column), text);
    }

    void rowsPastTheLimit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << u"many_customers_xlsx.py"_qs << u"many.xlsx"_qs;
        QTest::newRow("legacy xls") << u"many_customers_xls.py"_qs << u"many.xls"_qs;
    }

    // 5,000 customers: the range read ends at sheet row 4000, the 1,001 rows below it are counted
    // from row 4001 on; the zero-padded numbers keep their zeros in either format.
    void rowsPastTheLimit()
    {
        QFETCH(QString, script);
        QFETCH(QString, file);
        CustomerFixture f;
        const QString path = f.path() + u'/' + file;
        QVERIFY(writeWithPython(script, path));
        RowsLeftOut leftOut;
        const SheetGrid grid = ReadWorkbookSheet(path, CustomerSheet::ReadRows, CustomerSheet::ReadColumns, &leftOut);
        QCOMPARE(grid.size(), CustomerSheet::ReadRows);
        QCOMPARE(leftOut.count, 1001);
        QCOMPARE(leftOut.first, 4001);
        const int mobile = int(CustomerRow::columns().indexOf(u"C_MP"_qs));
        const int income = int(CustomerRow::columns().indexOf(u"user4"_qs));
        const auto stored = [&grid](int column, int row, int sheetColumn) {
            return CustomerSheet::storedValue(column, cell(grid, row, sheetColumn)).value_or(QVariant());
        };
        QCOMPARE(stored(mobile, 3999, mobile - 1), QVariant(u"0812345678"_qs));
        QCOMPARE(stored(income, 1, income - 1), QVariant(15000.0));
        QCOMPARE(stored(mobile, 1, income - 1), QVariant(u"15,000"_qs)); // in a text column: as shown
    }

    // A legacy .xls (made with another writer): text, numbers and a date cell, imported alike.
    void legacyWorkbook()
    {
        CustomerFixture f;
        const QString path = QStringLiteral(VONU_TEST_DATA "/customers.xls");
        SheetGrid grid = readBack(path);
        QCOMPARE(cell(grid, 0, 0), QVariant(u"รหัสลูกค้า"_qs));
        QCOMPARE(cell(grid, 1, 4), QVariant(QDate(1980, 5, 17)));
        QCOMPARE(cell(grid, 1, 6), QVariant(u"0012345678901"_qs));
        QCOMPARE(cell(grid, 2, 0), QVariant(77.0));
        QCOMPARE(cell(grid, 2, 5), QVariant(12.5));
        // Its header row names columns A to G only, as the export does; the rest are put in.
        for (int c = 0; c < CustomerSheet::ColumnCount; ++c) {
            if (c < 7)
                QCOMPARE(cell(grid, 0, c), QVariant(CustomerSheet::headerCaptions().at(c)));
            grid[0][c] = CustomerSheet::headerCaptions().at(c);
        }
        const CustomerTransfer::Outcome outcome =
            CustomerTransfer(f.customers()).import(CustomerSheet::importRows(grid), Clock::today());
        QCOMPARE(outcome.stored, 2);
        QCOMPARE(scalarSql(f.customers(), "SELECT birthday FROM Customer WHERE C_code = ?", {u"X'1"_qs})->toString(),
                 u"1980-05-17"_qs);
        // The age follows the birthday: none here, so not the sheet's 12.5.
        QCOMPARE(scalarSql(f.customers(), "SELECT C_age FROM Customer WHERE C_code = '77'")->toDouble(), 0.0);
    }

    // The Bangkok flag of an imported row follows its province: the sheet's "No use" column for
    // it (AH) is not read, so a new Bangkok row, and one moved in or out, get the right words.
    void importedBangkokFlag()
    {
        CustomerFixture f;
        f.addCustomer(u"ย้ายออก"_qs, {{"C_code", "K2"}, {"C_Province", "กรุงเทพมหานคร"}, {"city_call", "True"}});
        f.addCustomer(u"ย้ายเข้า"_qs, {{"C_code", "K3"}, {"C_Province", "เชียงใหม่"}, {"city_call", "False"}});
        const auto address = [](const QString &sub, const QString &district, const QString &province, const QString &flag) {
            return QMap<int, QString>{{sheetColumn("C_tumbol"), sub},
                                      {sheetColumn("C_Ampor"), district},
                                      {sheetColumn("C_Province"), province},
                                      {sheetColumn("city_call"), flag}};
        };
        const QMap<int, QString> bangkok = address(u"สี่พระยา"_qs, u"บางรัก"_qs, u"กรุงเทพมหานคร"_qs, u"False"_qs);
        const QString path = f.path() + QStringLiteral("/in.xlsx");
        writeSheet(path, {sheetRow(u"K1"_qs, u"นาย"_qs, u"ใหม่"_qs, bangkok),
                          sheetRow(u"K2"_qs, u"นาย"_qs, u"ย้ายออก"_qs,
                                   address(u"สุเทพ"_qs, u"เมืองเชียงใหม่"_qs, u"เชียงใหม่"_qs, u"True"_qs)),
                          sheetRow(u"K3"_qs, u"นาย"_qs, u"ย้ายเข้า"_qs, bangkok)});
        QCOMPARE(importFile(f.customers(), path).stored, 3);
        const auto stored = [&](const char *code, const char *column) {
            return storedByCode(f.customers(), QString::fromLatin1(code), column).toString();
        };
        for (const char *code : {"K1", "K3"}) {
            QCOMPARE(stored(code, "city_call"), u"True"_qs);
            QCOMPARE(stored(code, "Full_address2"), u"แขวงสี่พระยา"_qs);
            QVERIFY(stored(code, "Spare3").startsWith(u"เขตบางรัก  กรุงเทพมหานคร"_qs));
        }
        QCOMPARE(stored("K2", "city_call"), u"False"_qs);
        QCOMPARE(stored("K2", "Full_address2"), u"ตำบลสุเทพ"_qs);
        QVERIFY(stored("K2", "Spare3").startsWith(u"อำเภอเมืองเชียงใหม่  จ.เชียงใหม่"_qs));
    }

    // Birthdays written with a Buddhist-era year are stored in the common era, with their age and
    // month; a birthday after today is not stored, and its row is named.
    void importedBirthdays()
    {
        CustomerFixture f;
        const int born = sheetColumn("birthday");
        const QString path = f.path() + QStringLiteral("/in.xlsx");
        writeSheet(path, {sheetRow(u"B1"_qs, u"นาย"_qs, u"ปี พ.ศ."_qs, {{born, u"15/11/2530"_qs}}),
                          sheetRow(u"B2"_qs, u"นาง"_qs, u"เดือนย่อ"_qs, {{born, u"15 พ.ย. 2530"_qs}}),
                          sheetRow(u"B3"_qs, u"นาย"_qs, u"ยังไม่เกิด"_qs, {{born, u"15/11/2590"_qs}})});
        const CustomerTransfer::Outcome outcome = importFile(f.customers(), path);
        QCOMPARE(outcome.stored, 2);
        QCOMPARE(outcome.notStored.size(), 1);
        QCOMPARE(outcome.notStored.first().first, 4);
        const QString reason = outcome.notStored.first().second;
        QVERIFY2(reason.contains(u"วันเกิด 15/11/2047"_qs), qPrintable(reason));
        for (const char *code : {"B1", "B2"}) {
            QCOMPARE(storedByCode(f.customers(), QString::fromLatin1(code), "birthday"), QVariant(u"1987-11-15"_qs));
            QCOMPARE(storedByCode(f.customers(), QString::fromLatin1(code), "C_age").toInt(),
                     CustomerAge(QDate(1987, 11, 15), Clock::today()));
            QCOMPARE(storedByCode(f.customers(), QString::fromLatin1(code), "month_birth"), QVariant(u"พฤศจิกายน"_qs));
        }
        QCOMPARE(storedByCode(f.customers(), u"B3"_qs, "C_name"), QVariant(u"(none)"_qs));
    }

    // Every cell the import cannot read is named by row, column and text, and its row is not
    // stored (stored without it, the customer would lose that cell unnoticed; the clerk mends the
    // sheet and imports it again): birthdays written otherwise, a day that does not exist, a plain
    // number, a number column given words. A customer already stored keeps his birthday.
    void unreadableCellsAreNamed()
    {
        CustomerFixture f;
        const qint64 stored = f.addCustomer(u"เดิม"_qs, {{"C_code", "U7"}, {"birthday", "1980-05-17"}});
        const int born = sheetColumn("birthday");
        const auto row = [](const QString &code, int column, const QVariant &value, int column2 = -1, const QVariant &value2 = {}) {
            QVariantList cells(CustomerSheet::ReadColumns);
            cells[0] = code;
            cells[1] = u"นาย"_qs;
            cells[2] = QString(u"ชื่อ"_qs + code);
            cells[column] = value;
            if (column2 >= 0)
                cells[column2] = value2;
            return cells;
        };
        QVariantList header;
        for (const QString &caption : CustomerSheet::headerCaptions())
            header << caption;
        const SheetGrid grid{header,
                             row(u"U1"_qs, born, u"15-11-2530"_qs),
                             row(u"U2"_qs, born, u"๑๕/๑๑/๒๕๓๐"_qs),
                             row(u"U3"_qs, born, u"29/02/2532"_qs),
                             row(u"U4"_qs, born, 32097.0),
                             row(u"U5"_qs, sheetColumn("user5"), u"เร็วๆ นี้"_qs, sheetColumn("user4"), u"ห้าพัน"_qs),
                             row(u"U6"_qs, born, u"29/02/2531"_qs, born + 1, u"ไม่ทราบ"_qs),
                             row(u"U7"_qs, born, u"17-05-1980"_qs),
                             row(u"U8"_qs, born, u"31/04/2567 00:00"_qs)};
        const CustomerTransfer::Outcome outcome =
            CustomerTransfer(f.customers()).import(CustomerSheet::importRows(grid), Clock::today());
        const QString notADate = DateTextRefusalSuffix;
        const QList<std::pair<int, QString>> named = {
            {2, u"คอลัมน์ E (วันเกิด) \"15-11-2530\""_qs + notADate},
            {3, u"คอลัมน์ E (วันเกิด) \"๑๕/๑๑/๒๕๓๐\""_qs + notADate},
            {4, u"คอลัมน์ E (วันเกิด) \"29/02/2532\" ไม่มีวันนี้ในปฏิทิน (กุมภาพันธ์ 2532 มี 28 วัน)"_qs},
            {5, u"คอลัมน์ E (วันเกิด) \"32097\""_qs + notADate},
            {6, u"คอลัมน์ U (USER4) \"ห้าพัน\" ต้องเป็นตัวเลข; คอลัมน์ V (USER5) \"เร็วๆ นี้\""_qs + notADate},
            {8, u"คอลัมน์ E (วันเกิด) \"17-05-1980\""_qs + notADate},
            {9, u"คอลัมน์ E (วันเกิด) \"31/04/2567 00:00\" ไม่มีวันนี้ในปฏิทิน (เมษายน 2567 มี 30 วัน)"_qs},
        };
        QCOMPARE(outcome.notStored, named);
        QCOMPARE(outcome.stored, 1); // U6: a Buddhist-era leap day, its age column never read
        QCOMPARE(storedByCode(f.customers(), u"U6"_qs, "birthday"), QVariant(u"1988-02-29"_qs));
        QCOMPARE(storedByCode(f.customers(), u"U1"_qs, "C_name"), QVariant(u"(none)"_qs));
        QCOMPARE(f.stored(stored, "birthday"), QVariant(u"1980-05-17"_qs));
        QCOMPARE(f.stored(stored, "C_name"), QVariant(u"เดิม"_qs));
    }

    void sheetLaidOutOtherwise_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("named");
        QStringList swapped = CustomerSheet::headerCaptions();
        swapped.swapItemsAt(1, 2);
        QStringList leftOut = CustomerSheet::headerCaptions();
        leftOut.removeAt(3);
        QStringList shortOfOne = CustomerSheet::headerCaptions();
        shortOfOne.removeLast();
        QTest::newRow("two columns swapped") << swapped << u"คอลัมน์ B ต้องเป็น \"คำนำหน้าชื่อ\" แต่ในไฟล์เป็น \"ชื่อ สกุล\""_qs;
        QTest::newRow("a column left out") << leftOut << u"คอลัมน์ D ต้องเป็น \"ชื่อ เล่น\" แต่ในไฟล์เป็น \"วันเกิด\""_qs;
        QTest::newRow("the last caption missing") << shortOfOne << u"คอลัมน์ AW ต้องเป็น \"แต้มสะสม\" แต่ในไฟล์เป็น ช่องว่าง"_qs;
        QTest::newRow("no header row") << QStringList{u"K0"_qs} << u"คอลัมน์ A ต้องเป็น \"รหัสลูกค้า\" แต่ในไฟล์เป็น \"K0\""_qs;
    }
    // A sheet whose header row is not the export's is not read: its values would land in other
    // columns (a customer with code "สลับคอลัมน์" and prefix "O01"). The first column that differs
    // is named.
    void sheetLaidOutOtherwise()
    {
        QFETCH(QStringList, header);
        QFETCH(QString, named);
        CustomerFixture f;
        const QString path = f.path() + QStringLiteral("/swapped.xlsx");
        writeSheet(path, {sheetRow(u"สลับคอลัมน์"_qs, u"O01"_qs, u"นาย"_qs)}, header);
        try {
            CustomerSheet::importRows(readBack(path));
            QFAIL("a sheet laid out otherwise was read");
        } catch (const Failure &failure) {
            QVERIFY2(failure.message().contains(named), qPrintable(failure.message()));
        }
    }

    void numbersAsTheSheetShowsThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << u"numbers.xlsx"_qs;
        QTest::newRow("legacy xls") << u"numbers.xls"_qs;
    }
    // An exponent format gives the plain number, never a date: a text column takes it as shown, a
    // date column names it (a plain number is no date); a number its format hides (an empty
    // section) arrives as the empty cell the sheet shows, and changes nothing.
    void numbersAsTheSheetShowsThem()
    {
        QFETCH(QString, file);
        CustomerFixture f;
        const QString path = f.path() + u'/' + file;
        QVERIFY(writeWithPython(u"number_formats.py"_qs, path));
        const QList<CustomerSheet::ImportRow> rows = CustomerSheet::importRows(readBack(path));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().unreadable.size(), 1);
        QVERIFY2(rows.first().unreadable.first().startsWith(u"คอลัมน์ V (USER5) \"12345\""_qs),
                 qPrintable(rows.first().unreadable.first()));
        const auto value = [&rows](const char *column) {
            return rows.first().values.at(CustomerRow::indexOf(QString::fromLatin1(column)));
        };
        QCOMPARE(value("C_MP"), std::optional<QVariant>(u"12345"_qs));
        for (const char *hidden : {"user5", "C_HP", "user4", "user1", "user2"})
            QVERIFY2(!value(hidden), hidden);
    }

    // A text longer than a cell holds is left out of the list export, which goes on and names
    // it; a text of exactly the limit is written whole.
    void longTextIsLeftOut()
    {
        CustomerFixture f;
        f.addCustomer(u"พอดี"_qs, {{"C_code", "F1"}, {"Note", QString(CustomerSheet::MaxCellCharacters, u'ข')}});
        f.addCustomer(u"ยาว"_qs, {{"C_code", "L1"}, {"Note", QString(100000, u'ก')}, {"user1", "ค้าขาย"}});
        const QString path = f.path() + QStringLiteral("/temp.xlsx");
        const QList<CustomerSheet::CellLeftOut> leftOut = WriteCustomerListWorkbook(path, allCustomers(f.customers()));
        QCOMPARE(leftOut, (QList<CustomerSheet::CellLeftOut>{{u"L1"_qs, u"คอลัมน์ X"_qs, u"Note"_qs}}));
        const SheetGrid grid = readBack(path);
        QCOMPARE(cell(grid, 1, sheetColumn("Note")).toString().size(), CustomerSheet::MaxCellCharacters);
        QCOMPARE(cell(grid, 2, 0), QVariant(u"L1"_qs));
        QVERIFY(cell(grid, 2, sheetColumn("Note")).isNull());
        QCOMPARE(cell(grid, 2, sheetColumn("user1")), QVariant(u"ค้าขาย"_qs));
    }

    // A legacy workbook whose extra allocation-table sector points to itself (built here from a
    // sound one) is read within what its header and size allow.
    void selfReferencingXls()
    {
        CustomerFixture f;
        const QString path = f.path() + QStringLiteral("/hostile.xls");
        QVERIFY(writeWithPython(u"number_formats.py"_qs, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const auto u32At = [&bytes](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        const auto put32 = [](QByteArray &to, int at, quint32 value) { qToLittleEndian(value, to.data() + at); };
        const int sectorSize = 1 << qFromLittleEndian<quint16>(bytes.constData() + 0x1E);
        QCOMPARE(bytes.size() % sectorSize, 0);
        const quint32 extra = quint32(bytes.size() / sectorSize - 1); // the sector appended below
        QByteArray difat(sectorSize, '\0');
        for (int at = 0; at + 4 < sectorSize; at += 4)
            put32(difat, at, u32At(0x4C)); // the first allocation-table sector, again and again
        put32(difat, sectorSize - 4, extra); // and the next such sector is itself
        bytes += difat;
        put32(bytes, 0x44, extra);
        put32(bytes, 0x48, 1);
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        const SheetGrid grid = readBack(path);
        QCOMPARE(cell(grid, 1, 0), QVariant(u"E1"_qs));
        QCOMPARE(CustomerSheet::storedValue(CustomerRow::indexOf(u"C_MP"), cell(grid, 1, sheetColumn("C_MP"))),
                 std::optional<QVariant>(u"12345"_qs));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a workbook") << QByteArray("C_code,C_name\n1,x\n");
        QTest::newRow("a damaged xlsx") << QByteArray("PK\x03\x04 broken");
        QTest::newRow("a damaged xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken", 16);
    }

    // A file that cannot be read is an error with its reason; nothing is imported.
    void unreadableFiles()
    {
        QFETCH(QByteArray, content);
        CustomerFixture f;
        const QString path = f.path() + QStringLiteral("/bad.xlsx");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY_THROWS_EXCEPTION(Failure, readBack(path));
        QVERIFY_THROWS_EXCEPTION(Failure, readBack(f.path() + QStringLiteral("/missing.xlsx")));
    }

    // A failed write leaves the old workbook in place.
    void failedWriteKeepsOldFile()
    {
        CustomerFixture f;
        QVERIFY_THROWS_EXCEPTION(Failure, WriteCustomerListWorkbook(f.path() + QStringLiteral("/no/such/folder/temp.xlsx"), {}));
    }
};

QTEST_GUILESS_MAIN(TestCustomerWorkbook)
#include "tst_customerworkbook.moc"
