/*
 * Sends the payment window's reports to its report engine, and draws passbook lines onto A4 pages
 * as a PDF held in memory. `print` sets the engine's window, connection, formula and selection
 * once, then runs each report file from the session's drive path and records each file after it
 * runs. `passbookSheets` lays the card rows out with PassbookLayout, using as many lines per page
 * as the font allows. It draws each field at a fixed character column and collects the ids of the
 * cards whose lines it drew. `passbookPage` supplies the page layout that `passbookSheets` draws
 * on.
 */
#include "paymentprinter.h"

#include "common/failure.h"
#include "common/session.h"
#include "common/twips.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vonu {

void PaymentPrinter::print(const ReportRun &run)
{
    const QSize screen = screenSizeTwips();
    m_engine.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
    m_engine.setConnect(QStringLiteral(";pwd=") + Session::login().masterPassword);
    m_engine.setFormula(0, run.formula0);
    m_engine.setSelectionFormula(run.selection);
    // Cleared before the loop, so after a throw the list holds only the files that ran before the
    // failing one.
    m_lastFiles.clear();
    for (const QString &file : run.files) {
        m_engine.setReportFile(Session::login().drivePath + file);
        m_engine.print(m_window);
        m_lastFiles << file;
    }
}

PaymentPrinter::PassbookSheets PaymentPrinter::passbookSheets(std::span<const CardRow> cards, const QPageLayout &page)
{
    PassbookSheets out;
    QBuffer buffer(&out.pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Vonu"));
    writer.setPageLayout(page);
    QPainter painter;
    if (!painter.begin(&writer))
        throw Failure(QStringLiteral("เตรียมหน้าการ์ดแบบ PASSBOOK ไม่ได้ จึงไม่ได้พิมพ์"));
    QFont font(QStringLiteral("Tlwg Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    const double column = metrics.horizontalAdvance(u'0');
    const double line = metrics.lineSpacing();
    const QSizeF area(writer.width(), writer.height());
    // Line n stands whole on the page while its foot is above the page's.
    const int linesPerPage = int((area.height() - metrics.ascent() - metrics.descent()) / line) + 1;
    const PassbookRun run = PassbookLayout(cards, linesPerPage);
    // Counting starts at the first line's page, so pages before it are never emitted; with no
    // lines the writer's single opening page stays empty.
    int pageShown = run.lines.isEmpty() ? 0 : run.lines.first().page;
    for (const PassbookLine &l : run.lines) {
        for (; pageShown < l.page; ++pageShown)
            writer.newPage();
        const double baseline = (l.line - 1) * line + metrics.ascent();
        // A line whose foot falls below the page is not drawn and its card id is not reported as
        // printed, so it stays waiting.
        if (baseline + metrics.descent() > area.height())
            continue;
        double right = 0;
        for (const PassbookField &f : l.fields)
            right = std::max(right, (f.column - 1 + double(f.text.size())) * column);
        painter.save();
        // Example: fields reaching 1200 units on a page 1000 wide are scaled to 1000/1200 of their
        // width; the height is unchanged.
        if (right > area.width())
            painter.scale(area.width() / right, 1);
        for (const PassbookField &f : l.fields)
            painter.drawText(QPointF((f.column - 1) * column, baseline), f.text);
        painter.restore();
        // Added once per drawn line, so a card with several lines appears more than once.
        out.printed << l.cardId;
    }
    if (!painter.end())
        throw Failure(QStringLiteral("เตรียมหน้าการ์ดแบบ PASSBOOK ไม่ได้ จึงไม่ได้พิมพ์"));
    return out;
}

QPageLayout PaymentPrinter::passbookPage(bool toPdf)
{
    QPrinter printer(QPrinter::HighResolution);
    if (toPdf)
        printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout();
}

} // namespace vonu
