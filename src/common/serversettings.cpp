/*
 * Turns the settings file's [Database] section into ServerSettings, writes the same section back
 * as text, and builds the link bounds handed to libpq and to the server. Reading stops at the
 * first bad entry, writes one message to error and returns nothing. The SQLite case also returns
 * nothing but leaves error as it was.
 */
#include "serversettings.h"

#include "inifile.h"

#include <QRegularExpression>

namespace vonu {

namespace {

const QString Section = QStringLiteral("Database");

// Every entry read through here is trimmed, so blank or space-only values count as absent.
QString entry(const IniFile &ini, const char *key)
{
    return ini.value(Section, QLatin1StringView(key)).trimmed();
}

} // namespace

bool isPlainSchemaName(const QString &name)
{
    // One letter then at most 62 more, 63 in all: "loan_2" passes, while "Loan" and "2loan" fail.
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

std::optional<ServerSettings> readServerSettings(const IniFile &ini, QString *error)
{
    const QString engine = entry(ini, "Engine");
    if (engine.isEmpty() || engine.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // Any other engine name is a failure; error must point to a string, as each failure writes
    // through it.
    if (engine.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("[Database] Engine must be SQLite or PostgreSQL, not '") + engine + u'\'';
        return std::nullopt;
    }
    ServerSettings s;
    s.host = entry(ini, "Host");
    s.database = entry(ini, "Name");
    s.user = entry(ini, "User");
    // A blank Port keeps 5432; "0", "70000" or "54x" fail.
    if (const QString port = entry(ini, "Port"); !port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        if (!ok || s.port <= 0 || s.port > 65535) {
            *error = QStringLiteral("[Database] Port is not a port number: '") + port + u'\'';
            return std::nullopt;
        }
    }
    // Checked in the order Host, Name, User, so only the first missing one is named.
    for (auto [key, value] : {std::pair{"Host", &s.host}, {"Name", &s.database}, {"User", &s.user}}) {
        if (value->isEmpty()) {
            *error = QStringLiteral("[Database] ") + QLatin1StringView(key) + QStringLiteral(" is missing");
            return std::nullopt;
        }
    }
    for (auto [key, value] : {std::pair{"LoanSchema", &s.loanSchema},
                              {"CustomerSchema", &s.customerSchema},
                              {"ArchiveSchema", &s.archiveSchema}}) {
        if (const QString named = entry(ini, key); !named.isEmpty())
            *value = named;
        // Checked whether or not the file names the schema; the defaults pass.
        if (!isPlainSchemaName(*value)) {
            *error = QStringLiteral("[Database] ") + QLatin1StringView(key)
                + QStringLiteral(" must be lower-case letters, digits and _: '") + *value + u'\'';
            return std::nullopt;
        }
    }
    const QByteArray fromEnvironment = qgetenv(PasswordEnvironment);
    // The environment wins only when non-empty. The file's Password is read untrimmed, so its
    // spaces stay part of it.
    s.password = fromEnvironment.isEmpty() ? ini.value(Section, QStringLiteral("Password")) : QString::fromUtf8(fromEnvironment);
    return s;
}

QString serverSettingsText(const ServerSettings &s)
{
    const QString crlf = QStringLiteral("\r\n");
    // Port is written even when it is the default; the password never is.
    return QStringLiteral("[Database]") + crlf + QStringLiteral("Engine = PostgreSQL") + crlf + QStringLiteral("Host = ") + s.host
        + crlf + QStringLiteral("Port = ") + QString::number(s.port) + crlf + QStringLiteral("Name = ") + s.database + crlf
        + QStringLiteral("User = ") + s.user + crlf + QStringLiteral("LoanSchema = ") + s.loanSchema + crlf
        + QStringLiteral("CustomerSchema = ") + s.customerSchema + crlf + QStringLiteral("ArchiveSchema = ")
        + s.archiveSchema + crlf;
}

namespace ServerLink {

QList<std::pair<QString, QString>> parameters()
{
    return {{QStringLiteral("connect_timeout"), QString::number(ConnectTimeoutS)},
            {QStringLiteral("keepalives"), QStringLiteral("1")},
            {QStringLiteral("keepalives_idle"), QString::number(KeepaliveIdleS)},
            {QStringLiteral("keepalives_interval"), QString::number(KeepaliveIntervalS)},
            {QStringLiteral("keepalives_count"), QString::number(KeepaliveCount)},
            {QStringLiteral("tcp_user_timeout"), QString::number(UserTimeoutMs)}};
}

QString serverEndOptions()
{
    // Each arg fills the lowest remaining %n, so the four values land in the order written.
    return QStringLiteral(
               "-c tcp_keepalives_idle=%1 -c tcp_keepalives_interval=%2 -c tcp_keepalives_count=%3 -c tcp_user_timeout=%4")
        .arg(KeepaliveIdleS)
        .arg(KeepaliveIntervalS)
        .arg(KeepaliveCount)
        .arg(UserTimeoutMs);
}

} // namespace ServerLink

} // namespace vonu
