/*
 * Builds the modal camera preview: the camera draws into a fixed 500×400 widget, and the take
 * button emits the current frame and closes the dialog, which deletes itself on close.
 */
#include "previewwindow.h"

#include "capture/devices/camera.h"
#include "capture/devices/capturedevices.h"

#include "common/messenger.h"
#include "common/ui/formwidgets.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

PreviewWindow::PreviewWindow(QWidget *parent) : QDialog(parent), m_camera(capturedevices::makeCamera())
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(QStringLiteral("Picture-Picture"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("Picture1"));
    m_view->setFixedSize(500, 400);
    layout->addWidget(m_view);
    m_take = formwidgets::namedButton(QStringLiteral("cmdTake"), QStringLiteral("Take Picture "), this);
    layout->addWidget(m_take, 0, Qt::AlignHCenter);
    connect(m_take, &QPushButton::clicked, this, &PreviewWindow::take);

    // A camera that fails to start leaves the dialog open, after the message, with taking
    // disabled.
    m_hasCamera = m_camera->start(m_view);
    if (!m_hasCamera) {
        showMessage(QStringLiteral("No Webcam found"));
        m_take->setEnabled(false);
    }
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::take()
{
    if (!m_hasCamera)
        return;
    const QImage frame = m_camera->frame();
    // A null frame means the camera has delivered nothing yet; the dialog stays open so the user
    // can try again.
    if (frame.isNull()) {
        showMessage(QStringLiteral("กล้องยังไม่ส่งภาพมา รอให้เห็นภาพในช่องแล้วกด Take Picture อีกครั้ง"));
        return;
    }
    emit taken(frame);
    close();
}

} // namespace vonu
