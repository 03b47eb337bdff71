/*
 * Shows the first, full-screen window, with a panel of code and password boxes. OK, or Enter in
 * the password box, opens the shared databases, asks the LoginChecker given at construction about
 * the code and password, and records the outcome in the session's login state. An unknown code or
 * a wrong password clears that box and keeps the window open. A database failure other than a lock
 * wait asks to exit with code 1. Success stores the rights and supervisor flag, closes the window
 * and emits loggedIn.
 */
#include "loginwindow.h"

#include "appservices.h"

#include "common/database.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vonu {

LoginWindow::LoginWindow(LoginChecker checker, QWidget *parent) : QWidget(parent), m_checker(std::move(checker))
{
    setObjectName(QStringLiteral("wellcome"));
    setWindowTitle(QStringLiteral("Authorize Screening"));
    // The selectors match by object name, so "wellcome" and "Frame1" must keep those names or the
    // window loses its gradient and panel style.
    setStyleSheet(QStringLiteral("#wellcome { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                 "stop:0 #0b3d5c, stop:1 #2f7d6d); }"
                                 "#Frame1 { background: #f4f4ee; border-radius: 8px; }"));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *heading = formwidgets::captionLabel(QStringLiteral("Password"), frame, QStringLiteral("Label6"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);
    auto *codeLabel = formwidgets::captionLabel(QStringLiteral("รหัสพนักงาน"), frame, QStringLiteral("Label2"));
    m_code = new QLineEdit(frame);
    m_code->setObjectName(QStringLiteral("Text1"));
    auto *passwordLabel = formwidgets::captionLabel(QStringLiteral("รหัสผ่าน"), frame, QStringLiteral("Label1"));
    m_password = new QLineEdit(frame);
    m_password->setObjectName(QStringLiteral("Text4"));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("OK"), frame);
    auto *exit = formwidgets::namedButton(QStringLiteral("Command2"), QStringLiteral("Exit"), frame);

    auto *grid = new QGridLayout(frame);
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(codeLabel, 1, 0, 1, 2);
    grid->addWidget(m_code, 2, 0, 1, 2);
    grid->addWidget(passwordLabel, 3, 0, 1, 2);
    grid->addWidget(m_password, 4, 0, 1, 2);
    grid->addWidget(m_ok, 5, 0);
    grid->addWidget(exit, 5, 1);
    // Fixing the width and calling adjustSize gives the frame its final height before the
    // constructor's last step places it by that height.
    frame->setFixedWidth(360);
    frame->adjustSize();

    m_code->installEventFilter(this);
    m_password->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::logIn);
    connect(exit, &QPushButton::clicked, this, [this] { emit exitRequested(0); });
    formwidgets::nameBoxByLabel(codeLabel, m_code);
    formwidgets::nameBoxByLabel(passwordLabel, m_password);
    WindowKeys::pressOnEscape(this, exit);

    // Fill the screen; the panel sits in the lower right part.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window takes a 1024 by 768 area.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    // The panel's left edge sits at the horizontal centre, and its bottom 1200 twips, converted
    // for this screen, above the screen's bottom. For example, on a 1920-wide screen the panel
    // starts at x 960.
    frame->move(width() / 2, height() - frame->height() - twipsToPixelsY(1200, screen));
}

// Only the two boxes install this filter. Enter in the code box moves to the password; in the
// password box it logs in; either way the key is consumed.
bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_code)
                m_password->setFocus();
            else if (watched == m_password)
                logIn();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LoginWindow::changeEvent(QEvent *event)
{
    // Each time the window becomes active, the focus returns to the code box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_code->setFocus();
    QWidget::changeEvent(event);
}

void LoginWindow::logIn()
{
    // This is emitted before anything can fail, so listeners hear of every attempt, including one
    // that stops at the databases.
    emit loginStarted();
    LoginState &state = Session::login();
    // The databases are opened on every attempt, before the employee check.
    if (const auto error = AppServices::openSharedDatabases(state)) {
        // Another workstation's long write: the window stays with what was typed, to try again.
        if (error->lockWait) {
            showMessage(error->text(), ErrorTitle, Message::Icon::Warning);
            return;
        }
        // Any other opening failure ends the program, via exitRequested(1), after its message.
        showMessage(error->text());
        emit exitRequested(1);
        return;
    }
    // The typed code is stored before the check, so a refused attempt still leaves it in the login
    // state.
    state.currentEN = m_code->text();
    const LoginCheck check = m_checker(m_code->text(), m_password->text());
    switch (check.outcome) {
    case LoginCheck::Outcome::UnknownCode:
        showMessage(QStringLiteral("ไม่พบรหัสพนักงานในระบบ"), InfoTitle, Message::Icon::Information);
        m_code->clear();
        m_code->setFocus();
        return;
    case LoginCheck::Outcome::WrongPassword:
        showMessage(QStringLiteral("รหัสผ่านไม่ถูกต้อง"), InfoTitle, Message::Icon::Information);
        m_password->clear();
        m_password->setFocus();
        return;
    // On an error the message is shown and both boxes keep what was typed.
    case LoginCheck::Outcome::Error:
        showMessage(check.error);
        return;
    case LoginCheck::Outcome::Ok:
        break;
    }
    // Only Outcome::Ok reaches this point; every other case has returned.
    state.rights = check.rights;
    state.isSupervisor = check.admin;
    close();
    emit loggedIn();
}

} // namespace vonu
