// Makes a small demo on the test server, for a test that kills it part way (VONU_TEST_HOLD_PLACING,
// see asidefolder.cpp): demomaker <folder> <the server's [Database] lines, see testserver.h>.
// Says the make's error on standard error and exits 1 when it fails.
#include "app/demodata.h"

#include "support/testserver.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    try {
        const auto server = serverFromArgument(args.at(2));
        if (!server)
            return 2;
        if (const QString error = vonu::DemoData::makeOnServer(args.at(1), *server, 4, 2); !error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
