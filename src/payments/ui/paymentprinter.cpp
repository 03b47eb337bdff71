#include "paymentprinter.h"

#include "common/session.h"
#include "common/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace vonu {

void PaymentPrinter::print(const ReportRun &run)
{
    const QSize screen = screenSizeTwips();
    m_engine.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
    m_engine.setConnect(QStringLiteral(";pwd=") + Session::login().masterPassword);
    m_engine.setFormula(0, run.formula0);
    m_engine.setSelectionFormula(run.selection);
    m_lastFiles.clear();
    for (const QString &file : run.files) {
        m_engine.setReportFile(Session::login().drivePath + file);
        m_engine.print(m_window);
        m_lastFiles << file;
    }
}

bool PaymentPrinter::printPassbook(const PassbookPage &page, QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(QStringLiteral("Tlwg Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const double column = metrics.horizontalAdvance(u'0');
    const double line = metrics.lineSpacing();
    for (const PassbookLine &l : page.lines)
        for (const PassbookField &f : l.fields)
            painter.drawText(QPointF((f.column - 1) * column, (l.line - 1) * line + metrics.ascent()), f.text);
    return painter.end();
}

} // namespace vonu
