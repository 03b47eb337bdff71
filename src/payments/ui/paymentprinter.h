#pragma once

#include "common/report/reportengine.h"
#include "payments/passbookrun.h"
#include "payments/paymentreports.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <span>

class QWidget;

namespace vonu {

// The payment window's printing: receipts, debtor cards and the passbook head through its
// report engine, placed at the screen's top-left corner and sized to the screen less 300 by 1000
// twips, with the master password as the connection's password; the pages of passbook lines.
class PaymentPrinter
{
public:
    explicit PaymentPrinter(QWidget *window) : m_window(window) {}

    // Runs the run's files in turn, each from the data folder. Throws Failure (a missing or
    // faulty report file, a formula, a database error).
    void print(const ReportRun &run);
    // The report files the last print ran, and the engine (tests).
    const QStringList &lastFiles() const { return m_lastFiles; }
    const report::ReportEngine &engine() const { return m_engine; }

    // The passbook lines of a run on their pages, as PDF, and the card rows whose lines are on them.
    struct PassbookSheets
    {
        QByteArray pdf;
        QList<qint64> printed;
    };
    // Lays the cards' waiting lines out on pages of `page` (PassbookLayout, as many lines a page as
    // the 8-point fixed-pitch font fits whole) and draws each field at its character column on
    // its line. The pages run from the first that holds a line to the last (one empty page when
    // none waits). A line too wide for the page is drawn narrower, never cut.
    static PassbookSheets passbookSheets(std::span<const CardRow> cards, const QPageLayout &page);
    // The passbook's page: A4 with the margins of the system's default printer, or of a PDF.
    static QPageLayout passbookPage(bool toPdf);

private:
    QWidget *m_window;
    report::ReportEngine m_engine;
    QStringList m_lastFiles;
};

} // namespace vonu
