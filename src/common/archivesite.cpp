/*
 * Builds archive sites and reads the archive through them. A site names either an archive file or
 * a server schema, and ArchiveReader turns it into a connection plus the schema name that fills a
 * statement's schema placeholders. A schema site reads through the loan connection itself. A file
 * site gets a separate connection, opened at the first read and kept for the reader's lifetime.
 * Each read returns nothing, or an empty list, when there is no archive.
 */
#include "archivesite.h"

#include "database.h"
#include "failure.h"
#include "scopedconnection.h"
#include "serversettings.h"
#include "sqlquery.h"

#include <QFileInfo>

namespace vonu {

ArchiveSite ArchiveSite::file(const QString &path)
{
    ArchiveSite site;
    site.m_file = path;
    return site;
}

ArchiveSite ArchiveSite::schema(const QString &name)
{
    // The name is checked here because withSchemas later puts it into the statement's text, not as
    // a bound value.
    if (!isPlainSchemaName(name))
        throw Failure(QStringLiteral("Not a schema name: ") + name);
    ArchiveSite site;
    site.m_schema = name;
    return site;
}

ArchiveSite ArchiveSite::shared(const QString &path)
{
    // Any current server settings win, even when `path` is given; `path` is used only when there
    // is no server.
    if (const std::optional<ServerSettings> &server = Database::currentServer())
        return schema(server->archiveSchema);
    return file(path);
}

ArchiveReader::ArchiveReader(const QSqlDatabase &loan, const ArchiveSite &site) : m_loan(loan), m_site(site) {}

ArchiveReader::~ArchiveReader() = default;

std::optional<std::pair<QSqlDatabase, QString>> ArchiveReader::reader() const
{
    // A schema site uses the loan connection and its transaction. A default site has both fields
    // empty and falls through to "no archive".
    if (!m_site.m_schema.isEmpty())
        return std::pair{m_loan, m_site.m_schema};
    // A missing file means nothing was archived, not an error, so every read then returns nothing.
    if (m_site.m_file.isEmpty() || !QFileInfo::exists(m_site.m_file))
        return std::nullopt;
    if (!m_file) {
        // The per-thread counter gives each reader's connection its own name (archive-read-1,
        // archive-read-2, …), so two readers open at once do not clash.
        static thread_local int opened = 0;
        m_file = std::make_unique<ScopedConnection>(QStringLiteral("archive-read-%1").arg(++opened), m_site.m_file);
    }
    // The file's own tables are read under the schema name "main".
    return std::pair{m_file->db(), QStringLiteral("main")};
}

std::optional<QVariant> ArchiveReader::scalar(const SqlStatement &statement, const QVariantList &values) const
{
    const auto read = reader();
    if (!read)
        return std::nullopt;
    // Both schema placeholders of the statement get the same archive schema.
    return scalarSql(read->first, statement.withSchemas(read->second, read->second), values);
}

std::optional<QSqlRecord> ArchiveReader::firstRow(const SqlStatement &statement, const QVariantList &values) const
{
    const auto read = reader();
    if (!read)
        return std::nullopt;
    SqlQuery row(read->first, statement.withSchemas(read->second, read->second), values);
    if (!row.next())
        return std::nullopt;
    QSqlRecord found = row.record();
    // The record is copied out before the query is finished and released.
    row.finish();
    return found;
}

QVariantList ArchiveReader::column(const SqlStatement &statement, const QVariantList &values) const
{
    QVariantList found;
    const auto read = reader();
    if (!read)
        return found;
    SqlQuery rows(read->first, statement.withSchemas(read->second, read->second), values);
    while (rows.next())
        found.append(rows.at(0));
    return found;
}

} // namespace vonu
