#pragma once

#include "employee.h"

#include "common/failure.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace vonu {

// The employee table of the loan database. Passwords are stored as argon2id hashes and compared
// exactly; a password stored before hashing is accepted once and hashed at that login.
class EmployeeStore
{
public:
    // Why the last employee with the tools right "อนุญาต" keeps it.
    static constexpr QStringView LastToolHolderMessage = u"ต้องมีพนักงานอย่างน้อยหนึ่งคนที่มีสิทธิ์ เครืองมือ \"อนุญาต\" จึงจะแก้ไขผู้ใช้และค่าเริ่มต้นได้";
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

    // An employee with the key of its row (stable while the row lives).
    struct Record
    {
        qint64 key = 0;
        Employee employee;
    };
    // Every employee in code order (rows of one code in storage order).
    QList<Record> listByCode() const;

    // Appends a row with `password` hashed; returns its key. Throws Failure ("รหัสพนักงาน <code>
    // มีอยู่แล้ว กรุณาใช้รหัสอื่น") when another row holds the code (trailing blanks not counted).
    qint64 add(const Employee &employee, const QString &password);

    // Replaces every column of the row `key`; the password only when `password` is given (then
    // hashed), in one transaction (part of the caller's when one is open). Throws Failure when the
    // row is no longer there, another row holds the code, or it would take the tools right
    // "อนุญาต" from its last holder (`LastToolHolderMessage`).
    void update(qint64 key, const Employee &employee, const std::optional<QString> &password);

    // Deletes the row `key`, unless it is the last employee (then nobody could log in) or the last
    // whose tools right is "อนุญาต" (then nobody could change users, rights or settings again).
    // One transaction, named "การลบพนักงานรหัส <code>" (Transaction::commit).
    enum class RemoveOutcome { Removed, LastEmployee, LastToolHolder, NotFound };
    RemoveOutcome remove(qint64 key);

    // The password change of the logged-in employee (first row of `code`): the old password must
    // match exactly and the new one must not be empty; it is stored hashed.
    enum class PasswordChange { Changed, WrongOldPassword, EmptyNewPassword };
    PasswordChange changePassword(const QString &code, const QString &oldPassword, const QString &newPassword);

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
