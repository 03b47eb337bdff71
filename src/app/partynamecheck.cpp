/*
 * Compares each contract's stored borrower name with the name of the customer that its code points
 * to, and reports the differences. run reads the folder's start-up settings and opens the loan and
 * customer databases, either on the server with their schemas or from their paths. It then passes
 * both databases to find and writes one tab-separated line per mismatch, followed by a count.
 * Errors come back as text instead of output.
 */
#include "partynamecheck.h"

#include "common/failure.h"
#include "common/scopedconnection.h"
#include "common/settingsfile.h"
#include "common/sqlquery.h"

#include <QTextStream>

#include <memory>

namespace vonu::PartyNameCheck {

namespace {

QString nameOf(const QVariant &first, const QVariant &last)
{
    // Each part is trimmed and the parts are joined with one space, then the result is trimmed
    // again so that a missing part leaves no stray blank. For example, " X " and a null value give
    // "X".
    return QString(first.toString().trimmed() + u' ' + last.toString().trimmed()).trimmed();
}

std::unique_ptr<ScopedConnection> open(const QString &name, const std::optional<ServerSettings> &server, const QString &path,
                                       const QString &schema)
{
    // With a server in the settings the connection uses the given schema; otherwise it is made
    // from the path alone.
    if (server)
        return std::make_unique<ScopedConnection>(name, *server, schema);
    return std::make_unique<ScopedConnection>(name, path);
}

} // namespace

QList<Mismatch> find(const QSqlDatabase &loan, const QSqlDatabase &customers)
{
    QList<Mismatch> out;
    SqlQuery contracts(loan, "SELECT Policy_no, Ku_code, Ku_name, Ku_Fname, Ku_Lname FROM Policy ORDER BY Policy_no");
    while (contracts.next()) {
        Mismatch m{contracts.at(0).toString(), contracts.at(1).toString(), contracts.at(2).toString(),
                   nameOf(contracts.at(3), contracts.at(4)), {}};
        // LIMIT 1 on ID order picks the lowest-ID customer when several share a code. With no
        // match, customerName stays empty, so it differs from any non-empty stored name but equals
        // an empty one.
        SqlQuery customer(customers, "SELECT C_name, C_Sname FROM Customer WHERE C_code = ? ORDER BY ID LIMIT 1", {m.code});
        if (customer.next())
            m.customerName = nameOf(customer.at(0), customer.at(1));
        if (m.customerName != m.storedName)
            out.append(m);
    }
    return out;
}

QString run(const QString &folder, QTextStream &out)
{
    const SettingsFile::Startup s = SettingsFile::readStartup(folder);
    if (!s.fileExists)
        return SettingsFile::path(folder) + QStringLiteral(": no such settings file");
    if (!s.serverError.isEmpty())
        return SettingsFile::path(folder) + QStringLiteral(": ") + s.serverError;
    try {
        const auto loan = open(QStringLiteral("check:loan"), s.server, s.loanDbPath, s.server ? s.server->loanSchema : QString());
        const auto customers =
            open(QStringLiteral("check:customer"), s.server, s.custDbPath, s.server ? s.server->customerSchema : QString());
        const QList<Mismatch> found = find(loan->db(), customers->db());
        for (const Mismatch &m : found)
            out << m.policyNo << '\t' << m.code << '\t' << m.nameLine << "\tstored: " << m.storedName
                << "\tcustomer: " << (m.customerName.isEmpty() ? QStringLiteral("(none with this code)") : m.customerName)
                << '\n';
        out << found.size() << " contract(s) whose borrower's stored name is not that of the customer with its code\n";
    } catch (const Failure &e) {
        return e.message();
    }
    return {};
}

} // namespace vonu::PartyNameCheck
