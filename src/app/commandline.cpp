/*
 * Turns the program's argument list into a CommandLine. One QCommandLineParser holds every option.
 * Help and version are answered first. Then any option that takes a folder is checked for a
 * missing value. After that, --copy-data or --check-names claims the whole line; anything else is
 * a run or a --make-demo with its counts and server. Every refusal goes through fail, which marks
 * the line as Error with a single message, and the usage text is filled in before any check so
 * each outcome carries it.
 */
#include "commandline.h"

#include "demodata.h"

#include <QCommandLineParser>

#include <optional>

namespace vonu {

namespace {

QString missingValue(const QString &option)
{
    return QStringLiteral("Missing value after '--%1'.").arg(option);
}

// "HOST[:PORT]/DATABASE/USER", or nothing when the text is not of that form.
std::optional<ServerSettings> readServerSpec(const QString &text)
{
    // Exactly three non-empty parts are needed. "db:5433/vonu/clerk" gives host db, port 5433,
    // database vonu and user clerk. "db/vonu" (two parts) and "db/vonu/clerk/" (four, the last
    // empty) give nothing.
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3 || parts.contains(QString()))
        return std::nullopt;
    ServerSettings server;
    // The text before the first colon, or the whole part when there is no colon; without a colon
    // the port is left as ServerSettings has it.
    server.host = parts.at(0).section(u':', 0, 0);
    if (parts.at(0).contains(u':')) {
        bool ok = false;
        // Everything after the first colon, so "db:5:6" reads "5:6", which toInt refuses.
        server.port = parts.at(0).section(u':', 1).toInt(&ok);
        if (!ok || server.port <= 0 || server.port > 65535)
            return std::nullopt;
    }
    server.database = parts.at(1);
    server.user = parts.at(2);
    // ":5432/vonu/clerk" passes the part checks but leaves the host empty.
    if (server.host.isEmpty())
        return std::nullopt;
    return server;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vonu: loan contracts, instalment cards, payments and receipts of a small lending business."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("The data folder: settings file vonu.ini, databases, report definitions. "
                                                 "A folder without them gets the first-run set-up."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption makeDemo(QStringLiteral("make-demo"), QStringLiteral("Make a new demo data folder at DIR and exit."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption customers(
        QStringLiteral("customers"),
        QStringLiteral("With --make-demo: how many customers the demo holds (default %1).").arg(DemoData::DefaultCustomers),
        QStringLiteral("N"));
    const QCommandLineOption contracts(
        QStringLiteral("contracts"),
        QStringLiteral("With --make-demo: how many contracts the demo holds (default: a fifth of the customers)."),
        QStringLiteral("M"));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("With --make-demo: make the demo's databases as new schemas on this PostgreSQL server "
                       "(HOST[:PORT]/DATABASE/USER; the password from VONU_DB_PASSWORD)."),
        QStringLiteral("HOST:PORT/DATABASE/USER"));
    const QCommandLineOption copyData(QStringLiteral("copy-data"),
                                      QStringLiteral("Copy every table of the databases that FROM's vonu.ini names into new "
                                                     "ones that TO's vonu.ini names (files or a server), and exit."),
                                      QStringLiteral("FROM TO"));
    const QCommandLineOption checkNames(QStringLiteral("check-names"),
                                        QStringLiteral("List the contracts of data folder DIR whose borrower's stored first and "
                                                       "last name are not those of the customer with the contract's customer "
                                                       "code, and exit. Nothing is changed."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption timing(QStringLiteral("timing"), QStringLiteral("Print how long start-up and each login take."));
    parser.addOptions({help, version, data, makeDemo, customers, contracts, server, copyData, checkNames, timing});

    CommandLine line;
    // Built before parsing so Help and every Error can print it.
    line.usage = parser.helpText()
        + QStringLiteral("\nEnvironment:\n"
                         "  VONU_HOME          The data folder when --data is not given.\n"
                         "  VONU_DB_PASSWORD   The PostgreSQL server's password (over Password in vonu.ini).\n");
    // Returns a copy of line, carrying the usage already set.
    const auto fail = [&line](const QString &error) {
        line.action = CommandLine::Action::Error;
        line.error = error;
        return line;
    };

    // Fails on an unknown option or on an option given last without its value.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Help and version win over every later check, so "--help --customers 5" shows help rather
    // than the --make-demo error.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    // "--data --timing" means a forgotten folder, not a folder called "--timing"; such a folder
    // can still be named "./--timing". An empty value names no folder either.
    for (const QCommandLineOption *withFolder : {&data, &makeDemo, &copyData, &checkNames}) {
        const QString value = parser.value(*withFolder);
        // The option's first name: "data", "make-demo", "copy-data" or "check-names".
        if (parser.isSet(*withFolder) && (value.isEmpty() || value.startsWith(u'-')))
            return fail(missingValue(withFolder->names().constFirst()));
    }
    // The parser keeps FROM as the option's value, and TO must be the single positional argument:
    // "--copy-data a b" gives copyFrom "a" and copyTo "b".
    if (parser.isSet(copyData)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1 || rest.constFirst().isEmpty() || rest.constFirst().startsWith(u'-'))
            return fail(QStringLiteral("--copy-data needs two folders: --copy-data FROM TO."));
        for (const QCommandLineOption *other : {&data, &makeDemo, &customers, &contracts, &server, &timing})
            if (parser.isSet(*other))
                return fail(QStringLiteral("--copy-data goes with no other option."));
        line.action = CommandLine::Action::CopyData;
        line.copyFrom = parser.value(copyData);
        line.copyTo = rest.constFirst();
        return line;
    }
    if (parser.isSet(checkNames)) {
        for (const QCommandLineOption *other : {&data, &makeDemo, &customers, &contracts, &server, &timing})
            if (parser.isSet(*other))
                return fail(QStringLiteral("--check-names goes with no other option."));
        // --check-names DIR takes its folder as the option's value, so any positional argument is
        // extra.
        if (!parser.positionalArguments().isEmpty())
            return fail(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
        line.action = CommandLine::Action::CheckNames;
        line.checkFolder = parser.value(checkNames);
        return line;
    }
    // A run or a --make-demo takes no positional arguments.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    // Empty when --data is absent; the caller then falls back to VONU_HOME, as the usage text
    // says.
    line.dataFolder = parser.value(data);
    line.timing = parser.isSet(timing);
    // A demo's count (--customers, --contracts): a whole number of 0 or more, with --make-demo.
    const auto readCount = [&](const QCommandLineOption &option, const char *what, int *count) -> std::optional<QString> {
        if (!parser.isSet(option))
            return std::nullopt;
        const QString name = option.names().constFirst();
        if (!parser.isSet(makeDemo))
            return QStringLiteral("--%1 goes with --make-demo.").arg(name);
        bool ok = false;
        *count = parser.value(option).toInt(&ok);
        if (!ok || *count < 0)
            return QStringLiteral("--%1 needs a number of %2 (0 or more), not '%3'.")
                .arg(name, QLatin1StringView(what), parser.value(option));
        return std::nullopt;
    };
    // Set before reading, because readCount leaves it untouched without --customers; contracts
    // stays at -1, meaning the demo's own default.
    line.customers = DemoData::DefaultCustomers;
    if (const std::optional<QString> error = readCount(customers, "customers", &line.customers))
        return fail(*error);
    if (const std::optional<QString> error = readCount(contracts, "contracts", &line.contracts))
        return fail(*error);
    // "--customers 0 --contracts 5" is refused here. "--customers 0" alone passes, since contracts
    // stays at -1.
    if (line.contracts > 0 && line.customers == 0)
        return fail(QStringLiteral("--contracts needs customers: give --customers 1 or more."));
    // Checked only after the counts, so a bad count is reported before a bad server.
    if (parser.isSet(server)) {
        if (!parser.isSet(makeDemo))
            return fail(QStringLiteral("--server goes with --make-demo."));
        // The password is not part of the spec; the caller reads it from VONU_DB_PASSWORD.
        line.server = readServerSpec(parser.value(server));
        if (!line.server)
            return fail(QStringLiteral("--server needs HOST[:PORT]/DATABASE/USER, not '%1'.").arg(parser.value(server)));
    }
    // Without --make-demo the action stays Run, and dataFolder and timing are what the caller
    // uses.
    if (parser.isSet(makeDemo)) {
        line.action = CommandLine::Action::MakeDemo;
        line.demoFolder = parser.value(makeDemo);
    }
    return line;
}

} // namespace vonu
