#pragma once

#include "capture/picturetarget.h"

namespace vonu {

// The capture windows as the application hands them to the customer and contract windows: each
// exists once, opens modeless, and works for the slot and window that asked last.
class CaptureWindows : public CaptureOpener
{
public:
    void openScan(const QString &slotTag, PictureTarget *target) override;
    void openWebcam(const QString &slotTag, PictureTarget *target) override;
};

} // namespace vonu
