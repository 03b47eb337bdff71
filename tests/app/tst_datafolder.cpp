/*
 * Checks folders made by DataFolder::create and DemoData::make: what the settings file names, the
 * permissions on every entry made, the refusal when a database is already there, and the contents
 * of the demo business. The checks open the databases through the folder's settings file as
 * start-up does. cleanup closes every connection after each test, so the next test opens its own.
 * The last test drives the built program with --make-demo and --data, checking that it makes a
 * folder, refuses a second make, and keeps running on the result.
 */
#include "app/datafolder.h"
#include "app/demodata.h"

#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "admin/settingsrow.h"
#include "admin/store/printerstore.h"
#include "common/database.h"
#include "common/schema/columns.h"
#include "common/schema/loanschema.h"
#include "common/inifile.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vonu;

// All tests make their folders under one temporary directory kept for the whole run, each folder
// under its own name.
class TestDataFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Opens the folder's databases the way start-up does: through its settings file.
    void openThroughSettingsFile(const QString &folder)
    {
        // The test stops here if no settings file was found in the folder.
        const SettingsFile::Startup startup = SettingsFile::readStartup(folder);
        QVERIFY(startup.fileExists);
        const auto error = Database::openDatabases(startup.loanDbPath, startup.custDbPath);
        QVERIFY2(!error, error ? qPrintable(error->text()) : "");
        // The archive is opened from the folder the settings name as drive, joined with its fixed
        // file name.
        QVERIFY(!Database::openArchive(QDir(startup.drivePath).filePath(DataFolder::ArchiveFile)));
    }

