/*
 * Lays out four rows over the customer form: three picture slots, each with choose, scan, webcam,
 * remove and show buttons, and one workbook slot with choose, remove and open buttons. The name
 * and path boxes belong to CustomerForm; they are reparented into this panel and reached through
 * nameBox and pathBox. Changes need a form row and the change right on bk. Scans and webcam shots
 * go to the window's CaptureOpener with a CustomerPictureRequest as target. A double-click on a
 * name box fills it from the stored file's name.
 */
#include "picturepanel.h"

#include "customerform.h"
#include "customerpicturerequest.h"
#include "customerwindow.h"

#include "admin/accessright.h"
#include "capture/picturefiles.h"
#include "capture/picturepaths.h"
#include "common/messagetitles.h"
#include "common/actionboundary.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/ui/desktopfiles.h"
#include "common/ui/filedialogs.h"
#include "common/ui/formwidgets.h"
#include "common/ui/pictureviewer.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace vonu {

namespace {

// Dialog filters are separated by ";;". The "All" entries list both letter cases of each
// extension, and the second argument of each chooseFile call preselects that entry.
const QString PictureFilters = QStringLiteral(
    "Bitmap Files (*.bmp);;JPEG Files (*.jpg *.jpeg);;PCX Files (*.pcx);;PNG Files (*.png);;GIF Files (*.gif);;"
    "TIFF Files (*.tif *.tiff);;PDF Files (*.pdf);;"
    "All Image Files (*.bmp *.jpg *.jpeg *.pcx *.png *.gif *.tif *.tiff *.pdf *.BMP *.JPG *.JPEG *.PCX *.PNG *.GIF *.TIF "
    "*.TIFF *.PDF)");
const QString AllImageFiles = QStringLiteral(
    "All Image Files (*.bmp *.jpg *.jpeg *.pcx *.png *.gif *.tif *.tiff *.pdf *.BMP *.JPG *.JPEG *.PCX *.PNG *.GIF *.TIF "
    "*.TIFF *.PDF)");
const QString WorkbookFilters = QStringLiteral("Excel Files (*.xls *.xlsx);;All Excel Files (*.xls *.xlsx *.XLS *.XLSX)");
const QString AllWorkbooks = QStringLiteral("All Excel Files (*.xls *.xlsx *.XLS *.XLSX)");

// These tags are indexed by picture slot 0 to 2. Slot 3 has no scan or webcam buttons, so it never
// reaches startCapture.
const char *const SlotTags[] = {"B1", "B2", "B3"};

// This is the default file chooser held in m_chooseFile. Any replacement must take the same
// arguments that chooseFile passes.
QString fromDialog(QWidget *parent, const QString &title, const QString &folder, const QString &filters, const QString &selected)
{
    return FileDialogs::choose(parent, {.title = title, .folder = folder, .filters = filters, .filter = selected});
}

void showError(const QString &text)
{
    showMessage(text, ErrorTitle, Message::Icon::Critical);
}

} // namespace

