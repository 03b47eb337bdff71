#pragma once

#include "common/failure.h"
#include "contracts/contractterms.h"
#include "payments/policyrow.h"

#include <QString>

#include <optional>
#include <vector>

namespace vonu {

// One row of a penalty step table: up to `duration` days late, `fee` percent per year.
struct PenaltyStep
{
    qint64 ID = 0;
    double duration = 0;
    double fee = 0;
};

// What the late-payment penalty depends on; the contract-rates panel shows `rateText`.
struct PenaltyTerms
{
    bool percent = false; // Plub_percent
    bool asTable = false; // PlubAsTable
    QString rateText;     // the penalty rate box; its leading number is the rate
    QString method;       // interes_cal
    QString period;       // period_pay
};

PenaltyTerms PenaltyTermsOf(const PolicyRow &policy);

struct Penalty
{
    double amount = 0; // unrounded; callers round to whole baht, halves to even
    QString tooltip;   // of the penalty caption, naming the rate used
};

// The penalty on `amount` outstanding for `days` late. `steps` are the rows of the contract's
// step table in the order read; they are used only in table mode.
// Refuses (NoPenaltyTable / EmptyPenaltyTable) a table-mode contract without a table or steps.
Result<Penalty> CalPlub(const PenaltyTerms &terms, const std::vector<PenaltyStep> &steps, double amount, int days);

// The interest run's penalty on a row `daysLate` (> 0) days past its due date: the contract's
// plub, taken as baht per day late, times the days; unrounded. The run uses it instead of CalPlub.
double RunPenalty(double plubPerDay, qint64 daysLate);

} // namespace vonu
