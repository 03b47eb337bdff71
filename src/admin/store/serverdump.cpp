/*
 * Runs pg_dump against the PostgreSQL server of a ServerSettings and turns its failures into a
 * Thai message for the user. findProgram picks the executable, and connectionText builds the libpq
 * text that is handed over as --dbname. write starts pg_dump into a staging file and calls
 * `waiting` every 100 ms until it ends. It then either commits the staging file as the dump or
 * throws Failure with failedText's message, which tells failures apart by fixed English phrases in
 * pg_dump's standard error.
 */
#include "serverdump.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/wholefile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vonu::ServerDump {

namespace {

// A value of a libpq connection text: in quotes, with its quotes and backslashes escaped.
QString quotedValue(const QString &value)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: a\b'c becomes 'a\\b\'c'.
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

// pg_dump's words (in the C locale) that say the link to the server failed: it could not be
// reached, or fell silent or broke while the dump ran.
bool saysLinkFailed(const QString &said)
{
    // Each phrase is matched as a case-insensitive substring anywhere in the text, and one match
    // is enough.
    static const char *const words[] = {"timeout expired",
                                        "Connection timed out",
                                        "Connection refused",
                                        "Connection reset by peer",
                                        "could not receive data from server",
                                        "could not send data to server",
                                        "server closed the connection unexpectedly",
                                        "no connection to the server",
                                        "No route to host",
                                        "Network is unreachable"};
    for (const char *word : words)
        if (said.contains(QLatin1StringView(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// pg_dump's words that say it waited for a table another session locked as long as it was let
// (its lock wait runs as a statement timeout of its LOCK TABLE).
bool saysLockWaitRanOut(const QString &said)
{
    // Both parts are needed: a timeout that does not mention LOCK TABLE falls through to the other
    // checks, and a LOCK TABLE error without a timeout is not taken for a lock wait.
    return said.contains(QLatin1StringView("LOCK TABLE"))
        && (said.contains(QLatin1StringView("statement timeout")) || said.contains(QLatin1StringView("lock timeout")));
}

// Checks run in a fixed order: a full disk, then a lock wait that ran out, then a lost link, else
// pg_dump's own words (or a placeholder when it said nothing). A text that matches several cases
// gets the first of them.
QString failedText(const ServerSettings &server, const QString &file, const QString &said)
{
    const QString name = QFileInfo(file).fileName();
    QString text = QStringLiteral("สำรองฐานข้อมูลบนเครื่องแม่ข่าย PostgreSQL (") + server.place() + QStringLiteral(") ไม่สำเร็จ");
    if (said.contains(QLatin1StringView("No space left on device"))) {
        text += QStringLiteral(": พื้นที่ในดิสก์ที่เก็บโฟลเดอร์ ") + QDir::toNativeSeparators(QFileInfo(file).absolutePath())
            + QStringLiteral(" เต็ม จึงไม่ได้เขียนไฟล์ ") + name
            + QStringLiteral("\nทำที่ว่างในดิสก์ (ลบหรือย้ายไฟล์ที่ไม่ใช้แล้ว) หรือเลือกที่อื่น แล้วสำรองข้อมูลอีกครั้ง");
    } else if (saysLockWaitRanOut(said)) {
        text += QStringLiteral(": อีกเครื่องหนึ่งยังทำงานค้างไว้ไม่เสร็จ และกันตารางบางตารางไว้ชั่วคราว จึงไม่ได้เขียนไฟล์ ") + name
            + QStringLiteral("\nรอประมาณหนึ่งนาทีแล้วสำรองข้อมูลอีกครั้ง");
    } else if (saysLinkFailed(said)) {
        text += QStringLiteral(": ติดต่อเครื่องแม่ข่ายไม่ได้ หรือการเชื่อมต่อขาดไประหว่างสำรองข้อมูล จึงไม่ได้เขียนไฟล์ ") + name
            + QStringLiteral("\nตรวจว่าเครื่องแม่ข่ายเปิดอยู่ โปรแกรม PostgreSQL ทำงาน และสายเครือข่ายต่ออยู่ แล้วสำรองข้อมูลอีกครั้ง");
    } else {
        text += QStringLiteral(" จึงไม่ได้เขียนไฟล์ ") + name + QStringLiteral("\nโปรแกรม pg_dump แจ้งว่า: ")
            + (said.isEmpty() ? QStringLiteral("(หยุดทำงานโดยไม่แจ้งสาเหตุ)") : said)
            + QStringLiteral("\nแจ้งผู้ดูแลระบบพร้อมข้อความนี้ แล้วสำรองข้อมูลอีกครั้ง");
    }
    // This runs only on failure, before any commit, so a file already at `file` is from an earlier
    // run; its modification time is added so it is not taken for this one.
    if (const QFileInfo earlier(file); earlier.exists())
        text += QStringLiteral("\nไฟล์ ") + name + QStringLiteral(" ที่อยู่ในโฟลเดอร์นี้เป็นของการสำรองครั้งก่อน (เมื่อ ")
            + ShortDate(earlier.lastModified().date()) + earlier.lastModified().toString(QStringLiteral(" HH:mm:ss"))
            + QStringLiteral(") ไม่ใช่ของครั้งนี้");
    return text;
}

} // namespace

QString findProgram()
{
    const QString program = QStringLiteral("pg_dump");
    if (QString onPath = QStandardPaths::findExecutable(program); !onPath.isEmpty())
        return onPath;
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Numeric collation sorts version folders newest first by number: 16 comes before 9, where a
    // plain text sort would put 9 first.
    std::sort(versions.begin(), versions.end(), [&](const QString &a, const QString &b) { return numeric.compare(a, b) > 0; });
    for (const QString &version : std::as_const(versions)) {
        const QString path = QStringLiteral("/usr/lib/postgresql/") + version + QStringLiteral("/bin/") + program;
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

QString fileName(const ServerSettings &server)
{
    return server.database + QStringLiteral(".dump");
}

QString connectionText(const ServerSettings &server)
{
    // Text values are quoted and the port, a number, goes bare; ServerLink's parameters are
    // appended as they come, unquoted. For host db1 and port 5432 the text begins host='db1'
    // port=5432.
    QStringList text{QStringLiteral("host=") + quotedValue(server.host), QStringLiteral("port=") + QString::number(server.port),
                     QStringLiteral("dbname=") + quotedValue(server.database),
                     QStringLiteral("user=") + quotedValue(server.user)};
    for (const auto &[keyword, value] : ServerLink::parameters())
        text.append(keyword + u'=' + value);
    // pg_dump and pg_restore turn the session's idle timeout off: the server's end of the link
    // is bounded by its own probes instead.
    text.append(QStringLiteral("options=") + quotedValue(ServerLink::serverEndOptions()));
    return text.join(u' ');
}

void write(const QString &program, const ServerSettings &server, const QString &file, const std::function<void()> &waiting)
{
    WholeFile dumped(file, WholeFile::Access::OwnerOnly);
    const QString partial = dumped.stagingPath();
    // An empty staging path means WholeFile could not prepare one, and pg_dump has not been
    // started.
    if (partial.isEmpty())
        throw Failure(dumped.errorString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // --no-password below makes pg_dump fail instead of waiting at a prompt when this password is
    // refused.
    environment.insert(QStringLiteral("PGPASSWORD"), server.password);
    // Its words in English, so that a lost link can be told from other failures.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    // The dump goes to --file, so standard output is thrown away; standard error is read on its
    // own for the failure text.
    dump.setStandardOutputFile(QProcess::nullDevice());
    dump.start(program,
               {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + partial,
                QStringLiteral("--lock-wait-timeout=") + QString::number(ServerLink::LockWaitMs),
                QStringLiteral("--schema=") + server.loanSchema, QStringLiteral("--schema=") + server.customerSchema,
                QStringLiteral("--schema=") + server.archiveSchema, QStringLiteral("--dbname=") + connectionText(server)});
    if (!dump.waitForStarted())
        throw Failure(QStringLiteral("เริ่มโปรแกรม pg_dump ไม่ได้: ") + program);
    // waitForFinished also returns false for a process that has already ended, so the state check
    // is what ends the loop then; otherwise `waiting` runs about every 100 ms.
    while (!dump.waitForFinished(100)) {
        if (dump.state() == QProcess::NotRunning)
            break;
        if (waiting)
            waiting();
    }
    const QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    // A crash counts as a failure as well as a non-zero exit code, and in both cases the staging
    // file is not committed.
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        throw Failure(failedText(server, file, said));
    }
    if (!dumped.commit())
        throw Failure(dumped.errorString());
}

} // namespace vonu::ServerDump
