/*
 * Tests the condition parser and the formula values a report is given. Each data-driven pair runs
 * its test once per row: the shape rows must give a non-null tree with the expected root kind, and
 * the malformed rows must throw ReportError. Other tests look inside the tree: which operator
 * binds tighter, the table, column and literal values read out, and how deep nesting may go before
 * it is refused. The last group fills FormulaValues slots and resolves them against a
 * ReportDefinition's own list of formulas, whose names and defaults decide what comes back.
 */
#include "common/report/formulaerror.h"
#include "common/report/formulaparser.h"
#include "common/report/formulavalues.h"

#include <QTest>

using namespace vonu::report;

// Every formula shape the windows produce, and texts that must not be read as a condition.
class TestFormulaParser : public QObject
{
    Q_OBJECT

private slots:
    void shapesParse_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rootKind");
        // The kinds go into the table as ints, so the column uses a type QTest already knows, and
        // each test compares ints.
        const int cmp = int(FormulaNode::Kind::Compare), andK = int(FormulaNode::Kind::And), orK = int(FormulaNode::Kind::Or);
        QTest::newRow("open contracts") << "{Policy.P_status} = TRUE" << cmp;
        QTest::newRow("one customer") << "{Customer.C_Code} = 'A001'" << cmp;
        QTest::newRow("empty code") << "{Customer.C_Code} = ''" << cmp;
        // Runs of two spaces around the operator show that any amount of white space between
        // tokens is skipped.
        QTest::newRow("filter text =") << "{customer.C_name}  =  'สมชาย'" << cmp;
        QTest::newRow("filter text <>") << "{customer.C_Sname}  <>  'ใจดี'" << cmp;
        QTest::newRow("filter text >") << "{customer.C_code}  >  'C'" << cmp;
        QTest::newRow("filter text <") << "{customer.C_code}  <  'C'" << cmp;
        QTest::newRow("filter number") << "{customer.C_age}  >  30" << cmp;
        // A like against a number still reads as a Like node, while like against a date or a field
        // is among the rows that must fail.
        QTest::newRow("filter number like") << "{customer.user4} like 5" << int(FormulaNode::Kind::Like);
        QTest::newRow("filter date") << "{customer.birthday}  =  date(1980, 5,17)" << cmp;
        QTest::newRow("filter date <>") << "{customer.user5}  <>  date(2014, 12,31)" << cmp;
        QTest::newRow("filter like") << "{customer.C_name}  like '*ab*' " << int(FormulaNode::Kind::Like);
        QTest::newRow("with address") << "{Customer.C_address} <> ''" << cmp;
        QTest::newRow("with e-mail") << "{Customer.email} <> ''" << cmp;
        // The root is Or because "and" binds tighter: (name like and age >) or email.
        QTest::newRow("chain") << "{customer.C_name}  like '*a*'  AND {customer.C_age}  >  30 OR {Customer.email} <> ''" << orK;
        QTest::newRow("chain of views") << "{Customer.C_address} <> '' AND {Customer.email} <> ''" << andK;
        QTest::newRow("quote in text") << "{customer.C_name}  =  'O''Brien'" << cmp;
        QTest::newRow("contract") << "{Policy.Policy_no} = '01-0001'" << cmp;
        // The lower-case "and" reads like "AND", so the joiners ignore case.
        QTest::newRow("receipt") << "{Card.Policy_no} = '01-0001' and {Card.pay_no} = 12" << andK;
        QTest::newRow("statements")
            << "{card.recv_no} = '-' and {policy.P_status} = TRUE and ({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')"
            << andK;
        // CurrentDate is accepted as a bare word on the right of a comparison.
        QTest::newRow("statements due")
            << "{card.recv_no} = '-' and {policy.P_status} = TRUE  and {card.plan_date} <= CurrentDate and ({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')"
            << andK;
        // "Date (" with a space before the parenthesis reads; the InRange node holds the field,
        // then the lower bound, then the upper bound.
        QTest::newRow("payments by day") << "{card.pay_date} in Date (2014, 1,1) to Date (2014, 1,31) "
                                         << int(FormulaNode::Kind::InRange);
        QTest::newRow("payments by entry") << "{card.SystemDateIs} in Date (2014, 1,1) to Date (2014, 1,31) "
                                           << int(FormulaNode::Kind::InRange);
        QTest::newRow("repayments") << "{Query2.recv_no} <> '-'  and {Query2.P_Status} = TRUE" << andK;
        QTest::newRow("closed") << "{query2.Close_date} in Date (2014, 1,1) to Date (2014, 1,31) and {query2.P_Status} = FALSE "
                                << andK;
        QTest::newRow("forecast")
            << "{query2.plan_date} in Date (2014, 1,1) to Date (2014, 1,31) and {query2.recv_no} = '-'  and {query2.P_Status} = TRUE"
            << andK;
        // A range whose two bounds are the same day still reads as InRange.
        QTest::newRow("new contracts") << "{policy.policy_date} in Date (2014, 1,5) to Date (2014, 1,5) "
                                       << int(FormulaNode::Kind::InRange);
        // DateDiff with the 'd' interval reads as the left side of a comparison, while the same
        // call with 'm' must fail.
        QTest::newRow("overdue")
            << "DateDiff ('d', {Query2.plan_date}, date(2014, 1,31)) >= 30  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4' and {query2.P_Status} = TRUE"
            << andK;
        QTest::newRow("overdue, no days")
            << "DateDiff ('d', {Query2.plan_date}, date(2014, 12,31)) >= 0  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4' and {query2.P_Status} = TRUE"
            << andK;
        // The right side may be a fraction, 1.5, not only a whole number.
        QTest::newRow("interest due")
            << "DateDiff ('d', {Query2.last_pay}, date(2014, 1,31)) >= 1.5  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4'  and {query2.P_Status} = TRUE"
            << andK;
        QTest::newRow("not") << "not ({Policy.P_status} = TRUE)" << int(FormulaNode::Kind::Not);
        // The minus is read as part of the number, not as a separate operator.
        QTest::newRow("negative number") << "{customer.C_age} >= -1" << cmp;
    }
    void shapesParse()
    {
        QFETCH(QString, formula);
        QFETCH(int, rootKind);
        const FormulaTree tree = FormulaParser::parseCondition(formula);
        // The tree tests as false when there is no condition, so it must be checked before its
        // kind is read.
        QVERIFY(tree);
        QCOMPARE(int(tree->kind), rootKind);
    }

    void andBindsTighterThanOr()
    {
        // Expected tree: Or({a.x} = 1, And({a.y} = 2, {a.z} = 3)), so the second argument of the
        // Or is the And.
        const FormulaTree t = FormulaParser::parseCondition("{a.x} = 1 or {a.y} = 2 and {a.z} = 3");
        QCOMPARE(t->kind, FormulaNode::Kind::Or);
        QCOMPARE(t->args[1]->kind, FormulaNode::Kind::And);
    }

    void piecesAreRead()
    {
        // The doubled apostrophe inside quoted text reads as one: 'O''Brien' gives O'Brien.
        const FormulaTree q = FormulaParser::parseCondition("{customer.C_name}  =  'O''Brien'");
        QCOMPARE(q->args[0]->table, QString("customer"));
        QCOMPARE(q->args[0]->column, QString("C_name"));
        QCOMPARE(q->args[1]->value.toString(), QString("O'Brien"));
        // For "in ... to ...", args[0] is the field, args[1] the lower date and args[2] the upper.
        const FormulaTree d = FormulaParser::parseCondition("{card.pay_date} in Date (2014, 1,1) to Date (2014, 1,31) ");
        QCOMPARE(d->args[1]->value.toDate(), QDate(2014, 1, 1));
        QCOMPARE(d->args[2]->value.toDate(), QDate(2014, 1, 31));
        const FormulaTree n = FormulaParser::parseCondition("{Card.pay_no} = 12");
        // A number written whole, 12, is held as a double, 12.0.
        QCOMPARE(n->args[1]->value.toDouble(), 12.0);
    }

    void emptyFormulaIsNoCondition()
    {
        // Empty or blank text gives a null tree instead of an exception, unlike every malformed
        // row below.
        QVERIFY(!FormulaParser::parseCondition(""));
        QVERIFY(!FormulaParser::parseCondition("   "));
    }

    void malformedFails_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("no value") << "{Policy.P_status} = ";
        QTest::newRow("bare field") << "{Policy.P_status}";
        QTest::newRow("no dot") << "{Policy P_status} = TRUE";
        QTest::newRow("unclosed field") << "{Policy.P_status = TRUE";
        // A single apostrophe ends the text after O, so Brien' is left over and the parse must
        // throw, unlike the doubled apostrophe that reads.
        QTest::newRow("apostrophe in value") << "{customer.C_name}  =  'O'Brien'";
        QTest::newRow("unterminated text") << "{customer.C_name} = 'abc";
        // Two conditions side by side need "and" or "or" between them; without one the text is
        // refused.
        QTest::newRow("two conditions, no joiner") << "{customer.C_name}  =  'a'{customer.C_age}  >  3";
        QTest::newRow("no column chosen") << "{customer.}  =  'a'";
        QTest::newRow("like on a date") << "{customer.birthday} like date(1980, 5,17)";
        QTest::newRow("dangling and") << "{customer.C_name} = 'a' AND";
        QTest::newRow("leading or") << "OR {customer.C_name} = 'a'";
        QTest::newRow("invalid date") << "{customer.birthday} = date(2014, 13,1)";
        QTest::newRow("in without to") << "{card.pay_date} in Date (2014, 1,1)";
        QTest::newRow("in with field bound") << "{card.pay_date} in {card.plan_date} to Date (2014, 1,1)";
        QTest::newRow("like a field") << "{customer.C_name} like {customer.C_Sname}";
        QTest::newRow("month interval") << "DateDiff ('m', {Query2.plan_date}, date(2014, 1,31)) >= 3";
        QTest::newRow("unbalanced") << "(({Policy.P_status} = TRUE)";
        QTest::newRow("double equals") << "{Policy.P_status} == TRUE";
        QTest::newRow("double quotes") << "{Customer.C_Code} = \"A\"";
        // Anything after a complete condition, here a second statement, makes the whole text fail.
        QTest::newRow("statement after") << "{Customer.C_Code} = 'A'; DROP TABLE Customer";
        // Formula fields written as {@name} are not accepted as an operand.
        QTest::newRow("formula field") << "{@s_date} = 'x'";
        QTest::newRow("sql text") << "select * from Customer";
        QTest::newRow("unknown joiner") << "{a.b} = 1 xor {a.c} = 2";
        QTest::newRow("number glued to word") << "{a.b} = 12abc";
        QTest::newRow("value alone in parens") << "({a.b})";
        // Twenty thousand levels of parentheses must end in a ReportError;
        // deepButSaneFormulasParse shows that 150 levels still read.
        QTest::newRow("20,000 parentheses deep") << QString(20000, u'(') + "{a.b} = 1" + QString(20000, u')');
        // Each "not" adds a level of nesting, so a long run of them is refused the same way.
        QTest::newRow("not 100,000 times") << QStringLiteral("not ").repeated(100000) + "{a.b} = 1";
    }
    void malformedFails()
    {
        QFETCH(QString, formula);
        QVERIFY_THROWS_EXCEPTION(ReportError, FormulaParser::parseCondition(formula));
    }

    // Nesting up to the limit reads; a long chain of "or" is one node, so it does not nest at all.
    void deepButSaneFormulasParse()
    {
        // The parentheses add no node of their own, so the root is the Not they wrap.
        const FormulaTree nested = FormulaParser::parseCondition(QString(150, u'(') + "not {a.b} = 1" + QString(150, u')'));
        QCOMPARE(nested->kind, FormulaNode::Kind::Not);
        // 20,000 copies of "or" and one last condition make 20,001 comparisons, all held as
        // arguments of a single flat Or node.
        const FormulaTree chain = FormulaParser::parseCondition(QStringLiteral("{a.b} = 1 or ").repeated(20000) + "{a.b} = 2");
        QCOMPARE(chain->kind, FormulaNode::Kind::Or);
        QCOMPARE(chain->args.size(), std::size_t(20001));
    }

    // Each row gives the text put into a slot, the formula it names and the value it should
    // resolve to.
    void formulaValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("contract") << "Policy = '01-0001'" << "Policy" << "01-0001";
        QTest::newRow("empty rate") << "Show_rate = ''" << "Show_rate" << "";
        QTest::newRow("caption") << "u1c = 'Occupation'" << "u1c" << "Occupation";
        // Spaces inside the quotes are part of the value and are kept, leading space included.
        QTest::newRow("thai date") << "s_date = ' 17 มีนาคม 2557'" << "s_date" << " 17 มีนาคม 2557";
        // An unquoted number resolves to its text as written: 2.5 gives "2.5" and 0 gives "0".
        QTest::newRow("whole number") << "min_pay = 10" << "min_pay" << "10";
        QTest::newRow("fraction") << "min_pay = 2.5" << "min_pay" << "2.5";
        QTest::newRow("heading") << "Head = 'การชำระเงินประจำวัน ตามวันที่ชำระ'" << "Head" << "การชำระเงินประจำวัน ตามวันที่ชำระ";
        QTest::newRow("end date") << "e_date = ' 20 มีนาคม 2557'" << "e_date" << " 20 มีนาคม 2557";
        QTest::newRow("no minimum") << "min_pay = 0" << "min_pay" << "0";
        QTest::newRow("header") << "header = 'รายงานประมาณการ การชำระเงิน'" << "header" << "รายงานประมาณการ การชำระเงิน";
        QTest::newRow("flag") << "IntYokMa = 'TRUE'" << "IntYokMa" << "TRUE";
        QTest::newRow("flag off") << "IntYokMa = 'FALSE'" << "IntYokMa" << "FALSE";
        QTest::newRow("next due") << "next_pay = '15/02/2014'" << "next_pay" << "15/02/2014";
    }
    void formulaValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, value);
        ReportDefinition def;
        // The definition knows two formulas; the row's own formula starts with the default
        // "default", and "other" with "kept".
        def.formulas.append({name, QStringLiteral("default")});
        def.formulas.append({QStringLiteral("other"), QStringLiteral("kept")});
        FormulaValues values;
        // Slot 0 carries the row's text, slot 1 is left empty, and slot 2 names a formula the
        // definition does not have.
        values.set(0, text);
        values.set(1, QString()); // an unused slot
        values.set(2, QStringLiteral("notInReport = 'x'"));
        const auto resolved = values.resolve(def);
        // Resolved names are keyed in lower case, so a row's "Policy" is looked up as "policy".
        QCOMPARE(resolved.value(name.toLower()), value);
        // A formula that no slot sets keeps its default value.
        QCOMPARE(resolved.value("other"), QString("kept"));
        // A name missing from the definition is dropped, not added to the result.
        QVERIFY(!resolved.contains("notinreport"));
    }

    void malformedFormulaValuesFail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote in caption") << "u1c = 'Occ'upation'";
        QTest::newRow("no value") << "Policy";
        QTest::newRow("no name") << "= '1'";
        QTest::newRow("a field") << "Policy = {Policy.Policy_no}";
        QTest::newRow("two texts") << "Policy = 'a' 'b'";
    }
    void malformedFormulaValuesFail()
    {
        QFETCH(QString, text);
        ReportDefinition def;
        // Both defaults are empty, so only the slot's text decides whether resolving throws.
        def.formulas.append({QStringLiteral("Policy"), QString()});
        def.formulas.append({QStringLiteral("u1c"), QString()});
        FormulaValues values;
        values.set(1, text);
        QVERIFY_THROWS_EXCEPTION(ReportError, values.resolve(def));
    }

    void booleanValuesIgnoreCase()
    {
        // isTrue ignores case: True, TRUE and true all count, while False and empty text do not.
        QVERIFY(FormulaValues::isTrue("True"));
        QVERIFY(FormulaValues::isTrue("TRUE"));
        QVERIFY(FormulaValues::isTrue("true"));
        QVERIFY(!FormulaValues::isTrue("False"));
        QVERIFY(!FormulaValues::isTrue(""));
    }
};

// The parser tests open no windows, so they run without a GUI.
QTEST_GUILESS_MAIN(TestFormulaParser)
#include "tst_formulaparser.moc"
