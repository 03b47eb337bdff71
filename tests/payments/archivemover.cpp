// Moves every closed contract of a loan database to the archive and prints the number of
// contracts done after each one, so that a test can kill it part way.
// archivemover <loan database file> <archive file>
#include "payments/store/archivemove.h"

#include "common/database.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    QTextStream out(stdout);
    try {
        const QStringList numbers =
            vonu::ArchiveMove::closedContracts(vonu::Database::openPrivate(QStringLiteral("list"), args.at(1)));
        const vonu::ArchiveMoveOutcome outcome =
            vonu::ArchiveMove(args.at(1), args.at(2))
                .run(vonu::ArchiveMove::Direction::ToArchive, numbers, [&out](int done, int) {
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
