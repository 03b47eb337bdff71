#pragma once

#include "common/serversettings.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vonu {

// What a move did: the contracts moved (in list order) and those left where they were, with why.
struct ArchiveMoveOutcome
{
    QStringList moved;
    QStringList alreadyInTarget; // a contract row or card rows of that number are in the target
    QStringList notInSource;     // no contract of that number in the source (moved meanwhile)
    QStringList stillOpen;       // to the archive only: the contract was opened again meanwhile
    QStringList pidInUse;        // the target has another contract of the same PID
    QString error;               // a fault that ended the move; empty when it ran to its end
    // The batch whose COMMIT answer was lost and that the database could not show moved or not.
    QStringList unsettled;
};

// Moves contracts, each with its whole instalment card, between the loan database and the
// archive (ClosedPolicy.mdb). The two databases are written through one connection: the files
// with the target attached to the source in rollback-journal mode, where the engine commits across
// both files atomically; on the server the loan and archive schemas of one database, every name
// qualified with its schema, holding both schemas' write locks (the loan's first). A contract is
// copied, checked against its source rows and deleted from the source in one transaction, so after
// any failure, a killed process included, it is wholly in one of the two databases. Every Policy
// column (PID included) and every card column (the card row's ID too, unless the target already
// uses that number; then the target's key counter gives a new one) is kept.
class ArchiveMove
{
public:
    enum class Direction { ToArchive, FromArchive };
    // Contracts done so far and the number asked for, after each contract.
    using Progress = std::function<void(int done, int total)>;

    ArchiveMove(QString loanPath, QString archivePath) : m_loanPath(std::move(loanPath)), m_archivePath(std::move(archivePath)) {}
    // Between the server's loan and archive schemas (`server`'s loanSchema and archiveSchema).
    explicit ArchiveMove(ServerSettings server) : m_server(std::move(server)) {}

    // The closed contracts of the loan database, by contract number; every contract of the archive
    // in stored order. DbFailure on a database error.
    static QStringList closedContracts(const QSqlDatabase &loan);
    static QStringList archivedContracts(const QSqlDatabase &archive);

    // Moves `numbers` in their order. Several contracts may share a transaction (each wholly in
    // or out of it); a fault rolls back the open transaction, ends the move and is returned in
    // `error`, with `moved` holding only what was committed.
    ArchiveMoveOutcome run(Direction direction, const QStringList &numbers, const Progress &progress = {}) const;

private:
    QString m_loanPath;
    QString m_archivePath;
    std::optional<ServerSettings> m_server;
};

} // namespace vonu
