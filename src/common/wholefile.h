#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>

namespace vonu {

// A file the program writes, written whole or not at all. It is written into a new file beside
// its target (a hidden ".vonu-…" in the same folder), every write checked, then flushed to the
// disk and closed, both checked, and only then renamed over the target in one step. Until then the
// old file stays as it was; a write that fails removes what it wrote, and errorString() says in
// Thai which file could not be written and why (a full disk, a folder that cannot be written).
// QSaveFile is not enough: Qt 6.4 commits after a flush that failed for want of space.
//
// Written through this device (open(), write(), a QImage or a QPdfWriter given it), or by a writer
// that takes a file name (stagingPath(): a printer, SQLite, pg_dump, libxlsxwriter). Dropped
// without commit(), nothing is put in place.
class WholeFile : public QIODevice
{
public:
    enum class Access {
        Kept,      // an existing target's permissions; a new file gets the umask's
        OwnerOnly, // 0600, for what a data folder holds
    };
    // A last step on the finished file before it takes its name: a check that another writer
    // wrote it whole, or setting its times. False stops the commit.
    using FinalStep = std::function<bool(const QString &staging)>;

    explicit WholeFile(QString target, Access access = Access::Kept);
    ~WholeFile() override;
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    const QString &target() const { return m_target; }

    // Makes the new file beside the target for writing through this device (WriteOnly).
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }

    // The new file beside the target, made empty on the first call, for a writer that opens files
    // by name; "" (errorString() says why) when it cannot be made.
    QString stagingPath();

    using QIODevice::write;
    // Copies the file `source`, from where it is read to its end, into this device.
    bool writeFrom(QFile &source);

    // The first half of commit(): flushes the new file to the disk and closes it, each checked,
    // and runs `last`. False, errorString() set and the new file removed, on any failure.
    bool finish(const FinalStep &last = {});
    // The second half: renames the finished file over the target.
    bool place();
    bool commit(const FinalStep &last = {}) { return finish(last) && place(); }
    // Removes what was written (the destructor does so unless it was put in place).
    void discard();

    // Writes `bytes` as `target`; the error text, empty when the file is in place.
    static QString writeFile(const QString &target, const QByteArray &bytes, Access access = Access::Kept);
    // The Thai text of a write of `target` that failed with `errorNumber` (0: the file came out
    // incomplete with no reason given, as a printer writing to a file reports none: said as a
    // full disk when diskFull).
    static QString failureText(const QString &target, int errorNumber);
    // True when the disk holding `folder` has under 1 MiB, or no entry for a new file, left.
    static bool diskFull(const QString &folder);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool fail(int errorNumber);
    bool makeStaging();
    void removeStaging();

    QString m_target;
    Access m_access;
    QString m_staging;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_throughDevice = false;
    bool m_finished = false;
    bool m_placed = false;
    bool m_failed = false;
    bool m_removed = false;
};

} // namespace vonu
