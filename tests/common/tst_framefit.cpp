#include "common/framefit.h"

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
};

QTEST_GUILESS_MAIN(TestFrameFit)
#include "tst_framefit.moc"
