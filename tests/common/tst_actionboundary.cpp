#include "common/actionboundary.h"
#include "common/ui/trappedapplication.h"

#include "support/recordingmessenger.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace vonu;

using Raise = std::function<void()>;
Q_DECLARE_METATYPE(Raise)

namespace {

// A box whose Enter runs a handler that throws, outside any action boundary of its own.
class ThrowingBox : public QLineEdit
{
public:
    Raise raise;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return)
            raise();
        else
            QLineEdit::keyPressEvent(event);
    }
};

} // namespace

class ActionBoundaryTest : public QObject
{
    Q_OBJECT

private slots:
    void everythingThrownIsSaid_data()
    {
        QTest::addColumn<Raise>("raise");
        QTest::addColumn<QString>("said");
        QTest::newRow("the program's own failure") << Raise([] { throw Failure(u"ไม่พบลูกค้า"_qs); }) << u"ไม่พบลูกค้า"_qs;
        QTest::newRow("memory that ran out") << Raise([] { throw std::bad_alloc(); }) << u"หน่วยความจำของเครื่องไม่พอ"_qs;
        QTest::newRow("another exception") << Raise([] { throw std::out_of_range("vector::_M_range_check"); })
                                           << u"(vector::_M_range_check)"_qs;
        QTest::newRow("not an exception at all") << Raise([] { throw 42; }) << u"ข้อผิดพลาดที่ไม่รู้จัก"_qs;
    }
    // Whatever an action throws is said in Thai, at its own boundary and, past it, where its event
    // was delivered; the program goes on and what was typed stays.
    void everythingThrownIsSaid()
    {
        QFETCH(Raise, raise);
        QFETCH(QString, said);
        MessengerGuard messages;
        QVERIFY(!runTrapped(raise));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().contains(said), qPrintable(messages->lastText()));

        ThrowingBox box;
        box.raise = raise;
        box.setText(u"สมชาย"_qs);
        box.show();
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY2(messages->lastText().contains(said), qPrintable(messages->lastText()));
        QCOMPARE(box.text(), u"สมชาย"_qs);
        QTest::keyClick(&box, Qt::Key_A);
        QCOMPARE(box.text(), u"สมชายa"_qs);
    }

    // Once a write of an action is stored (its COMMIT answered, or found stored after the answer
    // was lost), what fails after it (a step that reads it back or prints it, the action itself)
    // is said in one message with that write, never as a failure to do again; before any write
    // is stored a failure is said as ever.
    void aFailureAfterAStoredWriteIsSaidWithIt_data()
    {
        QTest::addColumn<Raise>("action");
        QTest::addColumn<bool>("endsWell");
        QTest::addColumn<QStringList>("said");    // what the one message holds
        QTest::addColumn<QStringList>("unsaid");  // what it never holds
        const QString place = u"db.example:5432/vonu"_qs, what = u"ใบเสร็จเลขที่ R1 ของสัญญาเลขที่ 01-1"_qs;
        const ConnectionLost lost(unreachableText(place, true), false, place);
        const auto stored = [what] {
            CommitWatch::noteStored(what);
            sayWhenDone(u"บันทึกเรียบร้อย"_qs);
        };
        const auto printStep = [lost] {
            runShowingStored(u"พิมพ์ใบเสร็จ"_qs, u"พิมพ์ได้ภายหลัง"_qs, [lost] { throw lost; });
        };
        const QStringList doItAgain{u"อีกครั้ง"_qs, u"บันทึกเรียบร้อย"_qs};
        QTest::newRow("steps after it fail") << Raise([=] {
            stored();
            printStep();
            runTrapped([lost] { throw lost; }); // a view read again at its own boundary
        }) << true << QStringList{what + u" บันทึกแล้ว"_qs, u"พิมพ์ใบเสร็จ"_qs, u"พิมพ์ได้ภายหลัง"_qs, place, ShownAfterStore}
                                             << doItAgain;
        QTest::newRow("the action throws after it") << Raise([=] {
            stored();
            throw Failure(u"เครื่องพิมพ์ไม่ตอบ"_qs);
        }) << false << QStringList{what + u" บันทึกแล้ว"_qs, u"เครื่องพิมพ์ไม่ตอบ"_qs} << doItAgain;
        QTest::newRow("found stored, then a step fails") << Raise([=] {
            stored();
            CommitWatch::noteFoundStored(foundStoredText(place, what));
            printStep();
        }) << true << QStringList{foundStoredText(place, what), u"พิมพ์ใบเสร็จ"_qs} << doItAgain;
        QTest::newRow("stored, nothing fails") << Raise(stored) << true << QStringList{u"บันทึกเรียบร้อย"_qs} << QStringList();
        QTest::newRow("nothing stored yet") << Raise([lost] { throw lost; }) << false << QStringList{lost.message()}
                                            << QStringList{u"บันทึกแล้ว"_qs};
    }
    void aFailureAfterAStoredWriteIsSaidWithIt()
    {
        QFETCH(Raise, action);
        QFETCH(bool, endsWell);
        QFETCH(QStringList, said);
        QFETCH(QStringList, unsaid);
        MessengerGuard messages;
        QCOMPARE(runTrapped(action), endsWell);
        QCOMPARE(messages->shown.size(), 1);
        for (const QString &text : said)
            QVERIFY2(messages->lastText().contains(text), qPrintable(messages->lastText()));
        for (const QString &text : unsaid)
            QVERIFY2(!messages->lastText().contains(text), qPrintable(messages->lastText()));
    }

    // An action that tells other views of its stored write says its message first (a view's
    // question follows it), unless something already failed to show the write: then the views
    // come first and one message says it all at the end.
    void theOutcomeIsSaidBeforeTheViewsAsk_data()
    {
        QTest::addColumn<bool>("stepFailed");
        QTest::newRow("all shown") << false;
        QTest::newRow("a step failed before") << true;
    }
    void theOutcomeIsSaidBeforeTheViewsAsk()
    {
        QFETCH(bool, stepFailed);
        MessengerGuard messages;
        const QString place = u"db.example:5432/vonu"_qs;
        QVERIFY(runTrapped([&] {
            CommitWatch::noteStored(u"สัญญาใหม่เลขที่ 03-1"_qs);
            sayWhenDone(u"ข้อมูลจัดเก็บ เรียบร้อย"_qs);
            if (stepFailed)
                runTrapped([&] { throw ConnectionLost(unreachableText(place, true), false, place); });
            sayOutcomeNow();
            askYesNo(u"คำนวณยอดใหม่หรือไม่"_qs); // a view told of the write
        }));
        QCOMPARE(messages->shown.size(), 2);
        const QString first = messages->shown.first().text, last = messages->lastText();
        if (stepFailed) {
            QCOMPARE(first, u"คำนวณยอดใหม่หรือไม่"_qs);
            QVERIFY2(last.startsWith(u"สัญญาใหม่เลขที่ 03-1 บันทึกแล้ว"_qs) && last.contains(place), qPrintable(last));
        } else {
            QCOMPARE(first, u"ข้อมูลจัดเก็บ เรียบร้อย"_qs);
            QCOMPARE(last, u"คำนวณยอดใหม่หรือไม่"_qs);
        }
    }
};

int main(int argc, char **argv)
{
    TrappedApplication app(argc, argv);
    ActionBoundaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionboundary.moc"
