#pragma once

#include "payments/cardrow.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vonu {

// One print of the payment window: the report files run one after the other (each a name that
// the data folder is put before: "\recvform.rpt"), the selection formula and formula 0.
struct ReportRun
{
    QStringList files;
    QString selection;
    QString formula0;
};

struct ReceiptPrintInput
{
    QString policyNo;
    int payNo = 0;
    bool topUpCheck = false; // a top-up row ("กู้เพิ่ม") prints its own report
    QString rowRecvNo;       // the receipt number of the row printed
    QString formula0;        // "next_pay = '…'": the next due date the receipt gives
    QString recv_cfg;        // "1" the receipt, "2" receipt and copy on one sheet, else both in turn
    bool recvTTOnly = false; // amount-only receipts
};

// The receipt of one instalment: "\LoanMore.rpt" for a top-up row when asked to check, else by
// recv_cfg and recvTTOnly; selected by contract number and instalment.
ReportRun ReceiptPrint(const ReceiptPrintInput &input);

// The debtor cards and the passbook head.
enum class DebtorCard { Type1, Type2, PassbookHead };

// Formula 0 names the contract by its number when policyUse is "1", else by its own number;
// the selection is always by contract number. Type 2 is "\Cardform2.rpt" for tax type 1, else
// "\Cardform2_2.rpt".
ReportRun DebtorCardPrint(DebtorCard card, const QString &policyNo, const QString &refNo, int taxType, const QString &policyUse);

// "next_pay = '…'", formula 0 of a receipt.
QString NextPayFormula(const QString &nextPayText);

// The next due date a receipt printed again gives, as the receipt printed at posting gave it:
// the paid-off text when that payment closed the contract (it is closed and no later row of
// `cards` holds a receipt or a top-up), else the next due date the payment stored on its row;
// nothing for a row that stored none.
QString ReprintNextPayText(const CardRow &paid, const std::vector<CardRow> &cards, bool contractOpen);

} // namespace vonu
