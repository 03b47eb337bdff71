#pragma once

#include "camera.h"

#include <QImage>
#include <QObject>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoWidget;

namespace vonu {

// The desktop's default camera through Qt Multimedia: the live picture in a video widget, the last
// frame it showed kept for taking.
class SystemCamera : public QObject, public Camera
{
    Q_OBJECT
public:
    SystemCamera();
    ~SystemCamera() override;

    bool start(QWidget *view) override;
    QImage frame() override { return m_last; }

private:
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    QImage m_last;
};

} // namespace vonu
