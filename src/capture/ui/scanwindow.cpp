/*
 * Shows a scanned picture at its natural size in a window laid out in twips. scan() takes a
 * picture from the scanner, lays the window out to it and saves it; saveScan writes the slot's
 * shared file, then hands the target a numbered copy. layOut turns pixel sizes into twips, applies
 * LayOutScan's window size, bar places and steps in pixels, and returns both bars to 0.
 * resizeEvent reruns layOut, and scrolled moves the picture by the bars' values.
 */
#include "scanwindow.h"

#include "capture/devices/capturedevices.h"
#include "capture/devices/jpegfile.h"
#include "capture/devices/scanner.h"
#include "capture/picturefiles.h"
#include "capture/picturepaths.h"

#include "common/actionboundary.h"
#include "common/failure.h"
#include "common/messagetitles.h"
#include "common/session.h"

#include <QDir>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace vonu {

namespace {

// Image1's size while it holds no picture, so the window opens at a usable size.
constexpr QSize EmptyPictureTwips(7200, 5400);

// The screen's logical dots per inch, or 96 for a widget not yet on a screen.
double dpiX(const QWidget *w)
{
    return w->screen() ? w->screen()->logicalDotsPerInchX() : 96.0;
}
double dpiY(const QWidget *w)
{
    return w->screen() ? w->screen()->logicalDotsPerInchY() : 96.0;
}
// An inch is 1440 twips: at 96 dpi, 100 pixels give 1500 twips, and 1500 twips give back 100
// pixels.
int toTwipsX(int px, const QWidget *w)
{
    return int(std::lround(px * 1440.0 / dpiX(w)));
}
int toTwipsY(int px, const QWidget *w)
{
    return int(std::lround(px * 1440.0 / dpiY(w)));
}
int toPixelsX(double twips, const QWidget *w)
{
    return int(std::lround(twips * dpiX(w) / 1440.0));
}
int toPixelsY(double twips, const QWidget *w)
{
    return int(std::lround(twips * dpiY(w) / 1440.0));
}

// Returns the chosen source, or empty when cancelled; the current source is preselected, or the
// first one when it is not in the list.
QString pickFromDialog(QWidget *parent, const QStringList &sources, const QString &current)
{
    bool ok = false;
    const QString picked = QInputDialog::getItem(parent, QStringLiteral("เลือกเครื่อง Scan"), QStringLiteral("เครื่อง Scan"), sources,
                                                 std::max<qsizetype>(0, sources.indexOf(current)), false, &ok);
    return ok ? picked : QString();
}

} // namespace

ScanWindow::ScanWindow(QWidget *parent) : ScanWindow(capturedevices::scanner(), parent)
{
}

