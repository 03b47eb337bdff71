#include "support/hiddencontrols.h"
#include "support/recordingmessenger.h"

#include "app/appcontroller.h"
#include "app/demodata.h"
#include "app/loginwindow.h"
#include "app/mainmenu.h"
#include "common/database.h"
#include "common/session.h"
#include "payments/store/archivemove.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace vonu;

namespace {

// The boxes a user types or picks in; the line box inside a combo or spin box is part of it.
bool isBox(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

QString names(const QList<QWidget *> &widgets)
{
    QStringList list;
    for (const QWidget *w : widgets)
        if (w)
            list.append(w->objectName() + QLatin1Char('(') + QLatin1StringView(w->metaObject()->className()) + u')');
    return list.join(u", ");
}

QString rectText(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (w && w->parentWidget()
        && (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        return w->parentWidget();
    return w;
}

// The main menu of `app` started and logged in as the demo's user `code` (his password is his
// code), its buttons gated by his rights; nothing when the login failed.
MainMenu *logIn(AppController &app, const QString &code)
{
    auto *login = app.start() ? qobject_cast<LoginWindow *>(app.currentWindow()) : nullptr;
    if (!login)
        return nullptr;
    login->codeBox()->setText(code);
    login->passwordBox()->setText(code);
    login->logIn();
    MainMenu *menu = app.mainMenu();
    if (menu)
        menu->applyGating();
    return menu;
}

} // namespace

// Every window the main menu opens, opened as the administrator: it opens inside the screen's
// available area, frame included (run on the two screen sizes of the program's users), Escape
// closes it as its exit button does, Tab reaches every box and no grid keeps it, every box has a name for screen
// readers, every button without a caption has a tooltip, no button it does not show is enabled.
class TestEveryWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_demo;

private slots:
    void initTestCase()
    {
        QVERIFY(DemoData::make(m_demo.path(), 5).isEmpty());
        // One closed contract in the archive, so that move_back opens on a list.
        const QString folder = m_demo.path() + u'/';
        const QString closed = ArchiveMove::closedContracts(Database::openPrivate("demo", folder + "koo.mdb")).first();
        QSqlDatabase::removeDatabase("demo");
        QCOMPARE(
            ArchiveMove(folder + "koo.mdb", folder + "ClosedPolicy.mdb").run(ArchiveMove::Direction::ToArchive, {closed}).moved,
            QStringList{closed});
    }
    void init() { Session::reset(); }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Database::closeAll();
    }

    void keyboardAndNames_data()
    {
        QTest::addColumn<QString>("opener"); // a main menu button or menu item
        QTest::addColumn<QString>("window");
        QTest::newRow("new loan") << "Command14" << "koo_form";
        QTest::newRow("payment") << "Command2" << "payment";
        QTest::newRow("customers") << "Command6" << "customer";
        QTest::newRow("backup") << "Command8" << "Backup";
        QTest::newRow("settings") << "mnu_config" << "set_config";
        QTest::newRow("company") << "mnu_company" << "Company";
        QTest::newRow("users") << "mnu_Security" << "set_level";
        QTest::newRow("about") << "mnu_about" << "About";
        QTest::newRow("printer settings") << "printerSettings" << "Printer_tb";
        QTest::newRow("interest") << "mnu_interes" << "Interes";
        QTest::newRow("contract search") << "Command15" << "FindPolicy";
        QTest::newRow("summary reports") << "Command5" << "MReport";
        QTest::newRow("move closed") << "mnu_move_closed" << "move_close";
        QTest::newRow("move back") << "mnu_move_back" << "move_back";
    }
    void keyboardAndNames()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        MessengerGuard messages;
        AppController app(m_demo.path());
        MainMenu *menu = logIn(app, QStringLiteral("admin"));
        QVERIFY(menu);
        if (QPushButton *b = menu->button(opener))
            b->click();
        else
            menu->findChild<QAction *>(opener)->trigger();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QPointer<QWidget> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible())
                shown = w;
        QVERIFY(shown);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        // Inside the screen's available area, frame and title bar included.
        QVERIFY2(shown->screen()->availableGeometry().contains(shown->frameGeometry()),
                 qPrintable(QString("%1 in %2").arg(rectText(shown->frameGeometry()), rectText(shown->screen()->availableGeometry()))));

