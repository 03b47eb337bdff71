/*
 * Shows the default video input in a video widget placed inside the given view. It keeps a copy of
 * the latest valid frame the widget's sink receives, and frame() returns that copy. start() makes
 * the camera and capture session this object owns, and the destructor stops the camera.
 */
#include "systemcamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace vonu {

SystemCamera::SystemCamera() = default;

SystemCamera::~SystemCamera()
{
    if (m_camera)
        m_camera->stop();
}

bool SystemCamera::start(QWidget *view)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    m_camera = std::make_unique<QCamera>(device);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    // The widget and the layout become children of the view, which then owns them.
    auto *video = new QVideoWidget(view);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video);
    m_session->setVideoOutput(video);
    // Invalid frames leave the previously kept image in place.
    connect(video->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (frame.isValid())
            m_last = frame.toImage();
    });
    m_camera->start();
    // An error reported right after start() counts as no camera.
    return m_camera->error() == QCamera::NoError;
}

} // namespace vonu
