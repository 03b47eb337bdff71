/*
 * Sends a MailMessage by running xdg-email with the argument list from arguments(). When xdg-email
 * is missing and there is no attachment, it runs xdg-open with the URL from mailtoUrl() instead.
 * send() first checks that any attachment is a file, then waits up to 20 s for the program. Exit
 * code 0 counts as sent, and any other code becomes a MailFailure carrying the program's merged
 * output. A program still running after the wait also counts as sent, and is left to finish and
 * delete itself.
 */
#include "desktopmailsender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

namespace vonu {

namespace {

const QString NoMailProgram = QStringLiteral("ส่งเมล์ไม่ได้ เพราะเครื่องนี้ไม่มีโปรแกรมอีเมล์ที่ใช้ได้\n"
                                             "ติดตั้งโปรแกรมอีเมล์ เช่น Thunderbird\n"
                                             "และตั้งบัญชีอีเมล์ในโปรแกรมนั้น แล้วส่งอีกครั้ง");

// Splits on ';', trims each piece and drops the empty ones: "a@x; ;b@y;" gives two addresses.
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
    // "--utf8" comes first so xdg-email reads the subject and body as UTF-8.
    QStringList args = {QStringLiteral("--utf8")};
    for (const QString &cc : addresses(m.cc))
        args << QStringLiteral("--cc") << cc;
    if (!m.subject.isEmpty())
        args << QStringLiteral("--subject") << m.subject;
    if (!m.body.isEmpty())
        args << QStringLiteral("--body") << m.body;
    if (!m.attachment.isEmpty())
        args << QStringLiteral("--attach") << m.attachment;
    // The To addresses go last, after every option, as xdg-email's plain arguments.
    args << addresses(m.to);
    return args;
}

QUrl DesktopMailSender::mailtoUrl(const MailMessage &m)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The To addresses, joined by commas, form the URL's path.
    url.setPath(addresses(m.to).join(u','));
    QUrlQuery query;
    // Cc is added only when the field is not empty, while subject and body are always added, even
    // when empty.
    if (!m.cc.isEmpty())
        query.addQueryItem(QStringLiteral("cc"), addresses(m.cc).join(u','));
    query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(m.subject)));
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(m.body)));
    url.setQuery(query);
    return url;
}

std::optional<MailFailure> DesktopMailSender::send(const MailMessage &m)
{
    // The attachment is checked before any program is looked for, so a missing file is reported
    // even where no mail program exists.
    if (!m.attachment.isEmpty() && !QFileInfo(m.attachment).isFile())
        return MailFailure{QStringLiteral("ไม่พบไฟล์แนบ ") + QDir::toNativeSeparators(m.attachment)
                           + QStringLiteral(" เลือกไฟล์แนบอีกครั้ง")};
    QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    QStringList args = arguments(m);
    if (program.isEmpty()) {
        if (!m.attachment.isEmpty())
            return MailFailure{QStringLiteral("ไม่พบโปรแกรม xdg-email (แพ็กเกจ xdg-utils) จึงแนบไฟล์ไปกับอีเมล์ไม่ได้")};
        // The desktop's opener with a mailto: URL, run here so that its answer is known: the
        // message counts as sent only when a mail program took it.
        program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (program.isEmpty())
            return MailFailure{NoMailProgram};
        // The URL replaces the xdg-email arguments built above and is xdg-open's only argument.
        args = QStringList{QString::fromLatin1(mailtoUrl(m).toEncoded())};
    }
    // The process is created on the heap because it may outlive this call when the mail client
    // stays open.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, args);
    // When the program cannot start, the process is deleted and the failure carries the program
    // path and Qt's error text as detail.
    if (!process->waitForStarted()) {
        const QString error = process->errorString();
        delete process;
        return MailFailure{NoMailProgram, program + QStringLiteral(": ") + error};
    }
    if (process->waitForFinished(20000)) {
        // A crash counts as -1, so it gets the general refusal message rather than the
        // missing-program one.
        const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        const QString output = QString::fromLocal8Bit(process->readAll()).trimmed();
        delete process;
        if (code == 0)
            return std::nullopt;
        // 3: no program for mailto:, 4: the program it found failed.
        return MailFailure{code == 3 || code == 4 ? NoMailProgram
                                                  : QStringLiteral("โปรแกรมอีเมล์ไม่รับข้อความนี้ ตรวจผู้รับและไฟล์แนบแล้วส่งอีกครั้ง"),
                           output};
    }
    // Still running: the mail client holds the message and stays open for the user.
    process->setParent(QCoreApplication::instance());
    // Parented to the application and deleted once the client finishes, so a long-running client's
    // process object never leaks past that.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return std::nullopt;
}

} // namespace vonu
