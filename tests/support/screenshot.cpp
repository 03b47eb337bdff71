// Starts the program on a data folder, optionally logs in, acts as a user would, and saves a
// picture of the whole screen: a way to look at windows as a user sees them (see
// scripts/screenshot).
// Usage: vonu_screenshot --data DIR --out FILE.png [--login CODE] [STEP...]
//   (password in VONU_PASSWORD). Steps run in order, each after the previous one settled:
//   --click NAME   clicks the button, tick box or menu item whose objectName is NAME, in the
//                  active window first, then in any visible window
//   --type TEXT    types TEXT into the focused box, one character at a time (Thai too)
//   --key KEY      presses a key given as a key sequence ("Return", "Tab", "Ctrl+S", "F3")
//   --focus NAME   puts the focus into the widget whose objectName is NAME
//   --dblclick NAME double-clicks the widget whose objectName is NAME (a caption, a grid)
//   --wait MS      waits
//   --shot FILE    saves a picture of the screen as it is now and goes on
//   --xkey KEY     presses a key through the display (xdotool), where the window manager sees it
//                  first ("alt+F4" closes the active window as its close box does)
//   --closebox     clicks the close button on the title bar of the window in front (the window
//                  manager's: run under scripts/screenshot, which starts one)
// --today YYYY-MM-DD (anywhere) sets the program's date, as the tests' clock does.
// A step that finds nothing to act on ends the run with exit code 3.
#include "app/appcontroller.h"
#include "app/loginwindow.h"

#include "common/dates.h"
#include "common/settingsfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <deque>
#include <functional>

namespace {

struct Step
{
    QString kind;
    QString value;
};

// Windows to search, the active one first.
QList<QWidget *> searchOrder()
{
    QList<QWidget *> order;
    if (QWidget *active = QApplication::activeWindow())
        order.append(active);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !order.contains(w))
            order.append(w);
    return order;
}

// Actions are queued rather than run at once, so that a step which opens a modal message box
// does not hold up the steps that answer it (they run inside the box's own event loop).
void later(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

bool click(const QString &name)
{
    for (QWidget *w : searchOrder()) {
        if (auto *b = w->objectName() == name ? qobject_cast<QAbstractButton *>(w) : w->findChild<QAbstractButton *>(name)) {
            later([b = QPointer<QAbstractButton>(b)] {
                if (b)
                    b->click();
            });
            return true;
        }
        if (auto *a = w->findChild<QAction *>(name)) {
            later([a = QPointer<QAction>(a)] {
                if (a)
                    a->trigger();
            });
            return true;
        }
    }
    return false;
}

bool focus(const QString &name)
{
    for (QWidget *w : searchOrder())
        if (auto *target = w->findChild<QWidget *>(name)) {
            target->activateWindow();
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

bool doubleClick(const QString &name)
{
    for (QWidget *w : searchOrder())
        if (auto *target = w->findChild<QWidget *>(name)) {
            later([target = QPointer<QWidget>(target)] {
                if (target)
                    QTest::mouseDClick(target, Qt::LeftButton);
            });
            return true;
        }
    return false;
}

QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

bool type(const QString &text)
{
    if (!focused())
        return false;
    // The focus is looked up for every character: the first one may open an editor (a grid cell)
    // that takes the rest.
    for (const QChar ch : text)
        if (QWidget *w = focused())
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    return true;
}

bool key(const QString &keyText)
{
    QWidget *w = focused();
    const QKeySequence seq(keyText);
    if (!w || seq.isEmpty())
        return false;
    const QKeyCombination combo = seq[0];
    later([w = QPointer<QWidget>(w), combo] {
        if (w)
            QTest::keyClick(w, combo.key(), combo.keyboardModifiers());
    });
    return true;
}

// Runs xdotool on the display the program is on, once the current step's events are handled.
bool xdotool(const QStringList &arguments)
{
    later([arguments] {
        if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
            QTextStream(stderr) << "vonu_screenshot: xdotool " << arguments.join(u' ') << " failed\n";
    });
    return true;
}

bool xkey(const QString &keys)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// The close button sits at the right end of the title bar, as wide as the title bar is high. The
// window manager frames a window a moment after it shows: its frame is waited for a little.
bool closeBox()
{
    for (int tries = 0; tries < 20; ++tries) {
        QWidget *front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        const QRect frame = front ? front->frameGeometry() : QRect();
        const int titleBar = front ? front->geometry().top() - frame.top() : 0;
        if (titleBar > 0) {
            const QPoint button(frame.right() - titleBar / 2, frame.top() + titleBar / 2);
            return xdotool({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                            QStringLiteral("click"), QStringLiteral("1")});
        }
        QTest::qWait(100);
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString out, code, data;
    std::deque<Step> steps;
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const QString &opt = args.at(i);
        if (opt == u"--closebox") { // the one step without a value
            steps.push_back({opt.mid(2), QString()});
            --i;
            continue;
        }
        if (i + 1 >= args.size())
            break;
        const QString &value = args.at(i + 1);
        if (opt == u"--out")
            out = value;
        else if (opt == u"--login")
            code = value;
        else if (opt == u"--data")
            data = value;
        else if (opt == u"--today") {
            const QDate today = QDate::fromString(value, Qt::ISODate);
            vonu::Clock::setNowSource([today] { return QDateTime(today, QTime::currentTime()); });
        } else
            steps.push_back({opt.mid(2), value});
    }
    vonu::AppController controller(vonu::resolveProgramFolder(data, QString(), QCoreApplication::applicationDirPath()));
    // A refusal said before any window (a server that cannot be used) is what the user sees:
    // it is saved and its box closed.
    bool starting = true, refusalSaved = false;
    QTimer::singleShot(1500, [&] {
        if (QWidget *box = QApplication::activeModalWidget(); starting && box) {
            refusalSaved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
            box->close();
        }
    });
    const bool started = !out.isEmpty() && controller.start();
    starting = false;
    if (!started)
        return refusalSaved ? 0 : 2;

    std::function<void()> runNext = [&] {
        if (steps.empty()) {
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            app.exit(shot.save(out) ? 0 : 1);
            return;
        }
        const Step step = steps.front();
        steps.pop_front();
        bool done = true;
        int settle = 300;
        if (step.kind == u"click")
            done = click(step.value);
        else if (step.kind == u"type")
            done = type(step.value);
        else if (step.kind == u"key")
            done = key(step.value);
        else if (step.kind == u"focus")
            done = focus(step.value);
        else if (step.kind == u"dblclick")
            done = doubleClick(step.value);
        else if (step.kind == u"wait")
            settle = step.value.toInt();
        else if (step.kind == u"closebox")
            done = closeBox();
        else if (step.kind == u"xkey")
            done = xkey(step.value);
        else if (step.kind == u"shot")
            done = QGuiApplication::primaryScreen()->grabWindow(0).save(step.value);
        else
            done = false;
        if (!done) {
            QTextStream(stderr) << "vonu_screenshot: nothing to act on for --" << step.kind << ' ' << step.value << '\n';
            app.exit(3);
            return;
        }
        QTimer::singleShot(settle, runNext);
    };

    QTimer::singleShot(300, [&] {
        if (!code.isEmpty()) {
            if (auto *login = qobject_cast<vonu::LoginWindow *>(controller.currentWindow())) {
                login->codeBox()->setText(code);
                login->passwordBox()->setText(qEnvironmentVariable("VONU_PASSWORD"));
                login->logIn();
            }
        }
        QTimer::singleShot(500, runNext);
    });
    return app.exec();
}
