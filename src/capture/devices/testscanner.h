#pragma once

#include "scanner.h"

namespace vonu {

// A scanner without hardware: each scan returns the same picture (a page it draws, or the picture
// file it was given). Tests may change the picture or make the next scan come back empty.
class TestScanner : public Scanner
{
public:
    explicit TestScanner(const QString &pictureFile = {});

    QStringList sources() override;
    QString chosenSource() const override { return m_source; }
    void chooseSource(const QString &source) override { m_source = source; }
    QImage acquire() override;

    void setPicture(const QImage &picture) { m_picture = picture; }
    // The next scan acquires nothing, as a scan cancelled in the scanner's own dialog.
    void cancelNext() { m_cancelNext = true; }
    int scans() const { return m_scans; }

    // The page the test scanner draws: 600 × 800 pixels, a few lines and boxes.
    static QImage drawnPage();

private:
    QImage m_picture;
    QString m_source;
    bool m_cancelNext = false;
    int m_scans = 0;
};

} // namespace vonu
