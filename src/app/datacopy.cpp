#include "datacopy.h"

#include "datafolder.h"

#include "common/database.h"
#include "common/failure.h"
#include "common/preparedsql.h"
#include "common/schema/archiveschema.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/scopedconnection.h"
#include "common/settingsfile.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace vonu::DataCopy {

namespace {

using DataFolder::DatabaseKind;

// One database of a data folder: a file, or a schema of the folder's server.
struct Place
{
    QString label; // loan, customer, archive
    DatabaseKind kind;
    int version; // the current schema version of its kind
    QString path;
    std::optional<ServerSettings> server;
    QString schema;

    QString where() const { return server ? server->place() + QStringLiteral(" schema ") + schema : path; }
};

// The three databases a data folder's settings file names; `error` when it names a server badly.
std::vector<Place> placesOf(const QString &folder, QString *error)
{
    const SettingsFile::Startup s = SettingsFile::readStartup(folder);
    if (!s.serverError.isEmpty()) {
        *error = SettingsFile::path(folder) + QStringLiteral(": ") + s.serverError;
        return {};
    }
    const QString archive = QDir(s.drivePath).filePath(QLatin1StringView(DataFolder::ArchiveFile));
    std::vector<Place> places{
        {QStringLiteral("loan"), DatabaseKind::Loan, LoanSchema::Version, s.loanDbPath, s.server, {}},
        {QStringLiteral("customer"), DatabaseKind::Customer, CustomerSchema::Version, s.custDbPath, s.server, {}},
        {QStringLiteral("archive"), DatabaseKind::Archive, ArchiveSchema::Version, archive, s.server, {}}};
    if (s.server) {
        places[0].schema = s.server->loanSchema;
        places[1].schema = s.server->customerSchema;
        places[2].schema = s.server->archiveSchema;
    }
    return places;
}

bool samePlace(const Place &a, const Place &b)
{
    if (a.server || b.server)
        return a.server && b.server && a.server->place() == b.server->place() && a.schema == b.schema;
    return QFileInfo(a.path).absoluteFilePath() == QFileInfo(b.path).absoluteFilePath();
}

bool exists(const Place &p)
{
    return p.server ? DataFolder::schemaExists(*p.server, p.schema) : QFileInfo::exists(p.path);
}

std::unique_ptr<ScopedConnection> open(const QString &name, const Place &p, bool building)
{
    if (p.server)
        return std::make_unique<ScopedConnection>(name, *p.server, building ? DataFolder::buildingSchema(p.schema) : p.schema);
    return std::make_unique<ScopedConnection>(name, building ? DataFolder::buildingPath(p.path) : p.path);
}

QString build(const Place &p)
{
    return p.server ? DataFolder::buildSchema(*p.server, p.schema, p.kind) : DataFolder::buildDatabase(p.path, p.kind);
}

QString putInPlace(const Place &p)
{
    return p.server ? DataFolder::putSchemaInPlace(*p.server, p.schema) : DataFolder::putInPlace(p.path);
}

// The tables of a database as its catalog lists them, without the engine's own, the schema
// version and the embedded engine's word index of customers (its triggers fill it anew).
QStringList tablesOf(const QSqlDatabase &db)
{
    SqlQuery q(db,
               SqlDialect::pick(db, "SELECT name FROM sqlite_master WHERE type = 'table'",
                                "SELECT table_name FROM information_schema.tables"
                                " WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'"));
    QStringList tables;
    while (q.next()) {
        const QString name = q.at(0).toString();
        if (!name.startsWith(QStringLiteral("sqlite_")) && !name.startsWith(QLatin1StringView(CustomerSchema::ContainsIndex))
            && name != QStringLiteral("vonu_schema_version"))
            tables << name;
    }
    std::sort(tables.begin(), tables.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return tables;
}

// The first column of every row.
QStringList namesFrom(SqlQuery &&q)
{
    QStringList names;
    while (q.next())
        names << q.at(0).toString();
    return names;
}

QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    return namesFrom(
        SqlQuery(db,
                 SqlDialect::pick(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid",
                                  "SELECT column_name FROM information_schema.columns"
                                  " WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"),
                 {SqlDialect::onServer(db) ? table.toLower() : table}));
}

// The name in `names` that is `name` without regard to letter case (the server keeps every name
// in lower case), or "".
QString matching(const QStringList &names, const QString &name)
{
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

// The columns whose keys the database hands out itself: the server's identity columns, the
// embedded engine's AUTOINCREMENT key.
QStringList keyColumnsOf(const QSqlDatabase &db, const QString &table)
{
    return namesFrom(
        SqlQuery(db,
                 SqlDialect::pick(db,
                                  "SELECT p.name FROM sqlite_master m, pragma_table_info(m.name) p"
                                  " WHERE m.name = ? AND p.pk = 1 AND m.sql LIKE '%AUTOINCREMENT%'",
                                  "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attidentity <> ''"
                                  " AND NOT attisdropped"),
                 {SqlDialect::onServer(db) ? table.toLower() : table}));
}

// The last key the database handed out for `column`, kept even when its row is gone; 0 when none.
qint64 counterOf(const QSqlDatabase &db, const QString &table, const QString &column)
{
    if (!keyColumnsOf(db, table).contains(column, Qt::CaseInsensitive))
        return 0;
    const std::optional<QVariant> last = SqlDialect::onServer(db)
        ? scalarSql(db, "SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence(?, ?) AS regclass))",
                    {table.toLower(), column.toLower()})
        : scalarSql(db, "SELECT seq FROM sqlite_sequence WHERE name = ?", {table});
    return last.value_or(0).toLongLong();
}

// Sets the counter of `column` to `last`, so the next key handed out is above it.
void setCounter(const QSqlDatabase &db, const QString &table, const QString &column, qint64 last)
{
    if (SqlDialect::onServer(db)) {
        scalarSql(db, "SELECT setval(pg_get_serial_sequence(?, ?), ?)", {table.toLower(), column.toLower(), last});
        return;
    }
    if (execSql(db, "UPDATE sqlite_sequence SET seq = ? WHERE name = ?", {last, table}) == 0)
        execSql(db, "INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table, last});
}

// Copies one table's rows (the target's columns, read from the source by name); returns how many.
qint64 copyTable(const QSqlDatabase &from, const QSqlDatabase &to, const QString &table, const QStringList &tables)
{
    const QStringList columns = columnsOf(to, table);
    const QStringList sourceColumns = columnsOf(from, table);
    QStringList read;
    for (const QString &column : columns) {
        const QString there = matching(sourceColumns, column);
        // The embedded engine's row number is there without being listed.
        if (there.isEmpty() && column.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) != 0)
            throw Failure(QStringLiteral("The source lacks the column ") + table + u'.' + column);
        read << (there.isEmpty() ? column : there);
    }
    for (const QString &column : sourceColumns)
        if (matching(columns, column).isEmpty() && column.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) != 0)
            throw Failure(QStringLiteral("The target lacks the column ") + table + u'.' + column);

    execSql(to, SqlStatement::withName("DELETE FROM {name}", table, tables));
    // Rows in the order they were added where the engine keeps it, so row numbers follow.
    const bool numbered = !SqlDialect::onServer(from) || sourceColumns.contains(QStringLiteral("rowid"));
    SqlQuery rows(from,
                  numbered
                      ? SqlStatement::withTableColumns("SELECT {names} FROM {name} ORDER BY rowid", table, tables, read, read)
                      : SqlStatement::withTableColumns("SELECT {names} FROM {name}", table, tables, read, read));
    PreparedSql insert(
        to,
        SqlStatement::withTableColumns("INSERT INTO {name} ({names}) VALUES ({placeholders})", table, tables, columns, columns));
    qint64 count = 0;
    QVariantList values;
    while (rows.next()) {
        values.clear();
        for (int i = 0; i < columns.size(); ++i)
            values << rows.at(i);
        insert.run(values);
        ++count;
    }
    for (const QString &key : keyColumnsOf(to, table)) {
        const QVariant highest =
            scalarSql(to, SqlStatement::withTableColumns("SELECT max({names}) FROM {name}", table, tables, {key}, {key}))
                .value_or(QVariant());
        const qint64 last = std::max(highest.toLongLong(), counterOf(from, table, matching(sourceColumns, key)));
        if (last > 0)
            setCounter(to, table, key, last);
    }
    return count;
}

// Copies one database into the new one made for it, in one transaction; the source is read under
// its write lock, so the copy is of one moment.
void copyDatabase(const Place &from, const Place &to, std::vector<TableRows> *counts)
{
    const auto source = open(QStringLiteral("copy:from:") + from.label, from, false);
    const auto target = open(QStringLiteral("copy:to:") + to.label, to, true);
    const QSqlDatabase &in = source->db();
    const QSqlDatabase &out = target->db();
    if (SqlDialect::schemaVersion(in) != from.version)
        throw Failure(QStringLiteral("The source ") + from.where() + QStringLiteral(" is of schema version ")
                      + QString::number(SqlDialect::schemaVersion(in)) + QStringLiteral(", not ") + QString::number(from.version)
                      + QStringLiteral(": start Vonu on it once first"));
    const QStringList tables = tablesOf(out);
    const QStringList sourceTables = tablesOf(in);
    for (const QString &table : sourceTables)
        if (matching(tables, table).isEmpty())
            throw Failure(QStringLiteral("The target lacks the table ") + table);
    Transaction reading(in);
    Transaction writing(out);
    for (const QString &table : tables) {
        if (matching(sourceTables, table).isEmpty())
            throw Failure(QStringLiteral("The source lacks the table ") + table);
        counts->push_back({to.label, table, copyTable(in, out, table, tables)});
    }
    writing.commit();
}

} // namespace

