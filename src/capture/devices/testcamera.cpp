/*
 * Stands in for a webcam with a drawn face. start() shows it in a label inside the view and counts
 * one more preview; frame() returns the same drawing, or a null image before a successful start.
 */
#include "testcamera.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vonu {

bool TestCamera::start(QWidget *view)
{
    if (!m_present)
        return false;
    m_started = true;
    // The count is shared by all test cameras, so each preview draws a new background shade.
    ++s_frames;
    auto *picture = new QLabel(view);
    picture->setObjectName(QStringLiteral("testCameraView"));
    picture->setPixmap(QPixmap::fromImage(drawnFrame()));
    picture->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    return true;
}

QImage TestCamera::frame()
{
    if (!m_started)
        return {};
    return drawnFrame();
}

// A face-like drawing whose background shade follows the number of previews, so two shots differ.
QImage TestCamera::drawnFrame() const
{
    QImage image(320, 240, QImage::Format_RGB32);
    // The hue moves 47 degrees per preview: the third is at 141 and the eighth at 16 (376 mod
    // 360).
    image.fill(QColor::fromHsv((s_frames * 47) % 360, 60, 230));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(110, 50, 100, 130);
    p.setBrush(Qt::black);
    p.drawEllipse(135, 95, 12, 12);
    p.drawEllipse(173, 95, 12, 12);
    p.drawArc(135, 120, 50, 30, 200 * 16, 140 * 16);
    p.drawText(10, 230, QStringLiteral("Test camera %1").arg(s_frames));
    return image;
}

} // namespace vonu
