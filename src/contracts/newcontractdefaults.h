#pragma once

#include "contractsettings.h"
#include "contractterms.h"
#include "common/dates.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vonu {

struct NewContractInput
{
    QString PolicyPrefix = {};    // "01-", "02-", "03-" from the opener; other texts number nothing
    InterestMethod mode;          // the confirmed calculation mode; no default
    QDate issueDate = {};         // confirmed on the confirmation panel
    QDate today = Clock::today(); // its year and month go into the contract number
    ContractSettings settings = {};
};

// The boxes of a new contract after the window is emptied, as texts, named after the contract
// columns they are saved to. An empty optional means "leave the control as it is".
struct NewContractValues
{
    QString policy_no;           // empty for an unknown prefix
    QString ref_no;              // own contract number: Bank the counter text, Finance the receipt prefix + it
    qint64 counter = 0;          // the kind's counter value both numbers were made from
    std::optional<int> TAX_Type; // the tax option to choose (1 to 4), none for other settings

    QString Interest_rate;
    QString Fee_rate;
    QString plub;                           // " " for an unknown prefix, "" when taken from the table
    std::optional<bool> Plub_percent;       // Check4
    std::optional<bool> PlubAsTable;        // Check5
    std::optional<bool> showPercentCaption; // "%ต่อปีของยอดค้าง" beside the penalty

    bool fee_one_add = false;
    bool service_one_add = false;
    QString fee_one; // "2.5%"
    QString service_one;

    QString Payan1;
    QString Payan2;
    QString Payan3;
    QString Follow_rate;
    QString Letter_rate;
    QString Notice_rate;
    QString Ect1_rate;
    QString ect1_detail;
    QString Ect2_detail;
    QString Ect3_detail;

    QDate Policy_date;
    std::optional<QDate> First_pay_date; // one step after the contract date; none for unknown prefix
};

// Defaults and numbering of a new contract. The counter is only read: the save advances it.
NewContractValues NewContractDefaults(const NewContractInput &input);

} // namespace vonu
