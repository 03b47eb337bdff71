/*
 * Checks that the report query builder selects the same rows as hand-written SQL and as the
 * formula evaluator run on each row in memory. The rows come from a small fixture of customers,
 * contracts, payment cards, tagged texts and flags. QTest runs initTestCase before the other
 * slots; it builds the fixture in a temporary SQLite file and, on server runs, also in a fresh
 * schema on the test server. Reports run against m_target while the hand-written SQL always runs
 * on m_db, so on server runs each comparison spans both engines. Data-driven cases pair a formula
 * with its equivalent SQL and a row count, and the other tests check statement text, bound values,
 * ordering, paging, counting and the errors thrown for rejected names or forms.
 */
#include "common/report/formulaerror.h"
#include "common/report/formulaevaluator.h"
#include "common/report/formulaparser.h"
#include "common/report/querybuilder.h"
#include "common/report/reportdata.h"

#include "common/database.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;
using namespace vonu::report;

namespace {

// Runs a hand-written test query (the list's own SQL) with bound values.
QStringList keysOf(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    // Values bind by position in the order given, so they must line up with the '?' marks in sql;
    // a statement that fails to prepare or run stops the whole test program through qFatal rather
    // than failing one data row.
    QSqlQuery q(db);
    if (!q.prepare(sql))
        qFatal("bad test SQL");
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("test SQL failed");
    QStringList keys;
    while (q.next())
        keys.append(q.value(0).toString());
    // Sorted so callers can compare against report keys without depending on the order either
    // query returns its rows in.
    keys.sort();
    return keys;
}

} // namespace