Outcome copy(const QString &fromFolder, const QString &toFolder)
{
    Outcome outcome;
    const QString from = QDir(fromFolder).absolutePath();
    const QString to = QDir(toFolder).absolutePath();
    if (!QFileInfo::exists(SettingsFile::path(from))) {
        outcome.error = QStringLiteral("No settings file: ") + SettingsFile::path(from);
        return outcome;
    }
    const bool newFolder = !QFileInfo::exists(SettingsFile::path(to));
    const std::vector<Place> sources = placesOf(from, &outcome.error);
    const std::vector<Place> targets = outcome.error.isEmpty() ? placesOf(to, &outcome.error) : std::vector<Place>();
    if (!outcome.error.isEmpty())
        return outcome;
    // What this copy put under a real name, taken back when a later step fails: every target
    // was new, so the next try finds the target as this one did.
    std::vector<const Place *> placed;
    QString writing; // the database file being made
    try {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (!exists(sources[i]))
                throw Failure(QStringLiteral("The source does not exist: ") + sources[i].where());
            for (const Place &target : targets)
                if (samePlace(sources[i], target))
                    throw Failure(QStringLiteral("The target is the source: ") + target.where());
            if (exists(targets[i]))
                throw Failure(QStringLiteral("The target already exists (the copy makes new databases only): ")
                              + targets[i].where());
        }
        if (newFolder) {
            if (QString error = DataFolder::makeWorkingFolders(to); !error.isEmpty())
                throw Failure(error);
            if (QString error = DataFolder::installReportDefinitions(to); !error.isEmpty())
                throw Failure(error);
        }
        // Each target is made and filled under a temporary name; all take their names at the end.
        for (std::size_t i = 0; i < sources.size(); ++i) {
            writing = targets[i].server ? QString() : targets[i].path;
            if (QString error = build(targets[i]); !error.isEmpty())
                throw Failure(error);
            copyDatabase(sources[i], targets[i], &outcome.tables);
        }
        // A new folder's settings file, which makes it a data folder, is written whole before
        // anything takes its name, and takes its own last.
        WholeFile settings(SettingsFile::path(to), WholeFile::Access::OwnerOnly);
        writing.clear();
        if (newFolder) {
            const QByteArray text = SettingsFile::firstRunFileText(to, SettingsFile::FirstRunPaths::inFolder(to)).toUtf8();
            if (!settings.open(QIODevice::WriteOnly) || settings.write(text) != text.size() || !settings.finish())
                throw Failure(settings.errorString());
        }
        for (const Place &target : targets) {
            if (QString error = putInPlace(target); !error.isEmpty())
                throw Failure(error);
            placed.push_back(&target);
        }
        if (newFolder && !settings.place())
            throw Failure(settings.errorString());
    } catch (const Failure &failure) {
        outcome.error = failure.message();
        // The engine's words for a database it could not write on a full disk ("unable to open
        // database file" for want of an entry for its journal) are said as every other file's.
        if (!writing.isEmpty() && WholeFile::diskFull(to))
            outcome.error = WholeFile::failureText(writing, ENOSPC) + QStringLiteral("\n(") + failure.message() + u')';
        outcome.tables.clear();
        // What was made under a temporary name goes, and so does what took its name.
        for (const Place &target : targets) {
            if (target.server)
                Database::dropServerSchema(*target.server, DataFolder::buildingSchema(target.schema));
            else
                QFile::remove(DataFolder::buildingPath(target.path));
        }
        for (const Place *target : placed) {
            if (target->server)
                Database::dropServerSchema(*target->server, target->schema);
            else
                QFile::remove(target->path);
        }
    }
    return outcome;
}

} // namespace vonu::DataCopy
