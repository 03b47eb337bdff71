#include "employeestore.h"

#include "accessright.h"
#include "passwordhash.h"

#include "common/sqlquery.h"
#include "common/storedflag.h"

namespace vonu {

namespace {

Employee employeeFrom(const SqlQuery &row)
{
    Employee e;
    e.code = row.value(QStringLiteral("EN")).toString();
    e.name = row.value(QStringLiteral("E_name")).toString();
    e.policy = row.value(QStringLiteral("Policy")).toString();
    e.card = row.value(QStringLiteral("Card")).toString();
    e.tool = row.value(QStringLiteral("tool")).toString();
    e.blacklist = row.value(QStringLiteral("Blacklist")).toString();
    e.bk = row.value(QStringLiteral("BK")).toString();
    e.rs = row.value(QStringLiteral("RS")).toString();
    e.sp1 = row.value(QStringLiteral("Sp1")).toString();
    e.admin = StoredFlag(row.value(QStringLiteral("admin")));
    return e;
}

// The six rights the login copies must hold a value (an empty text is a value).
void requireRights(const SqlQuery &row)
{
    for (const char *column : {"Policy", "Card", "tool", "Blacklist", "BK", "RS"})
        if (row.value(QLatin1StringView(column)).isNull())
            throw Failure(QStringLiteral("Invalid use of Null"), 94);
}

} // namespace

bool EmployeeStore::hasAnyEmployee() const
{
    return scalarSql(m_db, "SELECT count(*) FROM employee")->toInt() > 0;
}

std::optional<Employee> EmployeeStore::find(const QString &code) const
{
    SqlQuery row(m_db, "SELECT * FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ') ORDER BY rowid LIMIT 1", {code});
    if (!row.next())
        return std::nullopt;
    return employeeFrom(row);
}

EmployeeStore::LoginCheck EmployeeStore::login(const QString &code, const QString &password)
{
    SqlQuery row(m_db, "SELECT rowid, * FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ') ORDER BY rowid LIMIT 1", {code});
    if (!row.next())
        return {LoginOutcome::UnknownCode, std::nullopt};
    const QVariant stored = row.value(QStringLiteral("PWD"));
    if (stored.isNull() || !PasswordHash::verify(stored.toString(), password))
        return {LoginOutcome::WrongPassword, std::nullopt};
    requireRights(row);
    const Employee employee = employeeFrom(row);
    const qint64 rowId = row.record().value(0).toLongLong();
    row.finish();
    if (PasswordHash::needsRehash(stored.toString()))
        storeHash(rowId, password);
    return {LoginOutcome::Ok, employee};
}

QList<EmployeeStore::Record> EmployeeStore::listByCode() const
{
    SqlQuery rows(m_db, "SELECT rowid, * FROM employee ORDER BY EN, rowid");
    QList<Record> records;
    while (rows.next())
        records.append({rows.record().value(0).toLongLong(), employeeFrom(rows)});
    return records;
}

namespace {

// Codes are compared as the login compares them (trailing blanks do not count): a second row of
// one code could never log in, and a password change of the first would not reach it.
[[noreturn]] void codeTaken(const QString &code)
{
    throw Failure(QStringLiteral("รหัสพนักงาน ") + code + QStringLiteral(" มีอยู่แล้ว กรุณาใช้รหัสอื่น"));
}

// Without an employee whose tools right is "อนุญาต" nobody could change users, rights or
// settings again: the last one keeps that right and is not deleted.
[[noreturn]] void lastToolHolder()
{
    throw Failure(EmployeeStore::LastToolHolderMessage.toString());
}

} // namespace

qint64 EmployeeStore::add(const Employee &e, const QString &password)
{
    const QString hash = PasswordHash::hash(password);
    // Inside the caller's transaction (the first run, the demo) the row is part of it; alone it
    // has a transaction of its own, so that an answer lost after the row was written is looked
    // up by the row, never written again.
    std::optional<Transaction> own;
    if (!Transaction::isOpenOn(m_db))
        own.emplace(m_db);
    // One statement checks and adds, so two workstations cannot both add one code.
    SqlQuery added(m_db,
                   "INSERT INTO employee (EN, E_name, PWD, Policy, Card, tool, Blacklist, Sp1, BK, RS, admin)"
                   " SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"
                   " WHERE NOT EXISTS (SELECT 1 FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ')) RETURNING rowid",
                   {e.code, e.name, hash, e.policy, e.card, e.tool, e.blacklist, e.sp1, e.bk, e.rs, e.admin ? 1 : 0, e.code});
    if (!added.next())
        codeTaken(e.code);
    const qint64 key = added.record().value(0).toLongLong();
    added.finish();
    if (own)
        own->commit({QStringLiteral("พนักงานรหัส ") + e.code,
                     QStringLiteral("รายชื่อในหน้าจอจัดระดับการเข้าถึงข้อมูลที่เปิดใหม่ ว่ามีรหัส ") + e.code + QStringLiteral(" แล้วหรือยัง"),
                     [key, code = e.code, hash](const QSqlDatabase &look) -> std::optional<bool> {
                         return scalarSql(look, "SELECT 1 FROM employee WHERE rowid = ? AND EN = ? AND PWD = ?", {key, code, hash})
                             .has_value();
                     }});
    return key;
}

void EmployeeStore::update(qint64 key, const Employee &e, const std::optional<QString> &password)
{
    // The row and its password together, named as its user knows them once stored.
    std::optional<Transaction> own;
    if (!Transaction::isOpenOn(m_db))
        own.emplace(m_db);
    const QString allowed = AccessRight::Allowed.toString();
    // One statement checks and writes, so two workstations cannot each take the right from one of
    // the last two holders.
    const int changed = execSql(m_db,
                                "UPDATE employee SET EN = ?, E_name = ?, Policy = ?, Card = ?, tool = ?, Blacklist = ?,"
                                " Sp1 = ?, BK = ?, RS = ?, admin = ? WHERE rowid = ? AND NOT EXISTS"
                                " (SELECT 1 FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ') AND rowid <> ?)"
                                // it keeps the right, or never held it, or another employee holds it
                                " AND (? = ? OR tool IS NOT ? OR EXISTS (SELECT 1 FROM employee WHERE tool = ? AND rowid <> ?))",
                                {e.code, e.name, e.policy, e.card, e.tool, e.blacklist, e.sp1, e.bk, e.rs, e.admin ? 1 : 0, key,
                                 e.code, key, e.tool, allowed, allowed, allowed, key});
    if (changed == 0) {
        if (!scalarSql(m_db, "SELECT 1 FROM employee WHERE rowid = ?", {key}))
            throw Failure(QStringLiteral("Row cannot be located for updating. Some values may have been changed since "
                                         "it was last read."));
        if (scalarSql(m_db, "SELECT 1 FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ') AND rowid <> ?", {e.code, key}))
            codeTaken(e.code);
        lastToolHolder();
    }
    if (password)
        storeHash(key, *password);
    if (own)
        own->commit({QStringLiteral("ข้อมูลพนักงานรหัส ") + e.code});
}

EmployeeStore::RemoveOutcome EmployeeStore::remove(qint64 key)
{
    // A transaction of its own, named by the code it deletes: what fails after it is said as
    // deleted, and a lost answer is looked up by the row being gone.
    Transaction transaction(m_db);
    const std::optional<QVariant> code = scalarSql(m_db, "SELECT EN FROM employee WHERE rowid = ?", {key});
    if (!code)
        return RemoveOutcome::NotFound;
    // One statement checks and deletes, so two workstations cannot each delete one of the last two.
    const QString allowed = AccessRight::Allowed.toString();
    if (execSql(m_db,
                "DELETE FROM employee WHERE rowid = ? AND (SELECT count(*) FROM employee) > 1"
                " AND (tool IS NOT ? OR EXISTS (SELECT 1 FROM employee WHERE tool = ? AND rowid <> ?))",
                {key, allowed, allowed, key})
        == 0)
        return scalarSql(m_db, "SELECT count(*) FROM employee")->toInt() > 1 ? RemoveOutcome::LastToolHolder
                                                                             : RemoveOutcome::LastEmployee;
    transaction.commit({QStringLiteral("การลบพนักงานรหัส ") + code->toString(),
                        QStringLiteral("รายชื่อในหน้าจอจัดระดับการเข้าถึงข้อมูลที่เปิดใหม่ ว่ารหัส ") + code->toString()
                            + QStringLiteral(" ยังอยู่หรือไม่"),
                        [key, code = *code](const QSqlDatabase &look) -> std::optional<bool> {
                            return !scalarSql(look, "SELECT 1 FROM employee WHERE rowid = ? AND EN IS ?", {key, code}).has_value();
                        }});
    return RemoveOutcome::Removed;
}

EmployeeStore::PasswordChange EmployeeStore::changePassword(const QString &code, const QString &oldPassword,
                                                            const QString &newPassword)
{
    const QString hash = PasswordHash::hash(newPassword);
    // The old password is compared and the new one stored in one transaction, whose lost answer
    // is looked up by the new hash: the change is never made twice, nor refused after it was made.
    Transaction transaction(m_db);
    const auto row =
        scalarSql(m_db, "SELECT rowid FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ') ORDER BY rowid LIMIT 1", {code});
    if (!row)
        return PasswordChange::WrongOldPassword;
    const QVariant stored = scalarSql(m_db, "SELECT PWD FROM employee WHERE rowid = ?", {*row}).value_or(QVariant());
    if (stored.isNull() || !PasswordHash::verify(stored.toString(), oldPassword))
        return PasswordChange::WrongOldPassword;
    if (newPassword.isEmpty())
        return PasswordChange::EmptyNewPassword;
    execSql(m_db, "UPDATE employee SET PWD = ? WHERE rowid = ?", {hash, *row});
    transaction.commit({QStringLiteral("รหัสผ่านใหม่ของพนักงานรหัส ") + code,
                        QStringLiteral("ว่าเข้าโปรแกรมด้วยรหัสผ่านใหม่ได้แล้วหรือยัง"),
                        [row = *row, hash](const QSqlDatabase &look) -> std::optional<bool> {
                            return scalarSql(look, "SELECT 1 FROM employee WHERE rowid = ? AND PWD = ?", {row, hash}).has_value();
                        }});
    return PasswordChange::Changed;
}

bool EmployeeStore::setPassword(const QString &code, const QString &password)
{
    const auto rowId =
        scalarSql(m_db, "SELECT rowid FROM employee WHERE rtrim(EN, ' ') = rtrim(?, ' ') ORDER BY rowid LIMIT 1", {code});
    if (!rowId)
        return false;
    storeHash(rowId->toLongLong(), password);
    return true;
}

Result<Employee> EmployeeStore::checkSupervisorPassword(const QString &typed)
{
    // A hash cannot be looked up, so each stored password is tried in storage order.
    SqlQuery rows(m_db, "SELECT rowid, * FROM employee WHERE PWD IS NOT NULL ORDER BY rowid");
    while (rows.next()) {
        const QString stored = rows.value(QStringLiteral("PWD")).toString();
        if (!PasswordHash::verify(stored, typed))
            continue;
        const Employee employee = employeeFrom(rows);
        const qint64 rowId = rows.record().value(0).toLongLong();
        rows.finish();
        if (PasswordHash::needsRehash(stored))
            storeHash(rowId, typed);
        if (!employee.admin)
            return Refusal{QStringLiteral("รหัสนี้ไม่มีสิทธิแก้ไข"), QStringLiteral("NotSupervisor")};
        return employee;
    }
    return Refusal{QStringLiteral("รหัสผ่านไม่ถูกต้อง"), QStringLiteral("WrongPassword")};
}

void EmployeeStore::storeHash(qint64 rowId, const QString &password)
{
    // Alone (a stored password hashed anew at a login) it is no one's change to tell of.
    std::optional<Transaction> own;
    if (!Transaction::isOpenOn(m_db))
        own.emplace(m_db);
    execSql(m_db, "UPDATE employee SET PWD = ? WHERE rowid = ?", {PasswordHash::hash(password), rowId});
    if (own)
        own->commitHousekeeping();
}

} // namespace vonu
