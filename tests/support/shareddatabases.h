#pragma once

#include "common/database.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "testserver.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// New loan and customer databases in `dir` with the current schema, opened as the shared
// connections (LoanConn, CustConn). Closes whatever was open before.
inline void openNewSharedDatabases(const QString &dir)
{
    vonu::Database::closeAll();
    if (testsOnServer()) {
        if (auto error = vonu::Database::openServer(newTestServerSchemas()))
            throw vonu::DbFailure(error->description, error->number);
        vonu::LoanSchema::ensure(vonu::Database::loan());
        vonu::CustomerSchema::ensure(vonu::Database::customers());
        return;
    }
    const QString loan = QDir(dir).filePath(QStringLiteral("koo.mdb"));
    const QString customers = QDir(dir).filePath(QStringLiteral("QXcustomer.mdb"));
    for (const QString &path : {loan, customers})
        if (auto error = vonu::Database::createFile(path))
            throw vonu::DbFailure(error->description, error->number);
    if (auto error = vonu::Database::openDatabases(loan, customers))
        throw vonu::DbFailure(error->description, error->number);
    vonu::LoanSchema::ensure(vonu::Database::loan());
    vonu::CustomerSchema::ensure(vonu::Database::customers());
}

// A data folder of its own for each test: open() makes a new folder with new shared databases
// and returns its path (without a trailing "/").
class FreshDataFolders
{
public:
    ~FreshDataFolders() { vonu::Database::closeAll(); }
    QString open()
    {
        const QString folder = m_root.filePath(QString::number(++m_count));
        QDir().mkpath(folder);
        openNewSharedDatabases(folder);
        return folder;
    }

private:
    QTemporaryDir m_root;
    int m_count = 0;
};

// Closes every top-level window and lets those that delete themselves go.
inline void closeEveryWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
