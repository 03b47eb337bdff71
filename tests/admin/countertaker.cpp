// Takes receipt numbers from a loan database, one write each, and prints them one a line:
// countertaker <database file> <count>; with VONU_TEST_ENGINE=postgres the first argument is the
// loan schema on the test server.
#include "admin/settingsrow.h"

#include "common/database.h"
#include "common/sqlquery.h"
#include "support/testserver.h"

#include <QCoreApplication>
#include <QThread>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    try {
        const auto server = testServer();
        if (testsOnServer() && !server)
            return 2;
        const QSqlDatabase db = testsOnServer() ? vonu::Database::openPrivateServer(QStringLiteral("taker"), *server, args.at(1))
                                                : vonu::Database::openPrivate(QStringLiteral("taker"), args.at(1));
        QTextStream out(stdout);
        const int count = args.at(2).toInt();
        // As a posting does: each number taken inside a transaction that holds the write lock
        // from its start, so a busy database is waited for instead of refused. A workstation does
        // other work between two receipts; without a pause one process could hold the lock so
        // often that the other's waits all fall inside its transactions.
        for (int i = 0; i < count; ++i) {
            vonu::Transaction transaction(db);
            const qint64 number = vonu::SettingsRow::takeNext(db, QStringLiteral("Run_Recv"));
            transaction.commit();
            out << number << '\n';
            QThread::usleep(2000);
        }
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
