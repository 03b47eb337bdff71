#pragma once

#include "sqlstatement.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace vonu {

class ScopedConnection;

// Where the archive of closed contracts lies (ClosedPolicy.mdb, or a server's archive schema),
// for the checks that read it beside the loan database: a number an archived contract holds is
// still held.
class ArchiveSite
{
public:
    ArchiveSite() = default; // none: only the loan database's contracts count
    static ArchiveSite file(const QString &path);
    // Throws Failure for a name that is not a plain schema name.
    static ArchiveSite schema(const QString &name);
    // The archive of the shared connections: the server's archive schema while they are on a
    // server, else the file at `path` (the data folder's ClosedPolicy.mdb).
    static ArchiveSite shared(const QString &path);

private:
    friend class ArchiveReader;
    QString m_file;
    QString m_schema;
};

// One action's reads of the archive beside the connection `loan`. On the files the archive file
// is opened for them (at the first read) through a connection of its own, and a folder without
// the file has archived nothing; on the server the loan connection reads the archive's tables by
// their schema, inside whatever transaction it holds. A statement names the archive's schema
// "{to}" ("SELECT 1 FROM {to}.card WHERE recv_no = ?"). Throws DbFailure.
class ArchiveReader
{
public:
    ArchiveReader(const QSqlDatabase &loan, const ArchiveSite &site);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // The first column of the first row; nothing when there is no row or no archive.
    std::optional<QVariant> scalar(const SqlStatement &statement, const QVariantList &values = {}) const;
    // The first row; nothing when there is none or no archive.
    std::optional<QSqlRecord> firstRow(const SqlStatement &statement, const QVariantList &values = {}) const;
    // The first column of every row (none without an archive).
    QVariantList column(const SqlStatement &statement, const QVariantList &values = {}) const;

private:
    // The connection and the archive's schema in it; nothing when there is no archive.
    std::optional<std::pair<QSqlDatabase, QString>> reader() const;

    QSqlDatabase m_loan;
    ArchiveSite m_site;
    mutable std::unique_ptr<ScopedConnection> m_file;
};

} // namespace vonu