// The rows a report selects equal the rows of the SQL query with the same condition that the
// windows' lists run, and the rows the formula holds for when evaluated row by row. On the server
// run the reports read a schema there, and the list's SQL still runs on the same rows in SQLite:
// both engines select the same rows, in the same order.
class TestReportQuery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;     // the embedded file, where the list's own SQL runs
    QSqlDatabase m_target; // where the reports run: the file, or a schema on the test server
    // Fixed "today" handed to every QueryBuilder and FormulaEvaluator, so CurrentDate reads as
    // 2014-02-10, the value the list SQL of "due today or earlier" binds.
    const QDate m_today{2014, 2, 10};

    // Parses the formula, reads from db the schema of just the tables the definition names, builds
    // the query with m_today and returns the first column of each fetched row in the query's own
    // order. Callers sort when order does not matter, while orderIsTheSameOnBothEngines relies on
    // the order kept here.
    QStringList reportKeys(const ReportDefinition &def, const QString &formula, QSqlDatabase db) const
    {
        const FormulaTree tree = FormulaParser::parseCondition(formula);
        QStringList keys;
        for (const QVariantList &row : fetchRows(db, QueryBuilder(def, readSchema(db, def.tables()), m_today).build(tree.get())))
            keys.append(row.value(0).toString());
        return keys;
    }

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath("koo.mdb");
        // The check expects createFile to return a false value when the file is made.
        QVERIFY(!Database::createFile(path));
        m_db = Database::openPrivate("reportquery", path);
        // By default reports run on the same file as the list SQL; only server runs point m_target
        // at a new schema, opened on its loanSchema.
        m_target = m_db;
        if (testsOnServer()) {
            const ServerSettings server = newTestServerSchemas();
            m_target = Database::openPrivateServer("reportquery_server", server, server.loanSchema);
        }
        // Rows are chosen so each case below selects a known count; the Customer rows between them
        // carry NULLs, empty strings, a doubled quote, a percent sign and an underscore that the
        // like and <> cases depend on.
        const char *setup[] = {
            "CREATE TABLE Customer (C_code TEXT, C_name TEXT, C_Sname TEXT, C_age INTEGER, birthday TEXT, "
            "C_address TEXT, email TEXT, user4 TEXT)",
            "INSERT INTO Customer VALUES ('1', 'สมชาย', 'ใจดี', 35, '1980-05-17', 'กรุงเทพ', 'a@b.c', '5')",
            "INSERT INTO Customer VALUES ('2', 'Abby', 'Smith', 30, '1984-01-02', '', '', '10')",
            "INSERT INTO Customer VALUES ('3', 'Cab', NULL, NULL, NULL, NULL, NULL, NULL)",
            "INSERT INTO Customer VALUES ('10', 'O''Brien', 'ab', 61, '1980-05-17', 'x', 'o@b', '5.5')",
            "INSERT INTO Customer VALUES ('C', '50% off', 'a_b', 18, '2000-12-31', 'y', '', '')",
            "CREATE TABLE Policy (PID INTEGER PRIMARY KEY, Policy_no TEXT, P_status INTEGER, Interes_cal TEXT, "
            "policy_date TEXT, Close_date TEXT, last_pay TEXT)",
            "INSERT INTO Policy VALUES (1, '01-0001', 1, '1', '2014-01-05', NULL, '2014-01-01')",
            "INSERT INTO Policy VALUES (2, '01-0002', 0, '2', '2014-01-31', '2014-01-31 16:30:00', '2013-12-30')",
            "INSERT INTO Policy VALUES (3, '03-0001', 1, '4', '2014-02-01', NULL, '2013-12-01')",
            "INSERT INTO Policy VALUES (4, '02-0001', 1, '2', '2013-12-31', '2014-01-01 00:00:00', NULL)",
            "INSERT INTO Policy VALUES (5, '02-0002', 0, '3', '2014-01-01', '2013-12-31 23:59:59', '2014-01-30')",
            "CREATE TABLE card (ID INTEGER PRIMARY KEY, Policy_no TEXT, pay_no INTEGER, recv_no TEXT, plan_date TEXT, "
            "pay_date TEXT, SystemDateIs TEXT)",
            "INSERT INTO card VALUES (1, '01-0001', 1, '00001', '2014-01-01', '2014-01-01', '2014-01-01 09:00:00')",
            "INSERT INTO card VALUES (2, '01-0001', 2, '-', '2014-01-01', NULL, NULL)",
            "INSERT INTO card VALUES (3, '01-0001', 3, '-', '2014-02-10', NULL, NULL)",
            "INSERT INTO card VALUES (4, '01-0002', 1, '00002', '2013-12-31', '2014-01-31', '2014-01-31 23:59:59')",
            "INSERT INTO card VALUES (5, '03-0001', 1, '-', '2013-12-01', NULL, NULL)",
            "INSERT INTO card VALUES (6, '02-0001', 1, '-', '2014-02-11', NULL, NULL)",
            "INSERT INTO card VALUES (7, '02-0001', 2, '00003', '2013-12-31', '2014-02-01', '2014-02-01 00:00:00')",
            "INSERT INTO card VALUES (8, '02-0002', 1, '-', '2014-01-02', NULL, NULL)",
            "CREATE TABLE Tagged (k TEXT, t TEXT)",
            "INSERT INTO Tagged VALUES ('1', 'A*B'), ('2', 'AxB'), ('3', 'a?b'), ('4', '[x]'), ('5', 'abc'), ('6', 'ABC')",
            // A flag kept as text, as the customer table keeps city_call, and one kept as a number.
            "CREATE TABLE flags (ID TEXT, t TEXT, n REAL)",
            "INSERT INTO flags VALUES ('a', 'True', 1), ('b', 'False', 0), ('c', 'FALSE', 0), ('d', '0', NULL), "
            "('e', '1', -1), ('f', 'true', 2.5), ('g', NULL, 0.0), ('h', '', NULL), ('i', ' TRUE ', NULL), "
            "('j', 'abc', NULL), ('k', '-1', NULL), ('l', '2x', NULL)",
            "CREATE VIEW query2 AS SELECT card.ID AS ID, card.recv_no AS recv_no, card.plan_date AS plan_date, "
            "Policy.P_status AS P_Status, Policy.Interes_cal AS Interes_cal, Policy.Close_date AS Close_date, "
            "Policy.last_pay AS last_pay FROM card JOIN Policy ON card.Policy_no = Policy.Policy_no",
        };
        // Each statement runs first on the file; on server runs the same statement, converted by
        // SqlDialect::serverText, also runs on m_target so both engines hold identical rows.
        // Without a server m_target is m_db, and the second query is built but never executed.
        for (const char *sql : setup) {
            QSqlQuery q(m_db);
            QVERIFY2(q.exec(QString::fromUtf8(sql)), sql);
            QSqlQuery onServer(m_target); // the same rows there, in the data layer's form of the statement
            if (testsOnServer())
                QVERIFY2(onServer.exec(SqlDialect::serverText(QString::fromUtf8(sql))), sql);
        }
    }

    // Each row gives the source the report reads, the formula, the WHERE clause of an equivalent
    // list query, the values bound to its '?' marks, and the row count both must return; the count
    // keeps the two sides from agreeing on an empty result.
    void sameRowsAsTheListQuery_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("listSql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("expected");

        // kp names card rows joined with their Policy; sameRowsAsTheListQuery builds that join
        // both in the definition and in the list SQL.
        const QString c = "Customer", p = "Policy", k = "card", q = "query2", kp = "card+Policy";
        QTest::newRow("text =") << c << "{customer.C_name}  =  'สมชาย'" << "C_name = ?" << QVariantList{"สมชาย"} << 1;
        // Of the five C_Sname values one equals 'ใจดี' and one is NULL; the NULL row fails <> as
        // well, leaving 3.
        QTest::newRow("text <>") << c << "{customer.C_Sname}  <>  'ใจดี'" << "C_Sname <> ?" << QVariantList{"ใจดี"} << 3;
        // Codes compare as text: against '2', the codes '3' and 'C' are greater while '1' and '10'
        // are smaller, so this row and the next both expect 2.
        QTest::newRow("text >") << c << "{customer.C_code}  >  '2'" << "C_code > ?" << QVariantList{"2"} << 2;
        QTest::newRow("text <") << c << "{customer.C_code}  <  '2'" << "C_code < ?" << QVariantList{"2"} << 2;
        QTest::newRow("quote") << c << "{customer.C_name}  =  'O''Brien'" << "C_name = ?" << QVariantList{"O'Brien"} << 1;
        // No code is empty, so the count is 0; the field written as C_Code must still resolve to
        // the column C_code.
        QTest::newRow("empty code") << c << "{Customer.C_Code} = ''" << "C_code = ?" << QVariantList{""} << 0;
        QTest::newRow("number") << c << "{customer.C_age}  >  30" << "C_age > 30" << QVariantList{} << 2;
        // user4 holds '5', '10', NULL, '5.5' and '', and only customer 1's '5' equals 5; '5.5'
        // does not.
        QTest::newRow("number on text column") << c << "{customer.user4}  =  5" << "user4 = 5" << QVariantList{} << 1;
        QTest::newRow("number like") << c << "{customer.user4} like 5" << "user4 like 5" << QVariantList{} << 1;
        // A text compared with a number column reads as its number; one that is no number sorts
        // above every number.
        QTest::newRow("text on number column") << c << "{customer.C_age} = '35'" << "C_age = 35" << QVariantList{} << 1;
        QTest::newRow("decimal text on number column") << c << "'30.0' < {customer.C_age}" << "C_age > 30" << QVariantList{} << 2;
        // Ages 35, 30, 61 and 18 all sort below a word and the NULL age is left out, giving 4; the
        // negated form in the next row also gives 4 because the NULL age satisfies neither.
        QTest::newRow("word on number column") << c << "{customer.C_age} < 'abc'" << "C_age IS NOT NULL" << QVariantList{} << 4;
        QTest::newRow("not a word on number column")
            << c << "not ({customer.C_age} = 'abc')" << "C_age IS NOT NULL" << QVariantList{} << 4;
        // Two customers were born on 1980-05-17; the list binds the date as ISO text, the form
        // birthday is stored in.
        QTest::newRow("date") << c << "{customer.birthday}  =  date(1980, 5,17)" << "birthday = ?" << QVariantList{"1980-05-17"}
                              << 2;
        QTest::newRow("date <>") << c << "{customer.birthday}  <>  date(1980, 5,17)" << "birthday <> ?"
                                 << QVariantList{"1980-05-17"} << 2;
        QTest::newRow("date >") << c << "{customer.birthday}  >  date(1980, 5,17)" << "birthday > ?" << QVariantList{"1980-05-17"}
                                << 2;
        QTest::newRow("date <") << c << "{customer.birthday}  <  date(1984, 1,2)" << "birthday < ?" << QVariantList{"1984-01-02"}
                                << 2;
        // The report's * becomes % in the list pattern; Abby and Cab match, Abby because like
        // ignores ASCII case.
        QTest::newRow("like") << c << "{customer.C_name}  like '*ab*' " << "C_name like ?" << QVariantList{"%ab%"} << 2;
        // A % in the formula is a literal character, so the list pattern escapes it with a
        // backslash; only '50% off' contains '0%'.
        QTest::newRow("like percent literal")
            << c << "{customer.C_name}  like '*0%*' " << "C_name like ? escape '\\'" << QVariantList{"%0\\%%"} << 1;
        QTest::newRow("like underscore literal")
            << c << "{customer.C_Sname}  like '*a_b*' " << "C_Sname like ? escape '\\'" << QVariantList{"%a\\_b%"} << 1;
        QTest::newRow("with address") << c << "{Customer.C_address} <> ''" << "C_address <> ''" << QVariantList{} << 3;
        QTest::newRow("with e-mail") << c << "{Customer.email} <> ''" << "email <> ''" << QVariantList{} << 2;
        // AND binds tighter than OR: no name containing 'a' also has an age above 30 (Abby is
        // exactly 30), so only the two customers with a non-empty email match.
        QTest::newRow("chain") << c << "{customer.C_name}  like '*a*'  AND {customer.C_age}  >  30 OR {Customer.email} <> ''"
                               << "C_name like ? AND C_age > 30 OR email <> ''" << QVariantList{"%a%"} << 2;
        QTest::newRow("not") << c << "not ({customer.C_age} > 30)" << "NOT (C_age > 30)" << QVariantList{} << 2;
        // TRUE reads as any nonzero status, matching contracts 1, 3 and 4; FALSE in the next row
        // matches contracts 2 and 5.
        QTest::newRow("open") << p << "{Policy.P_status} = TRUE" << "P_status <> 0" << QVariantList{} << 3;
        QTest::newRow("closed") << p << "{Policy.P_status} = FALSE" << "P_status = 0" << QVariantList{} << 2;
        // TRUE and FALSE select by the stored value's truth, for text and number columns alike.
        const QString f = "flags";
        // Row g, whose text is NULL, is in neither the TRUE list nor the FALSE list, so of the 12
        // flags 6 are true and 5 false; among texts, '2x' counts as true while 'abc' counts as
        // false.
        QTest::newRow("text flag = TRUE") << f << "{flags.t} = TRUE" << "ID IN ('a', 'e', 'f', 'i', 'k', 'l')" << QVariantList{}
                                          << 6;
        QTest::newRow("text flag = FALSE") << f << "{flags.t} = FALSE" << "ID IN ('b', 'c', 'd', 'h', 'j')" << QVariantList{}
                                           << 5;
        QTest::newRow("text flag <> TRUE") << f << "TRUE <> {flags.t}" << "ID IN ('b', 'c', 'd', 'h', 'j')" << QVariantList{}
                                           << 5;
        // The n values 1, -1 and 2.5 are true and the three zeros false; the six NULL rows are in
        // neither set.
        QTest::newRow("number flag = TRUE") << f << "{flags.n} = TRUE" << "ID IN ('a', 'e', 'f')" << QVariantList{} << 3;
        QTest::newRow("number flag <> TRUE") << f << "{flags.n} <> TRUE" << "ID IN ('b', 'c', 'g')" << QVariantList{} << 3;
        // The whole value 1 stored in the REAL column matches the pattern '1'.
        QTest::newRow("whole real like") << f << "{flags.n} like '1'" << "ID IN ('a')" << QVariantList{} << 1;
        QTest::newRow("real like") << f << "{flags.n} like '*.5'" << "ID IN ('f')" << QVariantList{} << 1;
        // Negating the FALSE test gives the TRUE set, not every row that is not false: g, whose
        // text is NULL, stays out.
        QTest::newRow("not a text flag") << f << "not ({flags.t} = FALSE)" << "ID IN ('a', 'e', 'f', 'i', 'k', 'l')"
                                         << QVariantList{} << 6;
        QTest::newRow("contract") << p << "{Policy.Policy_no} = '01-0001'" << "Policy_no = ?" << QVariantList{"01-0001"} << 1;
        // A range whose two ends are the same day reduces to equality on that day.
        QTest::newRow("new contracts") << p << "{policy.policy_date} in Date (2014, 1,5) to Date (2014, 1,5) "
                                       << "policy_date = ?" << QVariantList{"2014-01-05"} << 1;
        QTest::newRow("receipt") << k << "{Card.Policy_no} = '01-0001' and {Card.pay_no} = 3"
                                 << "Policy_no = ? and pay_no = 3" << QVariantList{"01-0001"} << 1;
        QTest::newRow("payments by day") << k << "{card.pay_date} in Date (2014, 1,1) to Date (2014, 1,31) "
                                         << "pay_date between ? and ?" << QVariantList{"2014-01-01", "2014-01-31"} << 2;
        // SystemDateIs also holds a time, so the list compares date(SystemDateIs): card 4's
        // '2014-01-31 23:59:59' sorts after the text '2014-01-31' and would fall outside a plain
        // text between, yet the report keeps it, giving 2.
        QTest::newRow("payments by entry time")
            << k << "{card.SystemDateIs} in Date (2014, 1,1) to Date (2014, 1,31) "
            << "date(SystemDateIs) between ? and ?" << QVariantList{"2014-01-01", "2014-01-31"} << 2;
        // Cards 2, 3, 5 and 8 are unpaid and planned on or before 2014-02-10; card 3 falls exactly
        // on today, while card 6, planned a day later, does not.
        QTest::newRow("due today or earlier") << k << "{card.plan_date} <= CurrentDate and {card.recv_no} = '-'"
                                              << "plan_date <= ? and recv_no = '-'" << QVariantList{"2014-02-10"} << 4;
        // The statements read card rows with their contract; the parentheses keep contract
        // 01-0002's paid row (method 2) out.
        QTest::newRow("statements")
            << kp
            << "{card.recv_no} = '-' and {policy.P_status} = TRUE and ({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')"
            << "recv_no = '-' and P_status <> 0 and (Interes_cal = '1' or Interes_cal = '2')" << QVariantList{} << 3;
        // Adding the due date drops card 6, planned for 2014-02-11, leaving cards 2 and 3.
        QTest::newRow("statements due")
            << kp
            << "{card.recv_no} = '-' and {policy.P_status} = TRUE  and {card.plan_date} <= CurrentDate and ({policy.Interes_cal} = '1' or {policy.Interes_cal} = '2')"
            << "recv_no = '-' and P_status <> 0 and plan_date <= ? and (Interes_cal = '1' or Interes_cal = '2')"
            << QVariantList{"2014-02-10"} << 2;
        // query2 pairs each card with its contract; only the paid cards 1 and 7 belong to open
        // contracts.
        QTest::newRow("repayments") << q << "{Query2.recv_no} <> '-'  and {Query2.P_Status} = TRUE"
                                    << "recv_no <> '-' and P_Status <> 0" << QVariantList{} << 2;
        // Only contract 2 is closed (status 0) with a close time in January; contract 4 closed on
        // 2014-01-01 but is open, and contract 5 closed at 23:59:59 on 2013-12-31.
        QTest::newRow("closed in range")
            << q << "{query2.Close_date} in Date (2014, 1,1) to Date (2014, 1,31) and {query2.P_Status} = FALSE "
            << "date(Close_date) between ? and ? and P_Status = 0" << QVariantList{"2014-01-01", "2014-01-31"} << 1;
        QTest::newRow("forecast")
            << q
            << "{query2.plan_date} in Date (2014, 1,1) to Date (2014, 1,31) and {query2.recv_no} = '-'  and {query2.P_Status} = TRUE"
            << "plan_date between ? and ? and recv_no = '-' and P_Status <> 0" << QVariantList{"2014-01-01", "2014-01-31"} << 1;
        // DateDiff('d', a, b) counts days from a to b, so it becomes julianday(b) - julianday(a):
        // card 2, planned on 2014-01-01, lies exactly 30 days before the 31st and passes, while
        // card 8 lies only 29 days before.
        QTest::newRow("overdue")
            << q
            << "DateDiff ('d', {Query2.plan_date}, date(2014, 1,31)) >= 30  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4' and {query2.P_Status} = TRUE"
            << "julianday(?) - julianday(plan_date) >= 30 and recv_no = '-' and Interes_cal <> '4' and P_Status <> 0"
            << QVariantList{"2014-01-31"} << 1;
        // Without the contract conditions cards 2 (30 days), 5 (61) and 8 (29) all reach 20.
        QTest::newRow("overdue 20") << q
                                    << "DateDiff ('d', {Query2.plan_date}, date(2014, 1,31)) >= 20  and {query2.recv_no} = '-'"
                                    << "julianday(?) - julianday(plan_date) >= 20 and recv_no = '-'" << QVariantList{"2014-01-31"}
                                    << 3;
        // Day differences here are whole, so >= 1.5 holds exactly when >= 2 does; cards 2 and 3 of
        // contract 1, last paid 30 days earlier, pass.
        QTest::newRow("interest due fraction")
            << q
            << "DateDiff ('d', {Query2.last_pay}, date(2014, 1,31)) >= 1.5  and {query2.recv_no} = '-' and {query2.Interes_cal} <> '4'  and {query2.P_Status} = TRUE"
            << "julianday(?) - julianday(last_pay) >= 2 and recv_no = '-' and Interes_cal <> '4' and P_Status <> 0"
            << QVariantList{"2014-01-31"} << 2;
        // Contract 4's NULL last_pay makes the difference NULL, so its cards 6 and 7 fail every
        // comparison; contract 5 was paid 1 day earlier, so card 8 fails > 1.
        QTest::newRow("datediff >") << q << "DateDiff ('d', {Query2.last_pay}, date(2014, 1,31)) > 1"
                                    << "julianday(?) - julianday(last_pay) > 1" << QVariantList{"2014-01-31"} << 5;
        QTest::newRow("datediff =") << q << "DateDiff ('d', {Query2.last_pay}, date(2014, 1,31)) = 30"
                                    << "julianday(?) - julianday(last_pay) = 30" << QVariantList{"2014-01-31"} << 3;
        // With the date first the difference is plan_date minus 2014-01-01: cards 1 and 2 (0
        // days), 4 and 7 (-1) and 5 (-31) are under 1, while card 8 at exactly 1 is not.
        QTest::newRow("datediff reversed <") << q << "DateDiff ('d', date(2014, 1,1), {Query2.plan_date}) < 1"
                                             << "julianday(plan_date) - julianday(?) < 1" << QVariantList{"2014-01-01"} << 5;
    }
    void sameRowsAsTheListQuery()
    {
        QFETCH(QString, from);
        QFETCH(QString, formula);
        QFETCH(QString, listSql);
        QFETCH(QVariantList, values);
        QFETCH(int, expected);

        // The key each source is compared by; flags, card, query2 and the joined card rows all use
        // ID.
        const QString key = from == "Customer" ? "C_code" : from == "Policy" ? "Policy_no" : "ID";
        // "card+Policy": card rows joined with their contract.
        const bool joined = from == "card+Policy";
        const QString table = joined ? "card" : from;
        const QString fromSql = joined ? "card JOIN Policy ON card.Policy_no = Policy.Policy_no" : from;
        ReportDefinition def;
        def.from = table;
        // Mirrors the list's JOIN: Policy joins where card.Policy_no equals Policy.Policy_no.
        if (joined)
            def.joins.append({"Policy", {"card", "Policy_no"}, {"Policy", "Policy_no"}});
        def.columns.append({"key", {table, key}});
        QStringList reportKeys = this->reportKeys(def, formula, m_target);
        reportKeys.sort();

        const QStringList listKeys =
            keysOf(m_db, "SELECT " + table + "." + key + " FROM " + fromSql + " WHERE " + listSql, values);
        // Both lists are sorted, so this compares the keys as a multiset, not their order.
        QCOMPARE(reportKeys, listKeys);
        QCOMPARE(reportKeys.size(), expected);

        // The same formula evaluated on each row in memory selects the same rows.
        const FormulaTree tree = FormulaParser::parseCondition(formula);
        // Reads every row of the same source from m_target and keeps those the evaluator holds
        // for; the lookup ignores the table part of a field and finds the value by column name in
        // the record.
        QSqlQuery all(m_target);
        QVERIFY(all.exec("SELECT * FROM " + fromSql));
        QStringList evaluated;
        while (all.next()) {
            const QSqlRecord r = all.record();
            const FormulaEvaluator eval(m_today, [&r](const QString &, const QString &column) { return r.value(column); });
            if (eval.holds(*tree))
                evaluated.append(r.value(key).toString());
        }
        evaluated.sort();
        QCOMPARE(evaluated, listKeys);
    }

    // Text comparisons ignore ASCII letter case; [c] in a like pattern is the character itself.
    void caseAndLiteralWildcards_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("keys");
        // = ignores case, so 'abc' matches both abc and ABC.
        QTest::newRow("= any case") << "{Tagged.t} = 'abc'" << QStringList{"5", "6"};
        QTest::newRow("<> any case") << "{Tagged.t} <> 'ABC'" << QStringList{"1", "2", "3", "4"};
        // Folded to lower case, axb, abc and abc sort above abb; unfolded, 'AxB' would sort below
        // it because 'A' precedes 'a'. The other three sort below because *, ? and [ precede the
        // letters.
        QTest::newRow("> folds capitals") << "{Tagged.t} > 'abb'" << QStringList{"2", "5", "6"};
        QTest::newRow("wildcard ?") << "{Tagged.t} like 'a?b'" << QStringList{"1", "2", "3"};
        QTest::newRow("literal star") << "{Tagged.t} like '*[*]*'" << QStringList{"1"};
        QTest::newRow("literal question mark") << "{Tagged.t} like 'a[?]b'" << QStringList{"3"};
        // [[] stands for a literal [, so the pattern matches exactly '[x]'.
        QTest::newRow("literal bracket") << "{Tagged.t} like '[[]x]'" << QStringList{"4"};
        // An unclosed [ is taken as a plain character: [ then x then * matches '[x]'.
        QTest::newRow("unclosed bracket") << "{Tagged.t} like '[x*'" << QStringList{"4"};
    }
    void caseAndLiteralWildcards()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, keys);
        ReportDefinition def;
        def.from = "Tagged";
        def.columns.append({"k", {"Tagged", "k"}});
        const FormulaTree tree = FormulaParser::parseCondition(formula);
        QStringList selected = reportKeys(def, formula, m_target);
        selected.sort();
        QCOMPARE(selected, keys);

        QSqlQuery all(m_target);
        QVERIFY(all.exec("SELECT k, t FROM Tagged"));
        QStringList evaluated;
        while (all.next()) {
            const QString t = all.value(1).toString();
            // The value function returns t for every field name, so whatever field the formula
            // names reads as this row's t.
            if (FormulaEvaluator(m_today, [&t](const QString &, const QString &) { return QVariant(t); }).holds(*tree))
                evaluated.append(all.value(0).toString());
        }
        evaluated.sort();
        QCOMPARE(evaluated, keys);
    }

    void namesComeFromTheSchemaAndValuesAreBound()
    {
        ReportDefinition def;
        def.from = "Policy";
        def.columns.append({"no", {"policy", "POLICY_NO"}});
        // Only the tables the definition names are read, which here is Policy alone.
        const Schema schema = readSchema(m_target, def.tables());
        // The doubled quote inside the literal is one quote, so the second value is x' OR 1=1 --
        // and must arrive as a bound value, never as statement text.
        const FormulaTree tree =
            FormulaParser::parseCondition("{POLICY.interes_CAL} = '1' and {policy.policy_no} = 'x'' OR 1=1 --'");
        const ReportQuery q = QueryBuilder(def, schema, m_today).build(tree.get());
        // Field names written in any case come out in the schema's spelling: as created on SQLite,
        // lower case on the server. Text equality folds case with COLLATE NOCASE on SQLite and
        // with lower() under ucs_basic on the server.
        const QString expected = testsOnServer()
            ? "SELECT \"policy\".\"policy_no\" AS c0 FROM \"policy\" WHERE ((lower(CAST(\"policy\".\"interes_cal\" AS text) "
              "COLLATE ucs_basic) = lower(CAST(? AS text) COLLATE ucs_basic)) AND (lower(CAST(\"policy\".\"policy_no\" AS text) "
              "COLLATE ucs_basic) = lower(CAST(? AS text) COLLATE ucs_basic)))"
            : "SELECT \"Policy\".\"Policy_no\" AS c0 FROM \"Policy\" WHERE ((\"Policy\".\"Interes_cal\" = ? COLLATE NOCASE) "
              "AND (\"Policy\".\"Policy_no\" = ? COLLATE NOCASE))";
        QCOMPARE(q.statement.text(), expected);
        // Values are listed in the order of the '?' marks in the statement.
        QCOMPARE(q.values, (QVariantList{"1", "x' OR 1=1 --"}));
    }

    void selectionAndSecondFormulaCombineByAnd()
    {
        ReportDefinition def;
        def.from = "Customer";
        def.columns.append({"code", {"Customer", "C_code"}});
        const Schema schema = readSchema(m_target, def.tables());
        // Customer 10 has email o@b and passes both conditions; customer 2's email is empty, so
        // pairing its selection with the second formula leaves nothing, which shows the two
        // combine by AND.
        const FormulaTree sel = FormulaParser::parseCondition("{Customer.C_Code} = '10'");
        const FormulaTree second = FormulaParser::parseCondition("{Customer.email} <> ''");
        QCOMPARE(fetchRows(m_target, QueryBuilder(def, schema, m_today).build(sel.get(), second.get())).size(), 1);
        const FormulaTree other = FormulaParser::parseCondition("{Customer.C_Code} = '2'");
        QCOMPARE(fetchRows(m_target, QueryBuilder(def, schema, m_today).build(other.get(), second.get())).size(), 0);
    }

    // Rows come in the same order on both engines: NULL before every value ascending, after them
    // descending; text by code point.
    void orderIsTheSameOnBothEngines_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("NULL first ascending") << "last_pay" << false << QStringList{"4", "3", "2", "1", "5"};
        QTest::newRow("NULL last descending") << "Close_date" << true << QStringList{"2", "4", "5", "1", "3"};
        QTest::newRow("text") << "Policy_no" << true << QStringList{"3", "5", "4", "2", "1"};
    }
    void orderIsTheSameOnBothEngines()
    {
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, keys);
        ReportDefinition def;
        def.from = "Policy";
        def.columns.append({"key", {"Policy", "PID"}});
        // PID as the second key fixes the order among equal values, such as the NULL close dates
        // of contracts 1 and 3.
        def.order.append({{"Policy", column}, descending});
        def.order.append({{"Policy", "PID"}, false});
        // Runs on the file as well as on m_target, so a server run checks both engines against the
        // same expected list.
        QCOMPARE(reportKeys(def, {}, m_db), keys);
        QCOMPARE(reportKeys(def, {}, m_target), keys);
        // A page and a count of the ordered rows.
        const ReportQuery all = QueryBuilder(def, readSchema(m_target, def.tables()), m_today).build(nullptr);
        // The checks show this yields two rows beginning with the second ordered key.
        const QList<QVariantList> page = fetchRows(m_target, QueryBuilder::page(all, 2, 1));
        QCOMPARE(page.size(), 2);
        QCOMPARE(page.first().value(0).toString(), keys.at(1));
        // The count query must report all five Policy rows, since the report was built with no
        // condition.
        const ReportQuery counted = QueryBuilder::count(all);
        SqlQuery count(m_target, counted.statement, counted.values);
        QVERIFY(count.next());
        QCOMPARE(count.at(0).toInt(), 5);
    }

    void unknownNamesFail_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("unknown column") << "{Customer.nothere} = 1";
        // Policy is not in the definition, so readSchema never loads it and the field cannot
        // resolve.
        QTest::newRow("table the report does not read") << "{Policy.P_status} = TRUE";
        // Comparing with TRUE by > is rejected; the data rows above build TRUE and FALSE only with
        // = and <>.
        QTest::newRow("boolean with >") << "{Customer.C_age} > TRUE";
        // DateDiff builds above only with one date literal as an argument; between two fields it
        // throws.
        QTest::newRow("datediff of two fields") << "DateDiff ('d', {Customer.birthday}, {Customer.birthday}) > 1";
    }
    void unknownNamesFail()
    {
        QFETCH(QString, formula);
        ReportDefinition def;
        def.from = "Customer";
        def.columns.append({"code", {"Customer", "C_code"}});
        const Schema schema = readSchema(m_target, def.tables());
        const FormulaTree tree = FormulaParser::parseCondition(formula);
        // Each case must throw ReportError from build, after the schema was read for the Customer
        // table.
        QVERIFY_THROWS_EXCEPTION(ReportError, QueryBuilder(def, schema, m_today).build(tree.get()));
    }

    void missingTableFails()
    {
        ReportDefinition def;
        def.from = "NoTable";
        def.columns.append({"x", {"NoTable", "x"}});
        // The table does not exist in the database; the throw may come from readSchema or from
        // build, since both run inside the checked expression.
        QVERIFY_THROWS_EXCEPTION(ReportError, QueryBuilder(def, readSchema(m_target, def.tables()), m_today).build(nullptr));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs each private slot of TestReportQuery.
QTEST_GUILESS_MAIN(TestReportQuery)
#include "tst_reportquery.moc"
