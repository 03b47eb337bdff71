/*
 * Opens the one scan or snapshot window and points it at the asking slot and window, replacing the
 * request of whoever asked before.
 */
#include "capturewindows.h"

#include "scanwindow.h"
#include "snapwindow.h"

#include "common/singlewindow.h"

namespace vonu {

void CaptureWindows::openScan(const QString &slotTag, PictureTarget *target)
{
    ScanWindow *window = showSingleWindow<ScanWindow>();
    window->askFor(slotTag, target);
}

void CaptureWindows::openWebcam(const QString &slotTag, PictureTarget *target)
{
    SnapWindow *window = showSingleWindow<SnapWindow>();
    window->askFor(slotTag, target);
}

} // namespace vonu
