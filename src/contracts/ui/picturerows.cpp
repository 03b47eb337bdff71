/*
 * Wires the collateral panel's three picture rows to their buttons and fills each row's hidden
 * path box. Both a file picked in the dialog and a capture answer go through setPath, which passes
 * the file through picturefiles::ownPicture with the Images folder and stores the result as a
 * record path relative to the login's drive path. Scans and webcam shots are asynchronous:
 * askCapture records the slot tag with the current contract counter in m_asked, and store later
 * accepts the answer only while contractChanged has not moved that counter. The name box changes
 * only on remove or on a double-click (nameFromPath).
 */
#include "picturerows.h"

#include "contractopeners.h"

#include "capture/picturefiles.h"
#include "common/actionboundary.h"
#include "common/messagetitles.h"
#include "common/session.h"
#include "common/ui/desktopfiles.h"
#include "common/ui/filedialogs.h"
#include "contracts/picturename.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

namespace {

// One chooser shared by every PictureRows, empty by default so chooseFile falls back to the real
// dialog; setFileChooser replaces it for all instances at once.
PictureRows::FileChooser &chooser()
{
    static PictureRows::FileChooser c;
    return c;
}

std::optional<QString> showPictureDialog(QWidget *parent, const QString &current)
{
    return FileDialogs::run(PictureRows::pictureDialog(parent, current));
}

// Worked out again on each call from the current login's drive path, so a changed drive path is
// picked up by the next dialog or copy.
QString imagesFolder()
{
    return QDir(Session::login().drivePath).filePath(QStringLiteral("Images"));
}

} // namespace

// Row 0 gives "B1" and row 2 gives "B3"; store parses a tag back with the inverse of this.
QString slotTagOf(int row)
{
    return QStringLiteral("B") + QString::number(row + 1);
}

PictureRows::PictureRows(const CollateralPanel &panel, QWidget *window) : QObject(window), m_panel(panel), m_window(window)
{
    // Each of the three rows gets the same member actions; the lambda captures the row index and a
    // member pointer, so each button calls its action with its own row.
    for (int i = 0; i < 3; ++i) {
        const auto on = [this, i](QAbstractButton *button, void (PictureRows::*action)(int)) {
            connect(button, &QAbstractButton::clicked, this, [this, i, action] { (this->*action)(i); });
        };
        on(m_panel.chooseFile[i], &PictureRows::chooseFile);
        on(m_panel.scan[i], &PictureRows::scan);
        on(m_panel.webcam[i], &PictureRows::webcam);
        on(m_panel.removePicture[i], &PictureRows::remove);
        on(m_panel.view[i], &PictureRows::view);
        // The filter catches double-clicks on the name box (see eventFilter) without replacing the
        // box's own handling.
        m_panel.pictureName[i]->installEventFilter(this);
        // The path stays hidden; the name box shows it when the mouse rests on it.
        QLineEdit *name = m_panel.pictureName[i];
        connect(m_panel.picturePath[i], &QLineEdit::textChanged, name, &QLineEdit::setToolTip);
    }
}

QFileDialog *PictureRows::pictureDialog(QWidget *parent, const QString &current)
{
    // Joined with ";;", Qt's filter separator; the last entry, the combined image filter, is the
    // one preselected.
    const QStringList filters = {
        QStringLiteral("Bitmap Files (*.bmp)"),
        QStringLiteral("JPEG Files (*.jpg *.jpeg)"),
        QStringLiteral("PCX Files (*.pcx)"),
        QStringLiteral("PNG Files (*.png)"),
        QStringLiteral("GIF Files (*.gif)"),
        QStringLiteral("TIFF Files (*.tif *.tiff)"),
        QStringLiteral("All Image Files (*.bmp *.jpg *.jpeg *.pcx *.png *.gif *.tif *.tiff)"),
    };
    FileDialogs::Request request{.title = QStringLiteral("กำหนดที่อยู่ของแฟ้มภาพ"),
                                 .filters = filters.join(QStringLiteral(";;")),
                                 .filter = filters.last()};
    // With a stored path, the dialog opens in that file's folder with its name filled in; for an
    // empty row it opens in Images only if that folder exists, otherwise wherever FileDialogs
    // starts by default.
    if (!current.isEmpty()) {
        const QFileInfo file(picturefiles::fileOf(Session::login().drivePath, current));
        request.folder = file.absolutePath();
        request.fileName = file.fileName();
    } else if (QFileInfo::exists(imagesFolder())) { // where scans and webcam shots are saved
        request.folder = imagesFolder();
    }
    return FileDialogs::make(parent, request);
}

void PictureRows::setFileChooser(FileChooser c)
{
    chooser() = std::move(c);
}

