/*
 * Holds a webcam picture until OK stores it. snap() opens one preview at a time, whose taken
 * signal sets the picture; ok() writes it to a fresh numbered file and hands that file to the
 * target recorded by askFor, closing only when that succeeded.
 */
#include "snapwindow.h"

#include "previewwindow.h"

#include "capture/devices/jpegfile.h"
#include "capture/picturefiles.h"

#include "common/actionboundary.h"
#include "common/failure.h"
#include "common/messagetitles.h"
#include "common/session.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

namespace {
// Picture1's fixed size; a taken frame is scaled to fit inside it, keeping its proportions.
constexpr QSize PictureBox(320, 240);
}

SnapWindow::SnapWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSnap"));
    setWindowTitle(QStringLiteral("WEB Camera View"));

    auto *layout = new QVBoxLayout(this);
    m_pictureBox = new QLabel(this);
    m_pictureBox->setObjectName(QStringLiteral("Picture1"));
    m_pictureBox->setAccessibleName(QStringLiteral("ภาพที่ถ่าย"));
    m_pictureBox->setFixedSize(PictureBox);
    m_pictureBox->setFrameShape(QFrame::Box);
    m_pictureBox->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pictureBox, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    m_snap = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("Snap Image"), this);
    m_ok = formwidgets::namedButton(QStringLiteral("Command2"), QStringLiteral("OK"), this);
    buttons->addWidget(m_snap);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_snap, &QPushButton::clicked, this, &SnapWindow::snap);
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });

    adjustSize();
    centreOnScreen(this);
}

void SnapWindow::askFor(const QString &slotTag, PictureTarget *target)
{
    m_request.set(slotTag, target);
}

void SnapWindow::snap()
{
    // A preview already open is brought forward instead of opening a second one; the QPointer
    // becomes null once the preview deletes itself on close.
    if (m_preview) {
        m_preview->raise();
        return;
    }
    m_preview = new PreviewWindow(this);
    connect(m_preview, &PreviewWindow::taken, this, &SnapWindow::setPicture);
    m_preview->adjustSize();
    // Centred over this window.
    m_preview->move(frameGeometry().center() - m_preview->rect().center());
    m_preview->show();
}

void SnapWindow::setPicture(const QImage &picture)
{
    // The full-size frame is kept for saving; only the copy on display is scaled.
    m_picture = picture;
    m_pictureBox->setPixmap(QPixmap::fromImage(picture.scaled(PictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Back to this window, with OK ready for Enter.
    raise();
    activateWindow();
    m_ok->setFocus();
}

bool SnapWindow::ok()
{
    if (m_picture.isNull()) {
        showMessage(QStringLiteral("ยังไม่มีภาพ กด Snap Image แล้วกด Take Picture ก่อน จึงกด OK"));
        return false;
    }
    const bool stored = runTrapped(
        [this] {
            const QString images = QDir(Session::login().drivePath).filePath(QStringLiteral("Images"));
            const QString file = picturefiles::newNumberedFile(images);
            // No file could be made: the picture stays, and the user can press OK again.
            if (file.isEmpty())
                throw Failure(QStringLiteral("สร้างแฟ้มภาพในโฟลเดอร์ ") + images
                              + QStringLiteral(" ไม่ได้ ตรวจพื้นที่และสิทธิ์ของโฟลเดอร์แล้วกด OK อีกครั้ง"));
            if (const QString error = jpegfile::write(m_picture, file); !error.isEmpty()) {
                // The empty numbered file made for this write is removed, so a failed write leaves
                // no blank file behind.
                QFile::remove(file);
                throw Failure(error);
            }
            // A target gone since askFor gets nothing, yet the file stays written and the window
            // closes.
            if (PictureTarget *target = m_request.target())
                target->storePicture(m_request.slotTag(), file);
        },
        ErrorTitle, Message::Icon::Critical);
    // Any failure inside keeps the window open with its picture.
    if (stored)
        close();
    return stored;
}

} // namespace vonu
