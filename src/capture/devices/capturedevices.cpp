#include "capturedevices.h"

#include "sanescanner.h"
#include "systemcamera.h"
#include "testcamera.h"
#include "testscanner.h"

#include "capture/capturesettings.h"
#include "common/session.h"

namespace vonu::capturedevices {

namespace {

std::unique_ptr<Scanner> &installedScanner()
{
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

} // namespace

Scanner &scanner()
{
    std::unique_ptr<Scanner> &s = installedScanner();
    if (!s) {
        const CaptureSettings chosen = settings();
        if (chosen.scanner == CaptureSettings::Scanner::Test)
            s = std::make_unique<TestScanner>(chosen.testScanImage);
        else
            s = std::make_unique<SaneScanner>();
    }
    return *s;
}

std::unique_ptr<Camera> makeCamera()
{
    if (cameraMaker())
        return cameraMaker()();
    switch (settings().camera) {
    case CaptureSettings::Camera::Test:
        return std::make_unique<TestCamera>();
    case CaptureSettings::Camera::None:
        return std::make_unique<TestCamera>(false);
    case CaptureSettings::Camera::System:
        break;
    }
    return std::make_unique<SystemCamera>();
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
