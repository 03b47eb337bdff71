#include "desktopmailsender.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

namespace vonu {

namespace {

QStringList addresses(const QString &list)
{
    QStringList out;
    for (const QString &a : list.split(u';'))
        if (!a.trimmed().isEmpty())
            out.append(a.trimmed());
    return out;
}

} // namespace

QStringList DesktopMailSender::arguments(const MailMessage &m)
{
    QStringList args = {QStringLiteral("--utf8")};
    for (const QString &cc : addresses(m.cc))
        args << QStringLiteral("--cc") << cc;
    args << QStringLiteral("--subject") << m.subject << QStringLiteral("--body") << m.body;
    if (!m.attachment.isEmpty())
        args << QStringLiteral("--attach") << m.attachment;
    args << addresses(m.to);
    return args;
}

QUrl DesktopMailSender::mailtoUrl(const MailMessage &m)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(addresses(m.to).join(u','));
    QUrlQuery query;
    if (!m.cc.isEmpty())
        query.addQueryItem(QStringLiteral("cc"), addresses(m.cc).join(u','));
    query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(m.subject)));
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(m.body)));
    url.setQuery(query);
    return url;
}

std::optional<QString> DesktopMailSender::send(const MailMessage &m)
{
    if (!m.attachment.isEmpty() && !QFileInfo(m.attachment).isFile())
        return QStringLiteral("ไม่พบไฟล์แนบ ") + QDir::toNativeSeparators(m.attachment) + QStringLiteral(" เลือกไฟล์แนบอีกครั้ง");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        if (!m.attachment.isEmpty())
            return QStringLiteral("ไม่พบโปรแกรม xdg-email (แพ็กเกจ xdg-utils) จึงแนบไฟล์ไปกับอีเมล์ไม่ได้");
        if (!QDesktopServices::openUrl(mailtoUrl(m)))
            return QStringLiteral("ไม่พบโปรแกรมอีเมล์ของเครื่องนี้ ตั้งค่าโปรแกรมอีเมล์ก่อนแล้วส่งอีกครั้ง");
        return std::nullopt;
    }
    auto *process = new QProcess;
    process->start(program, arguments(m));
    if (!process->waitForStarted()) {
        const QString error = process->errorString();
        delete process;
        return QStringLiteral("เรียกโปรแกรมอีเมล์ไม่ได้: ") + error;
    }
    if (process->waitForFinished(20000)) {
        const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        const QString output = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        delete process;
        if (!ok)
            return QStringLiteral("โปรแกรมอีเมล์ไม่รับข้อความ") + (output.isEmpty() ? QString() : QStringLiteral(": ") + output);
        return std::nullopt;
    }
    // Still running: the mail client holds the message and stays open for the user.
    process->setParent(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return std::nullopt;
}

} // namespace vonu
