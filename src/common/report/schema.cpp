/*
 * Finds a schema's table, or a table's column, by a name in any letter case, returning a pointer
 * into the stored list or nullptr.
 */
#include "schema.h"

namespace vonu::report {

const Schema::Column *Schema::Table::column(const QString &wanted) const
{
    for (const Column &c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Schema::Table *Schema::table(const QString &name) const
{
    for (const Table &t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace vonu::report