// The scanner is held by reference, so it must outlive the window; the default picker is the list
// dialog, which setSourcePicker can replace.
ScanWindow::ScanWindow(Scanner &scanner, QWidget *parent) : QMainWindow(parent), m_scanner(scanner), m_pickSource(pickFromDialog)
{
    setObjectName(QStringLiteral("frmPicScan"));
    setWindowTitle(QStringLiteral("Picture Scan"));

    QMenu *scanMenu = menuBar()->addMenu(QStringLiteral("&Scan"));
    scanMenu->setObjectName(QStringLiteral("mnu_scan"));
    QAction *scanPicture = scanMenu->addAction(QStringLiteral("Scan รูปภาพ"));
    scanPicture->setObjectName(QStringLiteral("mnu_scanPic"));
    connect(scanPicture, &QAction::triggered, this, &ScanWindow::scan);
    QAction *select = scanMenu->addAction(QStringLiteral("เลือกเครื่อง Scan"));
    select->setObjectName(QStringLiteral("mnu_selectScan"));
    connect(select, &QAction::triggered, this, &ScanWindow::selectSource);
    QAction *exit = menuBar()->addAction(QStringLiteral("E&xit   "));
    exit->setObjectName(QStringLiteral("mnu_exit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_area = new QWidget(this);
    setCentralWidget(m_area);
    // The picture is seen only above and left of the bars.
    m_viewport = new QWidget(m_area);
    m_image = new QLabel(m_viewport);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAccessibleName(QStringLiteral("ภาพที่สแกน"));
    m_image->resize(toPixelsX(EmptyPictureTwips.width(), this), toPixelsY(EmptyPictureTwips.height(), this));
    m_hScroll = new QScrollBar(Qt::Horizontal, m_area);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_hScroll->setAccessibleName(QStringLiteral("เลื่อนภาพซ้าย-ขวา"));
    m_vScroll = new QScrollBar(Qt::Vertical, m_area);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll->setAccessibleName(QStringLiteral("เลื่อนภาพขึ้น-ลง"));
    // Both bars run 0..100, the range LayOutScan's steps assume; any change of value moves the
    // picture.
    for (QScrollBar *bar : {m_hScroll, m_vScroll}) {
        bar->setRange(0, 100);
        bar->setSingleStep(5);
        bar->setPageStep(20);
        bar->setFocusPolicy(Qt::StrongFocus); // the arrows scroll the picture
        connect(bar, &QScrollBar::valueChanged, this, &ScanWindow::scrolled);
    }
    m_corner = new QFrame(m_area);
    m_corner->setObjectName(QStringLiteral("Picture2"));
    m_corner->setAutoFillBackground(true);
    // The corner and the bars' thickness are set from their size hints, because layOut passes the
    // current thickness on to LayOutScan.
    m_corner->resize(m_vScroll->sizeHint().width(), m_hScroll->sizeHint().height());
    m_hScroll->resize(m_hScroll->width(), m_hScroll->sizeHint().height());
    m_vScroll->resize(m_vScroll->sizeHint().width(), m_vScroll->height());
    // The menu strip stays whole however small the picture is.
    setMinimumWidth(menuBar()->sizeHint().width() + 20);

    // Load: the picture at the top-left corner, then the layout.
    m_image->move(0, 0);
    // The opening size leaves 2000 twips beyond the empty picture, more than the 355 and 655 the
    // layout keeps, so the first layOut finds the picture fitting and shrinks the window.
    resize(toPixelsX(EmptyPictureTwips.width() + 2000, this), toPixelsY(EmptyPictureTwips.height() + 2000, this));
    layOut();
}

void ScanWindow::askFor(const QString &slotTag, PictureTarget *target)
{
    m_request.set(slotTag, target);
}

void ScanWindow::layOut()
{
    // The guard stops the resize made inside layOut from re-entering it through resizeEvent.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const QSize outer = frameGeometry().size();
    // LayOutScan works on the outer size but resize() takes the inner one, so the frame's extra is
    // subtracted back.
    const QSize frameExtra = outer - size();
    m_layout = LayOutScan(QSize(toTwipsX(m_image->width(), this), toTwipsY(m_image->height(), this)),
                          QSize(toTwipsX(outer.width(), this), toTwipsY(outer.height(), this)),
                          toTwipsX(m_vScroll->width(), this), toTwipsY(m_hScroll->height(), this));
    const QSize wanted(toPixelsX(m_layout.window.width(), this), toPixelsY(m_layout.window.height(), this));
    if (wanted != outer)
        resize(wanted - frameExtra);
    m_hScroll->setVisible(m_layout.hScrollShown);
    m_vScroll->setVisible(m_layout.vScrollShown);
    const auto place = [this](QWidget *w, const QRect &twips) {
        w->setGeometry(toPixelsX(twips.x(), this), toPixelsY(twips.y(), this), std::max(0, toPixelsX(twips.width(), this)),
                       std::max(0, toPixelsY(twips.height(), this)));
    };
    place(m_vScroll, m_layout.vScroll);
    place(m_hScroll, m_layout.hScroll);
    m_corner->move(toPixelsX(m_layout.corner.x(), this), toPixelsY(m_layout.corner.y(), this));
    m_corner->setVisible(m_layout.hScrollShown && m_layout.vScrollShown);
    // The viewport ends where a shown bar begins, clipping the picture; without bars it takes the
    // whole area.
    m_viewport->setGeometry(0, 0, m_layout.vScrollShown ? m_vScroll->x() : m_area->width(),
                            m_layout.hScrollShown ? m_hScroll->y() : m_area->height());
    m_hScroll->raise();
    m_vScroll->raise();
    m_corner->raise();
    // Both bars go back to 0 and scrolled() is called directly, because setValue emits nothing
    // when a bar already stands at 0.
    m_hScroll->setValue(0);
    m_vScroll->setValue(0);
    scrolled();
    m_layingOut = false;
}

void ScanWindow::scrolled()
{
    // With vStep 12.5 twips per unit, a bar value of 40 puts the picture's top at -500 twips.
    const QPoint twips = ScanPicturePosition(m_layout, m_hScroll->value(), m_vScroll->value());
    m_image->move(toPixelsX(twips.x(), this), toPixelsY(twips.y(), this));
}

void ScanWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layOut();
}

void ScanWindow::selectSource()
{
    // An empty list reports that no scanner was found and leaves the chosen source as it is.
    const QStringList sources = m_scanner.sources();
    if (sources.isEmpty()) {
        showMessage(QStringLiteral("ไม่พบเครื่องสแกน ตรวจว่าเครื่องเปิดอยู่และต่อสายแล้ว แล้วเลือกอีกครั้ง"), ErrorTitle,
                    Message::Icon::Critical);
        return;
    }
    const QString picked = m_pickSource(this, sources, m_scanner.chosenSource());
    if (!picked.isEmpty())
        m_scanner.chooseSource(picked);
}

void ScanWindow::scan()
{
    runTrapped(
        [this] {
            const QImage picture = m_scanner.acquire();
            // A null image leaves the previous picture, layout and files untouched.
            if (picture.isNull())
                return;
            m_picture = picture;
            m_image->setPixmap(QPixmap::fromImage(picture));
            // The label takes the picture's pixel size, which layOut reads as Image1's size.
            m_image->resize(picture.size());
            // The window fits itself to the new picture at once (scroll bars where it does not fit).
            layOut();
            // The picture is shown and laid out before saving, so a failed save still leaves it on
            // screen, but the window is not brought forward.
            saveScan(picture);
            show();
            raise();
            activateWindow();
        },
        ErrorTitle, Message::Icon::Critical);
}

void ScanWindow::saveScan(const QImage &picture)
{
    // A window never told its slot, or told an unknown tag, refuses to save instead of writing a
    // file under that tag.
    if (picturepaths::SlotIndex(m_request.slotTag()) < 0)
        throw Failure(QStringLiteral("ไม่ทราบว่าสแกนให้ภาพช่องใด ปิดหน้าจอนี้แล้วกดปุ่มสแกนของภาพที่ต้องการอีกครั้ง"));
    const QString images = QDir(Session::login().drivePath).filePath(QStringLiteral("Images"));
    const QString file = picturefiles::scanFile(images, m_request.slotTag());
    // Each scan for the slot overwrites this same file.
    if (const QString error = jpegfile::write(picture, file); !error.isEmpty())
        throw Failure(error);
    PictureTarget *target = m_request.target();
    // Without a live target the scan stays only in the slot file and no copy is made.
    if (!target)
        return;
    QString error;
    // The numbered copy keeps the record's picture from being replaced by the next scan for the
    // same slot.
    const QString own = picturefiles::ownPicture(images, file, &error);
    if (own.isEmpty())
        throw Failure(QStringLiteral("คัดลอกภาพที่สแกนไปเป็นแฟ้มของตนเองไม่ได้\n") + error);
    target->storePicture(m_request.slotTag(), own);
}

} // namespace vonu
