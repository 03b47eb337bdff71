#pragma once

#include "common/database.h"
#include "common/schema/archiveschema.h"
#include "common/schema/columns.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Closed contracts whose every column holds a value, for the archive-move tests and the helper
// that another process runs.
namespace archivesample {

// A new, empty archive file at `path` with its tables.
inline void newArchive(const QString &path, const QString &connection)
{
    if (auto error = vonu::Database::createFile(path))
        throw vonu::DbFailure(error->description, error->number);
    vonu::ArchiveSchema::ensure(vonu::Database::openPrivate(connection, path));
    QSqlDatabase::removeDatabase(connection);
}

// The server's archive schema (already made, empty) given its tables, opened as `connection`.
inline QSqlDatabase newArchiveSchema(const vonu::ServerSettings &server, const QString &connection)
{
    QSqlDatabase db = vonu::Database::openPrivateServer(connection, server, server.archiveSchema);
    vonu::ArchiveSchema::ensure(db);
    return db;
}

enum class Kind { Text, Whole, Number };

// The kind of value each column of `table` takes, by name (the same for every database of an engine).
inline QHash<QString, Kind> kinds(const QSqlDatabase &db, const QString &table)
{
    static QHash<QString, QHash<QString, Kind>> known;
    const QString key = (vonu::SqlDialect::onServer(db) ? QStringLiteral("server ") : QStringLiteral("file ")) + table;
    if (!known.contains(key)) {
        vonu::SqlQuery q(db,
                         vonu::SqlDialect::pick(db, "SELECT name, type FROM pragma_table_info(?)",
                                                "SELECT column_name, data_type FROM information_schema.columns"
                                                " WHERE table_schema = current_schema() AND table_name = lower(?)"),
                         {table});
        QHash<QString, Kind> columns;
        while (q.next()) {
            const QString type = q.at(1).toString().toLower();
            columns.insert(q.at(0).toString().toLower(),
                           type.contains(QStringLiteral("int"))                                                   ? Kind::Whole
                               : type.contains(QStringLiteral("real")) || type.contains(QStringLiteral("double")) ? Kind::Number
                                                                                                                  : Kind::Text);
        }
        known.insert(key, columns);
    }
    return known.value(key);
}

// A value of its own for column `i` of a row, of the kind the column takes.
inline QVariant sample(Kind kind, const QString &text, int whole, double number)
{
    return kind == Kind::Text ? QVariant(text) : kind == Kind::Whole ? QVariant(whole) : QVariant(number);
}

// Contract `number` (closed unless `open`), with `cards` card rows: every column but the keys
// holds a value of its own (text, whole number or number as the column takes it).
inline void addContract(const QSqlDatabase &db, const QString &number, int cards, bool open = false)
{
    const QStringList policy = vonu::Columns::policy().mid(1);
    const QHash<QString, Kind> policyKinds = kinds(db, QStringLiteral("Policy"));
    QVariantList values;
    for (int i = 0; i < policy.size(); ++i)
        values << (policy[i] == u"Policy_no"      ? QVariant(number)
                       : policy[i] == u"P_status" ? QVariant(open ? 1 : 0)
                                                  : sample(policyKinds.value(policy[i].toLower()), number + QString::number(i),
                                                           number.size() * 100 + i, number.size() * 100 + i + 0.25));
    vonu::execSql(db, vonu::SqlStatement::withNames("INSERT INTO Policy ({names}) VALUES ({placeholders})", policy, policy),
                  values);
    const QStringList card = vonu::Columns::card().mid(1);
    const QHash<QString, Kind> cardKinds = kinds(db, QStringLiteral("card"));
    for (int row = 1; row <= cards; ++row) {
        QVariantList cells;
        for (int i = 0; i < card.size(); ++i)
            cells << (card[i] == u"Policy_no"    ? QVariant(number)
                          : card[i] == u"pay_no" ? QVariant(row)
                                                 : sample(cardKinds.value(card[i].toLower()), QString::number(row * 1000.5 + i),
                                                          row * 1000 + i, row * 1000.5 + i));
        vonu::execSql(db, vonu::SqlStatement::withNames("INSERT INTO card ({names}) VALUES ({placeholders})", card, card), cells);
    }
}

} // namespace archivesample
