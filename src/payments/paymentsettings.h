#pragma once

#include <QString>

#include <optional>

namespace vonu {

// The settings-row values that payments and the interest run use.
struct PaymentSettings
{
    double Ect2_rate = 0;        // penalty-free grace days
    bool Cal_Int_Follow = false; // amounts brought forward bear interest
    QString pre_recv1;
    std::optional<double> run_recv;
    QString pre_recv2;
    std::optional<double> run_recv2;
    QString pre_VAT;
    std::optional<double> run_VAT;
    bool Fix_NextPay = false;
    std::optional<double> NextPayOn; // day of the month
    // Printing.
    QString recv_cfg;         // "1" the receipt, "2" receipt and copy on one sheet, else both in turn
    bool Recv_TTOnly = false; // amount-only receipts
    QString Policy_use;       // "1": documents name the contract by its number, else by its own number
};

} // namespace vonu
