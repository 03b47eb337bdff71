/*
 * Loads the postal-code list bundled as a Qt resource and copies it into an empty Post_code table.
 * shippedRows() parses and checks the whole file before installShipped() opens its transaction, so
 * a bad file writes nothing.
 */
#include "postalcodes.h"

#include "common/failure.h"
#include "common/preparedsql.h"
#include "common/sqlquery.h"

#include <QFile>

namespace vonu::PostalCodes {

QList<QStringList> shippedRows()
{
    QFile file(QStringLiteral(":/postcodes/Post_code.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("The postal-code list is missing from the program"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
        // Fields are split on every comma with no quoting, so a value that contains a comma makes
        // its line fail the five-field check.
        const QStringList fields = lines.at(i).split(u',');
        if (fields.size() != 5)
            throw Failure(QStringLiteral("The postal-code list has a bad line ") + QString::number(i + 1));
        rows.append(fields);
    }
    return rows;
}

void installShipped(const QSqlDatabase &db)
{
    // A table that already holds any row is left alone, so a second call adds nothing.
    if (scalarSql(db, "SELECT count(*) FROM Post_code")->toInt() > 0)
        return;
    const QList<QStringList> rows = shippedRows();
    Transaction tx(db);
    PreparedSql insert(db,
                       "INSERT INTO Post_code (location_code, Province, District, Sub_district, Post_code)"
                       " VALUES (?, ?, ?, ?, ?)");
    for (const QStringList &r : rows)
        insert.run({r[0], r[1], r[2], r[3], r[4]});
    tx.commitHousekeeping();
}

} // namespace vonu::PostalCodes