        QList<QWidget *> stops, unnamed, uncaptioned;
        for (QWidget *w : shown->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            // (A grid's corner button is the grid's own.)
            const auto *button = qobject_cast<QAbstractButton *>(w);
            if (button && button->text().isEmpty() && button->toolTip().isEmpty()
                && !qobject_cast<QAbstractItemView *>(w->parentWidget()))
                uncaptioned.append(w);
            if ((isBox(w) || qobject_cast<QAbstractItemView *>(w)) && (w->focusPolicy() & Qt::TabFocus))
                stops.append(w);
            if (!isBox(w))
                continue;
            if (w->accessibleName().isEmpty())
                unnamed.append(w);
        }
        QVERIFY2(uncaptioned.isEmpty(), qPrintable(names(uncaptioned)));
        // Hidden is disabled: what the window (and the menu) does not show cannot be pressed.
        QVERIFY2(hiddenButEnabled(shown).isEmpty(), qPrintable(hiddenButEnabled(shown).join(u' ')));
        QVERIFY2(hiddenButEnabled(menu).isEmpty(), qPrintable(hiddenButEnabled(menu).join(u' ')));
        QVERIFY2(unnamed.isEmpty(), qPrintable(names(unnamed)));

        // Tab from the first box round the window: every box and grid is reached, no grid holds on.
        QVERIFY(!stops.isEmpty());
        stops.first()->setFocus(Qt::TabFocusReason);
        QList<QWidget *> reached = {focused()};
        const int presses = int(shown->findChildren<QWidget *>().size());
        for (int i = 0; i < presses; ++i) {
            QWidget *before = focused();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = focused();
            QVERIFY2(!(now == before && qobject_cast<QAbstractItemView *>(now)), qPrintable(names({now})));
            if (now == stops.first())
                break;
            reached.append(now);
        }
        QList<QWidget *> missed;
        for (QWidget *stop : stops)
            if (!reached.contains(stop))
                missed.append(stop);
        QVERIFY2(missed.isEmpty(), qPrintable(names(missed) + " reached: " + names(reached)));

        // Escape, from wherever the focus stands, closes the window (unsaved changes answered Yes).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!shown || !shown->isVisible(), qPrintable(names({QApplication::focusWidget()})));
        delete menu;
    }

    // With two screens (run on a configfile of its own; skipped on one screen): the main menu
    // moved onto the second screen opens its windows there, whole, though their code places
    // them on the first (the customer window fills its area, the settings window centres itself).
    void opensOnTheMenusScreen_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::newRow("customers") << "Command6" << "customer";
        QTest::newRow("settings") << "mnu_config" << "set_config";
        QTest::newRow("payment") << "Command2" << "payment";
        QTest::newRow("about") << "mnu_about" << "About";
    }
    void opensOnTheMenusScreen()
    {
        if (QGuiApplication::screens().size() < 2)
            QSKIP("one screen");
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QScreen *second = QGuiApplication::screens().at(1);
        MessengerGuard messages;
        AppController app(m_demo.path());
        MainMenu *menu = logIn(app, QStringLiteral("admin"));
        QVERIFY(menu);
        menu->move(second->availableGeometry().topLeft() + QPoint(20, 20));
        menu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        if (QPushButton *b = menu->button(opener))
            b->click();
        else
            menu->findChild<QAction *>(opener)->trigger();
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible())
                shown = w;
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY2(second->availableGeometry().contains(shown->frameGeometry()),
                 qPrintable(QString("%1 in %2").arg(rectText(shown->frameGeometry()), rectText(second->availableGeometry()))));
        QCOMPARE(shown->screen(), second);
        delete menu;
    }

    // The same as the demo's clerk, whose contracts are read only: the buttons his rights
    // withdraw are hidden and cannot be pressed either.
    void hiddenIsDisabledForAClerk_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::newRow("payment") << "Command2" << "payment";
        QTest::newRow("customers") << "Command6" << "customer";
        QTest::newRow("contract search") << "Command15" << "FindPolicy";
        QTest::newRow("summary reports") << "Command5" << "MReport";
    }
    void hiddenIsDisabledForAClerk()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        MessengerGuard messages;
        AppController app(m_demo.path());
        MainMenu *menu = logIn(app, QStringLiteral("clerk"));
        QVERIFY(menu);
        QVERIFY2(hiddenButEnabled(menu).isEmpty(), qPrintable(hiddenButEnabled(menu).join(u' ')));
        menu->button(opener)->click();
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible())
                shown = w;
        QVERIFY(shown);
        QVERIFY2(hiddenButEnabled(shown).isEmpty(), qPrintable(hiddenButEnabled(shown).join(u' ')));
        delete menu;
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_everywindow.moc"
