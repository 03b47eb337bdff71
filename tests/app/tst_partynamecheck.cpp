/*
 * Builds a loan and a customer database in a temporary folder, stores two customers and three
 * contracts, and checks what PartyNameCheck::find reports as a name mismatch. It then writes
 * first-run settings into the same folder and checks the text report that PartyNameCheck::run
 * prints, and that run fails on a folder without settings.
 */
#include "app/datafolder.h"
#include "app/partynamecheck.h"
#include "common/database.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <tuple>

using namespace vonu;

// The check of stored contracts whose borrower's first and last name belong to another customer
// than the one their code names.
class TestPartyNameCheck : public QObject
{
    Q_OBJECT

private slots:
    void listsContractsOfAnotherCustomersName()
    {
        QTemporaryDir dir;
        const QString loanPath = dir.filePath("koo.mdb"), custPath = dir.filePath("QXcustomer.mdb");
        QCOMPARE(DataFolder::createMissingDatabases(loanPath, custPath, dir.filePath("ClosedPolicy.mdb")), QString());
        {
            const QSqlDatabase loan = Database::openPrivate("check-test:loan", loanPath);
            const QSqlDatabase customers = Database::openPrivate("check-test:cust", custPath);
            // Customer codes 1 and 31; the first contract below carries customer 31's name under
            // code 1.
            for (const auto &[code, name, surname] : {std::tuple{"1", "กาญจนา", "แก้วมณี"}, std::tuple{"31", "สุรชัย", "มั่นคง"}})
                execSql(customers, "INSERT INTO Customer (C_code, C_name, C_Sname) VALUES (?, ?, ?)",
                        {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(surname)});
            // Every contract gets customer 1's full name in Ku_name, so only the code and the
            // first and last name differ between them.
            const auto contract = [&](const char *number, const char *code, const char *first, const char *last) {
                execSql(loan, "INSERT INTO Policy (Policy_no, Ku_code, Ku_name, Ku_Fname, Ku_Lname) VALUES (?, ?, ?, ?, ?)",
                        {QString::fromUtf8(number), QString::fromUtf8(code), QStringLiteral("นางกาญจนา แก้วมณี"),
                         QString::fromUtf8(first), QString::fromUtf8(last)});
            };
            contract("69-06-02-01", "1", "สุรชัย", "มั่นคง");  // the previous borrower's name stayed
            contract("69-06-02-02", "1", "กาญจนา ", "แก้วมณี"); // a blank does not count
            contract("69-06-02-03", "9", "ใคร", "ไม่รู้");       // no customer has the code
            const QList<PartyNameCheck::Mismatch> found = PartyNameCheck::find(loan, customers);
            // Contract 01 is reported for another customer's name and 03 for a code no customer
            // holds, in that order; 02 is left out.
            QCOMPARE(found.size(), 2);
            QCOMPARE(found[0].policyNo, QString("69-06-02-01"));
            QCOMPARE(found[0].storedName, QString("สุรชัย มั่นคง"));
            QCOMPARE(found[0].customerName, QString("กาญจนา แก้วมณี"));
            QCOMPARE(found[1].policyNo, QString("69-06-02-03"));
            // With no customer for code 9 there is no name to compare, so customerName stays
            // empty, yet the contract is still listed.
            QVERIFY(found[1].customerName.isEmpty());
            QCOMPARE(scalarSql(loan, "SELECT Ku_Fname FROM Policy WHERE Policy_no = '69-06-02-01'")->toString(),
                     QString("สุรชัย")); // nothing rewritten
        }
        // Only after the block has dropped its handles, so neither connection is still in use when
        // Qt removes it.
        QSqlDatabase::removeDatabase("check-test:loan");
        QSqlDatabase::removeDatabase("check-test:cust");

        // On a data folder: one line a contract, then the count; a folder without settings is an error.
        QCOMPARE(SettingsFile::writeFirstRun(dir.path()), QString());
        QString text;
        QTextStream out(&text);
        QCOMPARE(PartyNameCheck::run(dir.path(), out), QString());
        // QTextStream buffers its writes, so `text` holds the report only after the flush.
        out.flush();
        // Each line is tab-separated: policy number, code, Ku_name, then the stored and the
        // customer's name with their labels.
        QVERIFY2(text.startsWith("69-06-02-01\t1\tนางกาญจนา แก้วมณี\tstored: สุรชัย มั่นคง\tcustomer: กาญจนา แก้วมณี\n"),
                 qPrintable(text));
        QVERIFY(text.endsWith("\n2 contract(s) whose borrower's stored name is not that of the customer with its code\n"));
        QTemporaryDir empty;
        QVERIFY(!PartyNameCheck::run(empty.path(), out).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPartyNameCheck)
#include "tst_partynamecheck.moc"
