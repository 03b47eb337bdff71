/*
 * Tests the paste guard, installed once for the run. A paste by Ctrl+V, Shift+Insert or the box's
 * own context menu is refused when the text after it would exceed the box's limit. On refusal
 * exactly one message quoting the box's accessible name is shown and the text is unchanged.
 * Messages go to a recording messenger held by MessengerGuard, whose shown list the checks clear
 * and read. The text helper reads either kind of box, so one check serves line and plain-text
 * boxes alike.
 */
#include "support/recordingmessenger.h"

#include "common/ui/pasteguard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace vonu;

namespace {

// Any box that is not a QLineEdit is taken to be a QPlainTextEdit; the tests pass no other kind.
QString text(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

} // namespace

// A paste that would leave a box longer than it holds is refused with a message naming the box,
// and the box keeps its text; a paste that fits goes in whole.
class TestPasteGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PasteGuard::install(); }

    void pastesThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<bool>("plain"); // a plain-text box, else a line box
        QTest::addColumn<int>("limit");  // 0: the line box's own 32,767
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll"); // the paste replaces the whole text
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("line box, longer than 32,767") << false << 0 << "" << false << 40000 << true;
        QTest::newRow("line box, exactly 32,767") << false << 0 << "" << false << 32767 << false;
        // Five characters already there plus six pasted make 11, over the limit of 10; with the
        // whole text selected, the 10 pasted replace the five and fit exactly.
        QTest::newRow("fits alone, not with the text there") << false << 10 << "สมชาย" << false << 6 << true;
        QTest::newRow("replaces a selection and fits") << false << 10 << "สมชาย" << true << 10 << false;
        QTest::newRow("plain box over its limit") << true << 20 << "" << false << 21 << true;
        // The two characters there plus 18 pasted make 20, equal to the limit, which is allowed.
        QTest::newRow("plain box within its limit") << true << 20 << "ab" << false << 18 << false;
        QTest::newRow("plain box without a limit") << true << 0 << "" << false << 40000 << false;
    }
    void pastesThatDoNotFitAreRefused()
    {
        QFETCH(bool, plain);
        QFETCH(int, limit);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(int, pasted);
        QFETCH(bool, refused);
        MessengerGuard messages;
        // Each way of pasting by keys, on a box as the row sets it.
        for (const QKeySequence keys : {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}) {
            // A new box for each key sequence, so the first paste cannot change what the second
            // one meets.
            std::unique_ptr<QWidget> box;
            if (plain) {
                auto *edit = new QPlainTextEdit(before);
                if (limit)
                    edit->setProperty("maxLength", limit);
                if (selectAll)
                    edit->selectAll();
                box.reset(edit);
            } else {
                auto *edit = new QLineEdit(before);
                if (limit)
                    edit->setMaxLength(limit);
                if (selectAll)
                    edit->selectAll();
                box.reset(edit);
            }
            // This name must appear in quotes in the refusal message.
            box->setAccessibleName(QStringLiteral("ชื่อ"));
            const QString clip(pasted, QLatin1Char('x'));
            QGuiApplication::clipboard()->setText(clip);
            // Cleared for each key sequence, so the counts below see only this paste.
            messages->shown.clear();
            QTest::keySequence(box.get(), keys);
            if (refused) {
                QCOMPARE(text(box.get()), before);
                QCOMPARE(messages->shown.size(), 1);
                QVERIFY(messages->lastText().contains(u"\"ชื่อ\""_qs));
            } else {
                QCOMPARE(messages->shown.size(), 0);
                // The pasted text need only be contained, since any text already in the box
                // remains beside it.
                QVERIFY(text(box.get()).contains(clip));
            }
        }
    }

    // The paste of the box's own menu is checked like the keys.
    void menuPasteIsChecked()
    {
        MessengerGuard messages;
        QLineEdit box;
        box.setMaxLength(5);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        bool found = false;
        // Queued before the menu opens, the timer looks for the open popup menu, triggers the
        // action whose text starts with "&Paste" and closes the menu; found records whether that
        // action was there.
        QTimer::singleShot(0, this, [&found] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            const QList<QAction *> actions = menu ? menu->actions() : QList<QAction *>{};
            const auto paste =
                std::find_if(actions.begin(), actions.end(), [](QAction *a) { return a->text().startsWith(u"&Paste"_qs); });
            found = paste != actions.end();
            if (found)
                (*paste)->trigger();
            if (menu)
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        QVERIFY(found);
        // The clipboard holds six characters against a limit of five, so the paste is refused, the
        // box stays empty and one message is shown.
        QCOMPARE(box.text(), QString());
        QCOMPARE(messages->shown.size(), 1);
    }
};

QTEST_MAIN(TestPasteGuard)
#include "tst_pasteguard.moc"
