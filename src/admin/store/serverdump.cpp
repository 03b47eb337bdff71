#include "serverdump.h"

#include "common/failure.h"
#include "common/ownerfiles.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace vonu::ServerDump {

QString findProgram()
{
    const QString program = QStringLiteral("pg_dump");
    if (QString onPath = QStandardPaths::findExecutable(program); !onPath.isEmpty())
        return onPath;
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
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

void write(const QString &program, const ServerSettings &server, const QString &file, const std::function<void()> &waiting)
{
    const QString partial = QFileInfo(file).dir().filePath(u'.' + QFileInfo(file).fileName() + QStringLiteral(".partial"));
    QFile::remove(partial);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), server.password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    dump.setStandardOutputFile(QProcess::nullDevice());
    dump.start(program, {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + partial,
                         QStringLiteral("--host=") + server.host, QStringLiteral("--port=") + QString::number(server.port),
                         QStringLiteral("--username=") + server.user, QStringLiteral("--schema=") + server.loanSchema,
                         QStringLiteral("--schema=") + server.customerSchema, QStringLiteral("--schema=") + server.archiveSchema,
                         QStringLiteral("--dbname=") + server.database});
    if (!dump.waitForStarted())
        throw Failure(QStringLiteral("เริ่มโปรแกรม pg_dump ไม่ได้: ") + program);
    while (!dump.waitForFinished(100)) {
        if (dump.state() == QProcess::NotRunning)
            break;
        if (waiting)
            waiting();
    }
    const QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    const bool written = dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0 && OwnerFiles::restrict(partial)
        && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData()) == 0;
    if (!written) {
        QFile::remove(partial);
        throw Failure(QStringLiteral("สำรองฐานข้อมูลบนเครื่องแม่ข่าย ") + server.place() + QStringLiteral(" ไม่สำเร็จ\n") + said);
    }
}

} // namespace vonu::ServerDump
