#include "database.h"

#include "connectionlost.h"
#include "statementfailure.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vonu::Database {

namespace {

constexpr int CannotOpen = 14;   // the engine's "unable to open database file"
constexpr int NotADatabase = 26; // the engine's "file is not a database"
constexpr int BusyTimeoutMs = ServerLink::LockWaitMs; // a writer waits as long on the files as on the server

// The link's bounds as the driver takes them (";" between libpq's parameters).
QString serverLinkOptions()
{
    QStringList options;
    for (const auto &[keyword, value] : ServerLink::parameters())
        options.append(keyword + u'=' + value);
    return options.join(u';');
}

// Logical name -> the registered Qt connection currently serving it. A reopening on other files
// registers a new connection and leaves the old one alive, so queries on it keep working.
QHash<QString, QString> &current()
{
    static QHash<QString, QString> names;
    return names;
}

// The engine's description with the file it is about: every open error names its file.
OpenError errorAbout(int number, const QString &description, const QString &path)
{
    return {number, description + QStringLiteral(": '") + path + u'\''};
}

bool lockWaitRanOut(const QSqlDatabase &db, const QSqlError &error);

std::optional<OpenError> openAs(const QString &qtName, const QString &path, bool mustExist)
{
    const QFileInfo info(path);
    if (path.isEmpty() || (mustExist && !info.isFile()))
        return OpenError{CannotOpen, QStringLiteral("Could not find file '") + path + u'\''};
    // The engine would take an empty file for a new database and fill it with tables: an existing
    // file must already be one.
    if (mustExist && info.size() == 0)
        return errorAbout(NotADatabase, QStringLiteral("file is not a database (it is empty)"), path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
        return errorAbout(e.nativeErrorCode().toInt(), e.text(), path);
    }
    // Touch the schema so that a file which is not a database fails here, not later. Another
    // workstation's long write may hold it longer than the busy timeout: said as a lock wait.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("PRAGMA schema_version"))) {
        const QSqlError e = probe.lastError();
        const bool held = lockWaitRanOut(db, e);
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
        if (held)
            return OpenError{e.nativeErrorCode().toInt(), lockWaitText(path), true};
        return errorAbout(e.nativeErrorCode().toInt(), e.databaseText(), path);
    }
    return std::nullopt;
}

std::optional<ServerSettings> &serverInUse()
{
    static std::optional<ServerSettings> server;
    return server;
}

OpenError serverError(const QSqlError &e, const ServerSettings &s, const QString &schema)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return {CannotOpen, text.trimmed() + QStringLiteral(": '") + s.place() + QStringLiteral("' schema '") + schema + u'\''};
}

// The schema each server connection works in, by Qt connection name, so that a connection the
// server dropped is opened again on the same schema.
QHash<QString, QString> &serverSchemas()
{
    static QHash<QString, QString> schemas;
    return schemas;
}

// What every server connection sets after it connects: its schema first on the search path (then
// public, where the trigram extension lives), the writers' wait, how long the server keeps it
// idle in a transaction, and the notices it is told.
// `mustExist`: a missing schema is an error.
std::optional<OpenError> startServerSession(QSqlDatabase &db, const ServerSettings &s, const QString &schema, bool mustExist)
{
    std::optional<OpenError> error;
    QSqlQuery q(db);
    if (mustExist) {
        q.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
        q.addBindValue(schema);
        if (!q.exec())
            error = serverError(q.lastError(), s, schema);
        else if (!q.next())
            error = OpenError{CannotOpen,
                              QStringLiteral("Could not find schema '") + schema + QStringLiteral("' on '") + s.place() + u'\''};
    }
    // The name was checked before: plain lower-case letters, digits and "_".
    if (!error && !q.exec(QStringLiteral("SET search_path TO \"") + schema + QStringLiteral("\", public")))
        error = serverError(q.lastError(), s, schema);
    // A writer waits for another workstation's write as long as on the embedded files.
    if (!error && !q.exec(QStringLiteral("SET lock_timeout = '%1ms'").arg(ServerLink::LockWaitMs)))
        error = serverError(q.lastError(), s, schema);
    if (!error
        && !q.exec(QStringLiteral("SET idle_in_transaction_session_timeout = '%1ms'").arg(ServerLink::IdleInTransactionMs)))
        error = serverError(q.lastError(), s, schema);
    // The server's notices ("already exists, skipping") are no news to anyone.
    if (!error && !q.exec(QStringLiteral("SET client_min_messages = warning")))
        error = serverError(q.lastError(), s, schema);
    return error;
}

