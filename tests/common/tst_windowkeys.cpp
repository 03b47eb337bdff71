#include "common/ui/windowkeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace vonu;

namespace {

QWidget *shown(QWidget *window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("window not active");
    return window;
}

// Sends a key where the user's key goes: to the box that has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowKeys::install(); }

    // Escape presses the exit button of the nearest owner of the focused box: a panel's own when the
    // focus is in the panel, the window's elsewhere; a window without one, or whose exit is hidden
    // in the state it is in, is closed; a disabled exit is not pressed.
    void escapePressesTheNearestExit_data()
    {
        QTest::addColumn<bool>("focusInPanel");
        QTest::addColumn<bool>("panelExitEnabled");
        QTest::addColumn<QString>("windowExit"); // "shown", "disabled", "hidden" or "none"
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("closed");
        QTest::newRow("box of the window") << false << true << "shown" << "window" << false;
        QTest::newRow("box of the panel") << true << true << "shown" << "panel" << false;
        QTest::newRow("panel's exit disabled") << true << false << "shown" << "window" << false;
        QTest::newRow("no exit button: closes") << false << true << "none" << "" << true;
        QTest::newRow("exit hidden: closes") << false << true << "hidden" << "" << true;
        QTest::newRow("panel's exit disabled, window's hidden") << true << false << "hidden" << "" << true;
        QTest::newRow("exit disabled: stays") << false << true << "disabled" << "" << false;
    }
    void escapePressesTheNearestExit()
    {
        QFETCH(bool, focusInPanel);
        QFETCH(bool, panelExitEnabled);
        QFETCH(QString, windowExit);
        QFETCH(QString, pressed);
        QFETCH(bool, closed);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new QLineEdit;
        auto *panel = new QWidget;
        auto *panelBox = new QLineEdit(panel);
        auto *panelExit = new QPushButton(QStringLiteral("ปิด"), panel);
        auto *exit = new QPushButton(QStringLiteral("ออก"));
        new QVBoxLayout(panel);
        panel->layout()->addWidget(panelBox);
        panel->layout()->addWidget(panelExit);
        layout->addWidget(box);
        layout->addWidget(panel);
        layout->addWidget(exit);
        QString clicked;
        connect(exit, &QPushButton::clicked, this, [&] { clicked = QStringLiteral("window"); });
        connect(panelExit, &QPushButton::clicked, this, [&] { clicked = QStringLiteral("panel"); });
        if (windowExit == u"none")
            WindowKeys::closeOnEscape(&window);
        else
            WindowKeys::pressOnEscape(&window, exit);
        exit->setEnabled(windowExit == u"shown");
        exit->setHidden(windowExit == u"hidden");
        WindowKeys::pressOnEscape(panel, panelExit);
        panelExit->setEnabled(panelExitEnabled);
        shown(&window);
        (focusInPanel ? panelBox : box)->setFocus();
        press(Qt::Key_Escape);
        QCOMPARE(clicked, pressed);
        QCOMPARE(!window.isVisible(), closed);
    }

    // A box that uses Escape keeps it: an open cell editor is closed, the window stays.
    void escapeInACellEditorIsTheEditors()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QStandardItemModel model(2, 2);
        auto *grid = new QTableView;
        grid->setModel(&model);
        auto *exit = new QPushButton(QStringLiteral("ออก"));
        layout->addWidget(grid);
        layout->addWidget(exit);
        int exits = 0;
        connect(exit, &QPushButton::clicked, this, [&exits] { ++exits; });
        WindowKeys::pressOnEscape(&window, exit);
        shown(&window);
        grid->setFocus();
        grid->edit(model.index(0, 0));
        QVERIFY(QApplication::focusWidget() != grid);
        press(Qt::Key_Escape);
        QCOMPARE(exits, 0);
        QCOMPARE(QApplication::focusWidget(), grid);
        press(Qt::Key_Escape);
        QCOMPARE(exits, 1);
    }

    // Tab and Shift+Tab pass a grid on to the boxes either side, however many cells it has.
    void tabLeavesAGrid()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QStandardItemModel model(5, 4);
        auto *before = new QLineEdit;
        auto *grid = new QTableView;
        grid->setModel(&model);
        grid->setTabKeyNavigation(true);
        grid->setCurrentIndex(model.index(0, 0));
        auto *after = new QLineEdit;
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        shown(&window);
        before->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // Tab enters a group of options on its checked one, from either side, and the next Tab leaves
    // the group; Space there changes nothing. With none checked, the first option is the stop and
    // Space checks it.
    void tabEntersOptionsOnTheCheckedOne_data()
    {
        QTest::addColumn<bool>("buttonGroup"); // else auto-exclusive siblings
        QTest::addColumn<int>("checked");      // -1: none
        QTest::newRow("button group, third checked") << true << 2;
        QTest::newRow("siblings, second checked") << false << 1;
        QTest::newRow("button group, none checked") << true << -1;
    }
    void tabEntersOptionsOnTheCheckedOne()
    {
        QFETCH(bool, buttonGroup);
        QFETCH(int, checked);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        auto *options = new QWidget;
        auto *optionsLayout = new QVBoxLayout(options);
        QList<QRadioButton *> radios;
        auto *group = new QButtonGroup(&window);
        for (const QString &caption : {u"ภาษีธุรกิจเฉพาะ"_qs, u"ไม่มีภาษี"_qs, u"VAT ใน"_qs}) {
            radios.append(new QRadioButton(caption));
            optionsLayout->addWidget(radios.last());
            if (buttonGroup)
                group->addButton(radios.last());
        }
        auto *after = new QLineEdit;
        layout->addWidget(before);
        layout->addWidget(options);
        layout->addWidget(after);
        if (checked >= 0)
            radios[checked]->setChecked(true);
        QRadioButton *stop = radios[std::max(checked, 0)];
        shown(&window);
        before->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stop);
        press(Qt::Key_Space);
        for (QRadioButton *r : radios)
            QCOMPARE(r->isChecked(), r == stop);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), stop);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
