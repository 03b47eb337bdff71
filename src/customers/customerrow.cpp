/*
 * Holds one Customer row as a QVariantList sized to the column list that the VONU_CUSTOMER macro
 * expands to. A name is turned into a position through a hash of lower-cased names, built once, so
 * any spelling of a column finds the same slot. Each named access goes through checkedIndex, which
 * throws Failure for an unknown name.
 */
#include "customerrow.h"

#include "common/failure.h"
#include "common/schema/tabledefs.h"

#include <QHash>

namespace vonu {

namespace {

const QHash<QString, int> &positions()
{
    // Built on first use. If two names were equal apart from letter case, insert would keep the
    // later one's position.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const QStringList &names = CustomerRow::columns();
        for (int i = 0; i < names.size(); ++i)
            h.insert(names.at(i).toLower(), i);
        return h;
    }();
    return byName;
}

} // namespace

CustomerRow::CustomerRow() : m_values(columns().size())
{
}

const QStringList &CustomerRow::columns()
{
    static const QStringList names = {VONU_CUSTOMER(VONU_NAME, VONU_NAME)};
    return names;
}

int CustomerRow::indexOf(QStringView column)
{
    // The name is lower-cased to match the hash keys; -1 when the name is not found.
    return positions().value(column.toString().toLower(), -1);
}

int CustomerRow::checkedIndex(QStringView column)
{
    const int i = indexOf(column);
    // Unlike indexOf, an unknown name throws instead of returning -1, so value and set never index
    // with -1.
    if (i < 0)
        throw Failure(QStringLiteral("Customer has no column ") + column.toString());
    return i;
}

QVariant CustomerRow::value(QStringView column) const
{
    return m_values.at(checkedIndex(column));
}

QString CustomerRow::text(QStringView column) const
{
    const QVariant v = value(column);
    // A null value becomes an empty QString rather than whatever toString would give.
    return v.isNull() ? QString() : v.toString();
}

void CustomerRow::set(QStringView column, const QVariant &value)
{
    m_values[checkedIndex(column)] = value;
}

} // namespace vonu
