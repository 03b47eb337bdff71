#include "asideschemas.h"

#include "datafolder.h"

#include "common/database.h"
#include "common/failure.h"
#include "common/inifile.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QFile>

#include <utility>

namespace vonu {

namespace {

// The folder the mark in `schema` names; nothing when the schema holds no mark.
std::optional<QString> markedFolder(const ServerSettings &server, const QString &schema)
{
    const ScopedConnection connection(QStringLiteral("demo:mark"), server, schema);
    if (!scalarSql(connection.db(),
                   "SELECT 1 FROM information_schema.tables WHERE table_schema = ? AND table_name = 'vonu_not_in_place'",
                   {schema}))
        return std::nullopt;
    return scalarSql(connection.db(), "SELECT folder FROM vonu_not_in_place").value_or(QVariant()).toString();
}

void mark(const ServerSettings &server, const QString &schema, const QString &folder)
{
    const ScopedConnection connection(QStringLiteral("demo:mark"), server, schema);
    Transaction transaction(connection.db());
    execSql(connection.db(), "CREATE TABLE vonu_not_in_place (folder TEXT NOT NULL)");
    execSql(connection.db(), "INSERT INTO vonu_not_in_place (folder) VALUES (?)", {folder});
    transaction.commit();
}

// Removes the marks of those of `schemas` that exist, in one transaction.
void unmark(const ServerSettings &server, const QStringList &schemas)
{
    const ScopedConnection connection(QStringLiteral("demo:mark"), server, QStringLiteral("public"));
    Transaction transaction(connection.db());
    for (const QString &schema : schemas)
        if (scalarSql(connection.db(), "SELECT 1 FROM pg_namespace WHERE nspname = ?", {schema}))
            execSql(connection.db(), SqlStatement("DROP TABLE IF EXISTS {from}.vonu_not_in_place").withSchemas(schema, schema));
    transaction.commit();
}

// Whether the data folder `folder` may use the book on `server`: its settings file names a
// database of that name holding one of these schemas, or cannot be read.
bool folderMayUse(const QString &folder, const ServerSettings &server)
{
    QFile settings(SettingsFile::path(folder));
    if (!settings.exists())
        return false;
    if (!settings.open(QIODevice::ReadOnly))
        return true;
    QString error;
    const std::optional<ServerSettings> named = readServerSettings(IniFile::fromText(QString::fromUtf8(settings.readAll())), &error);
    if (!named)
        return !error.isEmpty(); // the files (another book), or a section it cannot read
    const QStringList ours{server.loanSchema, server.customerSchema, server.archiveSchema};
    return named->database == server.database
        && (ours.contains(named->loanSchema) || ours.contains(named->customerSchema) || ours.contains(named->archiveSchema));
}

} // namespace

QStringList AsideSchemas::schemas() const
{
    return {m_server.loanSchema, m_server.customerSchema, m_server.archiveSchema};
}

AsideSchemas::~AsideSchemas()
{
    if (m_kept || !m_built)
        return;
    try {
        // The renames are one transaction: the loan schema's building name tells whether it landed,
        // even when its answer was lost.
        const bool landed = m_renaming && !DataFolder::schemaExists(m_server, DataFolder::buildingSchema(m_server.loanSchema));
        QList<std::pair<QString, QString>> back;
        QStringList building;
        for (const QString &schema : schemas()) {
            if (landed)
                back.append({schema, DataFolder::buildingSchema(schema)});
            building << DataFolder::buildingSchema(schema);
        }
        Database::moveServerSchemas(m_server, back, building);
    } catch (const Failure &) {
        // The server is gone: what is left is marked, and a later make drops it.
    }
}

QString AsideSchemas::build()
{
    using DataFolder::DatabaseKind;
    const DatabaseKind kinds[] = {DatabaseKind::Loan, DatabaseKind::Customer, DatabaseKind::Archive};
    const QString place = m_server.place();
    try {
        // One lock per schema name, the session's: a make that is killed or loses the server lets
        // them go. Makes of other schema names go on beside this one.
        m_makeLock.emplace(QStringLiteral("demo:make"), m_server, QStringLiteral("public"));
        for (const QString &schema : schemas())
            if (!scalarSql(m_makeLock->db(), "SELECT pg_try_advisory_lock(hashtext('vonu demo make'), hashtext(?))", {schema})
                     .value_or(false)
                     .toBool())
                return QStringLiteral("กำลังทำข้อมูลตัวอย่างบน %1 อยู่ (schema %2): รอให้ทำเสร็จก่อน").arg(place, schema);
        QStringList leftovers;
        for (const QString &schema : schemas()) {
            if (!DataFolder::schemaExists(m_server, schema))
                continue;
            const std::optional<QString> folder = markedFolder(m_server, schema);
            if (folder && !folderMayUse(*folder, m_server)) {
                leftovers << schema;
                continue;
            }
            if (folder)
                unmark(m_server, schemas()); // its folder is in place: so is the book
            return QStringLiteral("มี schema %1 อยู่แล้วบน %2: ข้อมูลตัวอย่างไม่ทับข้อมูลเดิม").arg(schema, place);
        }
        // What an interrupted make left under the own names: all of it, or none.
        if (auto error = Database::moveServerSchemas(m_server, {}, leftovers))
            return error->text();
        m_built = true;
        for (int i = 0; i < 3; ++i) {
            if (QString error = DataFolder::buildSchema(m_server, schemas()[i], kinds[i]); !error.isEmpty())
                return error;
            mark(m_server, DataFolder::buildingSchema(schemas()[i]), m_folder);
        }
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString AsideSchemas::putInPlace()
{
    QList<std::pair<QString, QString>> renames;
    for (const QString &schema : schemas())
        renames.append({DataFolder::buildingSchema(schema), schema});
    m_renaming = true;
    if (auto error = Database::moveServerSchemas(m_server, renames))
        return error->text();
    return {};
}

void AsideSchemas::keep()
{
    m_kept = true;
    try {
        unmark(m_server, schemas());
    } catch (const Failure &) {
        // The marks stay on a book its data folder names: the next make leaves it alone.
    }
}

} // namespace vonu
