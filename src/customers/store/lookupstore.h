#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// The lookup lists of the customer database: groups, statuses, prefixes, the postal-code areas
// and the captions of the user-defined fields. Lists leave out missing and empty values.
// Every failure throws DbFailure.
class LookupStore
{
public:
    explicit LookupStore(const QSqlDatabase &db) : m_db(db) {}

    QStringList groups() const;   // size, in id order
    QStringList statuses() const; // status_cust, in id order
    QStringList prefixes() const; // pre_name, in id order
    // The sex that goes with a prefix (the first row of that prefix); nothing when no row has it
    // or its sex is empty.
    std::optional<QString> sexOfPrefix(const QString &prefix) const;

    QStringList provinces() const;                        // each once, sorted
    QStringList districts(const QString &province) const; // of that province, each once, sorted
    // The sub-districts of a district of that province, sorted, one entry per postcode (a
    // sub-district with two postcodes is listed twice).
    QStringList subDistricts(const QString &province, const QString &district) const;
    // The postcode of a sub-district of that district and province; nothing when there is none.
    std::optional<QString> postcode(const QString &province, const QString &district, const QString &subDistrict) const;
    QStringList allDistricts() const;    // every district name once, sorted
    QStringList allSubDistricts() const; // every sub-district, one entry per postcode, sorted

    // Values a Customer column holds, each once, sorted, as a box lists them (dates in the short
    // form, numbers in their plain form); missing and empty values left out. At most 500: the
    // first ones of an indexed column, else those of the first 20,000 customers. `column` is
    // matched without regard to letter case; throws Failure for a name Customer does not have.
    QStringList customerValues(const QString &column) const;

    // At most `limit` values of a "contains" column of Customer (Columns::customerContains(),
    // matched without regard to case) that hold `typed` (ASCII letters in any case, every
    // character literal), each once, sorted; read through the trigram index, so never the whole
    // column. Nothing for another column or a text of fewer than three characters.
    QStringList customerSuggestions(const QString &column, const QString &typed, int limit) const;

    // The captions of user fields 1 to 5: the n-th row of user_column in key order gives field n.
    QStringList userCaptions() const;

private:
    QSqlDatabase m_db;
};

} // namespace vonu
