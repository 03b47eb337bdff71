/*
 * Opens a picture file in its own maximized window, which deletes itself on close and scales the
 * image to the label on every resize. showFile loads the image first and makes a window only when
 * loading succeeded. The viewer keeps the full image, so each fit scales from the original rather
 * than a reduced copy.
 */
#include "common/ui/pictureviewer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vonu {

bool PictureViewer::showFile(const QString &path)
{
    const QImage picture(path);
    // A null image means the file could not be read as a picture, and no window is made.
    if (picture.isNull())
        return false;
    auto *viewer = new PictureViewer(path, picture);
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

PictureViewer::PictureViewer(const QString &file, const QImage &picture) : m_file(file), m_picture(picture)
{
    setObjectName(QStringLiteral("pictureViewer"));
    // Nothing else owns the viewer; closing it deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(file).fileName());
    setStyleSheet(QStringLiteral("background: #202020;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_shown = new QLabel(this);
    m_shown->setAlignment(Qt::AlignCenter);
    m_shown->setAccessibleName(QFileInfo(file).fileName());
    // Lets the layout shrink the label below the pixmap, so fit sees the real room.
    m_shown->setMinimumSize(1, 1);
    layout->addWidget(m_shown);
}

void PictureViewer::fit()
{
    const QSize room = m_shown->size();
    QImage shown = m_picture;
    // A picture smaller than the room in both directions is shown at its own size.
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_shown->setPixmap(QPixmap::fromImage(shown));
}

void PictureViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

void PictureViewer::mousePressEvent(QMouseEvent *)
{
    close();
}

void PictureViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace vonu
