#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// The payment window's search keys, in the order of its key list.
enum class SearchKey { PolicyNo, CitizenId, FirstName, LastName, RefNo };

// Finds contracts in the open (or the closed) contract list, which is in contract-number order.
class ContractFinder
{
public:
    explicit ContractFinder(QSqlDatabase db) : m_db(std::move(db)) {}

    // "เลขที่สัญญา", "เลขที่บัตรประชาชน", "ชื่อ", "นามสกุล", "เลขที่สัญญากำหนดเอง".
    static const QStringList &keyCaptions();
    // Find Next is offered for the citizen ID and the two names.
    static bool offersFindNext(SearchKey key);

    // The distinct values of the key among the listed contracts, sorted, without empty values.
    QStringList keyValues(SearchKey key, bool openContracts) const;

    struct Hit
    {
        QString policyNo;
        int position = 0; // 1-based, within the list
    };

    // The first listed contract after `after` (from the first when empty) whose key matches
    // `value`: the contract number and the citizen ID as a whole, the names and the own number
    // anywhere in the text. Every character of `value` stands for itself ("%" and "_" too).
    std::optional<Hit> find(SearchKey key, const QString &value, bool openContracts, const QString &after = {}) const;

private:
    Hit hit(const QString &policyNo, bool openContracts) const;
    QSqlDatabase m_db;
};

} // namespace vonu