private slots:
    // Closing every connection after each test means each test starts with no database open.
    void cleanup() { Database::closeAll(); }

    void newFolderHasEverythingStartUpNeeds()
    {
        const QString folder = m_dir.filePath("new");
        QCOMPARE(DataFolder::create(folder), QString());
        for (const char *sub : {"Images", "Temp", "Excel"})
            QVERIFY(QDir(folder).exists(sub));
        openThroughSettingsFile(folder);
        QCOMPARE(scalarSql(Database::loan(), "PRAGMA user_version")->toInt(), LoanSchema::Version);
        QVERIFY(SettingsRow::load(Database::loan()));
        // A new customer database starts with exactly one config_setting row.
        QCOMPARE(scalarSql(Database::customers(), "SELECT count(*) FROM config_setting")->toInt(), 1);
        QCOMPARE(scalarSql(Database::archive(), "SELECT count(*) FROM Policy")->toInt(), 0);
        // With no employee yet, the folder is one that first-run set-up will act on.
        QVERIFY(!EmployeeStore(Database::loan()).hasAnyEmployee());
        // The printer-settings window has a row for each of the program's reports.
        QCOMPARE(scalarSql(Database::loan(), "SELECT count(*) FROM Printer_tb")->toInt(),
                 int(PrinterStore::programReports().size()));
        // The settings file names the databases relative to the folder.
        const IniFile ini = IniFile::load(SettingsFile::path(folder));
        // The settings hold relative paths, './' and bare file names, not the folder's absolute
        // path.
        QCOMPARE(ini.value("Path", "drive"), QString("./"));
        QCOMPARE(ini.value("Path Setting", "Database Path"), QString("koo.mdb"));
        QCOMPARE(ini.value("Path Setting", "Customer Path"), QString("QXcustomer.mdb"));
    }

    // Under a umask that lets everyone read, the folder and everything made in it are still
    // the owner's only.
    void newFolderIsTheOwnersOnly()
    {
        // Under umask 0002 a file opened with mode 0666 would come out as 0664, readable by group
        // and others, so any group or other bit found below was left by create itself.
        const mode_t saved = ::umask(0002);
        const QString folder = m_dir.filePath("shared/umask");
        const QString error = DataFolder::create(folder);
        ::umask(saved);
        QCOMPARE(error, QString());
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The parent folder 'shared', which create made on the way, is checked too, and the
        // iterator includes hidden entries.
        QStringList paths{m_dir.filePath("shared"), folder};
        for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            paths << it.next();
        // More than 20 entries keeps the loop from passing over an empty or half-made folder.
        QVERIFY(paths.size() > 20);
        for (const QString &path : std::as_const(paths)) {
            const QFileInfo info(path);
            QVERIFY2(!(info.permissions() & others), qPrintable(path));
            QVERIFY2(info.permissions() & QFileDevice::WriteOwner, qPrintable(path));
            // Owner execute on directories only: directories need it to be entered, and no file
            // gets it.
            QCOMPARE(bool(info.permissions() & QFileDevice::ExeOwner), info.isDir());
        }
    }

    void anExistingDatabaseIsNeverReplaced()
    {
        const QString folder = m_dir.filePath("taken");
        QVERIFY(QDir().mkpath(folder));
        QFile existing(QDir(folder).filePath("koo.mdb"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
        existing.close();
        // create must fail, leaving the existing koo.mdb with the same bytes.
        QVERIFY(!DataFolder::create(folder).isEmpty());
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("keep me"));
        // No settings file is written either, so the folder is not left half-made.
        QVERIFY(!QFile::exists(QDir(folder).filePath("vonu.ini")));
    }

    void demoFolderHoldsASmallThaiBusiness()
    {
        const QString folder = m_dir.filePath("demo");
        QCOMPARE(DemoData::make(folder), QString());
        openThroughSettingsFile(folder);
        const QSqlDatabase loan = Database::loan();
        const QSqlDatabase cust = Database::customers();

        const auto settings = SettingsRow::load(loan);
        // The receipt prefix joined with the first number takeNext hands out must read RC1-1, so
        // the demo's receipt counter starts fresh.
        QCOMPARE(settings->text("Pre_Recv1") + QString::number(SettingsRow::takeNext(loan, "Run_Recv")), QString("RC1-1"));
        QVERIFY(!settings->text("company_name").isEmpty());

        // Each penalty table has at least one row, and its durations rise strictly in ID order,
        // the first above 0.
        for (const QString &table : Columns::penaltyTables()) {
            SqlQuery steps(loan,
                           SqlStatement::withName("SELECT duration FROM {name} ORDER BY ID", table, Columns::penaltyTables()));
            int previous = 0, rows = 0;
            while (steps.next()) {
                QVERIFY(steps.value("duration").toInt() > previous);
                previous = steps.value("duration").toInt();
                ++rows;
            }
            QVERIFY(rows > 0);
        }

        EmployeeStore employees(loan);
        const auto admin = employees.login("admin", "admin");
        QCOMPARE(admin.outcome, EmployeeStore::LoginOutcome::Ok);
        QVERIFY(admin.employee->admin);
        QVERIFY(AccessRight::mayChange(admin.employee->policy));
        const auto clerk = employees.login("clerk", "clerk");
        QCOMPARE(clerk.outcome, EmployeeStore::LoginOutcome::Ok);
        QVERIFY(!clerk.employee->admin);
        QCOMPARE(clerk.employee->policy, AccessRight::ReadOnly.toString());
        // Passwords are compared case-sensitively: 'Admin' is refused as a wrong password, not as
        // an unknown user.
        QCOMPARE(employees.login("admin", "Admin").outcome, EmployeeStore::LoginOutcome::WrongPassword);

        const int customers = scalarSql(cust, "SELECT count(*) FROM Customer")->toInt();
        // DemoData::make with no counts given makes between 30 and 50 customers.
        QVERIFY(customers >= 30 && customers <= 50);
        // Each customer's code is its ID written as text, and the national IDs are all distinct
        // and all 13 characters long.
        QCOMPARE(scalarSql(cust, "SELECT count(*) FROM Customer WHERE C_code <> CAST(ID AS TEXT)")->toInt(), 0);
        QCOMPARE(scalarSql(cust, "SELECT count(DISTINCT C_ID) FROM Customer")->toInt(), customers);
        QCOMPARE(scalarSql(cust, "SELECT count(*) FROM Customer WHERE length(C_ID) <> 13")->toInt(), 0);
        // The Thai postal-code list comes with every new customer database.
        QCOMPARE(scalarSql(cust, "SELECT count(*) FROM Post_code")->toInt(), 7477);
        // Each customer's province, district, sub-district and postal code together match a row of
        // the postal-code list.
        QCOMPARE(scalarSql(cust,
                           "SELECT count(*) FROM Customer c WHERE NOT EXISTS (SELECT 1 FROM Post_code p"
                           " WHERE p.Province = c.C_Province AND p.District = c.C_Ampor"
                           " AND p.Sub_district = c.C_tumbol AND p.Post_code = c.zip)")
                     ->toInt(),
                 0);
        // city_call is 'True' exactly for customers in Bangkok, and for no other customer.
        QCOMPARE(scalarSql(cust,
                           "SELECT count(*) FROM Customer WHERE (C_Province = 'กรุงเทพมหานคร')"
                           " <> (city_call = 'True')")
                     ->toInt(),
                 0);
        // Each of the three lookup tables has at least one row.
        for (const char *table : {"pre_name", "size", "status_cust"})
            QVERIFY(
                scalarSql(cust, SqlStatement::withName("SELECT count(*) FROM {name}", table, {"pre_name", "size", "status_cust"}))
                    ->toInt()
                > 0);
    }

    // The program itself: --make-demo makes a folder, and the program starts on it.
    void programMakesADemoFolderAndStartsOnIt()
    {
        const QString folder = m_dir.filePath("cli");
        QProcess make;
        // --customers 5 gives exactly five customers, which is checked below.
        make.start(QStringLiteral(VONU_PROGRAM), {"--make-demo", folder, "--customers", "5"});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        QVERIFY(make.readAllStandardOutput().contains("Demo data folder made"));
        openThroughSettingsFile(folder);
        QCOMPARE(scalarSql(Database::customers(), "SELECT count(*) FROM Customer")->toInt(), 5);
        Database::closeAll();

        // A second make onto the same folder exits 1, a failed make, not 2, a refused command
        // line.
        QProcess again;
        again.start(QStringLiteral(VONU_PROGRAM), {"--make-demo", folder});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 1);

        QProcess run;
        run.start(QStringLiteral(VONU_PROGRAM), {"--data", folder});
        QVERIFY(run.waitForStarted());
        // A program that failed on the folder would have exited within 1.5 seconds, so one still
        // running then is taken as started.
        QVERIFY(!run.waitForFinished(1500)); // still running: it started on the folder
        run.kill();
        run.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
