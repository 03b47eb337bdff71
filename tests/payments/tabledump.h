#pragma once

#include "common/sqlquery.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <initializer_list>

// A stored value as text; Null is told apart from an empty text and from 0 (the server's driver
// gives a Null number as a null QVariant that reads as "0").
inline QString storedText(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

// Every row of the given queries as text, to see that an action changed nothing.
inline QStringList dumpRows(const QSqlDatabase &db, std::initializer_list<const char *> queries)
{
    QStringList out;
    for (const char *sql : queries) {
        QSqlQuery q(db);
        q.exec(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << storedText(q.value(i));
            out << row.join(u'|');
        }
    }
    return out;
}

// The query's current row as "column=value" texts, each column named as the schema names it
// (the server gives every name in lower case).
inline QStringList namedValues(const vonu::SqlQuery &query, const QStringList &columns)
{
    QStringList values;
    for (const QString &column : columns)
        values << column + u'=' + storedText(query.value(column));
    return values;
}
