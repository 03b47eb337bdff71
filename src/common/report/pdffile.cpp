/*
 * Checks that a PDF file is complete from its trailer. It also wraps printing, so a PDF printed to
 * a file goes to a staging path first and replaces the target only when that check passes.
 */
#include "pdffile.h"

#include "common/failure.h"
#include "common/wholefile.h"

#include <QFile>
#include <QPrinter>

namespace vonu::report {

bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 32)
        return false;
    constexpr qint64 Tail = 64;
    file.seek(std::max<qint64>(0, file.size() - Tail));
    const QByteArray tail = file.read(Tail).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    bool ok = false;
    // The offset lies between "startxref" (9 characters) and the closing "%%EOF" (5 characters).
    const qint64 offset = tail.mid(mark + 9, tail.size() - 5 - mark - 9).trimmed().toLongLong(&ok);
    return ok && offset > 0 && offset < file.size() && file.seek(offset) && file.read(4) == "xref";
}

void printWhole(QPrinter &printer, const std::function<void()> &print)
{
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) {
        print();
        return;
    }
    WholeFile file(target);
    const QString staging = file.stagingPath();
    if (staging.isEmpty())
        throw Failure(file.errorString());
    printer.setOutputFileName(staging);
    print();
    // The target name is restored before the commit, so the printer names the target again whether
    // or not the commit succeeds.
    printer.setOutputFileName(target);
    if (!file.commit(isWholePdf))
        throw Failure(file.errorString());
}

} // namespace vonu::report
