#pragma once

#include <QString>

namespace vonu {

// One employee row. The right texts are kept as stored (see accessright.h); the password never
// leaves the store.
struct Employee
{
    QString code;       // EN
    QString name;       // E_name
    QString policy;     // Policy: contracts
    QString card;       // Card: payments
    QString tool;       // tool: the tools menu
    QString blacklist;  // Blacklist: changing an opened contract, top-up, penalty tables
    QString bk;         // BK: customer data
    QString rs;         // RS: reports
    QString sp1;        // Sp1: kept, acted on by nothing
    bool admin = false; // supervisor: may unlock protected boxes and cancel payments
};

} // namespace vonu
