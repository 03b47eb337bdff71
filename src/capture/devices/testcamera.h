#pragma once

#include "camera.h"

namespace vonu {

// A camera without hardware: shows a drawn picture that changes with every preview and is the
// frame taken, or, made without a camera, has none ("No Webcam found").
class TestCamera : public Camera
{
public:
    explicit TestCamera(bool present = true) : m_present(present) {}

    bool start(QWidget *view) override;
    QImage frame() override;

private:
    QImage drawnFrame() const;

    bool m_present;
    bool m_started = false;
    static inline int s_frames = 0;
};

} // namespace vonu
