#include "appcontroller.h"
#include "commandline.h"
#include "datacopy.h"
#include "demodata.h"
#include "partynamecheck.h"
#include "startupwarmup.h"

#include "common/messenger.h"
#include "common/settingsfile.h"
#include "common/ui/trappedapplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

using vonu::CommandLine;

// vonu --make-demo DIR [--customers N] [--contracts M] [--server HOST:PORT/DATABASE/USER]: makes
// a demo data folder (its databases on the server when one is named) and exits.
int makeDemo(const CommandLine &line)
{
    std::optional<vonu::ServerSettings> server = line.server;
    if (server)
        server->password = qEnvironmentVariable(vonu::PasswordEnvironment);
    const QString error = server ? vonu::DemoData::makeOnServer(line.demoFolder, *server, line.customers, line.contracts)
                                 : vonu::DemoData::make(line.demoFolder, line.customers, line.contracts);
    if (!error.isEmpty()) {
        QTextStream(stderr) << QStringLiteral("ทำโฟลเดอร์ข้อมูลตัวอย่าง %1 ไม่สำเร็จ และไม่ได้เปลี่ยนอะไรในโฟลเดอร์นั้น: %2\n")
                                   .arg(line.demoFolder, error);
        return 1;
    }
    QTextStream(stdout) << "Demo data folder made: " << line.demoFolder << " (" << line.customers << " customers)\n";
    if (server)
        QTextStream(stdout) << "Its databases are the schemas " << server->loanSchema << ", " << server->customerSchema << " and "
                            << server->archiveSchema << " on " << server->place() << ". The password is not written into "
                            << "vonu.ini: set VONU_DB_PASSWORD before starting Vonu, or add a line Password = ... "
                            << "under [Database] in vonu.ini (the file is readable by its owner only).\n";
    return 0;
}

// vonu --copy-data FROM TO: copies the databases of one data folder into new ones of another.
int copyData(const CommandLine &line)
{
    const vonu::DataCopy::Outcome outcome = vonu::DataCopy::copy(line.copyFrom, line.copyTo);
    if (!outcome.error.isEmpty()) {
        QTextStream(stderr) << "Could not copy " << line.copyFrom << " to " << line.copyTo << ": " << outcome.error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    for (const vonu::DataCopy::TableRows &t : outcome.tables)
        out << t.database << '.' << t.table << ": " << t.rows << " rows\n";
    out << "Copied " << line.copyFrom << " to " << line.copyTo << '\n';
    return 0;
}

// vonu --check-names DIR: lists the contracts whose stored borrower name is another customer's.
int checkNames(const CommandLine &line)
{
    QTextStream out(stdout);
    const QString error = vonu::PartyNameCheck::run(line.checkFolder, out);
    if (!error.isEmpty()) {
        out.flush();
        QTextStream(stderr) << "Could not check " << line.checkFolder << ": " << error << '\n';
        return 1;
    }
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
    const vonu::StartupWarmUp::Guard warmUpGuard;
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
        case CommandLine::Action::CopyData:
            return copyData(line);
        case CommandLine::Action::CheckNames:
            return checkNames(line);
        case CommandLine::Action::Run:
            vonu::StartupWarmUp::startFonts();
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

    vonu::TrappedApplication app(argc, argv);
    vonu::StartupWarmUp::startThaiBreaks();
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
