/*
 * Builds and outputs a report from settings that stay until set again. prepare() reads and parses
 * the definition file, parses the selection and second formulas, resolves the formula fields,
 * picks the connection from the definition's source, reads the schema of its tables, builds the
 * query for today's date and turns the fetched rows into a document. print() runs prepare(), then
 * either writes a PDF or opens the modal preview, recording what it produced for tests.
 */
#include "reportengine.h"

#include "common/twips.h"

#include "documentbuilder.h"
#include "formulaerror.h"
#include "formulaparser.h"
#include "querybuilder.h"
#include "reportdata.h"
#include "reportdefinition.h"
#include "reportpreview.h"
#include "reportrenderer.h"

#include "common/database.h"
#include "common/dates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace vonu::report {

void ReportEngine::setReportFile(const QString &path)
{
    // Backslashes are turned to slashes before cleanPath, so "D:/data/" + "\customer.rpt" becomes
    // "D:/data//customer.rpt" and then "D:/data/customer.rpt".
    QString p = path;
    p.replace(u'\\', u'/');
    m_reportFile = QDir::cleanPath(p);
}

void ReportEngine::setDisplayOption(int option, bool on)
{
    // Options outside 1 to 3 are ignored; option n is stored at index n - 1.
    if (option >= 1 && option <= 3)
        m_options[option - 1] = on;
}

bool ReportEngine::displayOption(int option) const
{
    return option >= 1 && option <= 3 && m_options[option - 1];
}

void ReportEngine::setOutput(Output output, const QString &pdfPath)
{
    m_output = output;
    m_pdfPath = pdfPath;
}

ReportDocument ReportEngine::prepare() const
{
    if (m_reportFile.isEmpty())
        throw ReportError(QStringLiteral("ไม่ได้กำหนดไฟล์รายงาน"));
    QFile file(m_reportFile);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("ไม่พบไฟล์รายงาน ") + QDir::toNativeSeparators(m_reportFile));
    // Only the file name, not the full path, is passed on for naming the file in parse errors.
    const ReportDefinition def = parseReportDefinition(QString::fromUtf8(file.readAll()), QFileInfo(m_reportFile).fileName());

    const FormulaTree selection = FormulaParser::parseCondition(m_selection);
    const FormulaTree second = FormulaParser::parseCondition(m_second);
    const QHash<QString, QString> values = m_formulas.resolve(def);

    // Any source other than Customers or Archive reads the loan database.
    const char *conn = def.source == ReportDefinition::Source::Customers ? Database::CustConn
        : def.source == ReportDefinition::Source::Archive                ? Database::ArchiveConn
                                                                         : Database::LoanConn;
    const QSqlDatabase db = Database::connection(conn);
    const Schema schema = readSchema(db, def.tables());
    // Today is read once, so the query and the document both use the same date.
    const QDate today = Clock::today();
    const ReportQuery query = QueryBuilder(def, schema, today).build(selection.get(), second.get());
    return buildDocument(def, fetchRows(db, query), values, today);
}

bool ReportEngine::choosePrinter(QWidget *parent)
{
    QPrinter printer;
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printerName = printer.printerName();
    return true;
}

bool ReportEngine::toPdf() const
{
    // An explicit Preview or Pdf choice wins; only Automatic looks at the platform.
    if (m_output != Output::Automatic)
        return m_output == Output::Pdf;
    const QString platform = QGuiApplication::platformName();
    return platform == u"offscreen" || platform == u"minimal";
}

QString ReportEngine::pdfSaveFolder() const
{
    return QFileInfo(m_reportFile).dir().filePath(QStringLiteral("Temp"));
}

void ReportEngine::print(QWidget *parent)
{
    m_lastDocument = prepare();
    // Cleared first and set only after writePdf returns, so a throw or a preview leaves it empty.
    m_lastPdf.clear();
    if (toPdf()) {
        // The data folder's Temp, its owner's alone, never the system's temporary folder: the
        // report holds borrowers' names and amounts.
        const QString path = m_pdfPath.isEmpty()
            ? QDir(pdfSaveFolder())
                  .filePath(QFileInfo(m_reportFile).completeBaseName() + u'-'
                            + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".pdf"))
            : m_pdfPath;
        ReportRenderer(m_lastDocument).writePdf(path);
        m_lastPdf = path;
        return;
    }
    // A window too small to read is widened to a usable preview.
    QRect r = twipsToPixels(m_window);
    // Each side is raised to at least 320 by 240 pixels separately: 200 by 500 becomes 320 by 500.
    r.setSize(r.size().expandedTo(QSize(320, 240)));
    ReportPreview::run(m_lastDocument, {m_options[0], m_options[1], m_options[2], m_printerName, pdfSaveFolder()}, parent, r);
}

} // namespace vonu::report
