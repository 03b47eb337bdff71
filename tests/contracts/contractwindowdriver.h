#pragma once

#include "app/appopener.h"
#include "app/mainmenu.h"
#include "app/session.h"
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

inline void closeWindow()
{
    bool created = false;
    vonu::ContractWindow *w = vonu::singleWindow<vonu::ContractWindow>(&created);
    w->close();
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

} // namespace driver
