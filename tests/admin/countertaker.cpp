// Takes receipt numbers from a loan database, one write each, and prints them one a line:
// countertaker <database file> <count>
#include "admin/settingsrow.h"

#include "common/database.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    try {
        const QSqlDatabase db = vonu::Database::openPrivate(QStringLiteral("taker"), args.at(1));
        QTextStream out(stdout);
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i)
            out << vonu::SettingsRow::takeNext(db, QStringLiteral("Run_Recv")) << '\n';
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
