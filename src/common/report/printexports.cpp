// Print jobs through libcups, as a module the program loads on its first print, so that start-up
// does not load libcups and the libraries it pulls in.
#include "printjob.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

namespace vonu::report {

namespace {

QString text(const char *s)
{
    return QString::fromUtf8(s ? s : "");
}

QString lastError()
{
    return text(cupsLastErrorString());
}

// Owns an option list built by add. The destructor frees it, so each early return in submit
// releases the options.
struct Options
{
    int count = 0;
    cups_option_t *list = nullptr;
    ~Options() { cupsFreeOptions(count, list); }
    // cupsAddOption returns the new count and may reallocate the list, so both are updated
    // together.
    void add(const char *name, const char *value) { count = cupsAddOption(name, value, count, &list); }
};

// The paper by its print-system name ("iso_a5_148x210mm"), from its size.
QByteArray mediaName(QSizeF mm)
{
    // PWG sizes are in hundredths of a millimetre, so A5 at 148 by 210 mm becomes 14800 by 21000.
    const int width = qRound(mm.width() * 100);
    const int length = qRound(mm.height() * 100);
    if (const pwg_media_t *media = pwgMediaForSize(width, length))
        return media->pwg;
    // A size with no standard name gets a custom name built from the same dimensions.
    char name[IPP_MAX_NAME] = {};
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
    return name;
}

// The state of a job the print system has, with why it ended where it says so.
ipp_jstate_t jobState(int id, QString *why)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", id);
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest consumes the request, so only the response needs ippDelete. A failed request
    // gives null, and the job then counts as pending.
    const std::unique_ptr<ipp_t, void (*)(ipp_t *)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
    ipp_attribute_t *state = response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!state)
        return IPP_JSTATE_PENDING; // not known: it was accepted
    // why is set only when the server sends a state message; otherwise it keeps its value.
    if (ipp_attribute_t *message = ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT))
        *why = text(ippGetString(message, 0, nullptr));
    return ipp_jstate_t(ippGetInteger(state, 0));
}

PrintOutcome::Kind refusal(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return PrintOutcome::Kind::NotAccepting;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return PrintOutcome::Kind::NoPrinter;
    default:
        return PrintOutcome::Kind::Failed;
    }
}

PrintOutcome submit(const PrintJob &job)
{
    PrintOutcome out;
    out.printer = job.printer;
    const QByteArray wanted = job.printer.toUtf8();
    // An empty printer name asks for the default destination, and the deleter frees the single
    // destination returned.
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t *)> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, wanted.isEmpty() ? nullptr : wanted.constData(), nullptr),
        [](cups_dest_t *d) { cupsFreeDests(1, d); });
    if (!dest) {
        out.kind = PrintOutcome::Kind::NoPrinter;
        return out;
    }
    out.printer = text(dest->name);
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Both checks read the destination's options, and when an option is absent the job is tried
    // anyway.
    if (accepting && std::strcmp(accepting, "false") == 0) {
        out.kind = PrintOutcome::Kind::NotAccepting;
        return out;
    }
    const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
    if (state && std::atoi(state) == IPP_PSTATE_STOPPED) {
        out.kind = PrintOutcome::Kind::Stopped;
        out.reason = text(cupsGetOption("printer-state-message", dest->num_options, dest->options));
        return out;
    }

    Options options;
    options.add("media", mediaName(job.paperMm).constData());
    // At least one copy is always requested, so zero or a negative count prints once; collation is
    // set only for more than one copy.
    options.add("copies", QByteArray::number(std::max(1, job.copies)).constData());
    if (job.copies > 1)
        options.add("multiple-document-handling",
                    job.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    // Caller options are added last, so cupsAddOption replaces any option of the same name set
    // above.
    for (const auto &[name, value] : job.options)
        options.add(name.constData(), value.constData());

    const QByteArray title = job.title.toUtf8();
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, title.constData(), options.count, options.list);
    // A job id of 0 means creation failed, and the last error status decides which kind of refusal
    // is reported.
    if (id == 0) {
        out.kind = refusal(cupsLastError());
        out.reason = lastError();
        return out;
    }
    // A job that could not be handed over whole is cancelled: half a document is never printed.
    const auto fail = [&] {
        out.kind = PrintOutcome::Kind::Failed;
        out.reason = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, id, 0);
        return out;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, id, title.constData(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return fail();
    // The PDF is streamed in 64 KiB pieces, with the last piece holding what remains: 150000 bytes
    // go as 65536, 65536 and 18928.
    constexpr qsizetype Chunk = 64 * 1024;
    for (qsizetype at = 0; at < job.pdf.size(); at += Chunk)
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.constData() + at, size_t(std::min(Chunk, job.pdf.size() - at)))
            != HTTP_STATUS_CONTINUE) {
            // The open document request is finished before the job is cancelled.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
            return fail();
        }
    // Any status above IPP_STATUS_OK_CONFLICTING, the highest success code, counts as a failure.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) > IPP_STATUS_OK_CONFLICTING)
        return fail();
    QString why;
    // The job is checked once more after sending: if the server already cancelled or aborted it,
    // its state message becomes the reason.
    const ipp_jstate_t fate = jobState(id, &why);
    if (fate == IPP_JSTATE_CANCELED || fate == IPP_JSTATE_ABORTED) {
        out.kind = PrintOutcome::Kind::Failed;
        out.reason = why;
        return out;
    }
    out.kind = PrintOutcome::Kind::Accepted;
    out.jobId = id;
    return out;
}

} // namespace

} // namespace vonu::report

// Exported with C linkage, so it can be looked up by this plain name; outcome must point to a
// valid PrintOutcome.
extern "C" Q_DECL_EXPORT void vonu_submit_print_job(const vonu::report::PrintJob &job, vonu::report::PrintOutcome *outcome)
{
    *outcome = vonu::report::submit(job);
}
