#pragma once

#include <QString>

#include <optional>

namespace vonu {

// The documents the contract window prints, in the order of its print choice.
enum class ContractDocument { LoanContract, Guarantee, Agreement, DebtorCard1, DebtorCard2 };

struct ContractPrintInput
{
    ContractDocument document = ContractDocument::LoanContract;
    QString policyNo;             // T(0)
    QString refNo;                // T(67), the own contract number
    bool assetShown = false;      // Check1 ticked (a grey tick counts as not ticked)
    bool taxType1 = false;        // the tax option "บ/ช 1" chosen
    bool comKon = false;          // the lender is a juristic person
    QString policyUse;            // "1": the documents name the contract number, else the own number
    std::optional<bool> showRate; // the settings row's Show_rate; no value when it has none
};

// What one print hands the report engine: the report file (a name the data folder is put before,
// "\kuform.rpt"), formula slots 0 and 1 and the selection formula naming the contract. Slot 1 is
// empty for every document but the loan contract.
struct ContractReportCall
{
    QString file;
    QString formula0;  // "Policy = '<number>'"
    QString formula1;  // "Show_rate = 'True'" / 'False' / '' for the loan contract
    QString selection; // "{Policy.Policy_no} = '<contract number>'"
};

// The loan contract prints "\kuform2" when the collateral is shown, else "\kuform"; it, the
// guarantee contract "\kumform" and the agreement "\nabform" print their "_Kon" layout unless the
// lender is a juristic person. The debtor cards are "\Cardform.rpt", and "\Cardform2.rpt" for tax
// type 1 or "\Cardform2_2.rpt" otherwise, for every lender. Values go into the formulas as text
// literals (a quote mark doubled), so a number with a quote still names that contract.
ContractReportCall ContractPrintCall(const ContractPrintInput &input);

} // namespace vonu
