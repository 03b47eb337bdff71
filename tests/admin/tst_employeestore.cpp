/*
 * Tests password hashing and EmployeeStore's login, supervisor check and rules for adding,
 * updating and removing employees. Each test slot takes a store on a newly created database file
 * from freshStore. It seeds rows through the store or by raw SQL, then asserts on login outcomes,
 * Failure messages and columns read back with scalarSql. Raw SQL writes rows the store itself
 * would not add, such as a duplicate code, a plain-text, empty or NULL password and a NULL right.
 */
#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "admin/passwordhash.h"

#include "common/settingsfile.h"
#include "common/sqlquery.h"
#include "support/newloandb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// Builds an employee named after its code, with a read-only policy and every other right allowed;
// tests change one field of it at a time.
Employee clerk(const QString &code, bool admin)
{
    const QString allowed = AccessRight::Allowed.toString();
    return {.code = code,
            .name = code + QStringLiteral(" name"),
            .policy = AccessRight::ReadOnly.toString(),
            .card = allowed,
            .tool = allowed,
            .blacklist = allowed,
            .bk = allowed,
            .rs = allowed,
            .sp1 = {},
            .admin = admin};
}

} // namespace

class TestEmployeeStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Connection to the current test's database; it is cleared before each new one is made.
    QSqlDatabase m_db;
    // Counter that gives each fresh database file its own name: koo1.mdb, koo2.mdb and so on.
    int m_files = 0;

    // Each test works on a database of its own.
    EmployeeStore freshStore()
    {
        // The old handle is dropped and connections are closed before a new database opens in the
        // same folder.
        m_db = QSqlDatabase();
        Database::closeAll();
        m_db = newLoanDatabase(m_dir.filePath(QStringLiteral("koo%1.mdb").arg(++m_files)), "loan");
        return EmployeeStore(m_db);
    }

