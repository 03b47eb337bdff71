#pragma once

#include "picturerequest.h"
#include "previewwindow.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vonu {

// "frmSnap" (title "WEB Camera View"): holds the picture taken so far and stores it. OK writes it
// as a new JPEG file Images/<number>.jpg that never replaces another file and hands that file to
// the window that asked, for its slot; closing without OK stores nothing.
class SnapWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SnapWindow(QWidget *parent = nullptr);

    void askFor(const QString &slotTag, PictureTarget *target);
    const PictureRequest &request() const { return m_request; }

    // "Snap Image": the camera preview, modal over this window.
    void snap();
    // "OK": store and close. False when nothing was stored (no picture yet, or the write failed:
    // the window then stays open with its picture).
    bool ok();

    QImage picture() const { return m_picture; }
    PreviewWindow *preview() const { return m_preview; }

private:
    void setPicture(const QImage &picture);

    PictureRequest m_request;
    QImage m_picture;
    QLabel *m_pictureBox = nullptr; // Picture1
    QPushButton *m_snap = nullptr;  // Command1
    QPushButton *m_ok = nullptr;    // Command2
    QPointer<PreviewWindow> m_preview;
};

} // namespace vonu