// Cancel keeps the row's path. A scan file chosen here is copied to a file of its own first,
// since the next scan of that slot replaces it.
void PictureRows::chooseFile(int row)
{
    // The body runs inside runTrapped with ErrorTitle and a critical icon, so a failure from the
    // chooser or from setPath ends the action there.
    runTrapped(
        [&] {
            const QString current = m_panel.picturePath[row]->text();
            // A test chooser wins when one is set. Both nullopt (Cancel) and an empty string leave
            // the row's path as it was.
            const std::optional<QString> chosen = chooser() ? chooser()(m_window, current) : showPictureDialog(m_window, current);
            if (chosen && !chosen->isEmpty())
                setPath(row, *chosen);
        },
        ErrorTitle, Message::Icon::Critical);
}

void PictureRows::scan(int row)
{
    askCapture(row, false);
}

void PictureRows::webcam(int row)
{
    askCapture(row, true);
}

void PictureRows::askCapture(int row, bool webcam)
{
    CaptureOpener *opener = contractOpeners().capture;
    // Without a registered capture opener, the failure is shown and nothing is recorded in m_asked
    // or the hand-over.
    if (!opener) {
        showFailure(MissingPart(QStringLiteral("หน้าจอสแกนและถ่ายภาพ (CaptureOpener)")));
        return;
    }
    const QString tag = slotTagOf(row);
    // A second request for the same slot overwrites the first, so only the latest request's
    // contract counts. Example: B2 asked while m_contract is 3, then another contract is loaded
    // (4); the B2 answer is refused.
    m_asked.insert(tag, m_contract);
    // The tag goes into the session hand-over before the capture window is opened.
    Session::handOver().callerTag = tag;
    if (webcam)
        opener->openWebcam(tag, contractPictureTarget());
    else
        opener->openScan(tag, contractPictureTarget());
}

void PictureRows::store(const QString &slotTag, const QString &fileName)
{
    // "B2" gives mid(1) "2" and row 1. Text that is not a number gives toInt 0 and row -1, which
    // is refused.
    const int row = int(slotTag.mid(1).toInt()) - 1;
    const auto asked = m_asked.constFind(slotTag);
    // The round trip through slotTagOf rejects tags that parse to a valid row without being exact,
    // such as "X2" or "B02". The refusal message names the file so the user can still find it.
    if (row < 0 || row > 2 || slotTagOf(row) != slotTag || asked == m_asked.cend() || *asked != m_contract) {
        showMessage(QStringLiteral("สัญญาที่ขอภาพนี้ไม่ได้เปิดอยู่แล้ว จึงไม่ได้ใส่ภาพลงในสัญญา แฟ้มภาพอยู่ที่ ") + fileName);
        return;
    }
    setPath(row, fileName);
}

void PictureRows::contractChanged()
{
    // Only ever increases; each increase invalidates every entry in m_asked recorded before it.
    ++m_contract;
}

void PictureRows::setPath(int row, const QString &path)
{
    QString error;
    // An empty result counts as failure, and `error` carries the reason into the message; the row
    // then keeps its old path.
    const QString own = picturefiles::ownPicture(imagesFolder(), path, &error);
    if (own.isEmpty()) {
        showMessage(QStringLiteral("ทำสำเนาแฟ้มภาพไม่ได้ ") + path + u'\n' + error, ErrorTitle, Message::Icon::Critical);
        return;
    }
    // This is the form that fileOf turns back into a real file in view and pictureDialog. Setting
    // the text also updates the name box's tooltip through the textChanged connection, but the
    // name itself is left as it was.
    m_panel.picturePath[row]->setText(picturefiles::recordPath(Session::login().drivePath, own));
}

void PictureRows::remove(int row)
{
    // Only the two boxes change; the picture file on disk is left alone.
    m_panel.picturePath[row]->clear();
    m_panel.pictureName[row]->setText(QStringLiteral("-"));
}

// The file goes to the desktop's opener as a file URL, never through a shell.
void PictureRows::view(int row)
{
    const QString stored = m_panel.picturePath[row]->text();
    if (stored.isEmpty())
        return;
    // The stored text is resolved against the drive path. A missing file is reported with the
    // resolved path rather than the stored one.
    const QString path = picturefiles::fileOf(Session::login().drivePath, stored);
    if (!QFileInfo::exists(path))
        showMessage(QStringLiteral("ไม่พบไฟล์ ") + path);
    else
        DesktopFiles::current().open(path);
}

void PictureRows::nameFromPath(int row)
{
    // When PictureNameFromPath yields nothing, the name box keeps its current text.
    if (const std::optional<QString> name = PictureNameFromPath(m_panel.picturePath[row]->text()))
        m_panel.pictureName[row]->setText(*name);
}

bool PictureRows::eventFilter(QObject *watched, QEvent *event)
{
    // Only double-clicks matter, and only on the three name boxes. The event is always passed on
    // to the base class, so the box still receives it.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 3; ++i)
            if (watched == m_panel.pictureName[i])
                nameFromPath(i);
    return QObject::eventFilter(watched, event);
}

} // namespace vonu