// A connection to the server whose unqualified names are those of `schema`.
std::optional<OpenError> openServerAs(const QString &qtName, const ServerSettings &s, const QString &schema, bool mustExist)
{
    if (!isPlainSchemaName(schema))
        return OpenError{CannotOpen, QStringLiteral("Not a schema name: '") + schema + u'\''};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName);
    const auto drop = [&db, &qtName] {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
    };
    if (!db.isValid()) {
        drop();
        return OpenError{CannotOpen, QStringLiteral("Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql)")};
    }
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setConnectOptions(serverLinkOptions());
    if (!db.open()) {
        const OpenError error = serverError(db.lastError(), s, schema);
        drop();
        return error;
    }
    if (auto error = startServerSession(db, s, schema, mustExist)) {
        drop();
        return error;
    }
    serverSchemas().insert(qtName, schema);
    return std::nullopt;
}

// The settings a server connection was made with (the password included, never shown).
ServerSettings settingsOf(const QSqlDatabase &db)
{
    ServerSettings s;
    s.host = db.hostName();
    s.port = db.port();
    s.database = db.databaseName();
    s.user = db.userName();
    s.password = db.password();
    return s;
}

bool onServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1StringView("QPSQL");
}

// Opens a connection again that was lost, on the same file or server schema. A file that is gone
// is not made anew.
bool reopen(QSqlDatabase db)
{
    db.close();
    if (!onServer(db)) {
        const QFileInfo file(db.databaseName());
        return file.isFile() && file.size() > 0 && db.open();
    }
    if (!db.open())
        return false;
    const QString schema = serverSchemas().value(db.connectionName(), QStringLiteral("public"));
    if (startServerSession(db, settingsOf(db), schema, true)) {
        db.close();
        return false;
    }
    return true;
}

// Whether `error` on `db` means the connection is gone rather than the statement wrong: the
// driver no longer holds an open connection, or the server said it ended it (SQLSTATE class 08,
// 57P01 to 57P03: shut down, crashed, starting; 25P03 and 57P05: idle too long in a transaction
// or at all, said while the connection's end may not have arrived yet).
bool connectionGone(const QSqlDatabase &db, const QSqlError &error)
{
    if (!db.isValid())
        return false;
    // (The embedded engine's driver calls every failed step a "connection error": the type says
    // nothing.)
    if (!db.isOpen())
        return true;
    const QString state = error.nativeErrorCode();
    return onServer(db)
        && (state.startsWith(QStringLiteral("08")) || state == QLatin1StringView("57P01")
            || state == QLatin1StringView("57P02") || state == QLatin1StringView("57P03")
            || state == QLatin1StringView("25P03") || state == QLatin1StringView("57P05"));
}

// Whether `error` on `db` is a wait for another session's lock that ran out: the server's
// lock_timeout (55P03), the embedded engine's busy timeout (SQLITE_BUSY, its extended codes
// included).
bool lockWaitRanOut(const QSqlDatabase &db, const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    if (onServer(db))
        return code == QLatin1StringView("55P03");
    bool isNumber = false;
    const int number = code.toInt(&isNumber);
    return isNumber && (number & 0xff) == 5;
}

bool sameServer(const QSqlDatabase &db, const ServerSettings &s)
{
    return db.isOpen() && db.driverName() == QLatin1StringView("QPSQL") && db.hostName() == s.host && db.port() == s.port
        && db.databaseName() == s.database && db.userName() == s.user;
}

