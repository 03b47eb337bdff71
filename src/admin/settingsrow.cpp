/*
 * Reads the first config_setting row into a record and answers typed questions on its columns
 * through value, which matches names in any letter case. takeNext and raiseTo bypass any loaded
 * row: each works on the lowest-rowid row with one SQL statement. A SettingsRow loaded earlier
 * therefore keeps the counter values it was read with.
 */
#include "settingsrow.h"

#include "common/failure.h"
#include "common/numbers.h"
#include "common/schema/columns.h"
#include "common/sqlquery.h"
#include "common/storedflag.h"

namespace vonu {

namespace {

constexpr double DefaultDaysPerMonth = 30;

// Gives the spelling from names that matches column in any letter case, or an empty string when
// none matches.
QString canonicalColumn(const QStringList &names, const QString &column)
{
    for (const QString &name : names)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

} // namespace

std::optional<SettingsRow> SettingsRow::load(const QSqlDatabase &db)
{
    SqlQuery query(db, "SELECT * FROM config_setting");
    if (!query.next())
        return std::nullopt;
    SettingsRow row(query.record());
    // The record is taken before finish ends the active query. The row holds its own QSqlRecord
    // value.
    query.finish();
    return row;
}

QVariant SettingsRow::value(const QString &column) const
{
    for (int i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_record.value(i);
    throw Failure(QStringLiteral("Item cannot be found in the collection: ") + column, 3265);
}

QString SettingsRow::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

double SettingsRow::number(const QString &column) const
{
    double n = 0;
    // The text is trimmed before parsing. When parsing fails, 0 is returned whatever ParseNumber
    // left in n.
    return ParseNumber(text(column).trimmed(), &n) ? n : 0;
}

bool SettingsRow::flag(const QString &column) const
{
    return StoredFlag(value(column));
}

double SettingsRow::daysPerMonth() const
{
    const double days = number(QStringLiteral("Day_Per_Month"));
    // A zero, negative, empty or non-numeric Day_Per_Month gives 30, since number yields 0 for the
    // last two.
    return days > 0 ? days : DefaultDaysPerMonth;
}

QString SettingsRow::interestMethodFor(ContractPeriod period) const
{
    switch (period) {
    case ContractPeriod::Daily:
        return text(QStringLiteral("Int_Cal_Daily"));
    case ContractPeriod::Weekly:
        return text(QStringLiteral("Int_Cal_Weekly"));
    case ContractPeriod::Monthly:
        // Monthly breaks out to the return below, so any value not listed also gets the monthly
        // column.
        break;
    }
    return text(QStringLiteral("Int_Cal_Monthly"));
}

SettingsRow::ReceiptCopies SettingsRow::receiptCopiesOf(const QString &code)
{
    // The comparisons are exact: " 1" gives SeparateCopies.
    if (code == u"1")
        return ReceiptCopies::OriginalOnly;
    if (code == u"2")
        return ReceiptCopies::OriginalAndCopyOnOneSheet;
    return ReceiptCopies::SeparateCopies;
}

SettingsRow::PrintedNumber SettingsRow::printedNumberOf(const QString &code)
{
    return code == u"1" ? PrintedNumber::SystemNumber : PrintedNumber::OwnNumber;
}

QString SettingsRow::contractCounter(ContractPeriod period)
{
    switch (period) {
    case ContractPeriod::Daily:
        return QStringLiteral("Run_Policy");
    case ContractPeriod::Weekly:
        return QStringLiteral("Run_Policy2");
    case ContractPeriod::Monthly:
        break;
    }
    return QStringLiteral("Run_Policy3");
}

const QStringList &SettingsRow::counterColumns()
{
    static const QStringList names = {
        QStringLiteral("Run_Policy"), QStringLiteral("Run_Policy2"), QStringLiteral("Run_Policy3"),
        QStringLiteral("Run_Recv"),   QStringLiteral("Run_Recv2"),   QStringLiteral("Run_VAT"),
    };
    return names;
}

qint64 SettingsRow::takeNext(const QSqlDatabase &db, const QString &counterColumn)
{
    const QString column = canonicalColumn(counterColumns(), counterColumn);
    // One statement reads and advances the first row's counter, so no other workstation can read
    // the same value in between. A counter without a value (Null or empty text) starts at 1.
    SqlQuery query(db,
                   SqlStatement::withName("UPDATE config_setting"
                                          " SET {name} = COALESCE(CAST(NULLIF(CAST({name} AS TEXT), '') AS INTEGER), 1) + 1"
                                          " WHERE rowid = (SELECT min(rowid) FROM config_setting)"
                                          " RETURNING {name} - 1",
                                          column, counterColumns()));
    // RETURNING yields the new value minus one. A stored 41 becomes 42 and 41 is returned; an
    // empty counter becomes 2 and 1 is returned. No row back means the UPDATE matched nothing
    // because config_setting is empty.
    if (!query.next())
        throw Failure(QStringLiteral("The settings row is missing (config_setting has no row)"));
    const qint64 number = query.record().value(0).toLongLong();
    query.finish();
    return number;
}

void SettingsRow::raiseTo(const QSqlDatabase &db, const QString &counterColumn, qint64 next)
{
    const QString column = canonicalColumn(counterColumns(), counterColumn);
    // This only raises the counter, with empty counting as 1. With 50 stored, raiseTo(60) stores
    // 60 and raiseTo(40) changes nothing, and neither case is reported.
    execSql(db,
            SqlStatement::withName("UPDATE config_setting SET {name} = ?"
                                   " WHERE rowid = (SELECT min(rowid) FROM config_setting)"
                                   " AND COALESCE(CAST(NULLIF(CAST({name} AS TEXT), '') AS INTEGER), 1) < ?",
                                   column, counterColumns()),
            {next, next});
}

} // namespace vonu
