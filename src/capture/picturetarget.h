#pragma once

#include <QString>

namespace vonu {

// The window a scan or a webcam snapshot was started from. The picture lands in that window's
// slot of the record it showed when it asked, never in another window's record.
class PictureTarget
{
public:
    virtual ~PictureTarget() = default;
    // fileName: a picture file of its own (see picturefiles.h) taken for the slot tag
    // ("B1", "B2" or "B3") the capture was started with.
    virtual void storePicture(const QString &slotTag, const QString &fileName) = 0;
};

// How the customer and contract windows start a capture for one of their picture slots. The
// capture windows are modeless: these return at once.
class CaptureOpener
{
public:
    virtual ~CaptureOpener() = default;
    virtual void openScan(const QString &slotTag, PictureTarget *target) = 0;
    virtual void openWebcam(const QString &slotTag, PictureTarget *target) = 0;
};

} // namespace vonu
