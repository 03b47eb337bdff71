/*
 * Returns one fixed picture for each scan, counting the scans and honouring a one-shot cancel set
 * by tests.
 */
#include "testscanner.h"

#include <QPainter>

namespace vonu {

TestScanner::TestScanner(const QString &pictureFile)
{
    if (!pictureFile.isEmpty())
        m_picture.load(pictureFile);
    // An empty path, or a file that fails to load, falls back to the drawn page.
    if (m_picture.isNull())
        m_picture = drawnPage();
}

QStringList TestScanner::sources()
{
    return {QStringLiteral("Test scanner")};
}

QImage TestScanner::acquire()
{
    // The cancel applies to one scan only; that scan returns null and is not counted.
    if (m_cancelNext) {
        m_cancelNext = false;
        return {};
    }
    ++m_scans;
    return m_picture;
}

QImage TestScanner::drawnPage()
{
    QImage page(600, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.drawRect(30, 30, 540, 740);
    p.fillRect(60, 60, 200, 140, QColor(200, 160, 80));
    p.setPen(QPen(Qt::black, 2));
    for (int y = 240; y < 740; y += 30)
        p.drawLine(60, y, 540, y);
    return page;
}

} // namespace vonu
