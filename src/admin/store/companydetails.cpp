#include "companydetails.h"

#include "common/database.h"
#include "common/jointconnection.h"
#include "common/messagetitles.h"
#include "common/schema/columns.h"
#include "common/storedflag.h"

namespace vonu {

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

bool sameMeaning(int column, const QVariant &a, const QVariant &b)
{
    if (column == CompanyDetails::KindColumn)
        return StoredFlag(a) == StoredFlag(b);
    return textOf(a) == textOf(b);
}

bool isEmpty(int column, const QVariant &value)
{
    if (column == CompanyDetails::KindColumn)
        return !ReadStoredFlag(value).has_value();
    return textOf(value).isEmpty();
}

// One connection for both copies: the loan database ("{from}") with the customer database
// ("{to}"), the customer file attached on the files, the two schemas on the server.
JointConnection openBoth()
{
    const QString name = QStringLiteral("company-details");
    if (const std::optional<ServerSettings> &server = Database::currentServer())
        return JointConnection(name, *server, server->loanSchema, server->customerSchema);
    return JointConnection(name, Database::loan().databaseName(), Database::customers().databaseName(),
                           QStringLiteral("customers"));
}

// Each copy's settings row (the first row), tagged 0 for the customer copy and 1 for the loan's.
SqlStatement readingStatement(const JointConnection &both)
{
    return both.named(SqlStatement::withNames(
        "SELECT 0, {names} FROM {to}.config_setting WHERE rowid = (SELECT min(rowid) FROM {to}.config_setting)"
        " UNION ALL SELECT 1, {names} FROM {from}.config_setting WHERE rowid = (SELECT min(rowid) FROM {from}.config_setting)",
        CompanyDetails::columns(), CompanyDetails::columns()));
}

// How many of the two settings rows hold the values (bound twice).
SqlStatement holdingStatement(const JointConnection &both)
{
    return both.named(SqlStatement::withNames(
        "SELECT (SELECT COUNT(*) FROM {to}.config_setting WHERE {matches}"
        " AND rowid = (SELECT min(rowid) FROM {to}.config_setting))"
        " + (SELECT COUNT(*) FROM {from}.config_setting WHERE {matches}"
        " AND rowid = (SELECT min(rowid) FROM {from}.config_setting))",
        CompanyDetails::columns(), CompanyDetails::columns()));
}

CompanyReading readWith(const QSqlDatabase &db, const SqlStatement &reading)
{
    CompanyReading read;
    SqlQuery q(db, reading);
    const auto columns = CompanyDetails::columns().size();
    while (q.next()) {
        QVariantList &copy = q.at(0).toInt() == 0 ? read.customerCopy : read.loanCopy;
        for (qsizetype i = 0; i < columns; ++i)
            copy << q.at(int(i) + 1);
    }
    // The sizes first: a missing copy never reads as the other one.
    read.stamp = RowStamp::of(QVariantList{read.customerCopy.size(), read.loanCopy.size()} + read.customerCopy + read.loanCopy);
    return read;
}

bool bothHold(const QSqlDatabase &db, const SqlStatement &holding, const QVariantList &values)
{
    return scalarSql(db, holding, values + values).value_or(0).toInt() == 2;
}

void writeCopy(const QSqlDatabase &db, const SqlStatement &update, const QVariantList &values, const QString &database)
{
    if (execSql(db, update, values) != 1)
        throw Failure(database + QStringLiteral("ไม่มีแถวตั้งค่า (ตาราง config_setting ว่าง) จึงยังไม่ได้จัดเก็บชื่อ-ที่อยู่บริษัทลงฐานข้อมูลใด"
                                                " แจ้งผู้ดูแลระบบ"));
}

} // namespace

QList<int> CompanyReading::conflicting() const
{
    QList<int> columns;
    if (customerCopy.size() != loanCopy.size())
        return columns;
    for (int i = 0; i < customerCopy.size(); ++i)
        if (!isEmpty(i, customerCopy[i]) && !isEmpty(i, loanCopy[i]) && !sameMeaning(i, customerCopy[i], loanCopy[i]))
            columns << i;
    return columns;
}

QVariantList CompanyReading::shown() const
{
    if (loanCopy.isEmpty())
        return customerCopy.isEmpty() ? QVariantList(CompanyDetails::columns().size()) : customerCopy;
    if (customerCopy.isEmpty())
        return loanCopy;
    QVariantList values = customerCopy;
    for (int i = 0; i < values.size(); ++i)
        if (isEmpty(i, customerCopy[i]))
            values[i] = loanCopy[i];
    return values;
}

namespace CompanyDetails {

const QStringList &columns()
{
    return Columns::customerSettingsRow();
}

CompanyReading read()
{
    const JointConnection both = openBoth();
    return readWith(both.db(), readingStatement(both));
}

std::optional<Refusal> store(const QVariantList &values, const RowStamp &asRead, UnsettledWrite &earlier)
{
    if (values.size() != columns().size())
        throw Failure(QStringLiteral("The lender's details need one value per column"));
    const JointConnection both = openBoth();
    const SqlStatement reading = readingStatement(both);
    const SqlStatement holding = holdingStatement(both);
    // An earlier save of this window whose outcome could not be told: when it landed, the copies
    // holding it are what the window stands on (the boundary says it was stored).
    const std::optional<QVariant> landed = earlier.findStored(both.db());

    Transaction transaction(both.db());
    both.lockSecond();
    if (bothHold(both.db(), holding, values))
        return std::nullopt; // nothing to write: the transaction ends unused
    if (readWith(both.db(), reading).stamp != asRead && !(landed && bothHold(both.db(), holding, landed->toList())))
        return Refusal{QStringLiteral("ชื่อ-ที่อยู่บริษัทถูกแก้ไขหลังจากที่หน้าจอนี้อ่านข้อมูลไว้ จึงยังไม่ได้จัดเก็บการแก้ไขนี้"),
                       QStringLiteral("changed-elsewhere"), ErrorTitle};
    writeCopy(both.db(),
              both.named(SqlStatement::withNames(
                  "UPDATE {to}.config_setting SET {assignments} WHERE rowid = (SELECT min(rowid) FROM {to}.config_setting)",
                  columns(), columns())),
              values, QStringLiteral("ฐานข้อมูลลูกค้า"));
    writeCopy(both.db(),
              both.named(SqlStatement::withNames(
                  "UPDATE {from}.config_setting SET {assignments} WHERE rowid = (SELECT min(rowid) FROM {from}.config_setting)",
                  columns(), columns())),
              values, QStringLiteral("ฐานข้อมูลเงินกู้"));
    // Looked up after a lost answer: stored when both copies hold the values, not stored when
    // both are still as read, not to be told otherwise (another save came between).
    const LandedCheck check{QStringLiteral("ชื่อ-ที่อยู่บริษัท (ทั้งในฐานข้อมูลลูกค้าและฐานข้อมูลเงินกู้)"),
                            QStringLiteral("หน้าจอ \"ชื่อ - ที่อยู่บริษัท\" ที่เปิดใหม่"),
                            [reading, holding, values, asRead](const QSqlDatabase &db) -> std::optional<bool> {
                                if (bothHold(db, holding, values))
                                    return true;
                                if (readWith(db, reading).stamp == asRead)
                                    return false;
                                return std::nullopt;
                            },
                            QVariant(values)};
    earlier.run([&] { return transaction.commit(check); });
    return std::nullopt;
}

} // namespace CompanyDetails
} // namespace vonu
