/*
 * Chooses files through the program's file dialog and opens them with xdg-open, reporting failures
 * through the Messenger. A function-local static holds the installed DesktopFiles, made as a
 * Desktop on first use; install replaces it and current returns it. open starts an unparented
 * QProcess whose handlers collect its merged output, up to KeptOutput bytes, and report a failed
 * start or a failed exit after open has returned. UnopenedFileNotice builds the Thai message from
 * the file's suffix.
 */
#include "common/ui/desktopfiles.h"

#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/ui/filedialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

namespace vonu {

namespace {

// The opener's output kept for the notice's details; a program it starts may write far more.
constexpr qsizetype KeptOutput = 16 * 1024;

// The opener's output or error goes into the message's details, below the notice built for the
// path.
void reportUnopened(const QString &path, const QString &details)
{
    Messenger::current().show(
        {.text = UnopenedFileNotice(path), .title = ErrorTitle, .icon = Message::Icon::Warning, .details = details});
}

class Desktop : public DesktopFiles
{
public:
    QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &folder, const QString &filter) override
    {
        return FileDialogs::choose(parent, {.title = title, .folder = folder, .filters = filter});
    }

    void open(const QString &path) override
    {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        // A missing opener is reported at once, before open returns.
        if (opener.isEmpty()) {
            reportUnopened(path, QStringLiteral("xdg-open: not found in PATH (package xdg-utils)"));
            return;
        }
        // Without a parent: a program the opener still runs when Vonu quits is left running.
        auto *process = new QProcess;
        // Shared by the readyRead and finished handlers, which run after open's frame is gone.
        auto output = std::make_shared<QByteArray>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(process, &QProcess::readyRead, process, [process, output] {
            const QByteArray chunk = process->readAll();
            // left() with the remaining room keeps only the first KeptOutput bytes; once that is
            // full, later chunks are still read, which keeps the pipe draining, and then dropped.
            output->append(chunk.left(KeptOutput - output->size()));
        });
        QObject::connect(process, &QProcess::finished, process, [process, output, path](int code, QProcess::ExitStatus status) {
            // Output still buffered when the process ends is collected before its exit is judged.
            output->append(process->readAll().left(KeptOutput - output->size()));
            // A crash or a non-zero exit code counts as unopened.
            if (status != QProcess::NormalExit || code != 0)
                reportUnopened(path, QString::fromLocal8Bit(*output).trimmed());
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, path](QProcess::ProcessError error) {
            // Only FailedToStart is handled here: in that case Qt emits no finished, so the
            // process must be deleted here, while a crash still reaches the finished handler.
            if (error != QProcess::FailedToStart)
                return;
            reportUnopened(path, process->program() + QStringLiteral(": ") + process->errorString());
            process->deleteLater();
        });
        // The absolute path is passed as a single argument with no shell between.
        process->start(opener, {QFileInfo(path).absoluteFilePath()});
    }
};

std::unique_ptr<DesktopFiles> &installed()
{
    // Made on first call and kept for the life of the process.
    static std::unique_ptr<DesktopFiles> files = std::make_unique<Desktop>();
    return files;
}

bool isWorkbook(const QString &suffix)
{
    // Compared case-insensitively, so "Report.XLSX" counts as a workbook.
    for (const char *s : {"xls", "xlsx", "xlsm", "ods", "csv"})
        if (suffix.compare(QLatin1StringView(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString UnopenedFileNotice(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    // Example: "scan.PNG" is lowered to "png" and looked up in Qt's readable image formats; a
    // suffix that is neither a workbook nor an image gets the generic advice.
    const QString install = isWorkbook(suffix) ? QStringLiteral("โปรแกรมตารางคำนวณ เช่น LibreOffice Calc")
                            : QImageReader::supportedImageFormats().contains(suffix.toLower().toLatin1())
                                ? QStringLiteral("โปรแกรมดูภาพ")
                                : QStringLiteral("โปรแกรมที่เปิดแฟ้มชนิดนี้ได้");
    return QStringLiteral("เปิดแฟ้ม %1 ไม่ได้ เพราะเครื่องนี้ไม่มีโปรแกรมที่เปิดแฟ้มชนิดนี้\n"
                          "แฟ้มอยู่ในโฟลเดอร์ %2\n"
                          "ติดตั้ง%3 แล้วเปิดแฟ้มจากโฟลเดอร์นั้นอีกครั้ง")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), install);
}

DesktopFiles &DesktopFiles::current()
{
    return *installed();
}

void DesktopFiles::install(std::unique_ptr<DesktopFiles> files)
{
    // The old instance is destroyed as it is replaced.
    installed() = files ? std::move(files) : std::make_unique<Desktop>();
}

} // namespace vonu
