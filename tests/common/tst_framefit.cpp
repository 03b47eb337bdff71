#include "common/framefit.h"
#include "common/framememory.h"

#include <QTest>

using namespace vonu;

// Where a window opens: its frame, title bar included, inside the screen's available area.
class TestFrameFit : public QObject
{
    Q_OBJECT

private slots:
    void frameInsideTheArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("client"); // as the window asked
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1280, 800);
        const QMargins frame(1, 20, 1, 5);
        QTest::newRow("fits as asked") << screen << frame << QRect(100, 100, 600, 400) << QSize() << QRect(100, 100, 600, 400);
        QTest::newRow("asks for the whole area") << screen << frame << screen << QSize() << QRect(1, 20, 1278, 775);
        QTest::newRow("title bar above the top") << screen << frame << QRect(200, 5, 600, 400) << QSize()
                                                 << QRect(200, 20, 600, 400);
        QTest::newRow("past the right and bottom") << screen << frame << QRect(1000, 600, 600, 400) << QSize()
                                                   << QRect(679, 395, 600, 400);
        QTest::newRow("no smaller than its minimum: title bar in the corner")
            << screen << frame << QRect(-50, -50, 2000, 1000) << QSize(1400, 900) << QRect(1, 20, 1400, 900);
        QTest::newRow("a panel above the area") << QRect(0, 32, 1366, 736) << frame << QRect(0, 0, 1366, 768) << QSize()
                                                << QRect(1, 52, 1364, 711);
        QTest::newRow("no frame") << screen << QMargins() << screen << QSize() << screen;
    }
    void frameInsideTheArea()
    {
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        QFETCH(QRect, client);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        QCOMPARE(fitFrame(client, frame, area, minimum), fitted);
    }

    // The frames openbox draws (under Xvfb): a resizable window has a grip along its bottom edge
    // that a fixed-size one lacks. A window not framed yet is fitted with a frame of its own kind,
    // so the customer window, which asks for the whole 1366x768 screen, ends on its last row
    // whatever fixed window (the main menu) is open beside it.
    void frameOfItsOwnKind_data()
    {
        using K = FrameMemory::Kind;
        QTest::addColumn<QList<K>>("kinds"); // the windows framed, in order
        QTest::addColumn<int>("kind");       // the window to open
        QTest::addColumn<QMargins>("frame");
        const QList<K> loginThenMenu{K::Resizable, K::Fixed};
        QTest::newRow("resizable, the main menu open") << loginThenMenu << int(K::Resizable) << Resizable;
        QTest::newRow("fixed, after a resizable one") << loginThenMenu << int(K::Fixed) << Fixed;
        QTest::newRow("fixed, only resizable ones seen") << QList<K>{K::Resizable} << int(K::Fixed) << Resizable;
        QTest::newRow("resizable, only fixed ones seen") << QList<K>{K::Fixed} << int(K::Resizable) << QMargins(1, 20, 1, 10);
        QTest::newRow("nothing framed yet") << QList<K>{} << int(K::Resizable) << FrameMemory::Guess;
    }
    void frameOfItsOwnKind()
    {
        using K = FrameMemory::Kind;
        QFETCH(QList<K>, kinds);
        QFETCH(int, kind);
        QFETCH(QMargins, frame);
        FrameMemory frames;
        for (const K k : kinds)
            frames.seen(k, k == K::Fixed ? Fixed : Resizable);
        // A window not framed yet, or unframed as it is hidden, tells nothing.
        frames.seen(K::Resizable, QMargins());
        frames.seen(K::Resizable, QMargins(0, 0, -1345, -717));
        QCOMPARE(frames.frameFor(K(kind)), frame);

        const QRect screen(0, 0, 1366, 768);
        const QRect fitted = fitFrame(screen, frames.frameFor(K(kind)), screen);
        if (K(kind) == K::Resizable)
            QVERIFY(screen.contains(fitted.marginsAdded(Resizable)));
    }

private:
    static constexpr QMargins Fixed{1, 20, 1, 1};
    static constexpr QMargins Resizable{1, 20, 1, 5};
};

QTEST_GUILESS_MAIN(TestFrameFit)
#include "tst_framefit.moc"
