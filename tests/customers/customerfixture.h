#pragma once

#include "admin/store/printerstore.h"
#include "app/datafolder.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "customers/store/postalcodes.h"
#include "support/testserver.h"
#include "common/session.h"
#include "common/database.h"
#include "common/report/reportfiles.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A data folder for the customer windows: new loan and customer databases (the customer one with
// the shipped postal codes, made once and copied for each test), opened as the shared
// connections, with a logged-in employee whose customer right is "อนุญาต".
class CustomerFixture
{
public:
    // Makes the template databases once per test program.
    static const QString &templateFolder()
    {
        static QTemporaryDir dir;
        static const QString path = [] {
            if (!vonu::DataFolder::createMissingDatabases(dir.filePath("koo.mdb"), dir.filePath("QXcustomer.mdb"),
                                                          dir.filePath("ClosedPolicy.mdb"))
                     .isEmpty())
                qFatal("cannot make the template data folder");
            return dir.path();
        }();
        return path;
    }

    CustomerFixture()
    {
        const QDir from(templateFolder());
        for (const char *file : {"koo.mdb", "QXcustomer.mdb"})
            QFile::copy(from.filePath(QLatin1StringView(file)), m_dir.filePath(QLatin1StringView(file)));
        vonu::Session::reset();
        vonu::LoginState &login = vonu::Session::login();
        login.drivePath = m_dir.path() + u'/';
        login.loanDbPath = m_dir.filePath("koo.mdb");
        login.custDbPath = m_dir.filePath("QXcustomer.mdb");
        login.rights.bk = QStringLiteral("อนุญาต");
        if (testsOnServer())
            openOnServer();
        else if (vonu::Database::openDatabases(login.loanDbPath, login.custDbPath))
            qFatal("cannot open the test databases");
        vonu::report::installReportDefinitions(m_dir.path());
    }
    ~CustomerFixture() { vonu::Database::closeAll(); }

    QSqlDatabase customers() const { return vonu::Database::customers(); }
    QString path() const { return m_dir.path(); }

    // Adds a customer whose code is its ID; `columns` names further columns and their values.
    qint64 addCustomer(const QString &name, const QVariantMap &columns = {})
    {
        const qint64 id = vonu::insertSql(customers(), "INSERT INTO Customer (C_name, city_call) VALUES (?, 'False')", {name});
        vonu::execSql(customers(), "UPDATE Customer SET C_code = ? WHERE ID = ?", {QString::number(id), id});
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            vonu::execSql(
                customers(),
                vonu::SqlStatement::withName("UPDATE Customer SET {name} = ? WHERE ID = ?", it.key(), customerColumns()),
                {it.value(), id});
        return id;
    }

    QVariant stored(qint64 id, const QString &column) const
    {
        return vonu::scalarSql(
                   customers(),
                   vonu::SqlStatement::withName("SELECT {name} FROM Customer WHERE ID = ?", column, customerColumns()), {id})
            .value_or(QVariant());
    }

    int count() const { return vonu::scalarSql(customers(), "SELECT count(*) FROM Customer")->toInt(); }

private:
    // New schemas on the test server made as a new data folder's databases are.
    static void openOnServer()
    {
        if (vonu::Database::openServer(newTestServerSchemas()))
            qFatal("cannot open the test server");
        vonu::LoanSchema::ensure(vonu::Database::loan());
        vonu::PrinterStore::addMissingReports(vonu::Database::loan());
        vonu::CustomerSchema::ensure(vonu::Database::customers());
        vonu::PostalCodes::installShipped(vonu::Database::customers());
    }
    static QStringList customerColumns();
    QTemporaryDir m_dir;
};

#include "common/schema/columns.h"

inline QStringList CustomerFixture::customerColumns()
{
    return vonu::Columns::customer();
}
