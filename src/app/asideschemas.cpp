#include "asideschemas.h"

#include "datafolder.h"

#include "common/database.h"
#include "common/failure.h"

namespace vonu {

QStringList AsideSchemas::schemas() const
{
    return {m_server.loanSchema, m_server.customerSchema, m_server.archiveSchema};
}

AsideSchemas::~AsideSchemas()
{
    if (m_kept)
        return;
    try {
        for (const QString &schema : std::as_const(m_inPlace))
            Database::renameServerSchema(m_server, schema, DataFolder::buildingSchema(schema));
        for (const QString &schema : std::as_const(m_built))
            Database::dropServerSchema(m_server, DataFolder::buildingSchema(schema));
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
        for (int i = 0; i < 3; ++i) {
            m_built << schemas()[i];
            if (QString error = DataFolder::buildSchema(m_server, schemas()[i], kinds[i]); !error.isEmpty())
                return error;
        }
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString AsideSchemas::putInPlace()
{
    for (const QString &schema : schemas()) {
        if (QString error = DataFolder::putSchemaInPlace(m_server, schema); !error.isEmpty())
            return error;
        m_inPlace << schema;
    }
    return {};
}

} // namespace vonu
