#include "common/settingsfile.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vonu"));
    const QString programFolder = vonu::resolveProgramFolder(
        app.arguments(), qEnvironmentVariable("VONU_HOME"), QCoreApplication::applicationDirPath());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vonu - ") + programFolder);
    window.show();
    return app.exec();
}
