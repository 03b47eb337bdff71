#pragma once

#include "contractdatabases.h"
#include "support/recordingmessenger.h"

#include "app/appopener.h"
#include "app/mainmenu.h"
#include "common/session.h"
#include "common/dates.h"
#include "common/singlewindow.h"
#include "contracts/ui/contractwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the contract window as a user would, by the controls' names.
namespace driver {

inline const QString Allowed = QStringLiteral("อนุญาต");

// A user who may change contracts, supervisor or not.
inline void logIn(bool supervisor = true, const QString &contractRight = Allowed)
{
    vonu::Session::reset();
    vonu::LoginState &login = vonu::Session::login();
    login.currentEN = QStringLiteral("admin");
    login.rights = {contractRight, Allowed, Allowed, Allowed, Allowed, Allowed};
    login.isSupervisor = supervisor;
}

// Clicks a new-loan button of the main menu ("Command14" daily, "Command1" weekly, "Command4"
// monthly) and returns the contract window it opened.
inline vonu::ContractWindow *newLoan(const char *button)
{
    vonu::AppOpener opener;
    vonu::MainMenu menu(opener);
    QTest::mouseClick(menu.button(QString::fromLatin1(button)), Qt::LeftButton);
    return vonu::singleWindow<vonu::ContractWindow>();
}

// The contract window for editing the stored contract `number`, as the contract search opens it.
inline vonu::ContractWindow *openForEditing(const QString &number)
{
    vonu::HandOver &h = vonu::Session::handOver();
    h.policyMode = QStringLiteral("Edit");
    h.currentPolicyNo = number;
    return vonu::showSingleWindow<vonu::ContractWindow>();
}

// Closes the contract window, if one is open (it deletes itself).
inline void closeWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *contract = qobject_cast<vonu::ContractWindow *>(w))
            contract->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QString text(vonu::ContractWindow *w, const QString &name)
{
    return w->controls().text(name);
}

inline void set(vonu::ContractWindow *w, const QString &name, const QString &value)
{
    w->controls().get<QLineEdit>(name)->setText(value);
}

inline void click(vonu::ContractWindow *w, const QString &name)
{
    QAbstractButton *b = w->controls().get<QAbstractButton>(name);
    QVERIFY2(b->isEnabled(), qPrintable(name));
    b->click();
}

inline QWidget *control(vonu::ContractWindow *w, const QString &name)
{
    return w->controls().widget(name);
}

// What each window test starts from: today is 13 November 2014, the test databases are open,
// messages are recorded, a supervisor who may change contracts is logged in. Its end closes the
// contract window before the databases go.
class WindowTestBed
{
public:
    static inline const QDate Today{2014, 11, 13};

    WindowTestBed()
    {
        vonu::Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); });
        logIn();
    }
    ~WindowTestBed()
    {
        closeWindow();
        vonu::Clock::setNowSource({});
    }
    vonu::RecordingMessenger &messages() { return m_messages.get(); }

private:
    ContractDatabases m_db;
    vonu::MessengerGuard m_messages;
};

} // namespace driver
