/*
 * Checks the loan, customer and archive databases that the schema code builds, on the embedded
 * file engine or, when testsOnServer() is true, on a test server. The tests compare each table's
 * columns with the described order and with the Columns lists the code copies by position. They
 * also check the fixed rows of a new database, the defaults new rows take, and PID handling across
 * the archive. initTestCase opens and ensures the three databases once, and all tests share them.
 * Each test that inserts rows deletes them again, so later tests start from empty tables. The
 * upgrade tests drop indexes, set an older schema version and rerun ensure, expecting the indexes
 * back and the version current.
 */
#include "common/database.h"
#include "common/failure.h"
#include "common/schema/archiveschema.h"
#include "common/schema/columns.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace vonu;

namespace {

QStringList words(const char *text)
{
    // Empty pieces are skipped, so the blank where two string literals join never adds an empty
    // name.
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// The server keeps every name in lower case: there the names are compared in lower case, and the
// row number the embedded engine keeps hidden is left out.
QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    // Checked once and used both for the lookup name and for the column filter below.
    const bool onServer = SqlDialect::onServer(db);
    // On the server the table is looked up by its lower-case name, the form the server stores.
    const QSqlRecord record = db.record(onServer ? table.toLower() : table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        if (!onServer || record.fieldName(i) != QLatin1StringView("rowid"))
            names << record.fieldName(i);
    return names;
}

// The expected names are lower-cased on the server to match what columnsOf reports there; on the
// file engine they are returned as given.
QStringList asStored(const QSqlDatabase &db, QStringList names)
{
    if (SqlDialect::onServer(db))
        for (QString &name : names)
            name = name.toLower();
    return names;
}

// The tables of a database.
int tableCount(const QSqlDatabase &db)
{
    // SqlDialect::pick chooses the catalogue query for the engine in use. The server count leaves
    // out the schema version table, so a database where only a version was set counts no tables
    // there.
    return scalarSql(db,
                     SqlDialect::pick(db, "SELECT count(*) FROM sqlite_master",
                                      "SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"
                                      " AND table_name <> 'vonu_schema_version'"))
        ->toInt();
}

// The column lists as the table descriptions give them.
const char *const CustomerColumns =
    "ID C_code C_prename C_name C_Sname birthday C_age C_ID C_address C_moo C_soi C_road C_tumbol C_Ampor "
    "C_Province C_MP C_HP C_FAX user1 user2 user3 user4 user5 email Note image1 image2 image3 Excel_file dt_im1 "
    "dt_im2 dt_im3 Excel_name C_income city_call class sex education marrital spouse spouse_occ spouse_detail "
    "Spare1 Spare2 Spare3 Full_address1 Full_address2 zip month_birth C_point";
// Shared by the loan and archive Policy tables; with CardColumns it also sets the column count
// expected of query2.
const char *const PolicyColumns =
    "PID Policy_no Ref_no Amount Word Interest_rate Fee_rate plub Plub_percent PlubAsTable Follow_rate Letter_rate "
    "Notice_rate ect1_detail Ect1_rate Ect2_detail Ect3_detail total_payback fee_one fee_one_value fee_one_add "
    "service_one service_one_value service_one_add ku_request asset asset_show Image1 Image2 Image3 dt_im1 dt_im2 "
    "dt_im3 ppp period_pay pay_no P_status total_month P_note Policy_date End_date First_pay_date En_Followup "
    "Payan1 Payan2 Payan3 Ku_code Ku_name Ku_Fname Ku_Lname Ku_age Ku_ID Ku_MP Ku_address Ku_other K1_code K1_name "
    "K1_age K1_ID K1_MP K1_address K1_other K2_code K2_name K2_age K2_ID K2_MP K2_address K2_other interes_cal "
    "Int_Periodly Fee_periodly Int_daily Fee_daily cal_use TAX_Type Company_name address1 address2 last_pay "
    "last_int_cal last_cal_after_pay Close_date SystemDate";
// The same list serves the card tables of both databases and, with PayId appended, LatestPayment.
const char *const CardColumns =
    "ID Policy_no pay_no plan_date pay_date last_cal_after_pay Lastest_PayDate TodayIs SystemDateIs Next_Pay "
    "Previus_Pay YodYokMa YodYokMa2 deduc Interest Fee plub discount Net_pay Balance balance2 ton_yokma int_yokma "
    "fee_yokma plub_yokma follow_yokma ton_fwd int_fwd fee_fwd plub_fwd follow_fwd recv_no EN_recv C_Note wordsay "
    "pay_type bank cheq_no ect2 ect3 point_config";
// The single settings row of the loan database; its run counters are checked in
// newDatabasesHoldTheirFixedRows.
const char *const SettingsColumns =
    "Run_Policy Run_Policy2 Run_Policy3 Pre_Recv1 Run_Recv Pre_Recv2 Run_Recv2 Pre_VAT Run_VAT Int_Cal_Daily "
    "Int_Cal_Weekly Int_Cal_Monthly Cal_Int_Follow Day_Per_Month Ect2_rate Fix_NextPay NextPayOn min_pay summary_on "
    "decimall_fix Vat_RATE TAX_Type fee_one fee_one_add service_one service_one_add Follow_rate Letter_rate "
    "Notice_rate Ect1_rate Ect1_detail Ect2_detail ect3_detail payan_one payan_two payan_pim B_interest_rate "
    "F_interest_rate B_Fee_rate F_Fee_rate B_Plub_Daily_rate F_Plub_Daily_rate B_Plub_weekly_rate "
    "F_Plub_weekly_rate B_Plub_monthly_rate F_Plub_monthly_rate P_Plub_Daily_Bank P_Plub_Daily_Finance "
    "P_Plub_weekly_Bank P_Plub_weekly_Finance P_Plub_monthly_Bank P_Plub_monthly_Finance Percent_Plub_Select_Bank "
    "Percent_Plub_Select_Finance PlubAsTable PlubAsTable_Finance recv_cfg recv_TTonly Policy_use show_rate com_kon "
    "company_name address1 address2 Tel Fax Tax_no street tumbol ampur Province zip backup_path backup_date "
    "Backup_alert Backup_duration need_customer emp_screen_default version allow_zero Run_invoice";

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened in initTestCase and shared by every test in the order they run.
    QSqlDatabase m_loan, m_cust, m_archive;

private slots:
    void initTestCase()
    {
        // On the server each run gets schemas of its own from newTestServerSchemas; on the file
        // engine three new files are made in the temporary directory, which is removed with the
        // test object.
        if (testsOnServer()) {
            const ServerSettings server = newTestServerSchemas();
            m_loan = Database::openPrivateServer("loan", server, server.loanSchema);
            m_cust = Database::openPrivateServer("cust", server, server.customerSchema);
            m_archive = Database::openPrivateServer("archive", server, server.archiveSchema);
        } else {
            for (const char *name : {"koo.mdb", "QXcustomer.mdb", "ClosedPolicy.mdb"})
                QVERIFY(!Database::createFile(m_dir.filePath(QLatin1StringView(name))));
            m_loan = Database::openPrivate("loan", m_dir.filePath("koo.mdb"));
            m_cust = Database::openPrivate("cust", m_dir.filePath("QXcustomer.mdb"));
            m_archive = Database::openPrivate("archive", m_dir.filePath("ClosedPolicy.mdb"));
        }
        // Every test below relies on these three calls having built the schemas once.
        LoanSchema::ensure(m_loan);
        CustomerSchema::ensure(m_cust);
        ArchiveSchema::ensure(m_archive);
    }
    void cleanupTestCase()
    {
        // The members are cleared first, so that no copy of a connection is still held when
        // closeAll closes them.
        m_loan = m_cust = m_archive = QSqlDatabase();
        Database::closeAll();
    }

    // Each row gives a database, a table, its columns in the described order, and the Columns list
    // that code uses to copy values by position.
    void tablesHaveTheDescribedColumns_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("listed"); // the list code uses to copy by position

        QTest::newRow("config_setting") << "loan" << "config_setting" << words(SettingsColumns) << Columns::settingsRow();
        // The six penalty tables share one three-column layout and one list.
        for (const char *table :
             {"Plub_Daily", "Plub_Weekly", "Plub_Monthly", "Plub_Daily_Finance", "Plub_Weekly_Finance", "Plub_Monthly_Finance"})
            QTest::newRow(table) << "loan" << table << words("ID duration fee") << Columns::penaltyStep();
        QTest::newRow("employee") << "loan" << "employee" << words("EN E_name PWD Policy Card tool Blacklist Sp1 BK RS admin")
                                  << Columns::employee();
        QTest::newRow("Printer_tb")
            << "loan" << "Printer_tb"
            << words("report_name Printer_name Printer_index OffsetLeft Preview Recv_cfg Interes_cal recv_style")
            << Columns::printerTable();
        QTest::newRow("K_Printer") << "loan" << "K_Printer"
                                   << words("ID report_name Printer_name Printer_index OffsetLeft Preview recv_style")
                                   << Columns::kitchenPrinter();
        QTest::newRow("Policy") << "loan" << "Policy" << words(PolicyColumns) << Columns::policy();
        QTest::newRow("card") << "loan" << "card" << words(CardColumns) << Columns::card();
        // LatestPayment is the card layout with PayId as its last column.
        QTest::newRow("LatestPayment") << "loan" << "LatestPayment" << words(CardColumns) + QStringList{"PayId"}
                                       << Columns::latestPayment();
        QTest::newRow("Log") << "loan" << "Log" << words("ID What Where When Who Note") << Columns::log();
        QTest::newRow("Interest") << "loan" << "Interest" << words("ID when interes_cal who note") << Columns::interestLog();
        // These three tables share the history layout.
        for (const char *table : {"temp", "spending", "service"})
            QTest::newRow(table) << "loan" << table << words("description tt_price s_date s_group s_group2 employee c_code")
                                 << Columns::history();
        QTest::newRow("archive Policy") << "archive" << "Policy" << words(PolicyColumns) << Columns::policy();
        QTest::newRow("archive card") << "archive" << "card" << words(CardColumns) << Columns::card();

        QTest::newRow("customer config_setting")
            << "cust" << "config_setting" << words("ect3_detail company_name address1 address2 Tel Fax Tax_no com_kon")
            << Columns::customerSettingsRow();
        QTest::newRow("Customer") << "cust" << "Customer" << words(CustomerColumns) << Columns::customer();
        QTest::newRow("Post_code") << "cust" << "Post_code" << words("ID location_code Province District Sub_district Post_code")
                                   << Columns::postCode();
        QTest::newRow("pre_name") << "cust" << "pre_name" << words("id pre_name sex") << Columns::preName();
        // size and status_cust share the same two columns and the nameList list.
        QTest::newRow("size") << "cust" << "size" << words("id size") << Columns::nameList();
        QTest::newRow("status_cust") << "cust" << "status_cust" << words("id size") << Columns::nameList();
        QTest::newRow("user_column") << "cust" << "user_column" << words("ID db_field field_index user_caption")
                                     << Columns::userColumn();
    }
    void tablesHaveTheDescribedColumns()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, listed);
        // Any database name other than "loan" or "cust" selects the archive.
        const QSqlDatabase db = database == "loan" ? m_loan : database == "cust" ? m_cust : m_archive;
        QCOMPARE(columnsOf(db, table), asStored(db, expected));
        // The list must match the described order too, since a column shifted in it would copy
        // values into the wrong place.
        QCOMPARE(listed, expected);
    }

    void thePenaltyTablesAreTheSixDescribed()
    {
        QCOMPARE(Columns::penaltyTables(),
                 words("Plub_Daily Plub_Weekly Plub_Monthly Plub_Daily_Finance "
                       "Plub_Weekly_Finance Plub_Monthly_Finance"));
    }

    // Fifty is the number of names in CustomerColumns.
    void customerHasFiftyColumns() { QCOMPARE(columnsOf(m_cust, "Customer").size(), 50); }

    // query2 joins Policy and card. Its columns must follow Columns::query2, repeat no name
    // ignoring case, and number Policy's plus card's less four. The four are the names both tables
    // have, Policy_no, pay_no, plub and last_cal_after_pay, each kept once.
    void query2JoinsEveryColumnOnceWithTheCardRowWinning()
    {
        const QStringList columns = columnsOf(m_loan, "query2");
        QCOMPARE(columns, asStored(m_loan, Columns::query2()));
        QStringList lower;
        for (const QString &c : columns)
            lower << c.toLower();
        lower.removeDuplicates();
        QCOMPARE(lower.size(), columns.size());
        QCOMPARE(columns.size(), Columns::policy().size() + Columns::card().size() - 4);

        // The contract has plub 5 and both card rows plub 0, so reading 0 through the view shows
        // card's value wins for a shared column, while Ku_name, found only in Policy, still comes
        // through.
        execSql(m_loan, "INSERT INTO Policy (Policy_no, pay_no, plub, Ku_name, P_status) VALUES ('03-1', 12, 5, 'ก', 1)");
        execSql(m_loan, "INSERT INTO card (Policy_no, pay_no, plub, recv_no) VALUES ('03-1', 1, 0, '-')");
        execSql(m_loan, "INSERT INTO card (Policy_no, pay_no, plub, recv_no) VALUES ('03-1', 2, 0, '-')");
        SqlQuery q(m_loan, "SELECT pay_no, plub, ku_name FROM query2 WHERE policy_no = '03-1' ORDER BY pay_no");
        QVERIFY(q.next());
        QCOMPARE(q.value("pay_no").toInt(), 1);
        QCOMPARE(q.value("plub").toDouble(), 0.0);
        QCOMPARE(q.value("Ku_name").toString(), QString("ก"));
        QVERIFY(q.next());
        // Two card rows give exactly two rows of the view, so each card row meets a single
        // contract row.
        QVERIFY(!q.next());
        // The query is finished before the deletes below.
        q.finish();
        // Both tables are emptied for the tests that follow, which share the database.
        execSql(m_loan, "DELETE FROM card");
        execSql(m_loan, "DELETE FROM Policy");
    }

    // A new loan database holds one settings row with each run counter at 1 and ten K_Printer
    // rows. A new customer database holds one settings row and five user_column captions, user1 to
    // user5 in ID order.
    void newDatabasesHoldTheirFixedRows()
    {
        QCOMPARE(scalarSql(m_loan, "SELECT count(*) FROM config_setting")->toInt(), 1);
        for (const QString &counter : words("Run_Policy Run_Policy2 Run_Policy3 Run_Recv Run_Recv2 Run_VAT"))
            QCOMPARE(
                scalarSql(m_loan, SqlStatement::withName("SELECT {name} FROM config_setting", counter, Columns::settingsRow()))
                    ->toInt(),
                1);
        QCOMPARE(scalarSql(m_loan, "SELECT count(*) FROM K_Printer")->toInt(), 10);
        QCOMPARE(scalarSql(m_cust, "SELECT count(*) FROM config_setting")->toInt(), 1);
        QStringList captions;
        SqlQuery rows(m_cust, "SELECT user_caption FROM user_column ORDER BY ID");
        while (rows.next())
            captions << rows.value("user_caption").toString();
        QCOMPARE(captions, words("user1 user2 user3 user4 user5"));
        QCOMPARE(SqlDialect::schemaVersion(m_loan), LoanSchema::Version);
    }

    // A second run of ensure on databases already current adds no second settings row and no
    // further user_column rows.
    void ensureIsIdempotent()
    {
        LoanSchema::ensure(m_loan);
        CustomerSchema::ensure(m_cust);
        ArchiveSchema::ensure(m_archive);
        QCOMPARE(scalarSql(m_loan, "SELECT count(*) FROM config_setting")->toInt(), 1);
        QCOMPARE(scalarSql(m_cust, "SELECT count(*) FROM user_column")->toInt(), 5);
    }

    // A loan database of version 2 gets the contract search's indexes (each name column and the
    // own number with the key; on the embedded file the key alone) and is then current.
    void anOlderLoanDatabaseGetsTheSearchIndexes()
    {
        // The fourth name, the key index, exists only on the file engine, so the server expects
        // just the first three.
        const QStringList added = {"policy_ku_fname", "policy_ku_lname", "policy_ref_no", "policy_pid"};
        // present collects which of these names the engine's catalogue holds, sorted so the order
        // of the catalogue does not matter.
        const auto present = [&] {
            QStringList found;
            SqlQuery q(m_loan, SqlDialect::pick(m_loan, "SELECT name FROM sqlite_master WHERE type = 'index'",
                                                "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
            while (q.next())
                if (added.contains(q.at(0).toString()))
                    found.append(q.at(0).toString());
            found.sort();
            return found;
        };
        QStringList expected = added.mid(0, testsOnServer() ? 3 : 4);
        expected.sort();
        QCOMPARE(present(), expected);
        // After the indexes are dropped and the version is set back to 2, ensure must run the
        // upgrade, make them again and leave the version current.
        for (const QString &index : expected)
            execSql(m_loan, SqlStatement::withName("DROP INDEX {name}", index, added));
        SqlDialect::setSchemaVersion(m_loan, 2);
        LoanSchema::ensure(m_loan);
        QCOMPARE(SqlDialect::schemaVersion(m_loan), LoanSchema::Version);
        QCOMPARE(present(), expected);
    }

    // The indexes the checks of a number already given read: an older loan database gets the
    // log's "where" one, an older archive those of the receipt and own numbers, an older customer
    // database that of the codes without their blanks; each is then current.
    void olderDatabasesGetTheIndexesOfNumbersHeld()
    {
        // Each case gives a database, the indexes it must hold, the older version to set, the call
        // that ensures it and the version expected afterwards.
        const struct
        {
            QSqlDatabase db;
            QStringList indexes;
            int older;
            std::function<void()> ensure;
            int current;
        } cases[] = {
            {m_loan, {"log_where"}, 3, [this] { LoanSchema::ensure(m_loan); }, LoanSchema::Version},
            {m_archive, {"card_recv_no", "policy_ref_no"}, 1, [this] { ArchiveSchema::ensure(m_archive); }, ArchiveSchema::Version},
            {m_cust, {"customer_code_trimmed"}, 5, [this] { CustomerSchema::ensure(m_cust); }, CustomerSchema::Version},
        };
        for (const auto &c : cases) {
            const auto present = [&] {
                QStringList found;
                SqlQuery q(c.db, SqlDialect::pick(c.db, "SELECT name FROM sqlite_master WHERE type = 'index'",
                                                  "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
                while (q.next())
                    if (c.indexes.contains(q.at(0).toString()))
                        found.append(q.at(0).toString());
                found.sort();
                return found;
            };
            QCOMPARE(present(), c.indexes);
            for (const QString &index : c.indexes)
                execSql(c.db, SqlStatement::withName("DROP INDEX {name}", index, c.indexes));
            // Setting the older version makes ensure treat the database as one to upgrade.
            SqlDialect::setSchemaVersion(c.db, c.older);
            c.ensure();
            QCOMPARE(SqlDialect::schemaVersion(c.db), c.current);
            QCOMPARE(present(), c.indexes);
        }
    }

    // A customer file of an older version (a trigram index without the mark after each text, no
    // column indexes) gets an index of each "contains" column and its trigram index made anew from
    // its customers, keeps them, and is then current.
    void anOlderCustomerFileIsBroughtUpToDate()
    {
        if (testsOnServer())
            QSKIP("the column indexes are the file's: the server has trigram indexes of its own");
        execSql(m_cust, "INSERT INTO Customer (C_code, C_name) VALUES ('7', 'สมชาย')");
        // This command empties the contains table's index, so the check below starts at 0 and the
        // upgrade must rebuild the index from the customers.
        execSql(m_cust, "INSERT INTO Customer_contains (Customer_contains) VALUES ('delete-all')");
        const auto lastTwoIndexed = [this] {
            // Counts index terms equal to the last two characters of the inserted name followed by
            // QChar(1), the mark after each text that the newer index keeps.
            return scalarSql(m_cust, "SELECT count(*) FROM Customer_contains_terms WHERE term = ? AND col = 'C_name'",
                             {QString(u"าย"_qs + QChar(1))})
                ->toInt();
        };
        QCOMPARE(lastTwoIndexed(), 0);
        // The underscores are escaped, so LIKE matches them literally instead of as any character.
        const auto columnIndexes = [this] {
            return scalarSql(m_cust, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Customer'"
                                     " AND name LIKE 'customer\\_text\\_%' ESCAPE '\\'")
                ->toInt();
        };
        QCOMPARE(columnIndexes(), Columns::customerContains().size() - 2); // the code and the ID have theirs
        SqlQuery names(m_cust,
                       "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'customer\\_text\\_%' ESCAPE '\\'");
        // Names are collected first and dropped afterwards, so the catalogue is not changed while
        // this query still reads it.
        QStringList dropped;
        while (names.next())
            dropped.append(names.at(0).toString());
        for (const QString &name : dropped)
            execSql(m_cust, SqlStatement::withName("DROP INDEX \"{name}\"", name, dropped));
        // Version 2 marks the file as one made before the column indexes and the newer trigram
        // index.
        SqlDialect::setSchemaVersion(m_cust, 2);

        CustomerSchema::ensure(m_cust);
        QCOMPARE(SqlDialect::schemaVersion(m_cust), CustomerSchema::Version);
        QCOMPARE(columnIndexes(), Columns::customerContains().size() - 2);
        // One matching term after the upgrade shows the index was rebuilt from the customer
        // inserted above.
        QCOMPARE(lastTwoIndexed(), 1);
        QCOMPARE(scalarSql(m_cust, "SELECT C_name FROM Customer WHERE C_code = '7'")->toString(),
                 QStringLiteral("สมชาย"));
        // The customer is deleted for the tests that follow.
        execSql(m_cust, "DELETE FROM Customer");
    }

    // What a row holds in the columns its writer leaves out (a value, never Null, where a reader
    // copies it without a test).
    void newRowsTakeTheirDefaults_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");

        // city_call reads back as the text "False" when the writer leaves it out.
        QTest::newRow("customer not in Bangkok") << "cust" << "Customer" << words("city_call") << QStringList{"False"};
        // The seven right columns default to empty text and admin to "0".
        QTest::newRow("employee: rights empty, not a supervisor")
            << "loan" << "employee" << words("Policy Card tool Blacklist Sp1 BK RS admin")
            << QStringList{"", "", "", "", "", "", "", "0"};
        const QStringList contractColumns = words("P_status fee_one_value service_one_value TAX_Type Plub_percent "
                                                  "PlubAsTable fee_one_add service_one_add asset_show");
        const QStringList contractDefaults = {"1", "0", "0", "", "0", "0", "0", "0", "0"};
        QTest::newRow("contract") << "loan" << "Policy" << contractColumns << contractDefaults;
        QTest::newRow("archived contract") << "archive" << "Policy" << contractColumns << contractDefaults;
    }
    void newRowsTakeTheirDefaults()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        const QSqlDatabase db = database == "loan" ? m_loan : database == "cust" ? m_cust : m_archive;
        // The names that withName is given for the table, which is always one of these three.
        const QStringList tables = {"Customer", "employee", "Policy"};
        // Only the key column is written, so every other column takes its default.
        execSql(db,
                table == "Customer"       ? SqlStatement("INSERT INTO Customer (C_code) VALUES ('d')")
                    : table == "employee" ? SqlStatement("INSERT INTO employee (EN) VALUES ('d')")
                                          : SqlStatement("INSERT INTO Policy (Policy_no) VALUES ('d')"));
        SqlQuery row(db, SqlStatement::withName("SELECT * FROM {name}", table, tables));
        QVERIFY(row.next());
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = row.value(columns.at(i));
            // The column's name is printed when its value is Null.
            QVERIFY2(!value.isNull(), qPrintable(columns.at(i)));
            QCOMPARE(value.toString(), expected.at(i));
        }
        // The query is finished before the table is emptied for the next row.
        row.finish();
        execSql(db, SqlStatement::withName("DELETE FROM {name}", table, tables));
    }

    void contractKeepsItsPidThroughTheArchiveAndNoPidIsReused()
    {
        execSql(m_loan, "INSERT INTO Policy (Policy_no) VALUES ('01-1')");
        execSql(m_loan, "INSERT INTO Policy (Policy_no) VALUES ('01-2')");
        const qint64 pid = scalarSql(m_loan, "SELECT PID FROM Policy WHERE Policy_no = '01-2'")->toLongLong();
        // To the archive and back, as a copy that carries PID.
        execSql(m_archive, "INSERT INTO Policy (PID, Policy_no) VALUES (?, '01-2')", {pid});
        execSql(m_loan, "DELETE FROM Policy WHERE Policy_no = '01-2'");
        // A contract made after the delete gets a PID above the deleted one, so a freed PID is not
        // handed out again.
        execSql(m_loan, "INSERT INTO Policy (Policy_no) VALUES ('01-3')");
        QVERIFY(scalarSql(m_loan, "SELECT PID FROM Policy WHERE Policy_no = '01-3'")->toLongLong() > pid);
        // Brought back with its own PID, the contract is found again under that number.
        execSql(m_loan, "INSERT INTO Policy (PID, Policy_no) VALUES (?, '01-2')", {pid});
        execSql(m_archive, "DELETE FROM Policy WHERE PID = ?", {pid});
        QCOMPARE(scalarSql(m_loan, "SELECT Policy_no FROM Policy WHERE PID = ?", {pid})->toString(), QString("01-2"));
        // A second contract numbered 01-1 fails with DbFailure, so Policy_no takes no duplicates.
        QVERIFY_THROWS_EXCEPTION(DbFailure, execSql(m_loan, "INSERT INTO Policy (Policy_no) VALUES ('01-1')"));
        execSql(m_loan, "DELETE FROM Policy");
    }

    void newerSchemaIsRefused()
    {
        QSqlDatabase db;
        if (testsOnServer()) {
            const ServerSettings server = newTestServerSchemas();
            db = Database::openPrivateServer("newer", server, server.loanSchema);
        } else {
            const QString path = m_dir.filePath("newer.mdb");
            QVERIFY(!Database::createFile(path));
            db = Database::openPrivate("newer", path);
        }
        // A version of 99 marks the database as newer than this code, so ensure must throw
        // Failure.
        SqlDialect::setSchemaVersion(db, 99);
        QVERIFY_THROWS_EXCEPTION(Failure, LoanSchema::ensure(db));
        // No tables exist afterwards, so ensure refused before creating anything.
        QCOMPARE(tableCount(db), 0);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
