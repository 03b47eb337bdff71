#pragma once

#include "common/database.h"
#include "common/sqldialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// A trigger that makes one write fail, to prove a transaction leaves nothing behind. `when` is
// the embedded engine's trigger head, e.g. "BEFORE UPDATE OF Balance ON card WHEN OLD.pay_no = 3";
// on the server the same head runs a function that raises `message`. Throws DbFailure when the
// trigger cannot be made.
inline void injectFailure(const QSqlDatabase &db, const QString &name, const QString &when, const QString &message)
{
    QStringList statements;
    if (!vonu::SqlDialect::onServer(db)) {
        statements << QStringLiteral("CREATE TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, '%3'); END").arg(name, when, message);
    } else {
        const qsizetype w = when.indexOf(QStringLiteral(" WHEN "));
        const QString head = w < 0 ? when : when.left(w);
        const QString condition = w < 0 ? QString() : QStringLiteral(" WHEN (") + when.mid(w + 6) + u')';
        statements << QStringLiteral("CREATE OR REPLACE FUNCTION %1_fails() RETURNS trigger LANGUAGE plpgsql AS"
                                     " $$ BEGIN RAISE EXCEPTION '%2'; END $$")
                          .arg(name, message)
                   << QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW%3 EXECUTE FUNCTION %1_fails()").arg(name, head, condition);
    }
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw vonu::DbFailure(q.lastError().databaseText() + QStringLiteral(": ") + sql);
    }
}

// Removes a trigger injectFailure made on `table`.
inline void removeInjectedFailure(const QSqlDatabase &db, const QString &name, const QString &table)
{
    QSqlQuery q(db);
    q.exec(vonu::SqlDialect::onServer(db) ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table)
                                          : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
}
