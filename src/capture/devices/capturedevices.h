#pragma once

#include "camera.h"
#include "scanner.h"

#include <functional>
#include <memory>

namespace vonu::capturedevices {

// The scanner the scanning window uses: SANE, or the test scanner when the settings file asks for
// it (see CaptureSettings). Made once, on first use.
Scanner &scanner();
// A camera for one webcam preview, as the settings file chooses it.
std::unique_ptr<Camera> makeCamera();

// Tests: the scanner to use from now on, and the maker of cameras (empty: back to the settings).
void installScanner(std::unique_ptr<Scanner> scanner);
void installCameraMaker(std::function<std::unique_ptr<Camera>()> maker);

} // namespace vonu::capturedevices
