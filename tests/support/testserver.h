#pragma once

#include "common/database.h"
#include "common/inifile.h"
#include "common/serversettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The tests that hold for both engines run a second time with VONU_TEST_ENGINE=postgres against
// the server named by VONU_TEST_SERVER ("host:port/database/user", the password in
// VONU_DB_PASSWORD), or by the "export" lines of the file VONU_TEST_SERVER_FILE that
// scripts/pgcluster printed when CTest started the throw-away cluster. There every new database
// a test asks for is a new schema of its own.
inline bool testsOnServer()
{
    return qgetenv("VONU_TEST_ENGINE") == "postgres";
}

// The test server with three new schema names (not yet created), or nothing when no server is
// named.
inline std::optional<vonu::ServerSettings> testServer()
{
    QString place = qEnvironmentVariable("VONU_TEST_SERVER");
    QString password = qEnvironmentVariable(vonu::PasswordEnvironment);
    if (QFile file(qEnvironmentVariable("VONU_TEST_SERVER_FILE")); place.isEmpty() && file.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(QStringLiteral("export VONU_TEST_SERVER=")))
                place = line.section(u'=', 1).trimmed();
            else if (line.startsWith(QStringLiteral("export VONU_DB_PASSWORD=")))
                password = line.section(u'=', 1).trimmed();
        }
    }
    const QStringList parts = place.split(u'/');
    if (parts.size() != 3 || !parts.at(0).contains(u':'))
        return std::nullopt;
    vonu::ServerSettings s;
    s.host = parts.at(0).section(u':', 0, 0);
    s.port = parts.at(0).section(u':', 1).toInt();
    s.database = parts.at(1);
    s.user = parts.at(2);
    s.password = password;
    static int made = 0;
    const QString prefix = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    s.loanSchema = prefix + QStringLiteral("_loan");
    s.customerSchema = prefix + QStringLiteral("_customer");
    s.archiveSchema = prefix + QStringLiteral("_archive");
    return s;
}

// The test server with its three schemas made; throws when no server is named.
inline vonu::ServerSettings newTestServerSchemas()
{
    const auto server = testServer();
    if (!server)
        throw vonu::DbFailure(QStringLiteral("VONU_TEST_ENGINE=postgres needs VONU_TEST_SERVER (scripts/test sets it)"));
    for (const QString &schema : {server->loanSchema, server->customerSchema, server->archiveSchema})
        if (auto error = vonu::Database::createServerSchema(*server, schema))
            throw vonu::DbFailure(error->description, error->number);
    return *server;
}

// How a test names a server to a helper process it starts: the settings' [Database] lines as one
// argument, without the password, which the helper reads from $VONU_DB_PASSWORD
// (helperEnvironment sets it).
inline QString serverArgument(const vonu::ServerSettings &server)
{
    return vonu::serverSettingsText(server);
}
inline QProcessEnvironment helperEnvironment(const vonu::ServerSettings &server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(vonu::PasswordEnvironment), server.password);
    return environment;
}
// In the helper: the server its argument names, or nothing when the argument is a file's path.
inline std::optional<vonu::ServerSettings> serverFromArgument(const QString &argument)
{
    if (!argument.startsWith(QStringLiteral("[Database]")))
        return std::nullopt;
    QString error;
    auto server = vonu::readServerSettings(vonu::IniFile::fromText(argument), &error);
    if (!server)
        throw vonu::DbFailure(QStringLiteral("Not a server: ") + error);
    return server;
}
