// Saves new weekly contracts into a loan database as the contract window does, each set up from
// the counter as it stood a moment before, and prints the numbers stored, one a line:
// contractsaver <loan database: file, or schema on the test server> <customer database> <count>
#include "contractsample.h"

#include "support/otherworkstation.h"
#include "contracts/store/contractsettingsstore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    try {
        const QSqlDatabase db = openDatabaseAt(QStringLiteral("saver"), args.at(1));
        const QSqlDatabase customers = openDatabaseAt(QStringLiteral("saver-customers"), args.at(2));
        vonu::ContractStore store(db, customers);
        QTextStream out(stdout);
        for (int i = 0, count = args.at(3).toInt(); i < count; ++i) {
            const qint64 counter = vonu::ContractSettingsStore::load(db).Run_Policy2;
            const auto stored = store.create(sampleContract(QStringLiteral("02-"), QStringLiteral("2"), counter));
            if (!stored) {
                QTextStream(stderr) << stored.refusal().message << '\n';
                return 1;
            }
            out << stored->policy_no << '\n';
        }
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
