/*
 * Tests the customer filter and search helpers without a GUI. CustomerFilter::render turns one
 * column, operator and value into two texts: an SQL text for display and a report formula, and
 * every formula it accepts must read back through report::FormulaParser. The tests also check the
 * fixed views and entry list, the Chain that joins conditions with AND and OR, and the criteria
 * CustomerSearch builds for each search key. Each _data slot feeds the test slot of the same name,
 * which reads the columns by name through QFETCH and QTEST.
 */
#include "customers/customerfilter.h"
#include "customers/customersearch.h"

#include "common/report/formulaparser.h"

#include <QTest>

using namespace vonu;

// The filter's texts and formulas, the chain, and the search criteria.
class TestCustomerFilter : public QObject
{
    Q_OBJECT
private slots:
    void conditionTexts_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("formula");
        // Both texts are compared exactly, spaces included: the operator " = " carries its own
        // spaces, so "C_name", a space, " = ", a space and the quoted value give two spaces on
        // each side.
        QTest::newRow("text =") << "C_name" << " = " << "สมชาย" << "C_name  =  'สมชาย'" << "{customer.C_name}  =  'สมชาย'";
        QTest::newRow("text <>") << "C_Sname" << " <> " << "ใจดี" << "C_Sname  <>  'ใจดี'" << "{customer.C_Sname}  <>  'ใจดี'";
        QTest::newRow("text >") << "C_code" << " > " << "2" << "C_code  >  '2'" << "{customer.C_code}  >  '2'";
        // "like" has no spaces of its own; SQL wraps the value in % and the formula in *, and each
        // text ends with a trailing space.
        QTest::newRow("text like") << "C_name" << "like" << "ab" << "C_name like '%ab%' " << "{customer.C_name}  like '*ab*' ";
        QTest::newRow("number") << "C_age" << " > " << "30" << "C_age  >  30" << "{customer.C_age}  >  30";
        // A number column with "like" keeps the bare number, so it compares as plain text without
        // wildcards.
        QTest::newRow("number like") << "user4" << "like" << "5" << "user4 like 5" << "{customer.user4} like 5";
        // A d/m/yyyy value becomes #17/May/1980# in SQL and date(1980, 5,17) in the formula.
        QTest::newRow("date") << "birthday" << " = " << "17/05/1980" << "birthday  =  #17/May/1980#"
                              << "{customer.birthday}  =  date(1980, 5,17)";
        // A date's shown text is the day: "like" selects the day, in a formula the report layer reads.
        QTest::newRow("date like") << "birthday" << "like" << "17/05/1980" << "birthday like #17/May/1980#"
                                   << "{customer.birthday}  =  date(1980, 5,17)";
        // A user date also accepts yyyy-mm-dd: 2014-01-02 gives #2/Jan/2014# and date(2014, 1,2).
        QTest::newRow("user date") << "user5" << " < " << "2014-01-02" << "user5  <  #2/Jan/2014#"
                                   << "{customer.user5}  <  date(2014, 1,2)";
        // Values are literal: the display shows them as typed, the formula quotes them.
        QTest::newRow("quote") << "C_name" << " = " << "O'Brien" << "C_name  =  'O'Brien'" << "{customer.C_name}  =  'O''Brien'";
        // The SQL text shows the value raw, while the formula doubles every quote, so the whole
        // input stays one string literal.
        QTest::newRow("or 1=1") << "C_name" << " = " << "' OR 1=1 --" << "C_name  =  '' OR 1=1 --'"
                                << "{customer.C_name}  =  ''' OR 1=1 --'";
        // Each of the two quotes is doubled in the formula, giving four between the stars.
        QTest::newRow("two quotes") << "C_name" << "like" << "''" << "C_name like '%''%' " << "{customer.C_name}  like '*''''*' ";
        // In the formula * ? and [ are wrapped in brackets so "like" matches them literally; % and
        // _ pass through unchanged.
        QTest::newRow("wildcards") << "C_name" << "like" << "5*?[%_" << "C_name like '%5*?[%_%' "
                                   << "{customer.C_name}  like '*5[*][?][[]%_*' ";
    }
    void conditionTexts()
    {
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(QString, value);
        const Result<CustomerFilter::Rendered> r = CustomerFilter::render({column, op, value});
        QVERIFY(r.ok());
        QTEST(r->sql, "sql");
        QTEST(r->formula, "formula");
        // Every formula render accepts must parse as a condition, not only match the expected
        // text.
        QVERIFY(report::FormulaParser::parseCondition(r->formula)); // it reads back
    }

    void refusedConditions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("no column") << "" << "x";
        QTest::newRow("number not a number") << "C_age" << "สามสิบ";
        QTest::newRow("number with a formula after it") << "user4" << "5 or 1=1";
        QTest::newRow("number beyond the range") << "user4" << "1e999"; // ended the program
        // A grouping comma is refused rather than stripped, so 10,000 is not read as 10000.
        QTest::newRow("number with a grouping comma") << "user4" << "10,000";
        QTest::newRow("date not a date") << "birthday" << "31/02/1980";
        // A two-digit year is refused, not widened to a century.
        QTest::newRow("two-digit year") << "birthday" << "1/1/85";
        QTest::newRow("empty date") << "user5" << "";
    }
    void refusedConditions()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        // The operator is fixed at " = ", so each refusal comes from the column or the value
        // alone.
        QVERIFY(!CustomerFilter::render({column, " = ", value}).ok());
    }

    void viewsAndEntries()
    {
        // Views spell the table "Customer", while rendered conditions spell it "customer"; the All
        // view has an empty formula.
        QCOMPARE(CustomerFilter::view(CustomerFilter::WithAddress).formula, QString("{Customer.C_address} <> ''"));
        QCOMPARE(CustomerFilter::view(CustomerFilter::WithEmail).sql, QString("email <> ''"));
        QVERIFY(CustomerFilter::view(CustomerFilter::All).formula.isEmpty());
        // Five user captions give 21 entries, with the captions at indices 12 to 16 and a fixed
        // Thai caption last.
        const QStringList e = CustomerFilter::entries({"u1", "u2", "u3", "u4", "u5"});
        QCOMPARE(e.size(), 21);
        QCOMPARE(e.at(12), QString("u1"));
        QCOMPARE(e.at(16), QString("u5"));
        QCOMPARE(e.at(20), QString("ทั้งหมด"));
        QCOMPARE(CustomerFilter::columnOf(3), QString("Class"));
        // Index 19 is an entry with no column behind it.
        QVERIFY(CustomerFilter::columnOf(19).isEmpty());
        QString op = " = ";
        // nextOperator cycles through = <> > < like and back to =; an unknown operator comes back
        // unchanged.
        for (const char *next : {" <> ", " > ", " < ", "like", " = "}) {
            op = CustomerFilter::nextOperator(op);
            QCOMPARE(op, QString(next));
        }
        QCOMPARE(CustomerFilter::nextOperator("?"), QString("?"));
    }

    void chain()
    {
        using namespace CustomerFilter;
        Chain c;
        // A chain with no conditions refuses its formula with a Thai message.
        QCOMPARE(c.formula().refusal().message, QString("เงื่อนไขอาจไม่ถูกต้อง"));
        c.add(*render({"C_name", "like", "a"}));
        c.addAnd();
        c.add(*render({"C_age", " > ", "30"}));
        c.addOr();
        c.add(view(WithEmail));
        // The rendered like text keeps its trailing space, so " AND " after it shows two spaces.
        QCOMPARE(c.sqlText(), QString("C_name like '%a%'  AND C_age  >  30 OR email <> ''"));
        QCOMPARE(*c.formula(), QString("{customer.C_name}  like '*a*'  AND {customer.C_age}  >  30 OR {Customer.email} <> ''"));
        c.add(view(WithAddress)); // two conditions without AND or OR
        QVERIFY(!c.formula().ok());
        c.clear();
        c.addAnd();
        c.add(view(WithAddress));
        QVERIFY(!c.formula().ok()); // a joiner first
        c.clear();
        c.add(view(WithAddress));
        c.addOr();
        QVERIFY(!c.formula().ok()); // a joiner last
        c.takeBackJoiner();         // its condition was refused
        c.takeBackJoiner();         // a condition is never taken back
        // Only the refused joiner was taken back, so the single condition stands alone.
        QCOMPARE(c.sqlText(), QString("C_address <> ''"));
        QCOMPARE(*c.formula(), QString("{Customer.C_address} <> ''"));
    }

    void searchCriteria_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("criterion"); // empty: refused
        // The key is an index into keys(); text keys wrap the value in * after doubling quotes and
        // bracketing *.
        QTest::newRow("code") << 0 << "1" << "{Customer.C_Code} like '*1*'";
        QTest::newRow("empty value") << 1 << "" << "{Customer.C_Name} like '**'";
        QTest::newRow("hostile") << 1 << "' OR 1=1 --" << "{Customer.C_Name} like '*'' OR 1=1 --*'";
        QTest::newRow("percent and star") << 3 << "%*" << "{Customer.C_ID} like '*%[*]*'";
        // Number criteria are normalised, so 12.50 becomes 12.5 and is compared with =.
        QTest::newRow("number") << 8 << "12.50" << "{Customer.user4} = 12.5";
        QTest::newRow("not a number") << 8 << "" << "";
        QTest::newRow("number beyond the range") << 8 << "1e999" << "";
        // Search dates are d/m/yyyy: 5/1/2014 gives date(2014, 1,5).
        QTest::newRow("date") << 9 << "5/1/2014" << "{Customer.user5} = date(2014, 1,5)";
        QTest::newRow("not a date") << 9 << "#1/5/2014#" << "";
        QTest::newRow("two-digit year") << 9 << "17/05/80" << "";
        QTest::newRow("e-mail") << 10 << "@" << "{Customer.Email} like '*@*'";
        QTest::newRow("no key") << -1 << "x" << "";
    }
    void searchCriteria()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(QString, criterion);
        const Result<QString> r = CustomerSearch::criterion(key, value);
        QCOMPARE(r.ok() ? *r : QString(), criterion);
        // These key checks run again for every data row; the first of the five captions lands at
        // index 5, and Email is last of 11.
        const auto keys = CustomerSearch::keys({"อาชีพ", "u2", "u3", "u4", "u5"});
        QCOMPARE(keys.size(), 11);
        QCOMPARE(keys.at(5).caption, QString("อาชีพ"));
        QCOMPARE(keys.at(10).column, QString("Email"));
    }
};

QTEST_GUILESS_MAIN(TestCustomerFilter)
#include "tst_customerfilter.moc"
