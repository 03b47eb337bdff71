#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <initializer_list>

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
                row << q.value(i).toString();
            out << row.join(u'|');
        }
    }
    return out;
}
