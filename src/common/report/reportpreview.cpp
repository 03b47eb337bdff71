#include "reportpreview.h"

#include "pdffile.h"

#include "common/caughtfailure.h"
#include "common/failure.h"
#include "common/messenger.h"
#include "common/ui/filedialogs.h"
#include "printjob.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QResizeEvent>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace vonu::report {

namespace {

constexpr double LayoutDpi = 300;

} // namespace

ReportPreview::ReportPreview(const ReportDocument &document, Options options, QWidget *parent)
    : QDialog(parent),
      m_doc(document),
      m_renderer(m_doc),
      m_printerName(options.printerName),
      m_saveFolder(options.saveFolder),
      m_metrics(1, 1, QImage::Format_RGB32)
{
    m_metrics.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
    m_metrics.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
    setWindowTitle(m_doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto *bar = new QToolBar(this);
    m_pageNumber = new QLabel(this);
    // Named for tests and test tools.
    if (options.print)
        bar->addAction(QStringLiteral("พิมพ์"), this, &ReportPreview::printDocument)->setObjectName(u"previewPrint"_qs);
    if (options.save)
        bar->addAction(QStringLiteral("บันทึกเป็น PDF"), this, &ReportPreview::savePdf)->setObjectName(u"previewSave"_qs);
    if (options.navigate) {
        bar->addSeparator();
        bar->addAction(QStringLiteral("|<"), this, [this] { showPage(0); });
        bar->addAction(QStringLiteral("<"), this, [this] { showPage(m_current - 1); });
        bar->addWidget(m_pageNumber);
        bar->addAction(QStringLiteral(">"), this, [this] { showPage(m_current + 1); });
        bar->addAction(QStringLiteral(">|"), this, [this] { showPage(pageCount() - 1); });
        bar->addSeparator();
        bar->addAction(QStringLiteral("+"), this, [this] { zoomBy(1.25); });
        bar->addAction(QStringLiteral("-"), this, [this] { zoomBy(0.8); });
    }
    bar->addSeparator();
    bar->addAction(QStringLiteral("ปิด"), this, &QDialog::accept)->setObjectName(u"previewClose"_qs);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_page = new QLabel;
    m_page->setObjectName(QStringLiteral("page"));
    m_scroll->setWidget(m_page);
    // The page is drawn as wide as the window shows it: again whenever that width changes (the
    // window is laid out only when it is shown).
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);
}

void ReportPreview::run(const ReportDocument &document, Options options, QWidget *parent, const QRect &geometry)
{
    // On the heap: a window closed under its running preview deletes it as its child.
    const QPointer<ReportPreview> preview = new ReportPreview(document, std::move(options), parent);
    preview->setGeometry(geometry);
    preview->updatePreview();
    preview->exec();
    delete preview.data();
}

// Every way of closing comes here: "ปิด", Escape, the window's close button (through reject()).
void ReportPreview::done(int result)
{
    if (m_busy) {
        m_closeAsked = result;
        return;
    }
    QDialog::done(result);
}

void ReportPreview::whileBusy(const std::function<void(const QPointer<ReportPreview> &)> &work)
{
    if (m_busy)
        return;
    const QPointer<ReportPreview> self = this;
    m_busy = true;
    work(self);
    if (!self)
        return;
    m_busy = false;
    if (const std::optional<int> asked = std::exchange(m_closeAsked, std::nullopt))
        done(*asked);
}

void ReportPreview::updatePreview()
{
    const double margin = m_doc.margin / 25.4 * LayoutDpi;
    const QSizeF page = m_renderer.pageSizeMm() * (LayoutDpi / 25.4);
    m_pages = m_renderer.paginate(m_metrics, page - QSizeF(2 * margin, 2 * margin));
    showPage(0);
}

QImage ReportPreview::pageImage(int page) const
{
    const double margin = m_doc.margin / 25.4 * LayoutDpi;
    const QSizeF full = m_renderer.pageSizeMm() * (LayoutDpi / 25.4);
    // At zoom 1 the page is as wide as the window shows it, less room for a scroll bar.
    const double fitWidth = qMax(400, m_scroll->viewport()->width() - 24);
    const double scale = fitWidth * m_zoom / full.width();
    QImage image((full * scale).toSize(), QImage::Format_RGB32);
    // Fonts are sized as at the layout resolution, then the painter scales everything down.
    image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
    image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.translate(margin, margin);
    m_renderer.paintPage(p, image, full - QSizeF(2 * margin, 2 * margin), m_pages, page - 1);
    return image;
}

void ReportPreview::showPage(int index)
{
    if (m_pages.isEmpty())
        return;
    m_current = qBound(0, index, int(m_pages.size()) - 1);
    const QImage image = pageImage(m_current + 1);
    m_page->setPixmap(QPixmap::fromImage(image));
    m_page->resize(image.size());
    m_pageNumber->setText(QStringLiteral(" %1 / %2 ").arg(m_current + 1).arg(m_pages.size()));
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            showPage(m_current);
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::zoomBy(double factor)
{
    m_zoom = qBound(0.25, m_zoom * factor, 4.0);
    showPage(m_current);
}

void ReportPreview::printDocument()
{
    whileBusy([this](const QPointer<ReportPreview> &self) {
        QPrinter printer(QPrinter::HighResolution);
        if (!m_printerName.isEmpty())
            printer.setPrinterName(m_printerName);
        m_renderer.setUpDevice(printer);
        // On the heap, as the preview may go while it is open.
        const QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, this);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        delete dialog.data();
        if (!self || !accepted)
            return;
        try {
            // "Print to File (PDF)": the file is written whole or not at all.
            if (printer.outputFormat() == QPrinter::PdfFormat) {
                printWhole(printer, [&] { m_renderer.paint(printer); });
                return;
            }
            // A printer gets the document on its own paper, whatever paper the dialog took from
            // the printer's defaults, and the print system says whether it took the job.
            PrintJob job = PrintJob::chosenIn(printer);
            job.title = m_doc.title;
            job.pdf = m_renderer.pdf();
            job.paperMm = m_renderer.pageSizeMm();
            if (job.paperMm.width() > job.paperMm.height())
                job.paperMm.transpose(); // the sheet as it is fed: a landscape page prints turned on it
            const PrintOutcome outcome = SubmitPrintJob(job);
            if (!outcome.accepted())
                showMessage(outcome.message(), {}, Message::Icon::Critical);
        } catch (...) {
            const Failure f = CaughtFailure();
            showMessage(f.message(), {}, Message::Icon::Critical);
        }
    });
}

QString ReportPreview::pdfStartPath() const
{
    const QString name = m_doc.title + QStringLiteral(".pdf");
    return !m_saveFolder.isEmpty() && QFileInfo(m_saveFolder).isDir() ? QDir(m_saveFolder).filePath(name) : name;
}

void ReportPreview::savePdf()
{
    whileBusy([this](const QPointer<ReportPreview> &self) {
        const QFileInfo start(pdfStartPath());
        const QString path = FileDialogs::choose(this, {.kind = FileDialogs::Request::Kind::Save,
                                                        .title = QStringLiteral("บันทึกเป็น PDF"),
                                                        .folder = start.path(),
                                                        .fileName = start.fileName(),
                                                        .filters = QStringLiteral("PDF (*.pdf)")});
        if (!self || path.isEmpty())
            return;
        try {
            m_renderer.writePdf(path);
        } catch (...) {
            const Failure f = CaughtFailure();
            showMessage(f.message(), {}, Message::Icon::Critical);
        }
    });
}

} // namespace vonu::report
