/*
 * Tests MainMenu against a RecordingOpener that records what the menu asks to open instead of
 * opening it. Each test sets the shared Session's login rights and hand-over fields, builds a menu
 * on the opener and calls applyGating before pressing anything; it then checks which buttons are
 * enabled and what the opener recorded. Because Session is global, init resets it before every
 * test, and rights must be set before applyGating reads them. The rest checks the dated caption,
 * the About text and how the button captions and the About paragraph wrap.
 */
#include "recordingopener.h"

#include "app/aboutwindow.h"
#include "app/mainmenu.h"
#include "common/session.h"
#include "common/wrappingbutton.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

using namespace vonu;

namespace {
// A, R and N are the three right values the rows combine. In gating_data, only A in the first
// right allows new loans, A or R opens contracts, and only N in the other rights turns the other
// buttons off.
const QString A = QStringLiteral("อนุญาต");
const QString R = QStringLiteral("อ่านอย่างเดียว");
const QString N = QStringLiteral("ไม่อนุญาต");
} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT
private slots:
    // Rights and hand-over fields set by one test would otherwise carry into the next.
    void init() { Session::reset(); }

    void gating_data()
    {
        QTest::addColumn<QString>("policy");
        // The first right goes in policy; the same other value fills all five remaining rights.
        QTest::addColumn<QString>("other"); // card, tool, bk and rs alike
        QTest::addColumn<QString>("intCalMode");
        QTest::addColumn<bool>("newLoans");
        QTest::addColumn<bool>("openContract");
        QTest::addColumn<bool>("othersOn");
        QTest::addColumn<bool>("interest");
        // The interest entry follows the tools right alone, whatever mode the contract window held last.
        QTest::newRow("all allowed") << A << A << "" << true << true << true << true;
        QTest::newRow("read-only contracts") << R << R << "1" << false << true << true << true;
        QTest::newRow("contracts not allowed") << N << N << "2" << false << false << false << false;
        // Empty rights block new loans and opening contracts, but leave the other buttons on, as
        // "other text" does.
        QTest::newRow("empty rights") << "" << "" << "0" << false << false << true << true;
        QTest::newRow("other text") << "yes" << "no" << "3" << false << false << true << true;
        QTest::newRow("mode 4 last") << A << A << "4" << true << true << true << true;
    }
    void gating()
    {
        QFETCH(QString, policy);
        QFETCH(QString, other);
        QFETCH(QString, intCalMode);
        // Six rights: the contracts right first, then five others.
        Session::login().rights = {policy, other, other, other, other, other};
        Session::handOver().intCalMode = intCalMode;
        RecordingOpener opener;
        MainMenu menu(opener);
        menu.applyGating();
        QFETCH(bool, newLoans);
        QFETCH(bool, openContract);
        QFETCH(bool, othersOn);
        QFETCH(bool, interest);
        // The three new-loan buttons share one expectation.
        for (const char *name : {"Command14", "Command1", "Command4"})
            QCOMPARE(menu.button(QLatin1StringView(name))->isEnabled(), newLoans);
        QCOMPARE(menu.button("Command15")->isEnabled(), openContract);
        QCOMPARE(menu.button("Command6")->isEnabled(), othersOn);
        QCOMPARE(menu.button("Command2")->isEnabled(), othersOn);
        QCOMPARE(menu.button("Command5")->isEnabled(), othersOn);
        QCOMPARE(menu.button("Command9")->isEnabled(), othersOn);
        QCOMPARE(menu.toolMenu()->menuAction()->isEnabled(), othersOn);
        QCOMPARE(menu.findChild<QAction *>("printerSettings")->isEnabled(), othersOn);
        QCOMPARE(menu.menuItem("mnu_interes")->isEnabled(), interest);
        // Backup and exit stay enabled in every row, whatever the rights.
        QVERIFY(menu.button("Command8")->isEnabled());
        QVERIFY(menu.button("Command3")->isEnabled());
    }

    // Without the tools right each entry of the tools menu and the printer shortcut is disabled
    // itself, not only the menu: triggered anyway (a screen reader does), nothing opens.
    void clerksGuardedActionsOpenNothing()
    {
        // Contracts read-only and the third right N; this test treats that third right as the
        // tools right.
        Session::login().rights = {R, A, N, A, A, A};
        RecordingOpener opener;
        MainMenu menu(opener);
        menu.applyGating();
        // Gating twice is checked to leave every guarded entry still disabled.
        menu.applyGating();
        const QList<QAction *> entries = menu.toolMenu()->actions();
        // Eight tools entries, including the audit log item, so auditLogs stays 0 below.
        QCOMPARE(entries.size(), 8);
        QAction *printer = menu.findChild<QAction *>("printerSettings");
        for (QAction *action : entries + QList<QAction *>{printer}) {
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
            action->trigger();
        }
        // Ctrl+Shift+P is the printer shortcut, so pressing it must not open anything either.
        QTest::keyClick(&menu, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(opener.shown.isEmpty());
        QCOMPARE(opener.auditLogs, 0);
    }

    // A clerk who last opened a contract of mode 0, 3 or 4 still runs the month's interest:
    // the run changes only the contracts of modes 1 and 2, whatever window was open.
    void interestItemFollowsTheToolsRightAlone()
    {
        Session::login().rights = {A, A, A, A, A, A};
        RecordingOpener opener;
        MainMenu menu(opener);
        // Every mode from 0 to 4 is tried; none may disable the item, and the trigger after the
        // loop runs with mode 2 last.
        for (const char *mode : {"1", "0", "3", "4", "2"}) {
            Session::handOver().intCalMode = QString::fromLatin1(mode);
            menu.applyGating();
            QVERIFY2(menu.menuItem("mnu_interes")->isEnabled(), mode);
        }
        menu.menuItem("mnu_interes")->trigger();
        // Exactly one window is recorded, the interest run.
        QCOMPARE(opener.shown.size(), 1);
    }

    void newLoanButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("cal2and3");
        QTest::newRow("daily") << "Command14" << "Daily" << "01-" << u"วัน"_qs << false;
        // Only the weekly loan turns on Cal2 and Cal3.
        QTest::newRow("weekly") << "Command1" << "Weekly" << "02-" << u"สัปดาห์"_qs << true;
        QTest::newRow("monthly") << "Command4" << "Monthly" << "03-" << u"เดือน"_qs << false;
    }
    void newLoanButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, word);
        QFETCH(bool, cal2and3);
        Session::login().rights = {A, A, A, A, A, A};
        // A caller tag the new-loan click must leave as it is.
        Session::handOver().callerTag = "bill_find1";
        RecordingOpener opener;
        MainMenu menu(opener);
        menu.applyGating();
        QTest::mouseClick(menu.button(button), Qt::LeftButton);
        // New-loan buttons reach the opener as a contract hand-over, not as an entry in shown.
        QCOMPARE(opener.contracts.size(), 1);
        const NewLoanHandOver &h = opener.contracts.first();
        QCOMPARE(h.loanKind, kind);
        QCOMPARE(h.policyPrefix, prefix);
        QCOMPARE(h.policyMode, QStringLiteral("Addnew"));
        QCOMPARE(h.periodWord, word);
        QCOMPARE(h.enableCal2AndCal3, cal2and3);
        // The same hand-over values are also written into the Session.
        QCOMPARE(Session::handOver().loanKind, kind);
        QCOMPARE(Session::handOver().policyPrefix, prefix);
        QCOMPARE(Session::handOver().policyMode, QStringLiteral("Addnew"));
        QCOMPARE(Session::handOver().callerTag, QStringLiteral("bill_find1")); // left as it was
    }

    void otherEntriesReachTheOpener()
    {
        Session::login().rights = {A, A, A, A, A, A};
        Session::handOver().callerTag = "Payment";
        RecordingOpener opener;
        MainMenu menu(opener);
        menu.applyGating();
        using T = WindowOpener::Target;
        QTest::mouseClick(menu.button("Command15"), Qt::LeftButton);
        QTest::mouseClick(menu.button("Command2"), Qt::LeftButton);
        QTest::mouseClick(menu.button("Command6"), Qt::LeftButton);
        QTest::mouseClick(menu.button("Command5"), Qt::LeftButton);
        QTest::mouseClick(menu.button("Command8"), Qt::LeftButton);
        // The five buttons above only show windows, so the caller tag is still Payment.
        QCOMPARE(Session::handOver().callerTag, QStringLiteral("Payment")); // showing a window leaves it
        QTest::mouseClick(menu.button("Command9"), Qt::LeftButton);
        // The summary counts in opener.summaries and mnu_Log in auditLogs; neither appears in
        // shown.
        QCOMPARE(Session::handOver().callerTag, QStringLiteral("main_mnu")); // the summary sets it
        for (const char *item : {"mnu_config", "mnu_interes", "mnu_company", "mnu_Security", "mnu_move_closed", "mnu_move_back",
                                 "mnu_about", "mnu_Log"})
            menu.menuItem(QLatin1StringView(item))->trigger();
        // The printer settings have no menu item, only the shortcut.
        QCOMPARE(menu.findChild<QAction *>("printerSettings")->shortcut(), QKeySequence("Ctrl+Shift+P"));
        menu.findChild<QAction *>("printerSettings")->trigger();
        // Thirteen targets in click order: five buttons, seven menu items (all but mnu_Log) and
        // the printer shortcut.
        QCOMPARE(opener.shown,
                 (QList<T>{T::ContractSearch, T::Payment, T::Customers, T::SummaryReports, T::Backup, T::Settings, T::Interest,
                           T::Company, T::Users, T::MoveClosed, T::MoveBack, T::About, T::PrinterSettings}));
        QCOMPARE(opener.summaries, 1);
        QCOMPARE(opener.auditLogs, 1);

        QSignalSpy exit(&menu, &MainMenu::exitRequested);
        // Exit is not a window: Command3 only emits exitRequested.
        QTest::mouseClick(menu.button("Command3"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
    }

    void caption()
    {
        // The year shows in the Buddhist era, 2014 + 543 = 2557, after a fixed run of spaces
        // following the title.
        QCOMPARE(MainMenu::caption(QDate(2014, 11, 15)), u"โปรแกรมบริหารธุรกิจเงินกู้                  วันนี้ วันที่  15 พฤศจิกายน 2557"_qs);
    }

    void aboutTexts()
    {
        const QString d = AboutWindow::description();
        // Seven CRLF breaks in the description.
        QCOMPARE(d.count(QStringLiteral("\r\n")), 7);
        QVERIFY(d.startsWith(u"โปรแกรมVonu โปรแกรมช่วย"_qs));
        QVERIFY(d.contains(u"เดียวที่ช่วย \r\n"_qs));
        AboutWindow about;
        QCOMPARE(about.windowTitle(), u"เกี่ยวกับโปรแกรม"_qs);
    }

    // A caption wider than its button wraps onto a second line at the size of every other
    // caption (it used to be shrunk); nothing is cut.
    void captionsWrapAtTheSameSize()
    {
        RecordingOpener opener;
        MainMenu menu(opener);
        const QList<QPushButton *> buttons = menu.centralWidget()->findChildren<QPushButton *>();
        // Ten buttons, each a WrappingButton at the menu's own font size.
        QCOMPARE(buttons.size(), 10);
        int wrapped = 0;
        for (QPushButton *b : buttons) {
            QCOMPARE(b->font().pointSizeF(), menu.font().pointSizeF());
            const auto *wrapping = qobject_cast<WrappingButton *>(b);
            QVERIFY(wrapping);
            const QRect room = wrapping->captionRect();
            const QFontMetrics metrics(b->font());
            // The caption as the button shows it, word-wrapped inside its caption rectangle, must
            // fit that rectangle both ways.
            const QRect needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, wrapping->shownCaption());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), qPrintable(b->text()));
            // A line of Thai is as high as its fallback font makes it, more than lineSpacing().
            const int line = metrics.boundingRect(QRect(0, 0, 100000, 1000), Qt::TextWordWrap, b->text()).height();
            QVERIFY2(needed.height() < 3 * line, qPrintable(b->text())); // two lines at most
            // A caption counts as wrapped above one and a half lines: with a 20 px line, 40 px
            // counts (above 30) and still passes the two-line limit (below 60).
            wrapped += needed.height() > line * 3 / 2;
        }
        // At least one caption must wrap, or the test would say nothing about wrapping.
        QVERIFY(wrapped > 0);
    }

    // The About text is one paragraph that the box wraps between words, never inside one.
    void aboutTextBreaksBetweenWords()
    {
        AboutWindow about;
        // The box lays out its lines only once the window is shown and exposed.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const auto *box = about.findChild<QPlainTextEdit *>("Text1");
        QVERIFY(box);
        QCOMPARE(box->document()->blockCount(), 1);
        QVERIFY(box->toPlainText().contains(u"หรือรายเดือน"_qs));
        const QTextBlock block = box->document()->firstBlock();
        const QTextLayout *layout = block.layout();
        // More than two lines, so at least two line starts are checked.
        QVERIFY(layout->lineCount() > 2);
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, block.text());
        for (int i = 1; i < layout->lineCount(); ++i) {
            // Each line after the first must start on a word boundary found by the Word boundary
            // finder.
            words.setPosition(layout->lineAt(i).textStart());
            QVERIFY2(words.isAtBoundary(), qPrintable(block.text().mid(layout->lineAt(i).textStart(), 12)));
        }
    }
};

QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
