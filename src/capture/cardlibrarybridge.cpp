#include "cardlibrarybridge.h"

#include "cardlayout.h"
#include "cardlibrary.h"
#include "cardservicenotice.h"

#include "common/failure.h"
#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace vonu {

namespace {

constexpr int Unreachable = -9999;

// TempDir: worked out by the first TempFileName and kept for the life of the process.
const QString &tempDir()
{
    static const QString dir = QDir::tempPath();
    return dir;
}

// The output buffer of a command: `size` blanks, followed by a zero byte.
QByteArray blankOutput(int size)
{
    return QByteArray(size, ' ');
}

// The text of one command; `answered` gets the size the library gave for its answer.
QString textCommand(int command, int size, const QString &reader = {}, int *answered = nullptr)
{
    QByteArray input = reader.toLocal8Bit();
    QByteArray output = blankOutput(size);
    int count = size;
    if (CallThaiSmartID(command, input, output, count) != 0)
        return {};
    if (answered)
        *answered = count;
    return CardOutputText(output, count);
}

// Releases the library on every way out of a call that reached it.
struct Loaded
{
    CardLibrary *library;
    ~Loaded() { library->release(); }
};

} // namespace

int CallThaiSmartID(int command, QByteArray &input, QByteArray &output, int &count)
{
    CardLibrary *library = CardLibrary::installed();
    const long error = library ? library->load() : -1;
    if (error != 0) {
        CardServiceNotice::report(ApiErrorText(error));
        return Unreachable;
    }
    const Loaded loaded{library};
    // The library may write no further than the buffer it was given, whatever count says.
    const int size = int(output.size());
    count = std::min(count, size);
    const int result = library->run(command, input, output, count);
    output.truncate(size);
    return result;
}

QString ApiErrorText(long code)
{
    const CardLibrary *library = CardLibrary::installed();
    const QString text = library ? library->errorText(code) : QStringLiteral("ไม่ได้ติดตั้งชุดคำสั่งเครื่องอ่านบัตร");
    return text.isEmpty() ? QStringLiteral("Unknown error") : text;
}

QString TempFileName(const QString &prefix)
{
    QTemporaryFile file(QDir(tempDir()).filePath(prefix.left(3) + QStringLiteral("XXXXXX.tmp")));
    file.setAutoRemove(false);
    if (!file.open())
        throw Failure(QStringLiteral("สร้างแฟ้มชั่วคราวไม่ได้: ") + file.errorString());
    return file.fileName();
}

QString ReaderList()
{
    constexpr int Size = 512;
    // However many readers there are, the list that would not fit is asked for again whole
    // (within what a reader list can take), so no name is cut.
    constexpr int Largest = 64 * 1024;
    int answered = 0;
    const QString list = textCommand(CardCommand::ReaderList, Size, {}, &answered);
    return answered > Size ? textCommand(CardCommand::ReaderList, std::min(answered, Largest)) : list;
}

QString CardStatus(const QString &reader)
{
    return textCommand(CardCommand::CardStatus, 256, reader);
}

QString CardData(const QString &reader)
{
    return textCommand(CardCommand::CardData, CardLayout::RecordBytes, reader);
}

QString CardPhoto(QImage &target, const QString &reader)
{
    constexpr int Size = 6000;
    static_assert(Size >= CardLayout::Photo.length);
    QByteArray input = reader.toLocal8Bit();
    QByteArray output = blankOutput(Size);
    int count = Size;
    // A photo larger than the buffer would be cut: no photo rather than part of one.
    if (CallThaiSmartID(CardCommand::CardPhoto, input, output, count) != 0 || count > Size)
        return {};
    const QString path = TempFileName(QStringLiteral("TMP"));
    // The card holder's photo never outlives this call on disk.
    struct Removed
    {
        QString path;
        ~Removed() { QFile::remove(path); }
    } removed{path};
    if (const QString error = WholeFile::writeFile(path, output.left(std::max(0, count)), WholeFile::Access::OwnerOnly);
        !error.isEmpty())
        throw Failure(error);
    QImage picture(path);
    if (picture.isNull())
        throw Failure(QStringLiteral("อ่านรูปจากบัตรไม่ได้"));
    target = picture;
    return path;
}

QString CardOutputText(const QByteArray &output, int count)
{
    if (count <= 0)
        return {};
    const qsizetype bytes = std::min<qsizetype>(count, output.size()) & ~qsizetype(1);
    QString text(bytes / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes; i += 2)
        text[i / 2] = QChar(char16_t(uchar(output.at(i)) | (uchar(output.at(i + 1)) << 8)));
    return text;
}

} // namespace vonu
