#pragma once

#include <QStringList>

namespace vonu::Columns {

// The column names of each table in their stored order. Code that copies rows by position (the
// archive moves, the payment snapshots) and the tests use these lists.

// Loan database.
const QStringList &settingsRow(); // config_setting
const QStringList &penaltyStep(); // each of penaltyTables()
const QStringList &employee();
const QStringList &printerTable();   // Printer_tb
const QStringList &kitchenPrinter(); // K_Printer
const QStringList &policy();         // Policy (also in the archive)
const QStringList &card();           // card (also in the archive)
const QStringList &latestPayment();  // LatestPayment: card's columns, then PayId
const QStringList &log();            // Log
const QStringList &interestLog();    // Interest
const QStringList &history();        // temp, spending, service
const QStringList &query2();         // the view of Policy joined with card

// Customer database.
const QStringList &customerSettingsRow(); // config_setting
const QStringList &customer();            // Customer, fifty columns
const QStringList &customerContains();    // the Customer columns of its trigram index
const QStringList &postCode();            // Post_code
const QStringList &preName();             // pre_name
const QStringList &nameList();            // size, status_cust
const QStringList &userColumn();          // user_column

// The six penalty step tables: Bank daily, weekly, monthly, then Finance daily, weekly, monthly.
const QStringList &penaltyTables();

} // namespace vonu::Columns
