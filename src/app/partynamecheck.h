#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QTextStream;

namespace vonu::PartyNameCheck {

// A stored contract whose borrower's first and last name (Ku_Fname, Ku_Lname) are not those of
// the customer its code (Ku_code) names, as a lookup that left the previous borrower's hidden
// name boxes could store them. Listed for the lender to correct; nothing is rewritten.
struct Mismatch
{
    QString policyNo;
    QString code;         // Ku_code
    QString nameLine;     // Ku_name, as the documents print it
    QString storedName;   // Ku_Fname and Ku_Lname
    QString customerName; // C_name and C_Sname of that code; empty when no customer has it
};

// Every contract of `loan`, open or closed, in contract-number order, against the customer of
// `customers` whose code equals its Ku_code (blanks around the names do not count). Throws
// DbFailure.
QList<Mismatch> find(const QSqlDatabase &loan, const QSqlDatabase &customers);

// vonu --check-names DIR: the contracts of data folder `folder`, one a line, then their count.
// Returns the error that stopped it, or the empty text.
QString run(const QString &folder, QTextStream &out);

} // namespace vonu::PartyNameCheck
