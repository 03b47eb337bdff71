#pragma once

#include "common/session.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace vonu {

// What the employee table says about a code and a password.
struct LoginCheck
{
    enum class Outcome { Ok, UnknownCode, WrongPassword, Error };
    Outcome outcome = Outcome::Error;
    Rights rights;
    bool admin = false;
    QString error; // the description, for Outcome::Error
};
using LoginChecker = std::function<LoginCheck(const QString &code, const QString &password)>;

// "wellcome" ("Authorize Screening"): the first window. OK opens both databases, checks the
// employee and fills the login state; then `loggedIn` is emitted and the window closes.
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LoginWindow(LoginChecker checker, QWidget *parent = nullptr);

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *okButton() const { return m_ok; }

    // The OK button's work (also Enter in the password box).
    void logIn();

signals:
    // A login attempt begins, however it was asked for (OK, Enter).
    void loginStarted();
    void loggedIn();
    void exitRequested(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    LoginChecker m_checker;
    QLineEdit *m_code;
    QLineEdit *m_password;
    QPushButton *m_ok;
};

} // namespace vonu