std::optional<OpenError> openSharedOnServer(const QString &name, const ServerSettings &s, const QString &schema)
{
    const QString existing = current().value(name);
    if (!existing.isEmpty() && serverInUse() && serverInUse()->loanSchema == s.loanSchema
        && serverInUse()->customerSchema == s.customerSchema && serverInUse()->archiveSchema == s.archiveSchema
        && sameServer(QSqlDatabase::database(existing, false), s))
        return std::nullopt;
    static int generation = 0;
    const QString qtName = name + QStringLiteral("#server") + QString::number(++generation);
    if (auto error = openServerAs(qtName, s, schema, true))
        return error;
    current().insert(name, qtName);
    return std::nullopt;
}

std::optional<OpenError> openShared(const QString &name, const QString &path)
{
    const QString existing = current().value(name);
    if (!existing.isEmpty()) {
        const QSqlDatabase db = QSqlDatabase::database(existing, false);
        if (db.isOpen() && QFileInfo(db.databaseName()) == QFileInfo(path) && QFileInfo::exists(path))
            return std::nullopt;
    }
    static int generation = 0;
    const QString qtName = name + u'#' + QString::number(++generation);
    if (auto error = openAs(qtName, path, true))
        return error;
    current().insert(name, qtName);
    return std::nullopt;
}

} // namespace

QString placeOf(const QSqlDatabase &db)
{
    return onServer(db) ? settingsOf(db).place() : db.databaseName();
}

QString connectionString(const QString &path, const QString &password)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source= ") + path
        + QStringLiteral(";Jet OLEDB:Database Password= '") + password + u'\'';
}

std::optional<OpenError> openDatabases(const QString &loanPath, const QString &custPath)
{
    serverInUse().reset();
    if (auto error = openShared(QLatin1StringView(LoanConn), loanPath))
        return error;
    return openShared(QLatin1StringView(CustConn), custPath);
}

std::optional<OpenError> openArchive(const QString &path)
{
    if (serverInUse())
        return openSharedOnServer(QLatin1StringView(ArchiveConn), *serverInUse(), serverInUse()->archiveSchema);
    return openShared(QLatin1StringView(ArchiveConn), path);
}

std::optional<OpenError> createFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return OpenError{CannotOpen, QStringLiteral("File already exists: ") + path};
    const QString qtName = QStringLiteral("create#") + path;
    auto error = openAs(qtName, path, false);
    if (!error) {
        {
            // Writes the engine's header, so the new file is a database and not an empty file.
            QSqlDatabase db = QSqlDatabase::database(qtName, false);
            QSqlQuery header(db);
            if (!header.exec(QStringLiteral("PRAGMA user_version = 0")))
                error = errorAbout(header.lastError().nativeErrorCode().toInt(), header.lastError().databaseText(), path);
            header = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(qtName);
    }
    return error;
}

QSqlDatabase connection(const char *name)
{
    const QString qtName = current().value(QLatin1StringView(name));
    QSqlDatabase db = qtName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(qtName, false);
    if (qtName.isEmpty() || !db.isValid())
        throw DbFailure(QStringLiteral("The database connection ") + QLatin1StringView(name) + QStringLiteral(" is not open"));
    // A connection the server dropped since the last action is opened again before it is used.
    if (!db.isOpen() && !reopen(db))
        throw ConnectionLost(unreachableText(placeOf(db), onServer(db)), false, placeOf(db));
    return db;
}

void throwStatementFailure(QSqlDatabase db, const QSqlError &error)
{
    if (connectionGone(db, error)) {
        const bool reopened = reopen(db);
        throw ConnectionLost(reopened ? reopenedText(placeOf(db)) : unreachableText(placeOf(db), onServer(db)), reopened,
                             placeOf(db));
    }
    if (lockWaitRanOut(db, error))
        throw LockWait(placeOf(db), error.nativeErrorCode().toInt());
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (text.trimmed().isEmpty())
        text = QStringLiteral("ฐานข้อมูลแจ้งข้อผิดพลาดโดยไม่บอกสาเหตุ (") + placeOf(db)
            + QStringLiteral(")\nตรวจว่าฐานข้อมูลยังเปิดใช้ได้ แล้วทำรายการนี้อีกครั้ง");
    throw DbFailure(text, error.nativeErrorCode().toInt());
}

