/*
 * Prepares one statement in its connection's dialect and runs it many times. Each run traces the
 * text and values, binds them by position, and tells runStatement whether the text writes; a
 * failed prepare throws through fail.
 */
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
    const QString text = SqlDialect::textFor(db, sql);
    m_writes = writesData(text);
    if (!m_query.prepare(text))
        fail();
}

void PreparedSql::run(const QVariantList &values)
{
    SqlTrace::report(m_db, m_query.lastQuery(), values);
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, BindableValue(values.at(i)));
    runStatement(m_db, m_query, m_writes);
}

void PreparedSql::fail() const
{
    Database::throwStatementFailure(m_db, m_query.lastError());
}

} // namespace vonu
