#include "appcontroller.h"

#include "common/settingsfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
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
    if (!controller.start())
        return 1;
    if (args.contains(QStringLiteral("--timing")))
        QTextStream(stderr) << "start-up: " << clock.elapsed() << " ms\n";
    return app.exec();
}
