#include "common/ui/datepicker.h"
#include "common/ui/windowkeys.h"

#include "support/recordingmessenger.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vonu;

namespace {

// A window with a box before and one after the date box, so the date box is entered by Tab as a
// user enters it.
struct DateWindow
{
    QWidget window;
    QLineEdit *before = new QLineEdit;
    DatePicker *box = new DatePicker;
    QLineEdit *after = new QLineEdit;

    // The box's own text, not the calendar's year box.
    QLineEdit *text() const { return box->findChild<QLineEdit *>("qt_spinbox_lineedit", Qt::FindDirectChildrenOnly); }

    explicit DateWindow(const QDate &shown)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        box->setAccessibleName(QStringLiteral("วันที่ทดสอบ"));
        box->setDateQuietly(shown);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        if (QApplication::focusWidget() != box)
            qFatal("Tab did not enter the date box");
    }

    void enterBackwards()
    {
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        if (QApplication::focusWidget() != box)
            qFatal("Shift+Tab did not enter the date box");
    }
};

} // namespace

class TestDatePicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowKeys::install(); }

    // Digits fill the day, month or year the cursor stands in, where a click left it (between the
    // digits of a section, where Qt alone refuses them) or where Tab put it; a date typed as the
    // box shows it, separators included, is that date however the box was entered.
    void typingADateFillsItsSections_data()
    {
        QTest::addColumn<int>("cursor"); // -1: entered by Tab; -2: clicked, then Ctrl+A; -3: by Shift+Tab
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day, cursor inside it") << 1 << "13" << QDate(2026, 12, 13);
        QTest::newRow("day, cursor after it") << 2 << "20" << QDate(2026, 12, 20);
        QTest::newRow("month, cursor inside it") << 4 << "03" << QDate(2026, 3, 14);
        QTest::newRow("year, cursor inside it") << 8 << "2027" << QDate(2027, 12, 14);
        QTest::newRow("whole date after Tab") << -1 << "05012027" << QDate(2027, 1, 5);
        QTest::newRow("day after Tab") << -1 << "13" << QDate(2026, 12, 13);
        QTest::newRow("shown form, clicked on the day") << 0 << "01/07/2026" << QDate(2026, 7, 1);
        QTest::newRow("shown form, clicked inside the day") << 1 << "01/07/2026" << QDate(2026, 7, 1);
        QTest::newRow("shown form after Tab") << -1 << "01/07/2026" << QDate(2026, 7, 1);
        QTest::newRow("shown form after Shift+Tab") << -3 << "01/07/2026" << QDate(2026, 7, 1);
        QTest::newRow("whole date after Shift+Tab") << -3 << "05012027" << QDate(2027, 1, 5);
        QTest::newRow("shown form after Ctrl+A") << -2 << "01/07/2026" << QDate(2026, 7, 1);
        QTest::newRow("shown form, day and month past nine") << 0 << "25/11/2027" << QDate(2027, 11, 25);
        QTest::newRow("short day and month") << 0 << "1/7/2026" << QDate(2026, 7, 1);
        QTest::newRow("short day, full month") << 0 << "3/10/2026" << QDate(2026, 10, 3);
        QTest::newRow("full day, short month") << 0 << "15/3/2026" << QDate(2026, 3, 15);
        QTest::newRow("digits only after Ctrl+A") << -2 << "01072026" << QDate(2026, 7, 1);
        QTest::newRow("month and year as shown, from the month") << 3 << "07/2026" << QDate(2026, 7, 14);
        QTest::newRow("a mistake taken back") << -1 << "31/04\b3/2026" << QDate(2026, 3, 31);
        QTest::newRow("Buddhist-era year") << 0 << "15/11/2569" << QDate(2026, 11, 15);
        QTest::newRow("Buddhist-era leap day, digits only") << -2 << "29022571" << QDate(2028, 2, 29);
    }
    void typingADateFillsItsSections()
    {
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        MessengerGuard messages;
        DateWindow w(QDate(2026, 12, 14));
        if (cursor == -3)
            w.enterBackwards();
        else if (cursor != -1) {
            QLineEdit *text = w.text();
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
            text->deselect();
            text->setCursorPosition(std::max(cursor, 0));
        }
        if (cursor == -2)
            QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : typed)
            c == u'\b' ? QTest::keyClick(w.box, Qt::Key_Backspace) : QTest::keyClicks(w.box, QString(c));
        w.box->clearFocus();
        QCOMPARE(w.box->date(), date);
        QCOMPARE(messages->shown.size(), 0);
    }

    void aDateTypedAfterAClickIsThatDate_data()
    {
        QTest::addColumn<int>("clicked"); // the character of the shown text clicked on
        QTest::addColumn<bool>("entered"); // the box had the keyboard before the click
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("year clicked") << 8 << true << "15/06/2026" << QDate(2026, 6, 15);
        QTest::newRow("year clicked into, from another box") << 8 << false << "15/06/2026" << QDate(2026, 6, 15);
        QTest::newRow("month clicked") << 4 << true << "15/06/2026" << QDate(2026, 6, 15);
        QTest::newRow("year clicked, short form") << 7 << false << "5/6/2026" << QDate(2026, 6, 5);
        QTest::newRow("year clicked, digits only") << 8 << true << "15062026" << QDate(2026, 6, 15);
        QTest::newRow("month clicked, digits only") << 3 << true << "15062026" << QDate(2026, 6, 15);
        QTest::newRow("year clicked, the year alone") << 8 << true << "2027" << QDate(2027, 12, 14);
        QTest::newRow("month clicked, the month alone") << 4 << false << "03" << QDate(2026, 3, 14);
    }
    // Wherever a click leaves the cursor, a whole date typed is that date (it was read from the
    // section clicked: "15/06/2026" in the year gave "03/01/1506"); a section typed alone is
    // still that section, taken when the box is left.
    void aDateTypedAfterAClickIsThatDate()
    {
        QFETCH(int, clicked);
        QFETCH(bool, entered);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        MessengerGuard messages;
        DateWindow w(QDate(2026, 12, 14));
        QLineEdit *text = w.text();
        QPoint at(0, text->height() / 2);
        while (at.x() < text->width() && text->cursorPositionAt(at) != clicked)
            at.rx()++;
        QCOMPARE(text->cursorPositionAt(at), clicked);
        if (!entered)
            w.after->setFocus();
        QTest::mouseClick(text, Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), w.box);
        QTest::keyClicks(w.box, typed);
        QTest::keyClick(w.box, Qt::Key_Tab);
        QCOMPARE(w.box->date(), date);
        QCOMPARE(messages->shown.size(), 0);
    }

    // A date typed whole is that date, whatever month and year the box showed before, in each form
    // the box takes; one that does not exist is refused, naming it, and the box keeps its date.
    // Taken as soon as the year is complete, before the box is left.
    void aWholeDateIsThatDate_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("meant"); // invalid: no such day
        QTest::addColumn<QString>("named");
        const QDate starts[] = {QDate(2027, 12, 31), QDate(2026, 4, 30), QDate(2028, 2, 29), QDate(2026, 2, 14)};
        const std::pair<int, int> months[] = {{3, 2026}, {4, 2026}, {2, 2028}, {2, 2027}}; // 31, 30, 29, 28 days
        for (const QDate &shown : starts)
            for (const auto &[month, year] : months)
                for (int day = 28; day <= 31; ++day) {
                    const QString mm = QString::number(month).rightJustified(2, u'0');
                    const QString named = QStringLiteral("%1/%2/%3").arg(day).arg(mm).arg(year);
                    const QString forms[] = {named, QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year),
                                             QStringLiteral("%1%2%3").arg(day).arg(mm).arg(year)};
                    for (const QString &typed : forms)
                        QTest::addRow("over %s, %s", qPrintable(shown.toString(u"dd/MM/yyyy")), qPrintable(typed))
                            << shown << typed << QDate(year, month, day) << named;
                }
    }
    void aWholeDateIsThatDate()
    {
        QFETCH(QDate, shown);
        QFETCH(QString, typed);
        QFETCH(QDate, meant);
        QFETCH(QString, named);
        MessengerGuard messages;
        DateWindow w(shown);
        QList<QDate> changes;
        connect(w.box, &QDateEdit::dateChanged, this, [&](const QDate &d) { changes << d; });
        QTest::keyClicks(w.box, typed);
        const QDate kept = meant.isValid() ? meant : shown;
        QCOMPARE(changes, kept != shown ? QList<QDate>{meant} : QList<QDate>{}); // no date half typed
        QCOMPARE(w.box->date(), kept);
        QCOMPARE(w.text()->text(), kept.toString(u"dd/MM/yyyy"));
        if (meant.isValid()) {
            QCOMPARE(messages->shown.size(), 0);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QVERIFY2(messages->lastText().startsWith(QStringLiteral("วันที่ทดสอบ: ไม่มีวันที่ ") + named),
                     qPrintable(messages->lastText()));
        }
        w.box->clearFocus();
        QCOMPARE(w.box->date(), kept);
        QCOMPARE(messages->shown.size(), meant.isValid() ? 0 : 1);
    }

    // Entered backwards, the box starts on the day too: an impossible date is refused, naming it,
    // and the box keeps its date (it used to take the first digits as a year).
    void anImpossibleDateEnteredBackwardsIsRefused()
    {
        MessengerGuard messages;
        DateWindow w(QDate(2026, 3, 31));
        w.enterBackwards();
        QTest::keyClicks(w.box, "29/02/2027");
        QTest::keyClick(w.box, Qt::Key_Return);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().startsWith(QStringLiteral("วันที่ทดสอบ: ไม่มีวันที่ 29/02/2027")),
                 qPrintable(messages->lastText()));
        QCOMPARE(w.box->date(), QDate(2026, 3, 31));
        QCOMPARE(w.text()->text(), "31/03/2026");
    }

    // Typing ended before the year is complete is taken as it stands over the shown date, and
    // refused the same way; Escape takes all of it back.
    void typingEndedEarly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("end"); // the key that ends the typing
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a day, Enter") << "28" << int(Qt::Key_Return) << QDate(2026, 2, 28) << "";
        QTest::newRow("a day the month lacks, Enter") << "31" << int(Qt::Key_Return) << QDate(2026, 2, 14)
                                                      << "วันที่ทดสอบ: ไม่มีวันที่ 31/02/2026";
        QTest::newRow("day and month, Tab") << "31/3" << int(Qt::Key_Tab) << QDate(2026, 3, 31) << "";
        QTest::newRow("a short year, Tab") << "31/03/20" << int(Qt::Key_Tab) << QDate(2026, 2, 14)
                                           << "วันที่ทดสอบ: วันที่ 31/03/0020 อยู่นอกช่วงที่ช่องนี้รับได้ (14/09/1752 ถึง 31/12/9999)";
        QTest::newRow("before the box's range") << "01/01/0001" << int(Qt::Key_Return) << QDate(2026, 2, 14)
                                                << "วันที่ทดสอบ: วันที่ 01/01/0001 อยู่นอกช่วงที่ช่องนี้รับได้";
        QTest::newRow("Escape") << "31/03" << int(Qt::Key_Escape) << QDate(2026, 2, 14) << "";
    }
    void typingEndedEarly()
    {
        QFETCH(QString, typed);
        QFETCH(int, end);
        QFETCH(QDate, date);
        QFETCH(QString, refusal);
        MessengerGuard messages;
        DateWindow w(QDate(2026, 2, 14));
        QDate settled;
        connect(w.box, &DatePicker::userChanged, this, [&](const QDate &d) { settled = d; });
        QTest::keyClicks(w.box, typed);
        QTest::keyClick(w.box, Qt::Key(end));
        QCOMPARE(w.box->date(), date);
        QCOMPARE(w.text()->text(), date.toString(u"dd/MM/yyyy"));
        QCOMPARE(messages->shown.size(), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty())
            QVERIFY2(messages->lastText().startsWith(refusal), qPrintable(messages->lastText()));
        QCOMPARE(settled, date == QDate(2026, 2, 14) ? QDate() : date);
    }
};

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
