#include "appcontroller.h"
#include "demodata.h"

#include "common/settingsfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstring>

namespace {

// vonu --make-demo DIR [--customers N]: makes a demo data folder and exits.
int makeDemo(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    const qsizetype at = args.indexOf(QStringLiteral("--make-demo"));
    if (at + 1 >= args.size() || args.at(at + 1).startsWith(QStringLiteral("--"))) {
        err << "Usage: vonu --make-demo DIR [--customers N]\n";
        return 1;
    }
    const QString dir = args.at(at + 1);
    int customers = vonu::DemoData::DefaultCustomers;
    if (const qsizetype c = args.indexOf(QStringLiteral("--customers")); c >= 0) {
        bool ok = false;
        customers = c + 1 < args.size() ? args.at(c + 1).toInt(&ok) : 0;
        if (!ok || customers < 0) {
            err << "--customers needs a number of customers (0 or more)\n";
            return 1;
        }
    }
    if (const QString error = vonu::DemoData::make(dir, customers); !error.isEmpty()) {
        err << "Could not make the demo data folder " << dir << ": " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << "Demo data folder made: " << dir << " (" << customers << " customers)\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--make-demo") == 0)
            return makeDemo(argc, argv);

    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vonu"));
    const QStringList args = app.arguments();
    const QString programFolder = vonu::resolveProgramFolder(
        args, qEnvironmentVariable("VONU_HOME"), QCoreApplication::applicationDirPath());

    vonu::AppController controller(programFolder);
    QObject::connect(&controller, &vonu::AppController::exitRequested, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    controller.setTimingShown(args.contains(QStringLiteral("--timing")));
    if (!controller.start())
        return 1;
    if (args.contains(QStringLiteral("--timing")))
        QTextStream(stderr) << "start-up: " << clock.elapsed() << " ms\n";
    return app.exec();
}
