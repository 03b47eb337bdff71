#include "appcontroller.h"
#include "commandline.h"
#include "demodata.h"

#include "common/messenger.h"
#include "common/settingsfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

using vonu::CommandLine;

// vonu --make-demo DIR [--customers N] [--contracts M]: makes a demo data folder and exits.
int makeDemo(const CommandLine &line)
{
    if (const QString error = vonu::DemoData::make(line.demoFolder, line.customers, line.contracts); !error.isEmpty()) {
        QTextStream(stderr) << "Could not make the demo data folder " << line.demoFolder << ": " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << "Demo data folder made: " << line.demoFolder << " (" << line.customers << " customers)\n";
    return 0;
}

// The executable's folder serves as the program folder when nothing else names one (a copy of
// the program in a folder of its own, the build tree), but not where the program is installed:
// a bin folder beside share/vonu is no place for databases.
QString executableFolderAsProgramFolder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral(VONU_SHARE_FROM_BIN))) ? QString() : folder;
}

// The message of a start without a data folder: on standard error and, where there is a display
// (the program may have been started from the desktop's menu), in a message box.
constexpr auto MissingProgramFolder =
    "vonu: no data folder. Vonu keeps its settings file (vonu.ini), databases and report definitions "
    "in a data folder: start it with --data DIR or set VONU_HOME=DIR. A new or empty folder gets the "
    "first-run set-up; vonu --make-demo DIR makes a demo one.\n";

QString missingProgramFolderMessage()
{
    return QStringLiteral("ไม่ได้ระบุโฟลเดอร์ข้อมูลของ Vonu\n\n"
                          "Vonu เก็บไฟล์ตั้งค่า (vonu.ini) ฐานข้อมูล และรายงาน ไว้ในโฟลเดอร์ข้อมูล "
                          "โปรดตั้งค่าตัวแปร VONU_HOME ให้เป็นโฟลเดอร์นั้น "
                          "หรือเริ่มโปรแกรมด้วยคำสั่ง vonu --data โฟลเดอร์ "
                          "(โฟลเดอร์ใหม่หรือว่างจะเริ่มการตั้งค่าครั้งแรก)\n\n"
                          "No data folder: set VONU_HOME to the data folder, or start Vonu with "
                          "vonu --data DIR (a new or empty folder gets the first-run set-up).");
}

// Whether a window system is named to show a message box on (without one, QApplication would end
// the program before the message is seen).
bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::setApplicationName(QStringLiteral("Vonu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VONU_VERSION));

    // The command line is read before any window system is reached, so --help, --version and a
    // mistyped option need no display.
    CommandLine line;
    QString programFolder;
    {
        QCoreApplication core(argc, argv);
        line = vonu::parseCommandLine(QCoreApplication::arguments());
        switch (line.action) {
        case CommandLine::Action::Help:
            QTextStream(stdout) << line.usage;
            return 0;
        case CommandLine::Action::Version:
            QTextStream(stdout) << "Vonu " << QCoreApplication::applicationVersion() << '\n';
            return 0;
        case CommandLine::Action::Error:
            QTextStream(stderr) << "vonu: " << line.error << "\n\n" << line.usage;
            return 2;
        case CommandLine::Action::MakeDemo:
            return makeDemo(line);
        case CommandLine::Action::Run:
            break;
        }
        programFolder =
            vonu::resolveProgramFolder(line.dataFolder, qEnvironmentVariable("VONU_HOME"), executableFolderAsProgramFolder());
    }
    if (programFolder.isEmpty()) {
        QTextStream(stderr) << MissingProgramFolder;
        if (displayNamed()) {
            QApplication app(argc, argv);
            vonu::showMessage(missingProgramFolderMessage(), QString(), vonu::Message::Icon::Critical);
        }
        return 1;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("vonu"));
    vonu::AppController controller(programFolder);
    QObject::connect(&controller, &vonu::AppController::exitRequested, &app, &QApplication::exit, Qt::QueuedConnection);
    controller.setTimingShown(line.timing);
    if (!controller.start())
        return 1;
    if (line.timing)
        QTextStream(stderr) << "start-up: " << clock.elapsed() << " ms\n";
    return app.exec();
}
