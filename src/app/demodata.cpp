/*
 * Builds a complete demo data folder, either with the database files inside it (make) or with the
 * databases as schemas on a server (makeOnServer). Both check the counts first and build under an
 * AsideFolder path. They then fill the customer database and after it the loan database through
 * fill, and move the result to `dir` only once filling succeeded. Every step reports failure as a
 * message string, and a Failure thrown while filling is returned as its message. makeOnServer
 * returns an empty string on success; make returns what putInPlace reports.
 */
#include "demodata.h"

#include "asidefolder.h"
#include "asideschemas.h"
#include "datafolder.h"
#include "democontracts.h"
#include "democustomers.h"
#include "common/scopedconnection.h"

#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "common/schema/columns.h"
#include "common/schema/loanschema.h"
#include "common/settingsfile.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QFileInfo>

namespace vonu::DemoData {

namespace {

// Shared by the loan and customer settings rows, so both databases carry the same company details.
const QString Company = QStringLiteral("บริษัท วนุ ลิสซิ่ง จำกัด");
const QString Address1 = QStringLiteral("99/9 ถนนห้วยแก้ว ตำบลสุเทพ");
const QString Address2 = QStringLiteral("อำเภอเมืองเชียงใหม่ จังหวัดเชียงใหม่ 50200");
const QString Tel = QStringLiteral("053-221144");
const QString Fax = QStringLiteral("053-221145");
const QString TaxNo = QStringLiteral("0505551012345");
const QString Representative = QStringLiteral("นายสมศักดิ์ วงศ์ใหญ่");

// Updates the existing config_setting rows without adding one, so on an empty table it changes
// nothing. The fourteen values bind in placeholder order: two receipt prefixes and the VAT prefix,
// Ect1_detail, the representative, the three payan names, then company name, address lines, phone,
// fax and tax number.
void fillSettingsRow(const QSqlDatabase &loan)
{
    execSql(loan,
            "UPDATE config_setting SET Run_Policy = 1, Run_Policy2 = 1, Run_Policy3 = 1,"
            " Pre_Recv1 = ?, Run_Recv = 1, Pre_Recv2 = ?, Run_Recv2 = 1, Pre_VAT = ?, Run_VAT = 1,"
            " Int_Cal_Daily = '0', Int_Cal_Weekly = '0', Int_Cal_Monthly = '3', Cal_Int_Follow = 0,"
            " Day_Per_Month = 30, Ect2_rate = 3, Fix_NextPay = 0, NextPayOn = 5, min_pay = 10, summary_on = 1,"
            " decimall_fix = 0, Vat_RATE = 7, TAX_Type = '2', fee_one = 1, fee_one_add = 0, service_one = 0.5,"
            " service_one_add = 0, Follow_rate = 100, Letter_rate = 50, Notice_rate = 300, Ect1_rate = 0,"
            " Ect1_detail = ?, Ect2_detail = 'เชียงใหม่', ect3_detail = ?, payan_one = ?, payan_two = ?,"
            " payan_pim = ?, B_interest_rate = 15, F_interest_rate = 15, B_Fee_rate = 1, F_Fee_rate = 1,"
            " B_Plub_Daily_rate = 20, F_Plub_Daily_rate = 20, B_Plub_weekly_rate = 30, F_Plub_weekly_rate = 30,"
            " B_Plub_monthly_rate = 50, F_Plub_monthly_rate = 50, P_Plub_Daily_Bank = 15, P_Plub_Daily_Finance = 15,"
            " P_Plub_weekly_Bank = 15, P_Plub_weekly_Finance = 15, P_Plub_monthly_Bank = 15,"
            " P_Plub_monthly_Finance = 15, Percent_Plub_Select_Bank = 0, Percent_Plub_Select_Finance = 0,"
            " PlubAsTable = 0, PlubAsTable_Finance = 0, recv_cfg = '3', recv_TTonly = 0, Policy_use = '1',"
            " show_rate = 1, com_kon = 1, company_name = ?, address1 = ?, address2 = ?, Tel = ?, Fax = ?,"
            " Tax_no = ?, street = 'ห้วยแก้ว', tumbol = 'สุเทพ', ampur = 'เมืองเชียงใหม่', Province = 'เชียงใหม่',"
            " zip = '50200', Backup_alert = 1, Backup_duration = 7",
            {QStringLiteral("RC1-"), QStringLiteral("RC2-"), QStringLiteral("TAX-"), QStringLiteral("ค่าอากรแสตมป์"),
             Representative, QStringLiteral("นางสาวมาลี ศรีสุข"), QStringLiteral("นายวิชัย ทองคำ"), QStringLiteral("นางสาวสุดา แก้วมณี"),
             Company, Address1, Address2, Tel, Fax, TaxNo});
}

// Sets only the company header fields and the representative; the other customer settings stay as
// the new database had them.
void fillCustomerSettingsRow(const QSqlDatabase &customers)
{
    execSql(customers,
            "UPDATE config_setting SET ect3_detail = ?, company_name = ?, address1 = ?, address2 = ?, Tel = ?,"
            " Fax = ?, Tax_no = ?, com_kon = 1",
            {Representative, Company, Address1, Address2, Tel, Fax, TaxNo});
}

// Steps in ascending days; the last rate holds for any longer lateness.
void fillPenaltyTables(const QSqlDatabase &loan)
{
    // Four rows go into every table Columns::penaltyTables() lists; 36500 days is about a hundred
    // years, large enough to serve as the open-ended last step.
    const struct
    {
        int days;
        double fee;
    } steps[] = {{30, 10}, {60, 15}, {90, 18}, {36500, 24}};
    for (const QString &table : Columns::penaltyTables())
        for (const auto &step : steps)
            execSql(loan,
                    SqlStatement::withName("INSERT INTO {name} (duration, fee) VALUES (?, ?)", table, Columns::penaltyTables()),
                    {step.days, step.fee});
}

void addEmployees(const QSqlDatabase &loan)
{
    const QString allowed = AccessRight::Allowed.toString();
    const QString notAllowed = AccessRight::NotAllowed.toString();
    // Two logins: an administrator with every right and the admin flag, and a clerk who may only
    // read policies and has no tool, blacklist or sp1 rights. Each is added with its code also
    // given as the second argument.
    EmployeeStore store(loan);
    store.add({.code = QStringLiteral("admin"),
               .name = QStringLiteral("ผู้ดูแลระบบ"),
               .policy = allowed,
               .card = allowed,
               .tool = allowed,
               .blacklist = allowed,
               .bk = allowed,
               .rs = allowed,
               .sp1 = allowed,
               .admin = true},
              QStringLiteral("admin"));
    store.add({.code = QStringLiteral("clerk"),
               .name = QStringLiteral("นางสาวพิมพ์ใจ รักงาน"),
               .policy = AccessRight::ReadOnly.toString(),
               .card = allowed,
               .tool = notAllowed,
               .blacklist = notAllowed,
               .bk = allowed,
               .rs = allowed,
               .sp1 = notAllowed,
               .admin = false},
              QStringLiteral("clerk"));
}

// The demo fills new files that nobody else has open, and a making that fails leaves a folder
// of no use whatever the journal held: no rollback journal and no waiting for the disk. The
// settings hold for this connection only; the program opens the files with its usual ones.
void fillingAFreshFile(const QSqlDatabase &db)
{
    if (SqlDialect::onServer(db))
        return;
    execSql(db, "PRAGMA journal_mode = OFF");
    execSql(db, "PRAGMA synchronous = OFF");
}

// What the counts come to, or the error text.
QString checkCounts(int customers, int *contracts)
{
    // A negative contract count means none was given, and countFor replaces it through *contracts;
    // for 100 customers that is a fifth, 20. An explicit count above zero with no customers is
    // refused, while zero contracts with zero customers passes.
    if (customers < 0)
        return QStringLiteral("The number of customers must not be negative");
    if (*contracts < 0)
        *contracts = DemoContracts::countFor(customers);
    if (*contracts > 0 && customers == 0)
        return QStringLiteral("Contracts need customers: give --customers 1 or more");
    return {};
}

// Fills the new customer and loan databases.
void fill(const QSqlDatabase &customerDb, const QSqlDatabase &loanDb, int customers, int contracts)
{
    // The customer database is filled and committed in its own transaction before the loan one
    // starts; addContracts then takes borrowers and guarantors from it.
    fillingAFreshFile(customerDb);
    {
        Transaction transaction(customerDb);
        fillCustomerSettingsRow(customerDb);
        DemoCustomers::addLookups(customerDb);
        DemoCustomers::addCustomers(customerDb, customers);
        transaction.commit();
    }
    // Millions of card rows in one transaction: a cache that holds the growing indexes.
    if (!SqlDialect::onServer(loanDb))
        execSql(loanDb, "PRAGMA cache_size = -262144");
    // A negative cache_size counts KiB, so the cache above is 262144 KiB = 256 MiB; it applies to
    // this connection only.
    fillingAFreshFile(loanDb);
    Transaction transaction(loanDb);
    fillSettingsRow(loanDb);
    fillPenaltyTables(loanDb);
    addEmployees(loanDb);
    // The lookup indexes are dropped before the bulk insert and rebuilt once after it, inside the
    // same transaction, so addContracts must stay between these two calls.
    LoanSchema::dropLookupIndexes(loanDb);
    DemoContracts::addContracts(loanDb, customerDb, customers, contracts);
    LoanSchema::createLookupIndexes(loanDb);
    transaction.commit();
    // The demo gives its rows their keys: the server's key counters must start above them.
    SqlDialect::advanceKeyCounters(customerDb);
    SqlDialect::advanceKeyCounters(loanDb);
}

} // namespace

QString make(const QString &dir, int customers, int contracts)
{
    // checkCounts may replace a negative contract count before anything is made.
    if (QString error = checkCounts(customers, &contracts); !error.isEmpty())
        return error;
    // The folder is built at the aside path and reaches `dir` only through putInPlace; a refusal
    // stops before anything is created.
    AsideFolder aside(dir);
    if (!aside.refusal().isEmpty())
        return aside.refusal();
    const QString building = aside.path();
    if (QString error = DataFolder::create(building); !error.isEmpty())
        return error;
    const QDir folder(building);
    try {
        // Both connections live only inside the try block, so they are destroyed before putInPlace
        // moves the folder; a Failure returns early without putting the folder in place.
        ScopedConnection cust(QStringLiteral("demo:customers"), folder.filePath(QLatin1StringView(DataFolder::CustomerFile)));
        ScopedConnection loan(QStringLiteral("demo:loan"), folder.filePath(QLatin1StringView(DataFolder::LoanFile)));
        fill(cust.db(), loan.db(), customers, contracts);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return aside.putInPlace();
}

QString makeOnServer(const QString &dir, const ServerSettings &server, int customers, int contracts)
{
    if (QString error = checkCounts(customers, &contracts); !error.isEmpty())
        return error;
    AsideFolder aside(dir);
    if (!aside.refusal().isEmpty())
        return aside.refusal();
    const QString building = aside.path();
    // No database files are made here, only the working folders and report definitions; the
    // databases go to building schemas on the server.
    if (QString error = DataFolder::makeWorkingFolders(building); !error.isEmpty())
        return error;
    if (QString error = DataFolder::installReportDefinitions(building); !error.isEmpty())
        return error;
    // The databases are made under their building names and take their own last, marked as not
    // yet in place until the folder that names them is.
    AsideSchemas schemas(server, QDir::cleanPath(QDir(dir).absolutePath()));
    if (QString error = schemas.build(); !error.isEmpty())
        return error;
    try {
        // The connections open the building schemas, not the final names in server.customerSchema
        // and server.loanSchema.
        ScopedConnection cust(QStringLiteral("demo:customers"), server, DataFolder::buildingSchema(server.customerSchema));
        ScopedConnection loan(QStringLiteral("demo:loan"), server, DataFolder::buildingSchema(server.loanSchema));
        fill(cust.db(), loan.db(), customers, contracts);
    } catch (const Failure &failure) {
        return failure.message();
    }
    // The first-run settings file written into the folder carries the text of the server settings.
    if (QString error = SettingsFile::writeFirstRun(building, SettingsFile::FirstRunPaths::inFolder(building), serverSettingsText(server));
        !error.isEmpty())
        return error;
    // The schemas are put in place before the folder, and keep() is reached only after both
    // succeeded; each earlier return leaves without calling it.
    if (QString error = schemas.putInPlace(); !error.isEmpty())
        return error;
    if (QString error = aside.putInPlace(); !error.isEmpty())
        return error;
    schemas.keep();
    return {};
}

} // namespace vonu::DemoData
