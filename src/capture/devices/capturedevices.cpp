/*
 * Hands the capture windows their scanner and cameras, chosen from the capture settings in the
 * login's program folder. The scanner is made on the first call of scanner() and then kept, so
 * later changes to the settings do not replace it; installScanner() swaps it directly.
 * makeCamera() makes a new camera on each call, and an installed maker takes precedence over the
 * settings. Real devices come from the hardware module's exported maker functions; without them
 * the scanner throws on acquire() and the camera has no picture.
 */
#include "capturedevices.h"

#include "testcamera.h"
#include "testscanner.h"

#include "capture/capturesettings.h"
#include "common/failure.h"
#include "common/programmodule.h"
#include "common/session.h"

namespace vonu::capturedevices {

namespace {

std::unique_ptr<Scanner> &installedScanner()
{
    // A function-local static, made on first use; it owns the scanner that scanner() hands out by
    // reference.
    static std::unique_ptr<Scanner> scanner;
    return scanner;
}

std::function<std::unique_ptr<Camera>()> &cameraMaker()
{
    static std::function<std::unique_ptr<Camera>()> maker;
    return maker;
}

CaptureSettings settings()
{
    return CaptureSettings::read(Session::login().programFolder);
}

// The real scanner or camera from the hardware module; null without the module.
template<typename Device>
Device *fromHardwareModule(const char *maker)
{
    // An empty function gives null; otherwise the caller takes ownership of the device make()
    // returns.
    const auto make = ProgramModule::function<Device *()>(QStringLiteral("vonu_capture_hardware"), maker);
    return make ? make() : nullptr;
}

// Without the hardware module no scanner can be chosen, and a scan says so.
class MissingScanner : public Scanner
{
public:
    QStringList sources() override { return {}; }
    QString chosenSource() const override { return {}; }
    void chooseSource(const QString &) override {}
    QImage acquire() override
    {
        // Every scan fails with the program's missing-module text, naming the scanner and the
        // module.
        throw Failure(ProgramModule::missingText(QStringLiteral("เครื่องสแกน"), QStringLiteral("vonu_capture_hardware")));
    }
};

} // namespace

Scanner &scanner()
{
    std::unique_ptr<Scanner> &s = installedScanner();
    // Only the first call, or the first after a null install, reads the settings; the test scanner
    // is checked before hardware.
    if (!s) {
        const CaptureSettings chosen = settings();
        if (chosen.scanner == CaptureSettings::Scanner::Test)
            s = std::make_unique<TestScanner>(chosen.testScanImage);
        else if (Scanner *sane = fromHardwareModule<Scanner>("vonu_make_scanner"))
            s.reset(sane);
        else
            s = std::make_unique<MissingScanner>();
    }
    return *s;
}

std::unique_ptr<Camera> makeCamera()
{
    // An installed maker skips the settings entirely.
    if (cameraMaker())
        return cameraMaker()();
    switch (settings().camera) {
    case CaptureSettings::Camera::Test:
        return std::make_unique<TestCamera>();
    case CaptureSettings::Camera::None:
        // None gives an absent test camera, whose start() returns false.
        return std::make_unique<TestCamera>(false);
    case CaptureSettings::Camera::System:
        break;
    }
    // System falls through to the hardware module; without it an absent test camera is returned as
    // well.
    if (Camera *camera = fromHardwareModule<Camera>("vonu_make_camera"))
        return std::unique_ptr<Camera>(camera);
    return std::make_unique<TestCamera>(false); // "No Webcam found"
}

void installScanner(std::unique_ptr<Scanner> scanner)
{
    installedScanner() = std::move(scanner);
}

void installCameraMaker(std::function<std::unique_ptr<Camera>()> maker)
{
    cameraMaker() = std::move(maker);
}

} // namespace vonu::capturedevices
