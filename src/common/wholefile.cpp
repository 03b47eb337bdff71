/*
 * Writes a file whole or not at all. makeStaging creates a uniquely named hidden file beside the
 * target with O_EXCL; bytes reach it either through writeData on its descriptor or from another
 * writer that opens stagingPath by name. finish fsyncs and closes that file, checks the byte count
 * when it was written through the device, and runs the optional last step; place then renames it
 * over the target and syncs the folder. Every failure goes through fail, which keeps the first
 * error text, marks the object failed so later steps return false, and unlinks the staging file
 * unless it was placed.
 */
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vonu {

namespace {

// Size of each read in writeFrom (1 MiB), so a large source is copied without being held in memory
// at once.
constexpr qint64 CopyChunk = 1 << 20;
// Less room than this left on a disk: it is full (a file that came out incomplete for no given
// reason was cut short by it).
constexpr qint64 FullBelow = 1 << 20;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The descriptor is set to -1 before closing, so it is never closed twice; EINTR counts as
// success, and any other failure returns its errno.
int closeChecked(int &fd)
{
    const int result = ::close(std::exchange(fd, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
}

} // namespace

WholeFile::WholeFile(QString target, Access access) : m_target(std::move(target)), m_access(access) {}

WholeFile::~WholeFile()
{
    discard();
}

// f_bavail times f_frsize is the space left to ordinary users: 200 free blocks of 4096 bytes are
// 819200 bytes, under 1 MiB, so the disk counts as full. A file system that counts entries
// (f_files above 0) with none left is full too. A failed statvfs reports not full.
bool WholeFile::diskFull(const QString &folder)
{
    struct statvfs disk{};
    if (statvfs(encoded(folder).constData(), &disk) != 0)
        return false;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize) < FullBelow || (disk.f_files > 0 && disk.f_favail == 0);
}

// An errorNumber of 0 becomes ENOSPC when diskFull, so a file cut short for no stated reason on a
// nearly full disk is reported as a full disk. The line saying the old file is intact is added
// only when the target exists with some bytes; the missing-folder case never adds it, and unknown
// errors quote strerror.
QString WholeFile::failureText(const QString &target, int errorNumber)
{
    const QFileInfo file(target);
    const QString name = QDir::toNativeSeparators(file.absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    // An empty file (a new picture's reserved name) is no file to keep.
    const QString kept = file.size() > 0 ? QStringLiteral(" ไฟล์เดิมยังอยู่ครบเหมือนเดิม") : QString();
    if (errorNumber == 0 && diskFull(file.absolutePath()))
        errorNumber = ENOSPC;
    const QString head = QStringLiteral("บันทึกไฟล์ ") + name + QStringLiteral(" ไม่ได้");
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return head + QStringLiteral(" เพราะพื้นที่ในดิสก์เต็ม") + kept
            + QStringLiteral("\nทำที่ว่างในดิสก์ (ลบหรือย้ายไฟล์ที่ไม่ใช้แล้ว) แล้วลองอีกครั้ง");
    case EACCES:
    case EPERM:
    case EROFS:
        return head + QStringLiteral(" เพราะโฟลเดอร์ ") + folder
            + QStringLiteral(" ไม่ให้เขียน (อ่านได้อย่างเดียว หรือผู้ใช้นี้ไม่มีสิทธิ์เขียน)") + kept
            + QStringLiteral("\nเลือกที่อื่น หรือให้ผู้ดูแลเครื่องเปิดสิทธิ์เขียนโฟลเดอร์นี้ แล้วลองอีกครั้ง");
    case ENOENT:
    case ENOTDIR:
        return head + QStringLiteral(" เพราะไม่มีโฟลเดอร์ ") + folder + QStringLiteral("\nเลือกโฟลเดอร์ที่มีอยู่ แล้วลองอีกครั้ง");
    case EFBIG:
        return head + QStringLiteral(" เพราะไฟล์ใหญ่เกินกว่าที่ดิสก์นี้รับได้") + kept + QStringLiteral("\nเลือกที่อื่น แล้วลองอีกครั้ง");
    case 0:
        return head + QStringLiteral(" เพราะเขียนได้ไม่ครบทั้งไฟล์") + kept + QStringLiteral("\nตรวจดิสก์และโฟลเดอร์ แล้วลองอีกครั้ง");
    default:
        return head + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(errorNumber)) + u')' + kept
            + QStringLiteral("\nตรวจดิสก์และโฟลเดอร์ แล้วลองอีกครั้ง");
    }
}

// Only the first failure sets the text, so a later failure caused by the first one does not
// replace the real reason. Always false, so callers can return fail(...).
bool WholeFile::fail(int errorNumber)
{
    if (!m_failed)
        setErrorString(failureText(m_target, errorNumber));
    m_failed = true;
    // The device stays open to a writer that goes on writing (a picture or a PDF): its writes fail
    // quietly until it is done.
    removeStaging();
    return false;
}

// The descriptor is closed unchecked because the file is being thrown away. The unlink is done
// once: m_removed is set when it succeeded or the file was already gone.
void WholeFile::removeStaging()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_staging.isEmpty() && !m_placed && !m_removed)
        m_removed = ::unlink(encoded(m_staging).constData()) == 0 || errno == ENOENT;
}

