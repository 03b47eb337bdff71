#pragma once

#include <QImage>

class QWidget;

namespace vonu {

// A camera as the webcam preview uses it: a live picture in a widget, and the frame it shows now.
class Camera
{
public:
    virtual ~Camera() = default;
    // Starts the live picture inside `view` (filling it). False when there is no camera: nothing
    // is shown and nothing can be taken.
    virtual bool start(QWidget *view) = 0;
    // The frame shown now; a null image when none has arrived yet.
    virtual QImage frame() = 0;
};

} // namespace vonu
