#pragma once

#include <QByteArray>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>

// A print scheduler of the test's own: CUPS (cupsd) with its configuration, spool, logs and
// local socket in a new folder under the test's temporary folder, and one queue, Queue, the
// scheduler's default, on a PDF printer whose default paper is A4. What the queue prints (the
// job after the print system's filters, the paper it chose included) is written to a file in
// that folder, where output() reads it.
//
// While the server runs, CUPS_SERVER names its socket and LPDEST its queue, so that this process
// and the programs it starts print there and nowhere else. The destructor stops the scheduler
// (which also stops with this process, should the test crash), puts the environment back and
// removes the folder.
class TestPrintServer
{
public:
    static constexpr const char *Queue = "vonu_test";

    TestPrintServer()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty()) {
            m_error = QStringLiteral("cupsd is not installed (Debian package cups)");
            return;
        }
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        // The scheduler runs filters as its own user, which must reach the spool.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                                | QFile::ExeOther | QFile::ReadGroup | QFile::ReadOther);
        const QDir d(m_dir.path());
        for (const char *sub : {"root", "root/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"})
            d.mkpath(QString::fromLatin1(sub));
        m_socket = d.filePath(QStringLiteral("cups.sock"));
        write(QStringLiteral("root/cupsd.conf"),
              "Listen " + m_socket.toUtf8()
                  + "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
        QByteArray files;
        for (const auto &[key, sub] : {std::pair{"ServerRoot", "root"}, {"RequestRoot", "spool"}, {"TempDir", "spool/tmp"},
                                       {"CacheDir", "cache"}, {"StateDir", "state"}, {"ErrorLog", "log/error_log"},
                                       {"AccessLog", "log/access_log"}, {"PageLog", "log/page_log"}, {"Printcap", "printcap"}})
            files += QByteArray(key) + ' ' + QFile::encodeName(d.filePath(QString::fromLatin1(sub))) + '\n';
        write(QStringLiteral("root/cups-files.conf"), files + "FileDevice Yes\n");

        m_cupsd.setProgram(cupsd);
        m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("root/cupsd.conf")),
                              QStringLiteral("-s"), d.filePath(QStringLiteral("root/cups-files.conf"))});
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd.start();
        if (!m_cupsd.waitForStarted(10000)) {
            m_error = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
            return;
        }
        const QDeadlineTimer deadline(15000);
        while (!listening()) {
            if (m_cupsd.state() != QProcess::Running || deadline.hasExpired()) {
                m_error = QStringLiteral("cupsd does not listen on its socket: ") + QString::fromLocal8Bit(m_cupsd.readAll())
                    + QString::fromLocal8Bit(readFile(QStringLiteral("log/error_log")));
                stop();
                return;
            }
            QThread::msleep(50);
        }
        m_oldServer = qgetenv("CUPS_SERVER");
        m_oldDest = qgetenv("LPDEST");
        qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
        qputenv("LPDEST", Queue);
        cupsSetServer(nullptr); // read from the environment again
        m_environmentSet = true;
        const QString ppd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
        if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-E"), QStringLiteral("-v"),
                                             QStringLiteral("file://") + d.filePath(QStringLiteral("out/job.pdf")), QStringLiteral("-P"), ppd,
                                             QStringLiteral("-o"), QStringLiteral("PageSize=A4")})
            || !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(Queue)})) {
            m_error = QStringLiteral("the queue could not be added: ") + m_lastOutput;
            stop();
        }
    }

    ~TestPrintServer() { stop(); }
    TestPrintServer(const TestPrintServer &) = delete;
    TestPrintServer &operator=(const TestPrintServer &) = delete;

    // Why the scheduler could not run; empty while it runs.
    QString error() const { return m_error; }

    // Runs a CUPS command (cupsreject, cupsaccept, cupsdisable, cupsenable, lpadmin) on this
    // scheduler. False, keeping what it said, when it fails.
    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        const bool ok = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        m_lastOutput = QString::fromLocal8Bit(p.readAll());
        return ok;
    }
    bool setQueue(const char *command) { return run(QString::fromLatin1(command), {QString::fromLatin1(Queue)}); }

    struct Job
    {
        int id = 0;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
    };
    // Every job the queue has had, once none is still waiting or printing (up to 30 s).
    QList<Job> finishedJobs() const
    {
        const QDeadlineTimer deadline(30000);
        for (;;) {
            cups_job_t *jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue, 0, CUPS_WHICHJOBS_ALL);
            QList<Job> out;
            bool active = false;
            for (int i = 0; i < count; ++i) {
                out.append({jobs[i].id, jobs[i].state});
                active = active || jobs[i].state < IPP_JSTATE_STOPPED;
            }
            cupsFreeJobs(count, jobs);
            if (!active || deadline.hasExpired())
                return out;
            QThread::msleep(50);
        }
    }

    // What the queue printed for its last job (a PDF), once every job is done; taken away, so
    // the next job writes it anew. Empty when nothing was printed.
    QByteArray takeOutput()
    {
        finishedJobs();
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("out/job.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Why, where the scheduler said it (a filter its own user could not run, say).
            qWarning().noquote() << "the queue printed nothing; its log:\n" + QString::fromLocal8Bit(readFile(QStringLiteral("log/error_log")));
            return {};
        }
        const QByteArray pdf = file.readAll();
        file.remove();
        return pdf;
    }

    // A file of the scheduler's folder, e.g. "log/error_log".
    QByteArray readFile(const QString &name) const
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // The scheduler makes its socket once it listens on it.
    bool listening() const { return QFileInfo(m_socket).exists(); }

    void write(const QString &name, const QByteArray &text) const
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    void stop()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(5000);
            }
        }
        if (m_environmentSet) {
            for (const auto &[name, old] : {std::pair{"CUPS_SERVER", &m_oldServer}, {"LPDEST", &m_oldDest}})
                old->isNull() ? qunsetenv(name) : qputenv(name, *old);
            cupsSetServer(nullptr);
            m_environmentSet = false;
        }
        m_dir.remove();
    }

    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_cupsd;
    QString m_error;
    QString m_lastOutput;
    QByteArray m_oldServer;
    QByteArray m_oldDest;
    bool m_environmentSet = false;
};
