#pragma once

#include <QString>

namespace vonu {

// Which scanner and camera the capture windows use, from the settings file's [Capture] section:
//   Scanner = sane | test     (default sane)
//   Camera  = system | test | none   (default system: the desktop's default camera)
//   TestScanImage = a picture file the test scanner returns (default: a page it draws itself)
// The test devices let the windows run and be tried without hardware.
struct CaptureSettings
{
    enum class Scanner { Sane, Test };
    enum class Camera { System, Test, None };

    Scanner scanner = Scanner::Sane;
    Camera camera = Camera::System;
    QString testScanImage; // absolute, or relative to the program folder

    static CaptureSettings read(const QString &programFolder);
};

} // namespace vonu
