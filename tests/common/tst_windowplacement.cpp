#include "common/boxmessenger.h"
#include "common/twips.h"
#include "common/ui/windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vonu;

namespace {

QString rectText(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whole inside `screen`'s available area, frame included, and on that screen to Qt too.
bool openedOn(const QWidget *window, const QScreen *screen)
{
    return screen->availableGeometry().contains(window->frameGeometry()) && window->screen() == screen;
}

} // namespace

// Two screens side by side (the test's configfile: 1280x800, then 1366x768 right of it): a window
// or message box opened from a window on the second screen opens there, whole, wherever its code
// placed it on the first.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_opener;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        WindowPlacement::install();
    }
    void init()
    {
        // The clerk's window, moved onto the second screen.
        m_opener = std::make_unique<QWidget>();
        m_opener->resize(500, 300);
        m_opener->move(second()->availableGeometry().topLeft() + QPoint(200, 150));
        m_opener->show();
        m_opener->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_opener.get()));
        QCOMPARE(m_opener->screen(), second());
    }
    void cleanup() { m_opener.reset(); }

    void windowOpensOnTheOpenersScreen_data()
    {
        QTest::addColumn<QString>("placed"); // how the window's own code placed it
        QTest::addColumn<bool>("child");     // opened as a dialog of the opener, not on its own
        for (const bool child : {false, true}) {
            const char *of = child ? ", a dialog of the window" : "";
            QTest::addRow("fills the first screen's area%s", of) << "fills" << child;
            QTest::addRow("centred on the first screen%s", of) << "centred" << child;
            QTest::addRow("not placed%s", of) << "" << child;
        }
        // Moved before it was first shown, its place is its frame's: it ran past the bottom by the
        // title bar's height while the placement took the place for the window's own.
        QTest::newRow("centred on the second screen, as tall as it allows") << "tall" << false;
    }
    void windowOpensOnTheOpenersScreen()
    {
        QFETCH(QString, placed);
        QFETCH(bool, child);
        const auto window = std::make_unique<QDialog>(child ? m_opener.get() : nullptr);
        window->resize(700, 500);
        if (placed == "fills")
            window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        else if (placed == "centred")
            centreOnScreen(window.get());
        else if (placed == "tall") {
            window->setScreen(second());
            window->resize(700, second()->availableGeometry().height() - 4); // the frame is 2 pixels on each side
            centreOnScreen(window.get());
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(openedOn(window.get(), second()), qPrintable(rectText(window->frameGeometry())));
        if (placed == "fills") // as large as the second screen lets it be
            QCOMPARE(window->frameGeometry().height(), second()->availableGeometry().height());
    }

    // The program's message box, from the window on the second screen: on the second screen.
    void messageBoxOpensOnTheOpenersScreen()
    {
        QRect shown;
        const QScreen *on = nullptr;
        QTimer::singleShot(0, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->frameGeometry();
                on = box->screen();
                box->accept();
            }
        });
        BoxMessenger().show({.text = u"บันทึกข้อมูลเรียบร้อยแล้ว"_qs});
        QVERIFY2(second()->availableGeometry().contains(shown), qPrintable(rectText(shown)));
        QCOMPARE(on, second());
    }

private:
    static QScreen *second() { return QGuiApplication::screens().at(1); }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
