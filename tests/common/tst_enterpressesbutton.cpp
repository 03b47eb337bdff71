/*
 * Tests that, once EnterPressesButton is installed, Return or keypad Enter on a focused button
 * clicks it exactly once, and Enter in a line edit is left to the edit. Each case builds a window
 * holding a line edit and a button, shows it, waits until it is exposed, gives one widget the
 * focus and sends one key to it. The expected click count comes from the data table.
 */
#include "common/enterpressesbutton.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace vonu;

// Enter on a focused button presses it once, in plain windows and dialogs alike; elsewhere Enter
// is left to the widget that has the focus.
class TestEnterPressesButton : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test function, so all cases below see the installed handling.
    void initTestCase() { EnterPressesButton::install(); }

    void pressesTheFocusedButtonOnce_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("window, Return") << false << true << int(Qt::Key_Return) << 1;
        QTest::newRow("window, keypad Enter") << false << true << int(Qt::Key_Enter) << 1;
        QTest::newRow("window, disabled button") << false << false << int(Qt::Key_Return) << 0;
        // One click is expected in a dialog too, so the dialog's own Enter handling and the
        // installed one must not both press the button.
        QTest::newRow("dialog, its own handling") << true << true << int(Qt::Key_Return) << 1;
    }
    void pressesTheFocusedButtonOnce()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, enabled);
        QFETCH(int, key);
        QFETCH(int, clicks);
        // The unique_ptr owns the window; the layout, box and button are parented to it and go
        // with it.
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        auto *layout = new QVBoxLayout(window.get());
        auto *box = new QLineEdit;
        auto *button = new QPushButton(QStringLiteral("จัดเก็บ"));
        layout->addWidget(box);
        layout->addWidget(button);
        int clicked = 0;
        connect(button, &QPushButton::clicked, this, [&clicked] { ++clicked; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        button->setFocus();
        button->setEnabled(enabled);
        // Keypad Enter carries KeypadModifier, as the keypad sends it; Return is sent with no
        // modifier.
        QTest::keyClick(button, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clicked, clicks);
    }

    void enterInABoxIsTheBoxs()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new QLineEdit;
        auto *button = new QPushButton(QStringLiteral("จัดเก็บ"));
        layout->addWidget(box);
        layout->addWidget(button);
        int clicked = 0, returned = 0;
        connect(button, &QPushButton::clicked, this, [&clicked] { ++clicked; });
        connect(box, &QLineEdit::returnPressed, this, [&returned] { ++returned; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        // The focus is in the box, so the box reports returnPressed once and the button stays
        // unclicked.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(returned, 1);
        QCOMPARE(clicked, 0);
    }
};

QTEST_MAIN(TestEnterPressesButton)
#include "tst_enterpressesbutton.moc"
