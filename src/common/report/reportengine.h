#pragma once

#include "formulavalues.h"
#include "reportdocument.h"

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace vonu::report {

// The report control of a window that prints. Each value stays until it is set again, so a
// second print from the same window keeps what it does not set. Print reads the report file
// (a definition, docs/reports.md) and the database it names through the shared connections,
// restricts the rows by the selection formula AND the second formula, fills the formula
// fields, and shows the report in a preview window of the given position and size, or, when
// the program runs without a screen (offscreen platform) or PDF output was chosen, writes it
// to a PDF file.
class ReportEngine
{
public:
    enum class Output { Automatic, Preview, Pdf };

    // Window position and size in twips (1440 to the inch).
    void setWindow(int left, int top, int width, int height) { m_window = QRect(left, top, width, height); }
    // The definition file. "\" reads as "/" and a doubled separator as one, so the windows'
    // DrivePath followed by "\customer.rpt" names the file in the data folder.
    void setReportFile(const QString &path);
    // ";pwd=..." Kept for the databases that need it; never shown or logged.
    void setConnect(const QString &text) { m_connect = text; }
    void setSelectionFormula(const QString &formula) { m_selection = formula; }
    void setSecondFormula(const QString &formula) { m_second = formula; }
    // "name = value" for the formula field `name`; an empty text leaves the slot unused.
    void setFormula(int index, const QString &text) { m_formulas.set(index, text); }
    // Display options 1 to 3 (all on at first): the report window's print button, its
    // save-as-PDF button, its page navigation and zoom.
    void setDisplayOption(int option, bool on);
    // The report control's printer choice: the system's print dialog; the printer chosen is the
    // one the preview's print starts on. False when the user cancelled.
    bool choosePrinter(QWidget *parent = nullptr);
    QString printerName() const { return m_printerName; }
    // Where print goes; Automatic is the preview, or a PDF when there is no screen. A PDF goes
    // to `pdfPath`, or under the report's name to the Temp folder beside the report file
    // (pdfSaveFolder, made when missing).
    void setOutput(Output output, const QString &pdfPath = {});

    QString reportFile() const { return m_reportFile; }
    QString connect() const { return m_connect; }
    QString selectionFormula() const { return m_selection; }
    QString secondFormula() const { return m_second; }
    const FormulaValues &formulas() const { return m_formulas; }
    QRect window() const { return m_window; }
    bool displayOption(int option) const;

    // Builds the document from the current values. Throws Failure (ReportError, DbFailure) for
    // a missing or faulty report file, a formula that cannot be read, a database error.
    ReportDocument prepare() const;

    // Prepares and shows or writes the report; throws as prepare() does. The preview is modal.
    void print(QWidget *parent = nullptr);

    // What the last print produced (tests).
    const ReportDocument &lastDocument() const { return m_lastDocument; }
    QString lastPdfPath() const { return m_lastPdf; }
    // Where the preview's "บันทึกเป็น PDF" starts: the Temp folder of the data folder that holds
    // the report file.
    QString pdfSaveFolder() const;

private:
    bool toPdf() const;

    QRect m_window;
    QString m_reportFile;
    QString m_connect;
    QString m_selection;
    QString m_second;
    FormulaValues m_formulas;
    bool m_options[3] = {true, true, true};
    Output m_output = Output::Automatic;
    QString m_printerName;
    QString m_pdfPath;
    ReportDocument m_lastDocument;
    QString m_lastPdf;
};

} // namespace vonu::report
