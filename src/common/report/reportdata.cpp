#include "reportdata.h"

#include "common/sqldialect.h"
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

Schema::Kind kindOfServerType(const QString &type)
{
    if (type == u"text" || type.startsWith(u"character"))
        return Schema::Kind::Text;
    if (type == u"bigint" || type == u"integer" || type == u"smallint")
        return Schema::Kind::Integer;
    if (type == u"double precision" || type == u"real" || type.startsWith(u"numeric"))
        return Schema::Kind::Real;
    if (type == u"boolean")
        return Schema::Kind::Boolean;
    return Schema::Kind::Other;
}

// The server's tables and views of the connection's own schema (its names are in lower case).
// Each "contains" column has a trigram index of its own there, which its ILIKE uses directly, so
// no table names a contains index.
Schema readServerSchema(const QSqlDatabase &db, const QStringList &tables)
{
    Schema schema(true);
    for (const QString &wanted : tables) {
        const QString name = wanted.toLower();
        if (schema.table(name))
            continue;
        Schema::Table table{name, {}, {}, {}};
        SqlQuery q(db,
                   "SELECT a.attname, format_type(a.atttypid, NULL) FROM pg_catalog.pg_attribute a"
                   " WHERE a.attrelid = to_regclass(quote_ident(current_schema()) || '.' || quote_ident(?))"
                   " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                   {name});
        while (q.next())
            table.columns.append({q.at(0).toString(), kindOfServerType(q.at(1).toString())});
        if (!table.columns.isEmpty())
            schema.addTable(table);
    }
    return schema;
}

} // namespace

Schema readSchema(const QSqlDatabase &db, const QStringList &tables)
{
    if (SqlDialect::onServer(db))
        return readServerSchema(db, tables);
    // The driver's list of tables is empty when the file cannot be read (another workstation's
    // long write holds it): read through the data layer first, so that such a file says why
    // (LockWait) instead of seeming to have no tables.
    scalarSql(db, "PRAGMA schema_version");
    Schema schema;
    const QStringList existing = db.tables(QSql::AllTables);
    for (const QString &wanted : tables) {
        for (const QString &name : existing) {
            if (name.compare(wanted, Qt::CaseInsensitive) != 0 || schema.table(name))
                continue;
            const QSqlRecord record = db.record(name);
            Schema::Table table{name, {}, {}, {}};
            for (int i = 0; i < record.count(); ++i)
                table.columns.append({record.fieldName(i), kindOf(record.field(i))});
            const QString index = name + QStringLiteral("_contains");
            if (existing.contains(index, Qt::CaseInsensitive)) {
                table.containsIndex = index;
                if (const QString terms = index + QStringLiteral("_terms"); existing.contains(terms, Qt::CaseInsensitive))
                    table.containsTerms = terms;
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
