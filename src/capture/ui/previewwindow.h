#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class QPushButton;

namespace vonu {

class Camera;

// "frmPicture" (title "Picture-Picture"): the live camera picture, shown modal over the snapshot
// window; "Take Picture " hands the frame shown to it and closes. Without a camera it says
// "No Webcam found", stays open without a picture, and nothing can be taken.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    bool hasCamera() const { return m_hasCamera; }
    QPushButton *takeButton() const { return m_take; }
    void take();

signals:
    void taken(const QImage &picture);

private:
    std::unique_ptr<Camera> m_camera;
    QWidget *m_view = nullptr;     // Picture1: hosts the camera's picture
    QPushButton *m_take = nullptr; // cmdTake
    bool m_hasCamera = false;
};

} // namespace vonu