QSqlDatabase openPrivate(const QString &connectionName, const QString &path)
{
    if (auto error = openAs(connectionName, path, true)) {
        if (error->lockWait)
            throw LockWait(path, error->number);
        throw DbFailure(error->description, error->number);
    }
    return QSqlDatabase::database(connectionName, false);
}

std::optional<OpenError> openServer(const ServerSettings &server)
{
    if (auto error = openSharedOnServer(QLatin1StringView(LoanConn), server, server.loanSchema))
        return error;
    if (auto error = openSharedOnServer(QLatin1StringView(CustConn), server, server.customerSchema))
        return error;
    serverInUse() = server;
    return std::nullopt;
}

QSqlDatabase openPrivateServer(const QString &connectionName, const ServerSettings &server, const QString &schema)
{
    if (auto error = openServerAs(connectionName, server, schema, true))
        throw DbFailure(error->description, error->number);
    return QSqlDatabase::database(connectionName, false);
}

std::optional<OpenError> createServerSchema(const ServerSettings &server, const QString &schema)
{
    const QString qtName = QStringLiteral("create#server#") + schema;
    auto error = openServerAs(qtName, server, schema, false);
    if (error)
        return error;
    {
        QSqlDatabase db = QSqlDatabase::database(qtName, false);
        QSqlQuery create(db);
        // The name was checked when the connection was made: plain lower-case letters, digits, "_".
        if (!create.exec(QStringLiteral("CREATE SCHEMA \"") + schema + u'"'))
            error = serverError(create.lastError(), server, schema);
        create = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(qtName);
    return error;
}

namespace {

// Runs statements about schemas on a connection to the server's public schema, several in one
// transaction (all of them or none: closing the connection rolls back one that failed). The
// statements name only schemas that isPlainSchemaName accepted.
std::optional<OpenError> runOnServer(const ServerSettings &server, const QStringList &schemas, QStringList statements)
{
    for (const QString &schema : schemas)
        if (!isPlainSchemaName(schema))
            return OpenError{CannotOpen, QStringLiteral("Not a schema name: '") + schema + u'\''};
    if (statements.size() > 1) {
        statements.prepend(QStringLiteral("BEGIN"));
        statements.append(QStringLiteral("COMMIT"));
    }
    const QString qtName = QStringLiteral("schema#server");
    auto error = openServerAs(qtName, server, QStringLiteral("public"), false);
    if (error)
        return error;
    {
        QSqlDatabase db = QSqlDatabase::database(qtName, false);
        QSqlQuery q(db);
        for (const QString &statement : std::as_const(statements))
            if (!q.exec(statement)) {
                error = serverError(q.lastError(), server, schemas.constFirst());
                break;
            }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(qtName);
    return error;
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

std::optional<OpenError> renameServerSchema(const ServerSettings &server, const QString &from, const QString &to)
{
    return moveServerSchemas(server, {{from, to}});
}

std::optional<OpenError> dropServerSchema(const ServerSettings &server, const QString &schema)
{
    return moveServerSchemas(server, {}, {schema});
}

std::optional<OpenError> moveServerSchemas(const ServerSettings &server, const QList<std::pair<QString, QString>> &renames,
                                           const QStringList &drops)
{
    QStringList schemas, statements;
    for (const auto &[from, to] : renames) {
        schemas << from << to;
        statements << QStringLiteral("ALTER SCHEMA ") + quoted(from) + QStringLiteral(" RENAME TO ") + quoted(to);
    }
    for (const QString &schema : drops) {
        schemas << schema;
        statements << QStringLiteral("DROP SCHEMA IF EXISTS ") + quoted(schema) + QStringLiteral(" CASCADE");
    }
    if (statements.isEmpty())
        return std::nullopt;
    return runOnServer(server, schemas, statements);
}

const std::optional<ServerSettings> &currentServer()
{
    return serverInUse();
}

void closeAll()
{
    serverInUse().reset();
    for (const QString &qtName : QSqlDatabase::connectionNames()) {
        {
            QSqlDatabase db = QSqlDatabase::database(qtName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(qtName);
    }
    current().clear();
    serverSchemas().clear();
}

} // namespace vonu::Database
