#include "capture/devices/camera.h"
#include "capture/devices/scanner.h"

#include <QLibrary>
#include <QTest>

#include <memory>

using namespace vonu;

// The real scanner and camera come from a module loaded on first use; the program asks it for
// them by these two names.
class CaptureHardwareTest : public QObject
{
    Q_OBJECT

private slots:
    void moduleMakesTheScannerAndTheCamera()
    {
        QLibrary module(QStringLiteral(CAPTURE_HARDWARE_MODULE));
        QVERIFY2(module.load(), qPrintable(module.errorString()));
        const auto makeScanner = reinterpret_cast<Scanner *(*)()>(module.resolve("vonu_make_scanner"));
        const auto makeCamera = reinterpret_cast<Camera *(*)()>(module.resolve("vonu_make_camera"));
        QVERIFY(makeScanner);
        QVERIFY(makeCamera);
        QVERIFY(std::unique_ptr<Scanner>(makeScanner()));
        QVERIFY(std::unique_ptr<Camera>(makeCamera()));
    }
};

QTEST_MAIN(CaptureHardwareTest)
#include "tst_capturehardware.moc"
