#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QFrame;

namespace vonu {

struct FirstRunInput
{
    QString businessName; // Text2
    QString code;         // Text1
    QString name;         // Text4
    QString password;     // Text3
};

// The first employee holds every right, so it needs a code (blanks alone do not count, as at the
// login) and a password (any text but an empty one). The box to correct and what to say, or
// nothing when the entries will do.
struct FirstRunRefusal
{
    const char *box; // Text1 or Text3
    QString message;
};
std::optional<FirstRunRefusal> refuseFirstRunInput(const FirstRunInput &input);

// Why the set-up stopped: the error's number and description, said one after the other; for
// another workstation's lock (`lockWait`) its Thai text alone.
struct FirstRunError
{
    int number = 0;
    QString description;
    bool lockWait = false;
};

// Does the set-up; nothing on success.
using FirstRunAction = std::function<std::optional<FirstRunError>(const FirstRunInput &)>;

// "FirstRegist" ("ลงทะเบียนสำหรับการใช้งานครั้งแรก"): the business name and the first employee.
class FirstRunWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FirstRunWindow(FirstRunAction action, QWidget *parent = nullptr);

    QLineEdit *field(const QString &name) const;
    QPushButton *okButton() const { return m_ok; }
    QPushButton *doneButton() const { return m_done; }
    QFrame *donePanel() const { return m_donePanel; }

    void runSetUp();

signals:
    // The set-up is complete and its notice was confirmed: back to the login window.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstRunAction m_action;
    QPushButton *m_ok;
    QPushButton *m_done;
    QFrame *m_donePanel;
};

} // namespace vonu
