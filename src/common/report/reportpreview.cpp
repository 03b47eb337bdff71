#include "reportpreview.h"

#include "reportrenderer.h"

#include "common/failure.h"
#include "common/messenger.h"

#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace vonu::report {

ReportPreview::ReportPreview(const ReportDocument &document, Options options, QWidget *parent)
    : QDialog(parent), m_doc(document), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setWindowTitle(m_doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ReportRenderer(m_doc).setUpDevice(*m_printer);

    auto *bar = new QToolBar(this);
    m_view = new QPrintPreviewWidget(m_printer, this);
    m_pageLabel = new QLabel(this);
    if (options.print)
        bar->addAction(QStringLiteral("พิมพ์"), this, &ReportPreview::printDocument);
    if (options.save)
        bar->addAction(QStringLiteral("บันทึกเป็น PDF"), this, &ReportPreview::savePdf);
    if (options.navigate) {
        bar->addSeparator();
        bar->addAction(QStringLiteral("|<"), m_view, [this] { m_view->setCurrentPage(1); });
        bar->addAction(QStringLiteral("<"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
        bar->addWidget(m_pageLabel);
        bar->addAction(QStringLiteral(">"), m_view, [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
        bar->addAction(QStringLiteral(">|"), m_view, [this] { m_view->setCurrentPage(m_view->pageCount()); });
        bar->addSeparator();
        bar->addAction(QStringLiteral("+"), m_view, [this] { m_view->zoomIn(); });
        bar->addAction(QStringLiteral("-"), m_view, [this] { m_view->zoomOut(); });
        bar->addAction(QStringLiteral("เต็มความกว้าง"), m_view, [this] { m_view->fitToWidth(); });
    }
    bar->addSeparator();
    bar->addAction(QStringLiteral("ปิด"), this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_view);

    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) { ReportRenderer(m_doc).paint(*printer); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);
}

ReportPreview::~ReportPreview()
{
    delete m_view;
    delete m_printer;
}

void ReportPreview::updatePreview()
{
    m_view->updatePreview();
}

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

void ReportPreview::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreview::printDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    ReportRenderer renderer(m_doc);
    renderer.setUpDevice(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        renderer.paint(printer);
    } catch (const Failure &f) {
        showMessage(f.message(), {}, Message::Icon::Critical);
    }
}

void ReportPreview::savePdf()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("บันทึกเป็น PDF"), m_doc.title + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        ReportRenderer(m_doc).writePdf(path);
    } catch (const Failure &f) {
        showMessage(f.message(), {}, Message::Icon::Critical);
    }
}

} // namespace vonu::report
