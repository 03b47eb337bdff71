#pragma once

#include "appopener.h"
#include "mainmenu.h"

#include <QObject>
#include <QPointer>

namespace vonu {

class MainMenu;

// Start-up: reads the settings file, offers the first-run set-up when there is nothing to log
// into, then the login window, then the main menu.
class AppController : public QObject
{
    Q_OBJECT
public:
    explicit AppController(QString programFolder, QObject *parent = nullptr);

    // False when start-up must end at once: the settings file could not be used, or the server it
    // names refused (said in Thai before any login).
    bool start();

    MainMenu *mainMenu() const { return m_mainMenu; }
    WindowOpener &opener() { return m_opener; }
    // Prints how long each login took, from OK or Enter to the main menu shown, and when the login
    // window is first painted ("login window shown: N ms" after it was made) (--timing).
    void setTimingShown(bool shown) { m_timing = shown; }
    QWidget *currentWindow() const { return m_current; }

signals:
    void exitRequested(int code);

private:
    bool loadSettings();
    void showLogin();
    void showFirstRun();
    void showMainMenu();

    QString m_programFolder;
    AppOpener m_opener;
    QPointer<QWidget> m_current;
    QPointer<MainMenu> m_mainMenu;
    bool m_timing = false;
};

} // namespace vonu
