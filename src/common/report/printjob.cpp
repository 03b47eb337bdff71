/*
 * Turns the print dialog's choices into a PrintJob, hands the job to the program's printing
 * module, and words the resulting PrintOutcome as a Thai message. chosenIn reads copies, collation
 * and duplex from the QPrinter, then copies the dialog's option pairs from the printer's engine,
 * skipping those that set paper or orientation so the document's own paper holds. SubmitPrintJob
 * asks ProgramModule for the module's submit function and lets it fill in a default PrintOutcome.
 */
#include "printjob.h"

#include "common/failure.h"
#include "common/programmodule.h"

#include <QPrintEngine>
#include <QPrinter>

namespace vonu::report {

namespace {

// Where Qt's print dialog leaves its print-system options on a printer's engine (name, value,
// name, value, ...): the page range, the page set, the job options and the printer's own options.
constexpr auto DialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Options that would give the job another paper or orientation than the document's.
bool decidesThePaper(const QString &name)
{
    // The match ignores case, so "Media" or "LANDSCAPE" are dropped too.
    for (const char *paper : {"media", "PageSize", "PageRegion", "landscape", "orientation-requested"})
        if (name.compare(QLatin1StringView(paper), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString named(const QString &printer)
{
    // The leading space lets the name drop straight into a sentence; with no name the sentence
    // gets no stray space.
    return printer.isEmpty() ? QString() : u' ' + printer;
}

QString because(const QString &reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')';
}

} // namespace

PrintJob PrintJob::chosenIn(const QPrinter &printer)
{
    PrintJob job;
    job.printer = printer.printerName();
    job.copies = printer.copyCount();
    job.collate = printer.collateCopies();
    // A null value means no "sides" option is added at all.
    const char *sides = nullptr; // DuplexAuto: the printer's own default
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        sides = "one-sided";
        break;
    case QPrinter::DuplexLongSide:
        sides = "two-sided-long-edge";
        break;
    case QPrinter::DuplexShortSide:
        sides = "two-sided-short-edge";
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    if (sides)
        job.options.emplaceBack("sides", sides);
    const QStringList chosen = printer.printEngine()->property(DialogOptions).toStringList();
    // Entries are read as name, value pairs; with five entries, pairs start at 0 and 2 and the
    // unpaired name at 4 is ignored.
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        if (!decidesThePaper(chosen.at(i)))
            job.options.emplaceBack(chosen.at(i).toUtf8(), chosen.at(i + 1).toUtf8());
    return job;
}

QString PrintOutcome::message() const
{
    switch (kind) {
    case Kind::Accepted:
        return {};
    case Kind::NoPrinter:
        return printer.isEmpty()
            ? QStringLiteral("ไม่พบเครื่องพิมพ์หลักของระบบ จึงไม่ได้พิมพ์ กรุณาติดตั้งหรือตั้งเครื่องพิมพ์หลักของระบบ แล้วพิมพ์อีกครั้ง")
            : QStringLiteral("ไม่พบเครื่องพิมพ์") + named(printer)
                + QStringLiteral(" ในระบบการพิมพ์ จึงไม่ได้พิมพ์ กรุณาตรวจว่าเครื่องพิมพ์ยังติดตั้งอยู่ หรือเลือกเครื่องพิมพ์อื่น แล้วพิมพ์อีกครั้ง");
    case Kind::NotAccepting:
        return QStringLiteral("เครื่องพิมพ์") + named(printer)
            + QStringLiteral(" ไม่รับงานพิมพ์ (ปิดรับงานอยู่) จึงไม่ได้พิมพ์ กรุณาให้ผู้ดูแลเปิดรับงานของเครื่องพิมพ์นี้"
                             " หรือเลือกเครื่องพิมพ์อื่น แล้วพิมพ์อีกครั้ง");
    case Kind::Stopped:
        return QStringLiteral("เครื่องพิมพ์") + named(printer) + QStringLiteral(" หยุดพักอยู่") + because(reason)
            + QStringLiteral(" จึงไม่ได้ส่งงานพิมพ์ กรุณาให้ผู้ดูแลสั่งให้เครื่องพิมพ์ทำงานต่อ แล้วพิมพ์อีกครั้ง");
    case Kind::Failed:
        break;
    }
    // Failed breaks out of the switch to reach this wording.
    return QStringLiteral("ส่งงานพิมพ์ให้เครื่องพิมพ์") + named(printer) + QStringLiteral(" ไม่สำเร็จ") + because(reason)
        + QStringLiteral(" จึงไม่ได้พิมพ์ กรุณาตรวจเครื่องพิมพ์ แล้วพิมพ์อีกครั้ง");
}

PrintOutcome SubmitPrintJob(const PrintJob &job)
{
    const QString module = QStringLiteral("vonu_print");
    const auto submit = ProgramModule::function<void(const PrintJob &, PrintOutcome *)>(module, "vonu_submit_print_job");
    // Without the module nothing can be printed, so this is an error rather than an outcome.
    if (!submit)
        throw Failure(ProgramModule::missingText(QStringLiteral("การพิมพ์"), module));
    // The outcome starts as Failed, so a submit that leaves it untouched reports a failure.
    PrintOutcome outcome;
    submit(job, &outcome);
    return outcome;
}

} // namespace vonu::report
