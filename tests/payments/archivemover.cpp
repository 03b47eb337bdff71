// Moves every closed contract of a loan database to the archive (or, with "back", every archived
// contract to the loan database) and prints the number of contracts done after each one, so that
// a test can kill it part way.
// archivemover <loan database file> <archive file> [back]
// archivemover <the server's [Database] lines, see testserver.h> - [back]
#include "payments/store/archivemove.h"

#include "common/database.h"
#include "common/scopedconnection.h"
#include "support/testserver.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    using vonu::ArchiveMove;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && !(args.size() == 4 && args.at(3) == u"back"))
        return 2;
    const bool back = args.size() == 4;
    QTextStream out(stdout);
    try {
        const auto server = serverFromArgument(args.at(1));
        const ArchiveMove move = server ? ArchiveMove(*server) : ArchiveMove(args.at(1), args.at(2));
        QStringList numbers;
        {
            const QString name = QStringLiteral("list");
            const vonu::ScopedConnection source = server
                ? vonu::ScopedConnection(name, *server, back ? server->archiveSchema : server->loanSchema)
                : vonu::ScopedConnection(name, back ? args.at(2) : args.at(1));
            numbers = back ? ArchiveMove::archivedContracts(source.db()) : ArchiveMove::closedContracts(source.db());
        }
        const vonu::ArchiveMoveOutcome outcome = move.run(
            back ? ArchiveMove::Direction::FromArchive : ArchiveMove::Direction::ToArchive, numbers, [&out](int done, int) {
                out << done << '\n';
                out.flush();
            });
        if (!outcome.error.isEmpty()) {
            QTextStream(stderr) << outcome.error << '\n';
            return 1;
        }
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
