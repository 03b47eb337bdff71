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
};

int main(int argc, char **argv)
{
    TrappedApplication app(argc, argv);
    ActionBoundaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionboundary.moc"