PicturePanel::PicturePanel(CustomerWindow &window, CustomerForm &form, QWidget *parent)
    : QWidget(parent), m_window(window), m_form(form), m_chooseFile(fromDialog)
{
    setObjectName(QStringLiteral("Frame7"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);

    const auto iconButton = [this](const char *objectName, QStyle::StandardPixmap icon, const QString &caption) {
        auto *b = new QPushButton(style()->standardIcon(icon), QString(), this);
        b->setObjectName(QLatin1StringView(objectName));
        formwidgets::captionIconButton(b, caption);
        return b;
    };
    const auto captionButton = [this](const char *objectName, const QString &caption) {
        return formwidgets::namedButton(QLatin1StringView(objectName), caption, this);
    };

    const char *const chooseNames[] = {"Command14", "Command16", "Command17"};
    const char *const scanNames[] = {"Command10", "Command47", "Command48"};
    const char *const webcamNames[] = {"Command52", "Command51", "Command50"};
    const char *const removeNames[] = {"Command19", "Command24", "Command25"};
    const char *const showNames[] = {"Command20", "Command21", "Command22"};
    QWidget *previous = nullptr;
    // Each widget is linked after the one chained before it, across rows as well. Tab therefore
    // runs along a row and then on to the next row's name box.
    const auto chain = [&previous](std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    // Slots 0 to 2 are pictures and slot 3 is the workbook. m_choose, m_remove and m_show are set
    // for all four slots; m_scan and m_webcam are set only for 0 to 2.
    for (int slot = 0; slot < 4; ++slot) {
        QLineEdit *name = nameBox(slot);
        // The form's box is moved into this panel and shown. The event filter installed here sends
        // its double-clicks to nameFromPath.
        name->setParent(this);
        name->show();
        name->installEventFilter(this);
        name->setToolTip(QStringLiteral("ดับเบิลคลิกเพื่อใช้ชื่อแฟ้มเป็นชื่อ"));
        const QString caption = slot < 3 ? QStringLiteral("ภาพที่ %1").arg(slot + 1) : QStringLiteral("แฟ้ม Excel");
        formwidgets::labelledRow(grid, slot, caption, name);
        if (slot < 3) {
            m_choose[slot] = iconButton(chooseNames[slot], QStyle::SP_DirOpenIcon, QStringLiteral("เลือกแฟ้มภาพ"));
            m_scan[slot] = iconButton(scanNames[slot], QStyle::SP_DriveFDIcon, QStringLiteral("สแกนภาพ"));
            m_webcam[slot] = iconButton(webcamNames[slot], QStyle::SP_DesktopIcon, QStringLiteral("ถ่ายภาพจากกล้อง"));
            m_remove[slot] = captionButton(removeNames[slot], QStringLiteral("ลบภาพ"));
            m_show[slot] = iconButton(showNames[slot], QStyle::SP_FileDialogContentsView, QStringLiteral("ดูภาพ"));
            connect(m_choose[slot], &QPushButton::clicked, this, [this, slot] { choosePicture(slot); });
            connect(m_scan[slot], &QPushButton::clicked, this, [this, slot] { scan(slot); });
            connect(m_webcam[slot], &QPushButton::clicked, this, [this, slot] { webcam(slot); });
            connect(m_remove[slot], &QPushButton::clicked, this, [this, slot] { removePicture(slot); });
            connect(m_show[slot], &QPushButton::clicked, this, [this, slot] { showPicture(slot); });
            // Grid columns are 0 caption, 1 name, 2 choose, 3 scan, 4 webcam, 5 remove and 6 show.
            // The workbook row leaves 3 and 4 empty.
            grid->addWidget(m_scan[slot], slot, 3);
            grid->addWidget(m_webcam[slot], slot, 4);
        } else {
            m_choose[slot] = iconButton("Command9", QStyle::SP_DirOpenIcon, QStringLiteral("เลือกแฟ้ม Excel"));
            m_remove[slot] = captionButton("Command27", QStringLiteral("ลบไฟล์"));
            m_show[slot] = iconButton("Command23", QStyle::SP_FileIcon, QStringLiteral("เปิดแฟ้ม Excel"));
            connect(m_choose[slot], &QPushButton::clicked, this, &PicturePanel::chooseWorkbook);
            connect(m_remove[slot], &QPushButton::clicked, this, &PicturePanel::removeWorkbook);
            connect(m_show[slot], &QPushButton::clicked, this, &PicturePanel::openWorkbook);
        }
        grid->addWidget(m_choose[slot], slot, 2);
        grid->addWidget(m_remove[slot], slot, 5);
        grid->addWidget(m_show[slot], slot, 6);
        if (slot < 3)
            chain({name, m_choose[slot], m_scan[slot], m_webcam[slot], m_remove[slot], m_show[slot]});
        else
            chain({name, m_choose[slot], m_remove[slot], m_show[slot]});
    }
}

QLineEdit *PicturePanel::nameBox(int slot) const
{
    // Slots 0 to 2 map to imageDate[slot] and image[slot]. Every other slot maps to the workbook
    // boxes.
    return slot < 3 ? m_form.imageDate[slot] : m_form.workbookName;
}

QLineEdit *PicturePanel::pathBox(int slot) const
{
    return slot < 3 ? m_form.image[slot] : m_form.workbookFile;
}

QString PicturePanel::chooseFile(const QString &title, const QString &filters, const QString &selected)
{
    // Every chooser dialog opens in the login's program folder.
    return m_chooseFile(this, title, Session::login().programFolder, filters, selected);
}

bool PicturePanel::refusedByRight()
{
    // Returns false when the change is allowed. It returns true only after showing the refusal, so
    // callers can simply return.
    if (AccessRight::mayChange(Session::login().rights.bk))
        return false;
    showMessage(QStringLiteral("รหัสนี้ไม่มีสิทธิ์แก้ไขข้อมูลลูกค้า จึงเปลี่ยนภาพหรือแฟ้มของลูกค้าไม่ได้ กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"),
                ErrorTitle, Message::Icon::Critical);
    return true;
}

void PicturePanel::choosePicture(int slot)
{
    // hasRow is checked first, so with no row loaded nothing happens and no refusal message is
    // shown.
    if (!m_form.hasRow() || refusedByRight())
        return;
    const QString chosen = chooseFile(QStringLiteral("กำหนดที่อยู่ของแฟ้มภาพ"), PictureFilters, AllImageFiles);
    if (chosen.isEmpty())
        return; // cancelled: the stored path stays
    // A slot's scan file is replaced by the next scan: the record keeps a copy of its own.
    const QString images = QDir(Session::login().drivePath).filePath(QStringLiteral("Images"));
    QString error;
    const QString own = picturefiles::ownPicture(images, chosen, &error);
    if (own.isEmpty()) {
        showError(QStringLiteral("คัดลอกภาพ ") + chosen + QStringLiteral(" ไปเป็นแฟ้มของลูกค้าไม่ได้\n") + error);
        return;
    }
    // The path box receives recordPath's form of the copy, not the chosen file. The slot's name
    // box is left as it was.
    pathBox(slot)->setText(picturefiles::recordPath(Session::login().drivePath, own));
}

void PicturePanel::scan(int slot)
{
    // scan and webcam differ only in the request object and the opener method they pass.
    startCapture(slot, CustomerPictureRequest::forScan(), &CaptureOpener::openScan);
}

void PicturePanel::webcam(int slot)
{
    startCapture(slot, CustomerPictureRequest::forWebcam(), &CaptureOpener::openWebcam);
}

void PicturePanel::startCapture(int slot, CustomerPictureRequest &request,
                                void (CaptureOpener::*open)(const QString &, PictureTarget *))
{
    // Unlike choosing a file, capture needs the current customer's id, not only a loaded row.
    const std::optional<qint64> customer = m_window.currentCustomerId();
    if (!customer || refusedByRight())
        return;
    // Without a registered opener, a MissingPart failure is shown and nothing starts.
    CaptureOpener *opener = CustomerWindow::captureOpener();
    if (!opener) {
        showFailure(MissingPart(QStringLiteral("หน้าจอสแกนและถ่ายภาพ (CaptureOpener)")));
        return;
    }
    // The request is told the asking window and the customer id before the opener receives it as
    // the slot's PictureTarget.
    request.askedBy(&m_window, *customer);
    (opener->*open)(QLatin1StringView(SlotTags[slot]), &request);
}

void PicturePanel::showPicture(int slot)
{
    const QString path = pathBox(slot)->text();
    // An empty path does nothing and shows no message, unlike openWorkbook.
    if (path.isEmpty())
        return;
    // The stored path is resolved against the login's drive path before the existence check.
    const QString file = picturefiles::fileOf(Session::login().drivePath, path);
    if (!QFileInfo::exists(file)) {
        showError(QStringLiteral("ไม่พบแฟ้มรูปภาพ"));
        return;
    }
    // Paths that OpensInViewer accepts go to the built-in viewer, and a file it cannot show is
    // reported. Other paths open with the desktop's default program.
    if (picturepaths::OpensInViewer(path)) {
        if (!PictureViewer::showFile(file))
            showError(QStringLiteral("แฟ้ม ") + file + QStringLiteral(" ไม่ใช่ภาพที่เปิดได้ เลือกแฟ้มภาพอื่นให้ช่องนี้"));
        return;
    }
    DesktopFiles::current().open(file);
}

void PicturePanel::removePicture(int slot)
{
    if (!m_form.hasRow() || refusedByRight())
        return;
    // Only the form's boxes change; the picture file on disk is not touched here.
    pathBox(slot)->clear();
    nameBox(slot)->setText(QStringLiteral("-"));
}

void PicturePanel::nameFromPath(int slot)
{
    if (!m_form.hasRow() || refusedByRight())
        return;
    // When BareFileName yields no name, the name box keeps its text.
    if (const std::optional<QString> name = picturepaths::BareFileName(pathBox(slot)->text()))
        nameBox(slot)->setText(*name);
}

void PicturePanel::chooseWorkbook()
{
    if (!m_form.hasRow() || refusedByRight())
        return;
    const QString chosen = chooseFile(QStringLiteral("กำหนดที่อยู่ของ Excel"), WorkbookFilters, AllWorkbooks);
    // The workbook path is stored as chosen, unlike pictures, which are copied first. A cancelled
    // dialog leaves the old path.
    if (!chosen.isEmpty())
        m_form.workbookFile->setText(chosen);
}

void PicturePanel::openWorkbook()
{
    const QString path = m_form.workbookFile->text();
    if (path.isEmpty()) {
        showError(QStringLiteral("ไม่พบแฟ้ม Excel"));
        return;
    }
    // Backslashes become slashes before the path is made absolute. A relative path resolves
    // against the current working directory.
    const QString file = QFileInfo(QString(path).replace(u'\\', u'/')).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        showError(QStringLiteral("ไม่พบแฟ้มExcel"));
        return;
    }
    DesktopFiles::current().open(file);
}

void PicturePanel::removeWorkbook()
{
    if (!m_form.hasRow() || refusedByRight())
        return;
    m_form.workbookFile->clear();
    m_form.workbookName->setText(QStringLiteral("-"));
}

bool PicturePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on any of the four name boxes is consumed, so the box does not also handle it
    // itself. Every other event passes on unchanged.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int slot = 0; slot < 4; ++slot)
            if (watched == nameBox(slot)) {
                nameFromPath(slot);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vonu
