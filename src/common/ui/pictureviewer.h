#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace vonu {

// The program's own picture viewer: one picture over the whole screen, scaled down to fit (never
// up), on a dark ground; Escape or a click closes it.
class PictureViewer : public QWidget
{
    Q_OBJECT
public:
    // Shows the picture file `path` in a viewer of its own. False when the file is no picture.
    static bool showFile(const QString &path);

    const QImage &picture() const { return m_picture; }
    QString file() const { return m_file; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PictureViewer(const QString &file, const QImage &picture);
    void fit();

    QString m_file;
    QImage m_picture;
    QLabel *m_shown = nullptr;
};

} // namespace vonu
