#pragma once

#include "common/report/reportengine.h"
#include "payments/passbookpage.h"
#include "payments/paymentreports.h"

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace vonu {

// The payment window's printing: receipts, debtor cards and the passbook head through its
// report engine, placed at the screen's top-left corner and sized to the screen less 300 by 1000
// twips, with the master password as the connection's password; passbook lines straight on a
// printer.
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

    // Prints the page's lines in an 8-point fixed-pitch font, each field at its character column
    // on its line. False when the printer could not be used (nothing was printed).
    static bool printPassbook(const PassbookPage &page, QPrinter &printer);

private:
    QWidget *m_window;
    report::ReportEngine m_engine;
    QStringList m_lastFiles;
};

} // namespace vonu
