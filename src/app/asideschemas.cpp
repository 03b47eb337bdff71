#include "asideschemas.h"

#include "datafolder.h"

#include "common/database.h"
#include "common/failure.h"

#include <utility>

namespace vonu {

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
        // The server is gone: a later run drops the building schemas it finds (buildSchema).
    }
}

QString AsideSchemas::build()
{
    using DataFolder::DatabaseKind;
    const DatabaseKind kinds[] = {DatabaseKind::Loan, DatabaseKind::Customer, DatabaseKind::Archive};
    try {
        for (const QString &schema : schemas())
            if (DataFolder::schemaExists(m_server, schema))
                return QStringLiteral("มี schema %1 อยู่แล้วบน %2: ข้อมูลตัวอย่างไม่ทับข้อมูลเดิม").arg(schema, m_server.place());
        m_built = true;
        for (int i = 0; i < 3; ++i)
            if (QString error = DataFolder::buildSchema(m_server, schemas()[i], kinds[i]); !error.isEmpty())
                return error;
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

} // namespace vonu