// Runs once: it returns true while a staging file exists and false once anything has failed.
// Example: "report.xlsx" yields ".vonu-" plus a random 32-bit number in base 36, plus ".xlsx". The
// file is created in the target's own folder, since rename cannot cross file systems. A name that
// already exists is retried up to 100 times; any other open error fails at once.
bool WholeFile::makeStaging()
{
    if (m_failed || !m_staging.isEmpty())
        return !m_failed;
    const QFileInfo target(m_target);
    struct stat existing{};
    const bool exists = ::stat(encoded(target.absoluteFilePath()).constData(), &existing) == 0;
    // OwnerOnly gives 0600. Kept gives an existing target's permission bits, or 0666 for a new
    // file, which the umask reduces at open.
    const mode_t mode = m_access == Access::OwnerOnly ? 0600 : exists ? (existing.st_mode & 07777) : 0666;
    const QString suffix = target.suffix().left(8);
    for (int tries = 0; tries < 100; ++tries) {
        const QString name = QStringLiteral(".vonu-") + QString::number(QRandomGenerator::global()->generate(), 36)
            + (suffix.isEmpty() ? QString() : u'.' + suffix);
        const QString path = QDir(target.absolutePath()).filePath(name);
        m_fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_staging = path;
            // An existing file's permissions are kept whatever the umask took away.
            if (m_access == Access::Kept && exists && ::fchmod(m_fd, mode) != 0)
                return fail(errno);
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

// Only write-only opens are accepted, because readData always returns -1. Unbuffered sends every
// write straight to writeData, so m_written matches what reached the descriptor.
bool WholeFile::open(OpenMode mode)
{
    if (!(mode & WriteOnly) || (mode & ReadOnly) || !makeStaging())
        return false;
    m_throughDevice = true;
    return QIODevice::open(mode | Unbuffered);
}

QString WholeFile::stagingPath()
{
    if (!makeStaging())
        return {};
    // Another writer opens it by name: this one's descriptor is not the one written through.
    if (!m_throughDevice && m_fd >= 0)
        if (const int error = closeChecked(m_fd); error != 0)
            return fail(error), QString();
    return m_staging;
}

// Loops until every byte is written and retries on EINTR; a write that returns 0 is treated as
// ENOSPC. After a failure it returns -1, so QIODevice::write reports the failure to the caller.
qint64 WholeFile::writeData(const char *data, qint64 length)
{
    if (m_failed || m_fd < 0)
        return -1;
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, data + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    m_written += done;
    return done;
}

// An empty chunk before the end is a read error. Its text names the source, not the target; the
// object is marked failed and the staging file removed. A short write returns false with the text
// fail already set.
bool WholeFile::writeFrom(QFile &source)
{
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(CopyChunk);
        if (chunk.isEmpty() && !source.atEnd()) {
            setErrorString(QStringLiteral("อ่านไฟล์ ") + QDir::toNativeSeparators(QFileInfo(source).absoluteFilePath())
                           + QStringLiteral(" ไม่ได้: ") + source.errorString());
            m_failed = true;
            removeStaging();
            return false;
        }
        if (write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// A second call returns the first result. When nothing was written, makeStaging still creates the
// staging file, so a commit puts an empty file in place.
bool WholeFile::finish(const FinalStep &last)
{
    if (m_finished)
        return !m_failed;
    if (m_failed || !makeStaging())
        return false;
    if (isOpen())
        QIODevice::close();
    if (m_throughDevice) {
        struct stat written{};
        if (::fsync(m_fd) != 0)
            return fail(errno);
        if (::fstat(m_fd, &written) != 0)
            return fail(errno);
        // Example: 5000 bytes counted by writeData but 4096 on disk gives fail(0), which reads as
        // an incomplete file or, when diskFull holds, a full disk.
        if (written.st_size != m_written)
            return fail(0);
    } else {
        // Written by name: whatever that writer left unflushed is flushed through a descriptor of
        // its own (the disk reports a failed write-back to it).
        if (m_fd < 0)
            m_fd = ::open(encoded(m_staging).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return fail(errno);
        if (::fsync(m_fd) != 0)
            return fail(errno);
    }
    if (const int error = closeChecked(m_fd); error != 0)
        return fail(error);
    // A false last step gives fail(0), and the finished staging file is removed.
    if (last && !last(m_staging))
        return fail(0);
    m_finished = true;
    return true;
}

// Calls finish first, which does nothing more once finished. The rename replaces the target in one
// step. m_placed is set before the folder sync, whose outcome is ignored, so the placed file is
// never removed afterwards.
bool WholeFile::place()
{
    if (!finish())
        return false;
    if (m_placed)
        return true;
    const QString target = QFileInfo(m_target).absoluteFilePath();
    if (std::rename(encoded(m_staging).constData(), encoded(target).constData()) != 0)
        return fail(errno);
    m_placed = true;
    // The new name itself reaches the disk (best effort: not every file system syncs a folder).
    if (const int folder = ::open(encoded(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Unless the file was placed, the object is marked failed, so a later finish or place returns
// false.
void WholeFile::discard()
{
    if (isOpen())
        QIODevice::close();
    removeStaging();
    if (!m_placed)
        m_failed = true;
}

// Any failure leaves the local object to its destructor, which removes the staging file.
QString WholeFile::writeFile(const QString &target, const QByteArray &bytes, Access access)
{
    WholeFile file(target, access);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace vonu
