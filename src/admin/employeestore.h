#pragma once

#include "employee.h"

#include "common/failure.h"

#include <QSqlDatabase>

#include <optional>

namespace vonu {

// The employee table of the loan database. Passwords are stored as argon2id hashes and compared
// exactly; a password stored before hashing is accepted once and hashed at that login.
class EmployeeStore
{
public:
    enum class LoginOutcome { Ok, UnknownCode, WrongPassword };
    struct LoginCheck
    {
        LoginOutcome outcome = LoginOutcome::UnknownCode;
        std::optional<Employee> employee; // set for Ok only
    };

    explicit EmployeeStore(QSqlDatabase db) : m_db(std::move(db)) {}

    bool hasAnyEmployee() const;

    // The first row (in storage order) whose code equals `code`; trailing blanks do not count.
    std::optional<Employee> find(const QString &code) const;

    // The login: the first row of that code, then its password, exactly (an empty stored password
    // matches an empty one typed; a missing one never matches). On Ok the employee's rights and
    // supervisor flag are those to keep for the run. Throws Failure when a right the login copies
    // holds no value at all.
    LoginCheck login(const QString &code, const QString &password);

    // Appends a row with `password` hashed.
    void add(const Employee &employee, const QString &password);

    // Replaces the password of the first row of that code; false when there is none.
    bool setPassword(const QString &code, const QString &password);

    // The payment window's supervisor check: the first row (in storage order) whose password is
    // exactly `typed` decides. Refusals: "รหัสผ่านไม่ถูกต้อง" (code "WrongPassword") when no
    // employee has it, "รหัสนี้ไม่มีสิทธิแก้ไข" ("NotSupervisor") when that employee's admin is
    // not set.
    Result<Employee> checkSupervisorPassword(const QString &typed);

private:
    void storeHash(qint64 rowId, const QString &password);
    QSqlDatabase m_db;
};

} // namespace vonu
