#pragma once

#include "common/contractperiod.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vonu {

// The settings row: the first row of config_setting in the loan database, read at the moment a
// window needs it (a saved change reaches the next load). Columns are found by name without
// regard to letter case.
class SettingsRow
{
public:
    // Receipt copies, from recv_cfg: "1", "2", anything else separate copies.
    enum class ReceiptCopies { OriginalOnly, OriginalAndCopyOnOneSheet, SeparateCopies };
    // Number printed on documents, from Policy_use: "1" the system's number, anything else Ref_no.
    enum class PrintedNumber { SystemNumber, OwnNumber };

    // The first row; nothing when the table has no row. Throws DbFailure on a database error.
    static std::optional<SettingsRow> load(const QSqlDatabase &db);

    // A column's value; throws Failure when the table has no such column.
    QVariant value(const QString &column) const;
    // The value as text ("" when empty), as a number (0 when empty or not a number), as a
    // Boolean (true for any non-zero value and for the text "True" in any case).
    QString text(const QString &column) const;
    double number(const QString &column) const;
    bool flag(const QString &column) const;

    ReceiptCopies receiptCopies() const { return receiptCopiesOf(text(QStringLiteral("recv_cfg"))); }
    PrintedNumber printedNumber() const { return printedNumberOf(text(QStringLiteral("Policy_use"))); }
    // Days in a month for CAL 2 on daily contracts: 30 when empty or not above 0.
    double daysPerMonth() const;
    // The InterestMethod code a new contract of `period` gets.
    QString interestMethodFor(ContractPeriod period) const;

    // The code rules, for values read elsewhere.
    static ReceiptCopies receiptCopiesOf(const QString &code);
    static PrintedNumber printedNumberOf(const QString &code);
    // The contract counter of a period (Run_Policy, Run_Policy2, Run_Policy3).
    static QString contractCounter(ContractPeriod period);

    // The counters: each holds the next number to use.
    static const QStringList &counterColumns();
    // Returns the number to use from `counterColumn` (one of counterColumns(), any letter case) and
    // stores the next one, in one statement: atomic on its own, and part of the caller's
    // Transaction when one is open (a contract or receipt that fails to commit then gives its
    // number back). An empty counter counts as 1. Throws Failure for another column name or when
    // the settings row is missing, DbFailure on a database error.
    static qint64 takeNext(const QSqlDatabase &db, const QString &counterColumn);
    // Has `counterColumn` hold at least `next` (a number taken past those already held), in the
    // caller's transaction; a counter already there stays.
    static void raiseTo(const QSqlDatabase &db, const QString &counterColumn, qint64 next);

private:
    explicit SettingsRow(QSqlRecord record) : m_record(std::move(record)) {}
    QSqlRecord m_record;
};

} // namespace vonu
