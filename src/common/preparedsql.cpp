#include "preparedsql.h"

#include "common/database.h"
#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "common/statementfailure.h"

#include <QSqlError>

namespace vonu {

PreparedSql::PreparedSql(const QSqlDatabase &db, const SqlStatement &sql) : m_db(db), m_query(db)
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(SqlDialect::textFor(db, sql)))
        fail();
}

void PreparedSql::run(const QVariantList &values)
{
    SqlTrace::report(m_db, m_query.lastQuery(), values);
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, BindableValue(values.at(i)));
    if (!m_query.exec())
        fail();
}

void PreparedSql::fail() const
{
    Database::throwStatementFailure(m_db, m_query.lastError());
}

} // namespace vonu
