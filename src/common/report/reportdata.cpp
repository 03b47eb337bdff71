#include "reportdata.h"

#include "common/sqlquery.h"

#include <QSqlField>
#include <QSqlRecord>

namespace vonu::report {

namespace {

Schema::Kind kindOf(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Bool:
        return Schema::Kind::Boolean;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Schema::Kind::Integer;
    case QMetaType::Double:
        return Schema::Kind::Real;
    case QMetaType::QString:
        return Schema::Kind::Text;
    default:
        return Schema::Kind::Other;
    }
}

} // namespace

Schema readSchema(const QSqlDatabase &db, const QStringList &tables)
{
    Schema schema;
    const QStringList existing = db.tables(QSql::AllTables);
    for (const QString &wanted : tables) {
        for (const QString &name : existing) {
            if (name.compare(wanted, Qt::CaseInsensitive) != 0 || schema.table(name))
                continue;
            const QSqlRecord record = db.record(name);
            Schema::Table table{name, {}, {}};
            for (int i = 0; i < record.count(); ++i)
                table.columns.append({record.fieldName(i), kindOf(record.field(i))});
            const QString index = name + QStringLiteral("_contains");
            if (existing.contains(index, Qt::CaseInsensitive)) {
                table.containsIndex = index;
                const QSqlRecord indexed = db.record(index);
                for (Schema::Column &c : table.columns)
                    c.containsIndexed = indexed.indexOf(c.name) >= 0;
            }
            schema.addTable(table);
        }
    }
    return schema;
}

QList<QVariantList> fetchRows(const QSqlDatabase &db, const ReportQuery &query)
{
    SqlQuery q(db, query.statement, query.values);
    QList<QVariantList> rows;
    const int n = int(query.fields.size());
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(r.value(i));
        rows.append(row);
    }
    return rows;
}

} // namespace vonu::report
