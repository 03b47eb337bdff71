#include "appcontroller.h"

#include "appservices.h"
#include "firstrunwindow.h"
#include "idcardwiring.h"
#include "loginwindow.h"
#include "serverrefusal.h"
#include "mainmenu.h"
#include "startupwarmup.h"
#include "contracts/ui/contractopeners.h"
#include "customers/ui/customerwindow.h"
#include "common/messagetitles.h"
#include "common/session.h"

#include "common/database.h"
#include "common/enterpressesbutton.h"
#include "common/messenger.h"
#include "common/settingsfile.h"
#include "common/ui/destroyedwindowwatch.h"
#include "common/ui/filedialogtexts.h"
#include "common/ui/modalcloseguard.h"
#include "common/ui/pasteguard.h"
#include "common/ui/windowkeys.h"
#include "common/ui/windowplacement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QTextStream>

#include <memory>

namespace vonu {

namespace {

// Prints once, when the window it watches is first painted (--timing): start-up measured to what
// a person sees, not to the end of the code that makes the window.
class FirstPaintNotice : public QObject
{
public:
    FirstPaintNotice(QWidget *window, QString label) : QObject(window), m_label(std::move(label))
    {
        m_clock.start();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QTextStream(stderr) << m_label << ": " << m_clock.elapsed() << " ms\n";
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QString m_label;
    QElapsedTimer m_clock;
};

// A message before the first window waits for the warm-up threads first: its Thai text would
// otherwise load the word-break dictionary beside the thread that is loading it.
void startupMessage(const QString &text, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    StartupWarmUp::finish();
    showMessage(text, title, icon);
}

} // namespace

AppController::AppController(QString programFolder, QObject *parent) : QObject(parent), m_programFolder(std::move(programFolder))
{
}

bool AppController::start()
{
    // Numbers that widgets write read back with LeadingNumber, whatever the desktop's language.
    QLocale::setDefault(QLocale::c());
    EnterPressesButton::install();
    WindowKeys::install();
    PasteGuard::install();
    ModalCloseGuard::install();
    FileDialogTexts::install();
    WindowPlacement::install();
    DestroyedWindowWatch::install();
    if (!loadSettings())
        return false;
    // A server that cannot be used is said before anyone types a code and a password.
    bool held = false;
    if (Session::login().server) {
        const AppServices::ServerStart server = AppServices::connectServer(Session::login());
        if (!server.refusal.isEmpty()) {
            startupMessage(server.refusal, ErrorTitle, Message::Icon::Critical);
            return false;
        }
        if (server.noData) {
            startupMessage(ServerRefusal::noDataText(*Session::login().server), InfoTitle, Message::Icon::Information);
            showFirstRun();
            return true;
        }
        // The loan schema is there, held by another workstation's long write: whether it has an
        // employee cannot be read meanwhile, and the login opens the databases again.
        held = !server.lockWait.isEmpty();
        if (held)
            startupMessage(server.lockWait, ErrorTitle, Message::Icon::Warning);
    }
    if (!held && AppServices::needsFirstRun(Session::login())) {
        showFirstRun();
        return true;
    }
    if (const QString error = AppServices::installMissingReports(Session::login()); !error.isEmpty())
        startupMessage(error, QStringLiteral("พบข้อผิดพลาด"), Message::Icon::Warning);
    showLogin();
    return true;
}

bool AppController::loadSettings()
{
    const SettingsFile::Startup s = SettingsFile::readStartup(m_programFolder);
    if (!s.idCardReaderValid) {
        startupMessage(QStringLiteral("ระบบตรวจสอบของโปรแกรม พบความผิดพลาดบางอย่าง โปรดติดต่อ:"));
        startupMessage(QStringLiteral("Type mismatch"), ErrorTitle, Message::Icon::Critical);
        return false;
    }
    if (!s.serverError.isEmpty()) {
        // Names the file and the entry; the password is never part of it.
        startupMessage(SettingsFile::path(m_programFolder) + QStringLiteral(": ") + s.serverError, ErrorTitle,
                       Message::Icon::Critical);
        return false;
    }
    // Said, then the program goes on: the file works as it is.
    if (const QString warning = SettingsFile::openPasswordWarning(m_programFolder); !warning.isEmpty())
        startupMessage(warning, InfoTitle, Message::Icon::Warning);
    AppServices::takeStartup(Session::login(), m_programFolder, s);
    IdCardWiring::install(m_programFolder);
    CustomerWindow::setIdCardOpener(&IdCardWiring::opener());
    setContractOpeners({&m_opener.captureOpener(), &IdCardWiring::opener()});
    return true;
}

void AppController::showLogin()
{
    StartupWarmUp::finish();
    auto *login = new LoginWindow(&AppServices::checkLogin);
    if (m_timing) {
        new FirstPaintNotice(login, QStringLiteral("login window shown"));
        // From the start of the attempt that succeeds (by OK or by Enter) to the main menu shown.
        auto started = std::make_shared<QElapsedTimer>();
        connect(login, &LoginWindow::loginStarted, login, [started] { started->start(); });
        connect(
            login, &LoginWindow::loggedIn, this, [started] { QTextStream(stderr) << "login: " << started->elapsed() << " ms\n"; },
            Qt::QueuedConnection);
    }
    login->setAttribute(Qt::WA_DeleteOnClose);
    connect(login, &LoginWindow::loggedIn, this, &AppController::showMainMenu);
    connect(login, &LoginWindow::exitRequested, this, &AppController::exitRequested);
    m_current = login;
    login->show();
}

void AppController::showFirstRun()
{
    StartupWarmUp::finish();
    auto *firstRun =
        new FirstRunWindow([](const FirstRunInput &input) { return AppServices::runFirstRun(Session::login(), input); });
    firstRun->setAttribute(Qt::WA_DeleteOnClose);
    connect(firstRun, &FirstRunWindow::finished, this, [this] {
        // The login window reads the settings file anew.
        if (loadSettings())
            showLogin();
        else
            emit exitRequested(1);
    });
    m_current = firstRun;
    firstRun->show();
}

void AppController::showMainMenu()
{
    LoginState &state = Session::login();
    if (const auto error = AppServices::openSharedDatabases(state)) {
        if (error->lockWait) {
            // Held by another workstation since the login read it: the login is tried again.
            showMessage(error->text(), ErrorTitle, Message::Icon::Warning);
            showLogin();
            return;
        }
        showMessage(error->text());
        emit exitRequested(1);
        return;
    }
    auto *menu = new MainMenu(m_opener);
    connect(menu, &MainMenu::exitRequested, this, &AppController::exitRequested);
    m_mainMenu = menu;
    m_current = menu;
    menu->show();
}

} // namespace vonu
