#pragma once

#include "common/sqlstatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

namespace vonu {

// One statement prepared once and run many times with bound values ("?", in order), for bulk
// rows. Every failure throws DbFailure; a run is a statement as SqlQuery describes.
class PreparedSql
{
public:
    PreparedSql(const QSqlDatabase &db, const SqlStatement &sql);
    void run(const QVariantList &values);
    // Rows of the last run (forward only).
    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    // Rows the last run changed; read it before the connection runs another statement.
    int rowsAffected() const { return m_query.numRowsAffected(); }
    // Ends the read of the last run, so it holds no read lock.
    void finish() { m_query.finish(); }

private:
    [[noreturn]] void fail() const;
    QSqlDatabase m_db;
    QSqlQuery m_query;
    bool m_writes = true;
};

} // namespace vonu
