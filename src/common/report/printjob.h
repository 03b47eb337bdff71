#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace vonu::report {

// A document as the program hands it to the print system: its pages as PDF, on the document's
// own paper and orientation, whatever the printer's default paper.
struct PrintJob
{
    QString printer; // empty: the print system's default printer
    QString title;
    QByteArray pdf;
    QSizeF paperMm;  // the paper as it is fed (portrait)
    int copies = 1;
    bool collate = true;
    // Further print-system options ("sides", "page-ranges", the printer's own choices).
    QList<QPair<QByteArray, QByteArray>> options;

    // The printer and its settings as the print dialog left them on `printer`: copies, collation,
    // two-sided printing and the dialog's print-system options (page range, page set, job
    // options, the printer's own options), all but the paper and orientation, which are the
    // document's.
    static PrintJob chosenIn(const QPrinter &printer);
};

// What became of a job: given to the printer, or why not.
struct PrintOutcome
{
    enum class Kind {
        Accepted,     // the printer has the job
        NoPrinter,    // no such printer, or no default printer
        NotAccepting, // the printer refuses jobs
        Stopped,      // the printer is paused
        Failed,       // the print system could not take the job, or dropped it at once
    };
    Kind kind = Kind::Failed;
    QString printer; // the printer's name (the default one's when none was named)
    int jobId = 0;   // of an accepted job
    QString reason;  // the print system's own words, where it gave any

    bool accepted() const { return kind == Kind::Accepted; }
    // In Thai: that nothing was printed, why, and what to do; empty for an accepted job.
    QString message() const;
};

// Hands the job to the print system (CUPS) and learns its fate from it: a printer that is
// missing, refuses jobs or is paused is given nothing; a job is accepted once the printer has the
// whole document and has neither cancelled nor aborted it. Throws Failure when the program's
// printing module is missing.
PrintOutcome SubmitPrintJob(const PrintJob &job);

} // namespace vonu::report
