#pragma once

#include "payments/policyrow.h"

#include <QDate>
#include <QString>

#include <array>

namespace vonu {

// A contract as the payment window's header, rates panel and documents panel show it: every box
// as text, filled from one contract row (a rate without a value shows as an empty box).
struct ContractDisplay
{
    QString caption;                      // the window's caption: the calculation type
    QString policyNo;                     // T(0)
    QString refNo;                        // T(9)
    QString amount;                       // T(4), whole baht with thousands separators, empty for 0
    QString totalMonth;                   // Text30
    QString intDaily;                     // Text25, at least one and at most eight decimals
    QString feeDaily;                     // Text27
    QString intPeriodly;                  // Text28
    QString feePeriodly;                  // Text29
    QString interestRate;                 // T(57)
    QString feeRate;                      // T(58)
    QString penaltyRate;                  // T(59)
    bool penaltyPercent = false;          // Label26 "%ของยอดค้าง" shown
    bool penaltyAsTable = false;          // Check5 ticked and "ตาราง" shown in place of T(59) (PenaltyByTable)
    QString followRate;                   // T(60)
    QString letterRate;                   // T(61)
    QString noticeRate;                   // T(62)
    QString otherRate;                    // T(63)
    QString courtProvince;                // T(64)
    QString representative;               // T(65)
    QString instalment;                   // T(5)
    QString periodWord;                   // Combo2
    QString instalments;                  // T(6)
    QString memo;                         // Text26
    QDate endDate;                        // DTPicker2
    QDate policyDate;                     // DTPicker3
    QString followUp;                     // T(8)
    QString borrower;                     // T(1)
    QString guarantor1;                   // T(2)
    QString guarantor2;                   // T(3)
    QString summary;                      // Label22
    std::array<QString, 3> documentPaths; // Text8, Text9, Text12
    std::array<QString, 3> documentNotes; // Text16, Text17, Text18
};

ContractDisplay ContractDisplayOf(const PolicyRow &policy);

// The window's caption for a calculation method; any code but "0" to "3" reads as "4".
QString PaymentCaption(const QString &method);

// "##,###": whole baht (a half away from zero) with thousands separators; 0 gives "".
QString GroupedWholeText(double value);

// "###0.0#######": half-to-even at eight decimals, always at least one decimal (2 -> "2.0").
QString EightDecimalsText(double value);

} // namespace vonu
