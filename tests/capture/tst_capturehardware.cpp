#include "capture/cardlibrarymodule.h"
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

    // The PC/SC card library is reached through its own module on the first call: a failing load
    // (no reader service here) is explained by PC/SC, not by a missing module.
    void cardLibraryComesFromItsModule()
    {
        ModuleCardLibrary library;
        const long error = library.load();
        if (error == 0) {
            library.release();
            return; // a machine with a running PC/SC service
        }
        QVERIFY(!library.errorText(error).contains(QStringLiteral("vonu_pcsc")));
        QVERIFY(!library.errorText(error).isEmpty());
    }
};

QTEST_MAIN(CaptureHardwareTest)
#include "tst_capturehardware.moc"
