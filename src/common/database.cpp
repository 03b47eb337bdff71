#include "database.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vonu::Database {

namespace {

constexpr int CannotOpen = 14;   // the engine's "unable to open database file"
constexpr int NotADatabase = 26; // the engine's "file is not a database"
constexpr int BusyTimeoutMs = 10000;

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
    // Touch the schema so that a file which is not a database fails here, not later.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("PRAGMA schema_version"))) {
        const QSqlError e = probe.lastError();
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
        return errorAbout(e.nativeErrorCode().toInt(), e.databaseText(), path);
    }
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

QString connectionString(const QString &path, const QString &password)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source= ") + path
        + QStringLiteral(";Jet OLEDB:Database Password= '") + password + u'\'';
}

std::optional<OpenError> openDatabases(const QString &loanPath, const QString &custPath)
{
    if (auto error = openShared(QLatin1StringView(LoanConn), loanPath))
        return error;
    return openShared(QLatin1StringView(CustConn), custPath);
}

std::optional<OpenError> openArchive(const QString &path)
{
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
    if (!db.isOpen())
        throw DbFailure(QStringLiteral("The database connection ") + QLatin1StringView(name) + QStringLiteral(" is not open"));
    return db;
}

QSqlDatabase openPrivate(const QString &connectionName, const QString &path)
{
    if (auto error = openAs(connectionName, path, true))
        throw DbFailure(error->description, error->number);
    return QSqlDatabase::database(connectionName, false);
}

void closeAll()
{
    for (const QString &qtName : QSqlDatabase::connectionNames()) {
        {
            QSqlDatabase db = QSqlDatabase::database(qtName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(qtName);
    }
    current().clear();
}

} // namespace vonu::Database
