#pragma once

#include "picturerequest.h"

#include "capture/scanlayout.h"

#include <QImage>
#include <QMainWindow>

#include <functional>

class QFrame;
class QLabel;
class QScrollBar;

namespace vonu {

class Scanner;

// "frmPicScan" (title "Picture Scan"): takes one picture from a scanner and keeps it as the JPEG
// file Images/<slot>.jpg of the data folder, named after the slot it was opened for, then hands
// a copy of its own to the window that asked (so the next scan for that slot never replaces a
// picture a record keeps). The picture shows at its natural size with scroll bars; the window
// shrinks to a picture that fits.
class ScanWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ScanWindow(QWidget *parent = nullptr);
    explicit ScanWindow(Scanner &scanner, QWidget *parent = nullptr);

    // The slot and window the next scan is for (the latest opener wins).
    void askFor(const QString &slotTag, PictureTarget *target);
    const PictureRequest &request() const { return m_request; }

    // "Scan รูปภาพ": scan and save. Nothing acquired changes nothing.
    void scan();
    // "เลือกเครื่อง Scan": the user picks one of the connected scanners.
    void selectSource();
    // How the source is picked (tests answer it): the scanners, the one chosen now → the pick,
    // empty when the user cancels.
    using SourcePicker = std::function<QString(QWidget *, const QStringList &, const QString &)>;
    void setSourcePicker(SourcePicker picker) { m_pickSource = std::move(picker); }

    QImage picture() const { return m_picture; }
    QLabel *pictureBox() const { return m_image; }
    QScrollBar *hScroll() const { return m_hScroll; }
    QScrollBar *vScroll() const { return m_vScroll; }
    const ScanLayout &layoutState() const { return m_layout; }
    // The window's layout (DoMove): size, bars and steps for the picture shown.
    void layOut();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void saveScan(const QImage &picture);
    void scrolled();

    Scanner &m_scanner;
    PictureRequest m_request;
    SourcePicker m_pickSource;
    QImage m_picture;
    QWidget *m_area = nullptr;
    QWidget *m_viewport = nullptr;   // clips Image1 to the part the bars leave
    QLabel *m_image = nullptr;       // Image1
    QScrollBar *m_hScroll = nullptr; // HScroll1
    QScrollBar *m_vScroll = nullptr; // VScroll1
    QFrame *m_corner = nullptr;      // Picture2
    ScanLayout m_layout;
    bool m_layingOut = false;
};

} // namespace vonu
