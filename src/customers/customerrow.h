#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vonu {

// One Customer row: the fifty columns in their stored order, found by name without regard to
// letter case (the system spells C_Code, C_Name, City_call... several ways). A missing value is
// a null QVariant.
class CustomerRow
{
public:
    CustomerRow();
    static const QStringList &columns();
    // The position of a column; -1 when the table has no such column.
    static int indexOf(QStringView column);

    // Throw Failure for a column the table does not have.
    QVariant value(QStringView column) const;
    QString text(QStringView column) const; // "" when missing
    void set(QStringView column, const QVariant &value);

    qint64 id() const { return m_values.at(0).toLongLong(); }
    const QVariantList &values() const { return m_values; }
    QVariantList &values() { return m_values; }

    bool operator==(const CustomerRow &other) const = default;

private:
    static int checkedIndex(QStringView column);
    QVariantList m_values;
};

} // namespace vonu
