#include "customers/customersave.h"
#include "customers/customersearch.h"
#include "customers/store/customerlist.h"
#include "customers/store/customerlookup.h"
#include "customers/store/customerstore.h"
#include "customers/store/customertransfer.h"
#include "customers/store/lookupstore.h"
#include "customers/store/lookuptablemodel.h"
#include "customers/store/postalcodes.h"

#include "support/newcustomerdb.h"

#include "common/report/formulaerror.h"
#include "common/report/formulaparser.h"
#include "common/report/querybuilder.h"
#include "common/report/reportdata.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

using namespace vonu;

namespace {

// The key of the customer the lookup finds by `code`; 0 for none.
qint64 holderOf(const QSqlDatabase &db, const QString &code)
{
    const std::optional<CustomerRow> found = CustomerLookup::firstMatch(db, LookupKey::Code, code);
    return found ? found->id() : 0;
}

QStringList codesOf(const CustomerList &list)
{
    QStringList codes;
    for (int p = 0; p < list.size(); ++p)
        codes.append(list.row(p)->text(u"C_code"));
    return codes;
}

} // namespace

// The customer list, the writes of Customer, the lookup lists and their editable grids, on a
// database file of the real schema.
class TestCustomerStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    int m_files = 0;

private slots:
    void initTestCase()
    {
        m_db = newCustomerDatabase(m_dir.filePath("postcodes.mdb"), "store-postcodes");
        PostalCodes::installShipped(m_db);
    }

    void init()
    {
        // Each test its own customer rows, on the postal codes read once.
        const QString name = "store" + QString::number(++m_files);
        QSqlDatabase db = newCustomerDatabase(m_dir.filePath(name + ".mdb"), name);
        if (SqlDialect::onServer(db)) { // the first test's schema on the same server
            const QString codes = scalarSql(m_db, "SELECT current_schema()")->toString();
            execSql(db, SqlStatement::withName("INSERT INTO Post_code SELECT * FROM {name}.Post_code", codes, {codes}));
            // Rows copied with their keys: new rows take keys after them.
            execSql(db, "SELECT setval(pg_get_serial_sequence('post_code', 'id'), (SELECT max(ID) FROM Post_code))");
        } else {
            execSql(db, "ATTACH DATABASE ? AS codes", {m_dir.filePath("postcodes.mdb")});
            execSql(db, "INSERT INTO Post_code SELECT * FROM codes.Post_code");
            execSql(db, "DETACH DATABASE codes");
        }
        m_current = db;
    }

    void shippedPostalCodes()
    {
        QCOMPARE(scalarSql(m_db, "SELECT count(*) FROM Post_code")->toInt(), 7477);
        QCOMPARE(scalarSql(m_db, "SELECT count(DISTINCT Province) FROM Post_code")->toInt(), 77);
        // Installing again leaves a table that has rows.
        PostalCodes::installShipped(m_db);
        QCOMPARE(scalarSql(m_db, "SELECT count(*) FROM Post_code")->toInt(), 7477);
    }

    // District names repeat across provinces: the cascade stays inside the province picked.
    void cascadeStaysInTheProvince()
    {
        LookupStore lookups(m_db);
        QVERIFY(lookups.provinces().contains("กรุงเทพมหานคร"));
        QVERIFY(lookups.districts("เชียงใหม่").contains("จอมทอง"));
        QVERIFY(lookups.districts("กรุงเทพมหานคร").contains("จอมทอง"));
        const QStringList bangkok = lookups.subDistricts("กรุงเทพมหานคร", "จอมทอง");
        const QStringList chiangMai = lookups.subDistricts("เชียงใหม่", "จอมทอง");
        QVERIFY(!bangkok.isEmpty() && !chiangMai.isEmpty());
        for (const QString &s : bangkok)
            QVERIFY2(!chiangMai.contains(s), qPrintable(s));
        QCOMPARE(lookups.postcode("เชียงใหม่", "เมืองเชียงใหม่", "สุเทพ"), std::optional<QString>("50200"));
        QCOMPARE(lookups.postcode("กรุงเทพมหานคร", "เมืองเชียงใหม่", "สุเทพ"), std::nullopt);
        QVERIFY(lookups.allDistricts().size() > 900);
    }

    void namesWithAQuote()
    {
        execSql(m_current, "INSERT INTO Post_code (Province, District, Sub_district, Post_code) VALUES (?, ?, ?, ?)",
                {"จังหวัด'ทดสอบ", "อำเภอ'หนึ่ง", "ตำบล'สอง", "99999"});
        execSql(m_current, "INSERT INTO pre_name (pre_name, sex) VALUES (?, ?)", {"ม.ร.ว.'", "ชาย"});
        LookupStore lookups(m_current);
        QCOMPARE(lookups.districts("จังหวัด'ทดสอบ"), QStringList{"อำเภอ'หนึ่ง"});
        QCOMPARE(lookups.subDistricts("จังหวัด'ทดสอบ", "อำเภอ'หนึ่ง"), QStringList{"ตำบล'สอง"});
        QCOMPARE(lookups.postcode("จังหวัด'ทดสอบ", "อำเภอ'หนึ่ง", "ตำบล'สอง"), std::optional<QString>("99999"));
        QCOMPARE(lookups.sexOfPrefix("ม.ร.ว.'"), std::optional<QString>("ชาย"));
        QCOMPARE(lookups.sexOfPrefix("ไม่มี"), std::nullopt);
    }

    void listOrderAndFormula()
    {
        for (const char *code : {"9", "10", "2", "C", "10"})
            execSql(m_current, "INSERT INTO Customer (C_code, C_name, email) VALUES (?, ?, ?)",
                    {QString::fromLatin1(code), QString(QString("n") + QString::fromLatin1(code)),
                     QString(code[0] == '1' ? "x@y" : "")});
        CustomerList list(m_current);
        list.select({});
        // Text order, descending; the two "10" by descending ID.
        QCOMPARE(codesOf(list), (QStringList{"C", "9", "2", "10", "10"}));
        QVERIFY(list.idAt(3) > list.idAt(4));
        list.select("{Customer.email} <> ''");
        QCOMPARE(codesOf(list), (QStringList{"10", "10"}));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, list.select("{Customer.C_name} = 'a' 'b'"));
        QCOMPARE(list.size(), 2); // a bad formula keeps the rows
        QCOMPARE(list.formula(), QString("{Customer.email} <> ''"));

        list.select({});
        QCOMPARE(list.find("{Customer.C_code} = '10'", 0), 3);
        QCOMPARE(list.find("{Customer.C_code} = '10'", 4), 4);
        QCOMPARE(list.find("{Customer.C_code} = 'c'", 1), -1);
        QCOMPARE(list.find("{Customer.C_code} = 'c'", 0), 0); // letters in any case
        // A row deleted since the list was read reads as nothing.
        execSql(m_current, "DELETE FROM Customer WHERE C_code = '2'");
        QVERIFY(!list.row(2));
    }

    // The borrower lookup: ASCII letters in any case, every other character as it is; the first
    // customer by key.
    void lookupIgnoresAsciiCaseOnly_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("code, other case") << int(LookupKey::Code) << "AB1" << "Smith";
        QTest::newRow("code, as stored") << int(LookupKey::Code) << "ab1" << "Smith";
        QTest::newRow("name, capitals") << int(LookupKey::FirstName) << "SMITH" << "Smith";
        QTest::newRow("name, no other folding") << int(LookupKey::FirstName) << "ölaf" << "";
        QTest::newRow("name, as stored") << int(LookupKey::FirstName) << "Ölaf" << "Ölaf";
        QTest::newRow("Thai name") << int(LookupKey::FirstName) << "สมชาย" << "สมชาย";
        QTest::newRow("citizen ID") << int(LookupKey::CitizenId) << "1101700203451" << "Smith";
        QTest::newRow("none") << int(LookupKey::Code) << "zz" << "";
    }
    void lookupIgnoresAsciiCaseOnly()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(QString, name);
        for (const auto &[code, first, citizen] :
             {std::tuple{"ab1", "Smith", "1101700203451"}, {"AB1", "smith", "1"}, {"c", "Ölaf", "2"}, {"d", "สมชาย", "3"}})
            execSql(m_current, "INSERT INTO Customer (C_code, C_name, C_ID) VALUES (?, ?, ?)",
                    {QString::fromUtf8(code), QString::fromUtf8(first), QString::fromUtf8(citizen)});
        const std::optional<CustomerRow> found = CustomerLookup::firstMatch(m_current, LookupKey(key), value);
        QCOMPARE(found ? found->text(u"C_name") : QString(), name);
    }

    // "Contains" through the trigram index finds exactly the rows the plain comparison finds:
    // every character literal, ASCII letters in any case and no other folding, after edits and
    // deletes too. The same search with the index gone is the reference.
    void containsThroughTheIndex_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("ASCII case") << "C_name" << "SMI";
        QTest::newRow("no other folding") << "C_name" << "ÖLA";
        QTest::newRow("Thai") << "C_name" << "สมชา";
        QTest::newRow("quote") << "C_name" << "O'B";
        QTest::newRow("double quote") << "C_name" << "a\"b";
        QTest::newRow("percent and underscore") << "C_name" << "0%_";
        QTest::newRow("star and question mark") << "C_name" << "*?x";
        QTest::newRow("edited") << "C_name" << "EWMA";
        QTest::newRow("whole citizen ID") << "C_ID" << "1101700203451";
        QTest::newRow("part of a citizen ID") << "C_ID" << "0170020";
        QTest::newRow("long text") << "C_name" << "MITHERS";
        QTest::newRow("long text, a middle missing") << "C_name" << "smiXhers";
        QTest::newRow("two characters") << "C_name" << "mi";
        QTest::newRow("a long Thai name") << "C_name" << "เจริญรัตน์การค้า จำกัด";
        QTest::newRow("a Thai text ending in a combining mark") << "C_name" << "ญรัตน์";
        QTest::newRow("a Thai text beginning with a combining mark") << "C_name" << "ิญรัตน์การ";
        QTest::newRow("two conditions") << "C_name+C_ID" << "mit";
    }
    void containsThroughTheIndex()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        for (const char *name :
             {"Smith", "smithers", "Ölaf", "ölaf", "สมชาย", "O'Brien", "a\"b", "10%_off", "*?x*", "Oldman", "gone smith",
              "เจริญรัตน์การค้า จำกัด", "เจริญทองรัตน์การค้า จำกัด"})
            execSql(m_current, "INSERT INTO Customer (C_code, C_name, C_ID) VALUES ('1', ?, '1101700203451')",
                    {QString::fromUtf8(name)});
        execSql(m_current, "UPDATE Customer SET C_name = 'Newman' WHERE C_name = 'Oldman'");
        execSql(m_current, "DELETE FROM Customer WHERE C_name = 'gone smith'");
        execSql(m_current, "UPDATE Customer SET C_ID = '1101700203452' WHERE C_name = 'smithers'");
        QString formula = *CustomerSearch::criterion(column == u"C_ID" ? 3 : 1, value);
        if (column == u"C_name+C_ID")
            formula += u" and " + *CustomerSearch::criterion(3, "03451");
        // The list, and a find from every position of the whole list.
        const auto results = [&] {
            CustomerList list(m_current);
            list.select(formula);
            QList<qint64> found = list.ids();
            list.select({});
            for (int from = 0; from < list.size(); ++from)
                found.append(list.find(formula, from));
            return found;
        };
        const QList<qint64> indexed = results();
        if (SqlDialect::onServer(m_current)) { // each column's own trigram index
            for (const char *index : {"customer_contains_c_name", "customer_contains_c_id"})
                execSql(m_current,
                        SqlStatement::withName("DROP INDEX {name}", QString::fromLatin1(index),
                                               {"customer_contains_c_name", "customer_contains_c_id"}));
        } else {
            execSql(m_current, "DROP TABLE Customer_contains");
        }
        QCOMPARE(indexed, results());
    }

    // A search's candidates come from the index by all of the text: a long name's are exactly its
    // holders, whatever other names hold its first, middle and last characters; two characters,
    // at a text's end too, find theirs among the index's trigrams (letter case as the comparison
    // takes it), and none when nobody holds them. Two characters with a letter of another
    // script that has case are left to the comparison.
    void searchCandidatesAreTheHolders_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("a long Thai name") << 1 << u"เจริญรัตน์การค้า จำกัด"_qs << true;
        QTest::newRow("two Thai characters") << 1 << u"สม"_qs << true;
        QTest::newRow("two characters ending a name") << 1 << u"ัด"_qs << true;
        QTest::newRow("two characters, a whole name") << 1 << u"MI"_qs << true;
        QTest::newRow("two characters in any case, ending a name") << 1 << u"tH"_qs << true;
        QTest::newRow("two characters, a double quote") << 1 << u"\"B"_qs << true;
        QTest::newRow("two characters ending a citizen ID") << 3 << u"52"_qs << true;
        QTest::newRow("two characters nobody holds") << 1 << u"ฎฐ"_qs << true;
        QTest::newRow("two characters, a letter with case of another script") << 1 << u"öL"_qs << false;
    }
    void searchCandidatesAreTheHolders()
    {
        if (SqlDialect::onServer(m_current))
            QSKIP("the server's trigram indexes serve the comparison itself");
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(bool, indexed);
        for (const char *name : {"สมชาย", "นิยมสม", "เจริญรัตน์การค้า จำกัด", "เจริญทองรัตน์การค้า จำกัด", "สุดา", "Mi", "Smith",
                                 "SMITHERS", "a\"b", "Ölaf"})
            execSql(m_current, "INSERT INTO Customer (C_code, C_name, C_ID) VALUES ('1', ?, '1101700203451')",
                    {QString::fromUtf8(name)});
        execSql(m_current, "UPDATE Customer SET C_ID = '1101700203452' WHERE C_name = 'Mi'");
        const QString criterion = *CustomerSearch::criterion(key, value);
        CustomerList holders(m_current);
        holders.select(criterion);

        report::ReportDefinition keys;
        keys.source = report::ReportDefinition::Source::Customers;
        keys.from = u"Customer"_qs;
        keys.columns.append(report::ColumnSpec{u"ID"_qs, {keys.from, u"ID"_qs}});
        const report::Schema schema = report::readSchema(m_current, keys.tables());
        const report::FormulaTree tree = report::FormulaParser::parseCondition(criterion);
        const std::optional<report::ReportQuery> candidates =
            report::QueryBuilder(keys, schema, QDate(2024, 6, 15)).containsCandidates(*tree);
        QCOMPARE(candidates.has_value(), indexed);
        if (!candidates)
            return;
        QList<qint64> found;
        SqlQuery q(m_current, candidates->statement, candidates->values);
        while (q.next())
            found.append(q.at(0).toLongLong());
        QList<qint64> held = holders.ids();
        std::sort(found.begin(), found.end());
        std::sort(held.begin(), held.end());
        QCOMPARE(found, held);
    }

    // A list longer than a page of keys: every position, a find from positions across the pages
    // (through the index's few or many candidates, for two characters too, many that seldom hold,
    // and without the index) and the position of a customer agree with the whole list read at
    // once; codes repeat and some are missing.
    void longListByPages()
    {
        execSql(m_current,
                SqlDialect::pick(m_current,
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 17500)"
                                 " INSERT INTO Customer (C_code, C_name, C_ID) SELECT CASE WHEN i % 97 = 0 THEN NULL ELSE"
                                 " CAST(i % 700 AS TEXT) END, CASE WHEN i % 5 = 0 THEN 'Smith ' || i WHEN i % 601 = 0 THEN"
                                 " 'zeta' ELSE 'other' END, printf('11017%08d', i) FROM n",
                                 "INSERT INTO Customer (C_code, C_name, C_ID) SELECT CASE WHEN i % 97 = 0 THEN NULL ELSE"
                                 " CAST(i % 700 AS TEXT) END, CASE WHEN i % 5 = 0 THEN 'Smith ' || i WHEN i % 601 = 0 THEN"
                                 " 'zeta' ELSE 'other' END, '11017' || lpad(CAST(i AS TEXT), 8, '0')"
                                 " FROM generate_series(1, 17500) AS n(i)"));
        QList<qint64> whole;
        SqlQuery q(m_current,
                   SqlDialect::pick(m_current, "SELECT ID FROM Customer ORDER BY C_code DESC, ID DESC",
                                    "SELECT ID FROM Customer ORDER BY C_code DESC NULLS LAST, ID DESC"));
        while (q.next())
            whole.append(q.at(0).toLongLong());
        CustomerList list(m_current);
        list.select({});
        QCOMPARE(list.size(), whole.size());
        for (int p = whole.size() - 1; p >= 0; p -= 7)
            QCOMPARE(list.idAt(p), whole.at(p));
        for (const int p : {0, 96, 1023, 1024, 16383, 16384, 17499})
            QCOMPARE(list.positionOf(whole.at(p)), p);

        const QString criteria[] = {*CustomerSearch::criterion(1, "smith"),
                                    *CustomerSearch::criterion(1, "ZETA"),
                                    *CustomerSearch::criterion(1, "tA"),
                                    *CustomerSearch::criterion(3, "00001"),
                                    QStringLiteral("{Customer.C_code} = '5'"),
                                    *CustomerSearch::criterion(1, "smith") + QStringLiteral(" and {Customer.C_code} = '5'")};
        for (const QString &criterion : criteria) {
            CustomerList hits(m_current);
            hits.select(criterion);
            const QList<qint64> heldKeys = hits.ids();
            const QSet<qint64> held(heldKeys.cbegin(), heldKeys.cend());
            for (const int from : {0, 1, 700, 1024, 1500, 16384, 17000, 17499}) {
                int expected = -1;
                for (int p = from; p < whole.size() && expected < 0; ++p)
                    if (held.contains(whole.at(p)))
                        expected = p;
                QCOMPARE(list.find(criterion, from), expected);
            }
        }
        CustomerStore(m_current).remove({whole.at(16500)});
        list.removeAt(16500);
        QCOMPARE(list.size(), whole.size() - 1);
        QCOMPARE(list.idAt(16500), whole.at(16501));
        QCOMPARE(list.ids(), whole.mid(0, 16500) + whole.mid(16501));
    }

    // Find by a code typed whole stops where a plain walk down the list stops: the first customer
    // from the start whose code equals the value with ASCII letters in any case and nothing else
    // folded, in the list's descending text order (equal codes by descending key), however short
    // the code and however many codes hold it. The codes lie below more rows than a find checks
    // first, so it goes on to the database's rows.
    void codeFoundAsAPlainWalkFindsIt()
    {
        const QStringList codes = {u"1"_qs,   u"12"_qs,  u"12"_qs,  u"121"_qs, u"112"_qs, u"A12"_qs, u"a12"_qs, u"A1"_qs,
                                   u"a"_qs,   u"ab"_qs,  u"AB"_qs,  u"Ab"_qs,  u"ö1"_qs,  u"Ö1"_qs,  u"ก"_qs,   u"กข"_qs,
                                   u"ขก"_qs,  u"กข1"_qs, u"๑๒"_qs,  u"12 "_qs, u" 12"_qs, u"%1"_qs,  u"_1"_qs,  u"1%"_qs,
                                   u"9"_qs,   u"91"_qs,  u"19"_qs,  u"1"_qs,   u"ab"_qs,  QString()};
        const auto add = [this](const QVariant &code) {
            execSql(m_current, "INSERT INTO Customer (C_code, C_name) VALUES (?, 'c')", {code});
        };
        for (const QString &code : codes)
            add(code.isNull() ? QVariant() : QVariant(code));
        // Above them in the list (full-width letters sort after Thai).
        for (int i = 0; i < 200; ++i)
            add(QString(u"ｚ"_qs + QString::number(i)));
        QList<std::pair<qint64, QString>> walk;
        SqlQuery q(m_current, SqlDialect::pick(m_current, "SELECT ID, C_code FROM Customer ORDER BY C_code DESC, ID DESC",
                                               "SELECT ID, C_code FROM Customer ORDER BY C_code DESC NULLS LAST, ID DESC"));
        while (q.next())
            walk.append({q.at(0).toLongLong(), q.at(1).isNull() ? QString() : q.at(1).toString()});
        const auto asciiFolded = [](QString text) {
            for (QChar &c : text)
                if (c >= u'A' && c <= u'Z')
                    c = QChar(c.unicode() + 32);
            return text;
        };
        CustomerList list(m_current);
        list.select({});
        QCOMPARE(list.size(), walk.size());
        for (const QString &value : {u"1"_qs, u"12"_qs, u"A12"_qs, u"a1"_qs, u"AB"_qs, u"ö1"_qs, u"Ö1"_qs, u"ก"_qs, u"กข"_qs,
                                     u"๑๒"_qs, u"12 "_qs, u"%1"_qs, u"_1"_qs, u"9"_qs, u"x"_qs}) {
            for (const int from : {0, 150, 201, 215, int(walk.size()) - 1}) {
                int expected = -1;
                for (int p = from; p < walk.size() && expected < 0; ++p)
                    if (!walk.at(p).second.isNull() && asciiFolded(walk.at(p).second) == asciiFolded(value))
                        expected = p;
                const int found = list.find(CustomerSearch::codeEquals(value), from);
                QVERIFY2(found == expected,
                         qPrintable(QStringLiteral("%1 from %2: %3, not %4").arg(value).arg(from).arg(found).arg(expected)));
                if (found >= 0)
                    QCOMPARE(list.idAt(found), walk.at(found).first);
            }
        }
    }

    void addAndSave()
    {
        CustomerStore store(m_current);
        const qint64 first = store.add().id();
        const qint64 second = store.add().id();
        QVERIFY(second > first);
        std::optional<CustomerRow> row = readCustomer(m_current, second);
        QCOMPARE(row->text(u"C_code"), QString::number(second));
        QCOMPARE(row->text(u"city_call"), QString("0"));

        execSql(m_current, "UPDATE Customer SET Spare1 = 'card', C_income = 5, C_point = 7 WHERE ID = ?", {second});
        row = readCustomer(m_current, second);
        const RowStamp asRead = RowStamp::of(row->values());
        row->set(u"C_name", "สมชาย");
        row->set(u"Spare1", "overwritten?");
        row->set(u"user4", 12.5);
        QVERIFY(!store.save(*row, asRead));
        const std::optional<CustomerRow> saved = readCustomer(m_current, second);
        QCOMPARE(saved->text(u"C_name"), QString("สมชาย"));
        QCOMPARE(saved->value(u"user4").toDouble(), 12.5);
        QCOMPARE(saved->text(u"Spare1"), QString("card"));
        QCOMPARE(saved->value(u"C_income").toInt(), 5);
        QCOMPARE(saved->value(u"C_point").toInt(), 7);

        store.remove({second});
        QVERIFY(!readCustomer(m_current, second));
        QVERIFY_THROWS_EXCEPTION(Failure, store.save(*row, asRead));
        QVERIFY(readCustomer(m_current, first));
    }

    void aNewCustomerNeverTakesAHeldCode_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"add", "bare by first name", "bare by citizen ID", "card"})
            QTest::newRow(path) << path;
    }
    // A new customer whose key is already another customer's code (typed for him, or stored with
    // blanks around it by an earlier version) gets the next number nobody holds as a code,
    // whatever path adds him; the code the lookup finds stays its holder's.
    void aNewCustomerNeverTakesAHeldCode()
    {
        QFETCH(QString, path);
        CustomerStore store(m_current);
        const qint64 a = store.add().id();
        const qint64 b = store.add().id();
        CustomerRow typed = *readCustomer(m_current, a);
        const RowStamp asRead = RowStamp::of(typed.values());
        typed.set(u"C_code", QString::number(b + 1));
        QVERIFY(!store.save(typed, asRead));
        execSql(m_current, "UPDATE Customer SET C_code = ? WHERE ID = ?", {QString(u" "_qs + QString::number(b + 2) + u' '), b});

        qint64 added = 0;
        if (path == "add")
            added = store.add().id();
        else if (path == "bare by first name")
            added = store.addBare(LookupKey::FirstName, u"สมใหม่"_qs);
        else if (path == "bare by citizen ID")
            added = store.addBare(LookupKey::CitizenId, u"3100000000018"_qs);
        else
            added = store.storeCardHolder(u"3100000000018"_qs, {{u"C_name"_qs, u"สมใหม่"_qs}}, QDate(2024, 5, 17)).id();
        QCOMPARE(added, b + 1);
        QCOMPARE(readCustomer(m_current, added)->text(u"C_code"), QString::number(b + 3));
        QCOMPARE(holderOf(m_current, QString::number(b + 1)), a);
        QCOMPARE(holderOf(m_current, QString::number(b + 2)), b);
        QCOMPARE(holderOf(m_current, QString::number(b + 3)), added);
    }

    // A code typed, looked up or imported is its holder's as the lookup finds it (letter case and
    // surrounding blanks aside), and a new one is stored without its blanks.
    void aCodeGivenByAnyPathIsItsHoldersAsTheLookupFindsIt()
    {
        const auto count = [this] { return scalarSql(m_current, "SELECT COUNT(*) FROM Customer")->toInt(); };
        const auto codeOf = [this](qint64 id) { return readCustomer(m_current, id)->text(u"C_code"); };
        CustomerStore store(m_current);
        const qint64 holder = store.addBare(LookupKey::Code, u"C001"_qs);
        const qint64 old = insertSql(m_current, "INSERT INTO Customer (C_code) VALUES (' X9 ')"); // an earlier version's
        const qint64 other = store.add().id();
        QCOMPARE(holderOf(m_current, u"x9"_qs), old);
        QCOMPARE(holderOf(m_current, u"  c001"_qs), holder);
        QCOMPARE(holderOf(m_current, u"  "_qs), 0);

        // Typed in the customer window.
        for (const QString &code : {u"c001 "_qs, u" C001"_qs, u"X9"_qs}) {
            CustomerRow row = *readCustomer(m_current, other);
            const RowStamp asRead = RowStamp::of(row.values());
            row.set(u"C_code", code);
            const std::optional<Refusal> refused = store.save(row, asRead);
            QVERIFY2(refused && refused->code == CustomerStore::HeldCode, qPrintable(code));
        }
        CustomerRow row = *readCustomer(m_current, other);
        RowStamp asRead = RowStamp::of(row.values());
        row.set(u"C_code", u"  C002 "_qs);
        CustomerRow stored;
        QVERIFY(!store.save(row, asRead, &stored));
        QCOMPARE(codeOf(other), u"C002"_qs);
        QCOMPARE(stored.text(u"C_code"), u"C002"_qs);
        // The customer stored with blanks saves as he is, his code then without them.
        row = *readCustomer(m_current, old);
        asRead = RowStamp::of(row.values());
        row.set(u"C_name", u"เก่า"_qs);
        QVERIFY(!store.save(row, asRead));
        QCOMPARE(codeOf(old), u"X9"_qs);

        // A party box's code: its holder (added meanwhile elsewhere), or a new one without blanks.
        QCOMPARE(store.addBare(LookupKey::Code, u" c002"_qs), other);
        const qint64 bare = store.addBare(LookupKey::Code, u" N-1 "_qs);
        QCOMPARE(codeOf(bare), u"N-1"_qs);
        QCOMPARE(count(), 4);

        // Imported: rows of a held code in another case or with blanks are that customer's.
        QList<CustomerSheet::ImportRow> rows;
        const QString names[] = {u"ก"_qs, u"ข"_qs, u"ค"_qs};
        const QString codes[] = {u"c001"_qs, u"C001 "_qs, u" C003 "_qs};
        for (int i = 0; i < 3; ++i) {
            CustomerSheet::ImportRow imported{.sheetRow = i + 2, .values = QList<std::optional<QVariant>>(CustomerRow::columns().size())};
            imported.values[CustomerRow::indexOf(u"C_code")] = codes[i];
            imported.values[CustomerRow::indexOf(u"C_name")] = names[i];
            rows.append(imported);
        }
        QCOMPARE(CustomerTransfer(m_current).import(rows, QDate(2024, 5, 17)).stored, 3);
        QCOMPARE(count(), 5);
        QCOMPARE(codeOf(holder), u"C001"_qs);
        QCOMPARE(readCustomer(m_current, holder)->text(u"C_name"), u"ข"_qs);
        const qint64 imported = holderOf(m_current, u"C003"_qs);
        QVERIFY(imported);
        QCOMPARE(codeOf(imported), u"C003"_qs);
    }

    void agesAndAddresses()
    {
        execSql(m_current,
                "INSERT INTO Customer (ID, C_code, birthday, C_age, month_birth, C_tumbol, C_Province, city_call)"
                " VALUES (1, '1', '1980-05-17', 0, '', 'สีลม', 'กรุงเทพมหานคร', 'True'),"
                " (2, '2', NULL, 0, '', 'สุเทพ', 'เชียงใหม่', 'False'), (3, '3', NULL, 5, 'มีนาคม', 'x', '', '')");
        CustomerStore store(m_current);
        store.recomputeAges(QDate(2024, 5, 17));
        QCOMPARE(readCustomer(m_current, 1)->value(u"C_age").toInt(), 44);
        QCOMPARE(readCustomer(m_current, 1)->text(u"month_birth"), QString("พฤษภาคม"));
        QCOMPARE(readCustomer(m_current, 3)->value(u"C_age").toInt(), 5); // no birthday: left alone
        QCOMPARE(readCustomer(m_current, 3)->text(u"month_birth"), QString("มีนาคม"));

        // The flag follows the province here too: row 3's, which could not be read, is mended.
        store.correctAddresses({1, 2, 3});
        QCOMPARE(readCustomer(m_current, 1)->text(u"Full_address2"), QString("แขวงสีลม"));
        QCOMPARE(readCustomer(m_current, 1)->text(u"Spare3"), QString("กรุงเทพมหานคร  "));
        QCOMPARE(readCustomer(m_current, 2)->text(u"Spare3"), QString("จ.เชียงใหม่  "));
        QCOMPARE(readCustomer(m_current, 3)->text(u"city_call"), QString("False"));
        QCOMPARE(readCustomer(m_current, 3)->text(u"Full_address2"), QString("ตำบลx"));
    }

    void derivedColumnsFollowEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("intoBangkok"); // else out of it
        for (const char *path : {"save", "card", "import"}) {
            QTest::addRow("%s, into Bangkok", path) << path << true;
            QTest::addRow("%s, out of Bangkok", path) << path << false;
        }
    }

    // A birthday and an address changed by any path that writes a customer: the Bangkok flag,
    // age, birth month, address lines and name line follow, whatever the path was given for them
    // (an imported sheet still holds the old flag, age and lines).
    void derivedColumnsFollowEveryPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, intoBangkok);
        const QDate today(2026, 12, 15);
        struct Address
        {
            QString subDistrict, district, province, zip, flag, line2, line3;
        };
        const Address chiangMai{"สุเทพ", "เมืองเชียงใหม่", "เชียงใหม่", "50200", "False", "ตำบลสุเทพ",
                                "อำเภอเมืองเชียงใหม่  จ.เชียงใหม่ 50200"};
        const Address bangkok{"สีลม", "บางรัก", "กรุงเทพมหานคร", "10500", "True", "แขวงสีลม", "เขตบางรัก  กรุงเทพมหานคร 10500"};
        const Address &from = intoBangkok ? chiangMai : bangkok;
        const Address &to = intoBangkok ? bangkok : chiangMai;
        execSql(m_current,
                "INSERT INTO Customer (ID, C_code, C_ID, C_prename, C_name, C_Sname, birthday, C_age, month_birth,"
                " C_address, C_tumbol, C_Ampor, C_Province, zip, city_call, Full_address1, Full_address2, Spare3, Spare2)"
                " VALUES (1, 'K1', '3100600123455', 'นาย', 'สมชาย', 'ใจดี', '1981-03-10', 45, 'มีนาคม', '5',"
                " ?, ?, ?, ?, ?, '5', ?, ?, 'นายสมชาย ใจดี')",
                {from.subDistrict, from.district, from.province, from.zip, from.flag, from.line2, from.line3});
        // The new address without its flag: the province alone says where it is.
        const QList<std::pair<QString, QVariant>> changes = {
            {"birthday", "1990-07-01"}, {"C_Sname", "ใจงาม"}, {"C_tumbol", to.subDistrict}, {"C_Ampor", to.district},
            {"C_Province", to.province}, {"zip", to.zip}};
        if (path == "save") {
            CustomerRow row = *readCustomer(m_current, 1);
            const RowStamp asRead = RowStamp::of(row.values());
            for (const auto &[column, value] : changes)
                row.set(column, value);
            const Result<CustomerRow> composed = ComposeForSave(row, "01/07/1990", "", "", "", today);
            QVERIFY(composed);
            QVERIFY(!CustomerStore(m_current).save(*composed, asRead));
        } else if (path == "card") {
            QList<std::pair<QString, QVariant>> card = changes;
            card.removeIf([](const auto &c) { return c.first == "zip"; }); // the store looks it up
            CustomerStore(m_current).storeCardHolder("3100600123455", card, today);
        } else {
            CustomerSheet::ImportRow row{.sheetRow = 2, .values = QList<std::optional<QVariant>>(CustomerRow::columns().size())};
            const CustomerRow stale = *readCustomer(m_current, 1);
            for (int column = 1; column < row.values.size(); ++column) // the sheet as exported
                if (!stale.values().at(column).isNull())
                    row.values[column] = stale.values().at(column);
            for (const auto &[column, value] : changes)
                row.values[CustomerRow::indexOf(column)] = value;
            const CustomerTransfer::Outcome outcome = CustomerTransfer(m_current).import({row}, today);
            QCOMPARE(outcome.stored, 1);
        }
        const CustomerRow stored = *readCustomer(m_current, 1);
        QCOMPARE(stored.value(u"C_age").toInt(), 36);
        QCOMPARE(stored.text(u"month_birth"), QString("กรกฎาคม"));
        QCOMPARE(stored.text(u"city_call"), to.flag);
        QCOMPARE(stored.text(u"Full_address1"), QString("5 ")); // the blank before no village stays
        QCOMPARE(stored.text(u"Full_address2"), to.line2);
        QCOMPARE(stored.text(u"Spare3"), to.line3);
        QCOMPARE(stored.text(u"Spare2"), QString("นายสมชาย ใจงาม"));
    }

    void lookupLists()
    {
        for (const char *g : {"ข", "", "ก"})
            execSql(m_current, "INSERT INTO size (size) VALUES (?)", {QString::fromUtf8(g)});
        LookupStore lookups(m_current);
        QCOMPARE(lookups.groups(), (QStringList{"ข", "ก"})); // id order, empty left out
        QCOMPARE(lookups.userCaptions(), (QStringList{"user1", "user2", "user3", "user4", "user5"}));
    }

    void editableGrids()
    {
        LookupTableModel groups(m_current, LookupTableModel::Table::Groups);
        QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(groups.rowCount(), 1); // the empty row for adding
        QVERIFY(groups.setData(groups.index(0, 0), "ลูกค้าประจำ"));
        QCOMPARE(LookupStore(m_current).groups(), QStringList{}); // held until the grid submits the row
        QVERIFY(groups.submit());
        QVERIFY(groups.setData(groups.index(1, 0), "ค้าขาย"));
        QVERIFY(groups.submit());
        QCOMPARE(groups.rowCount(), 3);
        QVERIFY(groups.setData(groups.index(0, 0), "ลูกค้าทั่วไป"));
        QCOMPARE(LookupStore(m_current).groups(), (QStringList{"ลูกค้าทั่วไป", "ค้าขาย"}));
        QVERIFY(groups.removeRows(0, 1));
        QCOMPARE(LookupStore(m_current).groups(), QStringList{"ค้าขาย"});

        LookupTableModel fields(m_current, LookupTableModel::Table::UserFields);
        QAbstractItemModelTester fieldsTester(&fields, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(fields.rowCount(), 5);
        QCOMPARE(fields.columnCount(), 4);
        QVERIFY(!(fields.flags(fields.index(0, 0)) & Qt::ItemIsEditable)); // the key
        QVERIFY(fields.setData(fields.index(0, 3), "อาชีพ"));
        QVERIFY(!fields.removeRows(0, 1));
        QCOMPARE(LookupStore(m_current).userCaptions().first(), QString("อาชีพ"));

        LookupTableModel codes(m_current, LookupTableModel::Table::PostalCodes);
        codes.showProvince("ภูเก็ต");
        QCOMPARE(codes.rowCount(), 18);
        QCOMPARE(codes.data(codes.index(0, 3)).toString(), QString("กะทู้"));
        codes.showDistrict("จอมทอง");
        QSet<QString> provinces;
        for (int r = 0; r + 1 < codes.rowCount(); ++r)
            provinces.insert(codes.data(codes.index(r, 2)).toString());
        QCOMPARE(provinces, (QSet<QString>{"เชียงใหม่", "กรุงเทพมหานคร"}));
    }

private:
    QSqlDatabase m_current;
};

QTEST_GUILESS_MAIN(TestCustomerStore)
#include "tst_customerstore.moc"
