#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

namespace vonu::PostalCodes {

// The Thai postal-code list shipped with the program (data/postcodes/Post_code.csv): one row per
// sub-district and postcode, each as location_code, Province, District, Sub_district, Post_code.
QList<QStringList> shippedRows();

// Fills the Post_code table of a new customer database with the shipped list, in one
// transaction. A table that already has rows is left as it is. Throws Failure.
void installShipped(const QSqlDatabase &db);

} // namespace vonu::PostalCodes