private slots:
    void cleanupTestCase()
    {
        m_db = QSqlDatabase();
        Database::closeAll();
    }

    void hashesAreSaltedAndExact()
    {
        const QString a = PasswordHash::hash("Secret 1");
        QVERIFY(a.startsWith("$argon2id$"));
        // Two hashes of one password differ, so each hash carries its own salt.
        QVERIFY(a != PasswordHash::hash("Secret 1"));
        QVERIFY(PasswordHash::verify(a, "Secret 1"));
        // Case, added or missing blanks and empty input all fail, so the comparison trims and
        // folds nothing.
        for (const char *wrong : {"secret 1", "Secret 1 ", " Secret 1", "Secret  1", "Secret1", ""})
            QVERIFY2(!PasswordHash::verify(a, wrong), wrong);
        QVERIFY(PasswordHash::verify(PasswordHash::hash(""), ""));
        QVERIFY(PasswordHash::verify(PasswordHash::hash("รหัสลับ"), "รหัสลับ"));
        QVERIFY(!PasswordHash::needsRehash(a));
        // A string that is not a hash reports that it needs rehashing.
        QVERIFY(PasswordHash::needsRehash("plain"));
    }

    void storedPasswordsAreNeverPlainText()
    {
        EmployeeStore store = freshStore();
        QVERIFY(!store.hasAnyEmployee());
        store.add(clerk("c1", false), "clerk");
        QVERIFY(store.hasAnyEmployee());
        QVERIFY(store.setPassword("c1", "new one"));
        // An unknown code changes nothing and reports false.
        QVERIFY(!store.setPassword("nobody", "x"));
        const QString stored = scalarSql(m_db, "SELECT PWD FROM employee")->toString();
        // The column holds a hash, not the text that was set, and the old password stops working.
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(!stored.contains("new one"));
        QCOMPARE(store.login("c1", "new one").outcome, EmployeeStore::LoginOutcome::Ok);
        QCOMPARE(store.login("c1", "clerk").outcome, EmployeeStore::LoginOutcome::WrongPassword);
    }

    void loginComparesThePasswordExactly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::newRow("right") << "c1" << "Pass" << int(EmployeeStore::LoginOutcome::Ok);
        // Trailing blanks in the typed code are ignored, while the password must match to the
        // character.
        QTest::newRow("code with a trailing blank") << "c1 " << "Pass" << int(EmployeeStore::LoginOutcome::Ok);
        QTest::newRow("other case") << "c1" << "pass" << int(EmployeeStore::LoginOutcome::WrongPassword);
        QTest::newRow("extra blank") << "c1" << "Pass " << int(EmployeeStore::LoginOutcome::WrongPassword);
        QTest::newRow("empty") << "c1" << "" << int(EmployeeStore::LoginOutcome::WrongPassword);
        QTest::newRow("unknown code") << "c9" << "Pass" << int(EmployeeStore::LoginOutcome::UnknownCode);
        QTest::newRow("empty code") << "" << "Pass" << int(EmployeeStore::LoginOutcome::UnknownCode);
    }
    void loginComparesThePasswordExactly()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        EmployeeStore store = freshStore();
        store.add(clerk("c1", false), "Pass");
        const auto check = store.login(code, password);
        QCOMPARE(int(check.outcome), outcome);
        // An employee comes back only with Ok; every refusal carries none.
        QCOMPARE(check.employee.has_value(), outcome == int(EmployeeStore::LoginOutcome::Ok));
    }

    // Older data may hold a code twice (the store no longer adds one).
    void loginKeepsTheRowsRightsAndTakesTheFirstRowOfACode()
    {
        EmployeeStore store = freshStore();
        store.add(clerk("c1", false), "one");
        store.add(clerk("c2", true), "two");
        // Turns c2's later row into a second c1 with an allowed policy, so login must pick by row
        // order and take that row's rights alone.
        execSql(m_db, "UPDATE employee SET EN = 'c1', Policy = ? WHERE EN = 'c2'", {AccessRight::Allowed.toString()});
        // The second row's password is refused, because only the first row of a code is checked.
        QCOMPARE(store.login("c1", "two").outcome, EmployeeStore::LoginOutcome::WrongPassword);
        const auto check = store.login("c1", "one");
        QCOMPARE(check.outcome, EmployeeStore::LoginOutcome::Ok);
        QCOMPARE(check.employee->policy, AccessRight::ReadOnly.toString());
        QCOMPARE(check.employee->name, QString("c1 name"));
        QVERIFY(!check.employee->admin);
    }

    // A second row of a code could never log in, and the first's password change would miss it.
    void aCodeAnotherRowHoldsIsRefused()
    {
        EmployeeStore store = freshStore();
        const qint64 first = store.add(clerk("c1", false), "one");
        const qint64 second = store.add(clerk("c2", false), "two");
        // The expected message quotes the code as it was passed, so its trailing blank shows as a
        // second space.
        const QString taken = "รหัสพนักงาน c1  มีอยู่แล้ว กรุณาใช้รหัสอื่น";
        try {
            store.add(clerk("c1 ", true), "three"); // trailing blanks do not count, as at the login
            QFAIL("a second c1 was added");
        } catch (const Failure &f) {
            QCOMPARE(f.message(), taken);
        }
        // Changing another employee's code to one already held fails the same way, and the store
        // keeps its two rows.
        QVERIFY_THROWS_EXCEPTION(Failure, store.update(second, clerk("c1", false), QString("x")));
        QCOMPARE(store.listByCode().size(), 2);
        QCOMPARE(store.login("c2", "two").outcome, EmployeeStore::LoginOutcome::Ok); // nothing of it stored
        // Updating c1 with its own code is not a clash.
        store.update(first, clerk("c1", true), std::nullopt);                        // its own code is no other's
        QVERIFY(store.find("c1")->admin);
    }

    // Somebody always keeps the tools right "อนุญาต", so users and settings can still be changed.
    void theLastToolHolderKeepsTheRight()
    {
        EmployeeStore store = freshStore();
        Employee holder = clerk("t1", false);
        Employee viewer = clerk("v1", false);
        viewer.tool = AccessRight::ReadOnly.toString();
        const qint64 t1 = store.add(holder, "one");
        const qint64 v1 = store.add(viewer, "two");
        // t1 is the only employee allowed the tools right, so removing it is refused with an
        // outcome, not an exception.
        QCOMPARE(store.remove(t1), EmployeeStore::RemoveOutcome::LastToolHolder);
        Employee demoted = holder;
        demoted.tool = AccessRight::ReadOnly.toString();
        try {
            // Demoting the last holder throws instead, and the stored right stays allowed.
            store.update(t1, demoted, std::nullopt);
            QFAIL("the last holder lost the tools right");
        } catch (const Failure &f) {
            QCOMPARE(f.message(), EmployeeStore::LastToolHolderMessage.toString());
        }
        QCOMPARE(store.find("t1")->tool, AccessRight::Allowed.toString());
        // An update that keeps the right may still change the password.
        store.update(t1, holder, QString("new")); // keeping the right is no change of it
        QCOMPARE(store.login("t1", "new").outcome, EmployeeStore::LoginOutcome::Ok);

        // Once another holds it, the first may give it up or go.
        viewer.tool = AccessRight::Allowed.toString();
        store.update(v1, viewer, std::nullopt);
        store.update(t1, demoted, std::nullopt);
        // After the swap, v1 is the sole holder; once t1 is gone, v1 is also the last employee,
        // which is refused with an outcome of its own.
        QCOMPARE(store.remove(v1), EmployeeStore::RemoveOutcome::LastToolHolder);
        QCOMPARE(store.remove(t1), EmployeeStore::RemoveOutcome::Removed);
        QCOMPARE(store.remove(v1), EmployeeStore::RemoveOutcome::LastEmployee);
    }

    // Data without any holder (older folders): employees without the right are still deleted.
    void withoutAnyHolderOthersAreStillDeleted()
    {
        EmployeeStore store = freshStore();
        Employee a = clerk("a", false);
        a.tool = AccessRight::NotAllowed.toString();
        store.add(a, "x");
        a.code = "b";
        const qint64 b = store.add(a, "y");
        // With no tools holder in the table, the holder rule does not block removing b.
        QCOMPARE(store.remove(b), EmployeeStore::RemoveOutcome::Removed);
    }

    void anEmptyStoredPasswordMatchesOnlyAnEmptyOneAndAMissingOneNothing()
    {
        EmployeeStore store = freshStore();
        execSql(m_db, "INSERT INTO employee (EN, PWD) VALUES ('e', ''), ('n', NULL)");
        // An empty stored password matches only an empty one, while NULL matches nothing, not even
        // an empty password.
        QCOMPARE(store.login("e", "").outcome, EmployeeStore::LoginOutcome::Ok);
        QCOMPARE(store.login("e", " ").outcome, EmployeeStore::LoginOutcome::WrongPassword);
        QCOMPARE(store.login("n", "").outcome, EmployeeStore::LoginOutcome::WrongPassword);
    }

    void aRightWithNoValueFailsTheLogin()
    {
        EmployeeStore store = freshStore();
        execSql(m_db, "INSERT INTO employee (EN, PWD, RS) VALUES ('x', 'p', NULL)");
        // A NULL right makes login throw Failure rather than return an outcome.
        QVERIFY_THROWS_EXCEPTION(Failure, store.login("x", "p"));
    }

    void aLegacyPlainPasswordIsAcceptedOnceAndRehashed()
    {
        EmployeeStore store = freshStore();
        execSql(m_db, "INSERT INTO employee (EN, PWD, Policy) VALUES ('old', 'Plain', 'อนุญาต')");
        // The wrong case is refused and leaves the plain value unchanged; only a correct login
        // rewrites it as a hash, after which the same password still logs in.
        QCOMPARE(store.login("old", "plain").outcome, EmployeeStore::LoginOutcome::WrongPassword);
        QCOMPARE(scalarSql(m_db, "SELECT PWD FROM employee")->toString(), QString("Plain"));
        const auto check = store.login("old", "Plain");
        QCOMPARE(check.outcome, EmployeeStore::LoginOutcome::Ok);
        QCOMPARE(check.employee->policy, AccessRight::Allowed.toString());
        const QString stored = scalarSql(m_db, "SELECT PWD FROM employee")->toString();
        QVERIFY(PasswordHash::isHash(stored));
        QCOMPARE(store.login("old", "Plain").outcome, EmployeeStore::LoginOutcome::Ok);
    }

    void theSupervisorFlagComesFromAdminNotFromTheMasterPassword()
    {
        EmployeeStore store = freshStore();
        // The built-in master password is used here as an ordinary password, to show it grants no
        // admin flag at login or in the supervisor check.
        const QString master = QLatin1StringView(SettingsFile::BuiltInMasterPassword);
        store.add(clerk("clerk", false), master);
        store.add(clerk("boss", true), "boss pass");
        const auto clerkLogin = store.login("clerk", master);
        QCOMPARE(clerkLogin.outcome, EmployeeStore::LoginOutcome::Ok);
        QVERIFY(!clerkLogin.employee->admin);
        QVERIFY(store.login("boss", "boss pass").employee->admin);

        // The check finds the row holding this password, and since that row is not admin it
        // returns a refusal.
        const auto byMaster = store.checkSupervisorPassword(master);
        QVERIFY(!byMaster.ok());
        QCOMPARE(byMaster.refusal().message, QString("รหัสนี้ไม่มีสิทธิแก้ไข"));
        const auto bySupervisor = store.checkSupervisorPassword("boss pass");
        QVERIFY(bySupervisor.ok());
        // On success the result carries the matching employee, here the one admin with this
        // password.
        QCOMPARE(bySupervisor->code, QString("boss"));
    }

    void supervisorCheckMatchesExactlyAndTheFirstRowDecides()
    {
        EmployeeStore store = freshStore();
        store.add(clerk("first", false), "shared");
        store.add(clerk("second", true), "shared");
        store.add(clerk("third", true), "Boss");
        // The first row with a matching password decides: it is not admin, so the admin second row
        // sharing the password does not help.
        QCOMPARE(store.checkSupervisorPassword("shared").refusal().code, QString("NotSupervisor"));
        QVERIFY(store.checkSupervisorPassword("Boss").ok());
        // Near misses, a string with SQL quotes and an empty password all get the same
        // wrong-password refusal.
        for (const char *wrong : {"boss", "Boss ", "' OR '1'='1", ""}) {
            const auto check = store.checkSupervisorPassword(wrong);
            QVERIFY2(!check.ok(), wrong);
            QCOMPARE(check.refusal().message, QString("รหัสผ่านไม่ถูกต้อง"));
        }
        // An empty flag, as an old file may hold it (the server's number column holds no text).
        if (testsOnServer())
            return;
        execSql(m_db, "UPDATE employee SET admin = '' WHERE EN = 'third'");
        QCOMPARE(store.checkSupervisorPassword("Boss").refusal().code, QString("NotSupervisor"));
    }
};

QTEST_GUILESS_MAIN(TestEmployeeStore)
#include "tst_employeestore.moc"
