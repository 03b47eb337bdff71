#pragma once

#include "common/archivesite.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu {

// The contract numbers (Policy_no) and own contract numbers (Ref_no) already given: those a live
// contract holds (the loan database) and those an archived one holds (the archive beside it),
// each found through an index. Throws DbFailure.
class HeldContractNumbers
{
public:
    HeldContractNumbers(const QSqlDatabase &loan, const ArchiveSite &archive) : m_loan(loan), m_archive(loan, archive) {}

    bool contractNumber(const QString &policyNo) const;
    bool ownNumber(const QString &ownNumber) const;

    // The contract other than `policyNo` that holds the own number `ownNumber` (the first by
    // number, a live one before an archived one).
    struct Holder
    {
        QString policyNo;
        QString borrower; // Ku_name
        bool archived = false;
    };
    std::optional<Holder> ownNumberHolder(const QString &ownNumber, const QString &policyNo) const;

    // The held numbers from `first` to `last` (texts compared as stored).
    QSet<QString> contractNumbersBetween(const QString &first, const QString &last) const;
    QSet<QString> ownNumbersBetween(const QString &first, const QString &last) const;

private:
    QSet<QString> between(const QString &column, const QString &first, const QString &last) const;

    QSqlDatabase m_loan;
    ArchiveReader m_archive;
};

} // namespace vonu
