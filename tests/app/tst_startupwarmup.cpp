// The start-up warm-up threads and the application object: the Thai dictionary goes through Qt's
// library loading, which Qt 6.4 does not survive beside the plugin search of the application
// object's constructor (its logging registry is written from both threads without a lock, and a
// start now and then ended in a crash). So that load waits until the application object exists.
#include "app/startupwarmup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

using namespace vonu;

namespace {

// Whether the process has mapped a library whose file name holds `name`.
bool libraryLoaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

class TestStartupWarmUp : public QObject
{
    Q_OBJECT

private slots:
    void thaiDictionaryWaitsForTheApplicationObject()
    {
        int argc = 1;
        char name[] = "tst_startupwarmup";
        char *argv[] = {name, nullptr};
        QVERIFY(!libraryLoaded("libthai"));

        // No application object, then the command-line one the program parses its options with.
        StartupWarmUp::startFonts();
        StartupWarmUp::startThaiBreaks();
        StartupWarmUp::finish();
        QVERIFY(!libraryLoaded("libthai"));
        {
            QCoreApplication core(argc, argv);
            StartupWarmUp::startThaiBreaks();
            StartupWarmUp::finish();
            QVERIFY(!libraryLoaded("libthai"));
        }

        QApplication app(argc, argv);
        StartupWarmUp::startThaiBreaks();
        StartupWarmUp::finish();
        QVERIFY(libraryLoaded("libthai"));
    }
};

QTEST_APPLESS_MAIN(TestStartupWarmUp)
#include "tst_startupwarmup.moc"
