#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// A small disk of its own on `folder`, which the test fills and frees: a tmpfs mounted in a mount
// namespace private to the calling thread, so nothing outside the test sees it and it goes with
// the test. That needs root (CI runs as root). Without it the disk is stood for by a write error
// injected at the file: a limit on the size of any file the process writes (RLIMIT_FSIZE, a
// write past it fails with EFBIG), as a full disk fails a write. isReal() tells them apart: only
// the real disk says "full".
class FullDisk
{
public:
    explicit FullDisk(const QString &folder, qint64 bytes = 2 << 20) : m_folder(QDir(folder).absolutePath())
    {
        QDir().mkpath(m_folder);
        m_real = privateMounts() && mount("vonu-test", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                          QByteArray(options() + ",size=" + QByteArray::number(bytes)).constData())
                == 0;
        if (!m_real)
            signal(SIGXFSZ, SIG_IGN);
    }
    ~FullDisk()
    {
        free();
        if (m_real)
            umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isReal() const { return m_real; }
    const QString &path() const { return m_folder; }

    // Fills the disk but for `room` bytes (a tmpfs counts whole pages of 4 KiB).
    bool fill(qint64 room = 0)
    {
        free();
        if (!m_real) {
            getrlimit(RLIMIT_FSIZE, &m_limit);
            rlimit limit = m_limit;
            limit.rlim_cur = rlim_t(room);
            m_limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            return m_limited;
        }
        struct statvfs disk{};
        if (statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
            return false;
        const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        if (free <= room)
            return true;
        const int fd = open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool filled = fd >= 0 && posix_fallocate(fd, 0, free - room) == 0;
        if (fd >= 0)
            close(fd);
        return filled;
    }

    // Lets only `more` files (or folders) be made on the disk from now on, whatever room is left:
    // a disk whose last free entry goes at a chosen step. A real disk only.
    bool limitFiles(qint64 more)
    {
        struct statvfs disk{};
        if (!m_real || statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
            return false;
        return remount(qint64(disk.f_files - disk.f_ffree) + more);
    }

    // Gives back what fill() and limitFiles() took.
    void free()
    {
        if (m_limited)
            setrlimit(RLIMIT_FSIZE, &m_limit);
        m_limited = false;
        if (m_real) {
            QFile::remove(filler());
            remount(MaxFiles);
        }
    }

private:
    static constexpr qint64 MaxFiles = 65536;

    QString filler() const { return m_folder + QStringLiteral("/.filler"); }
    static QByteArray options() { return "mode=0700,nr_inodes=" + QByteArray::number(MaxFiles); }
    bool remount(qint64 files)
    {
        return mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                     QByteArray("nr_inodes=" + QByteArray::number(files)).constData())
            == 0;
    }

    // The thread's own mount namespace whose mounts reach no other, made once.
    static bool privateMounts()
    {
        static const bool made = geteuid() == 0 && unshare(CLONE_NEWNS) == 0
            && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return made;
    }

    QString m_folder;
    bool m_real = false;
    bool m_limited = false;
    rlimit m_limit{};
};
