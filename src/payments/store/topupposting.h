#pragma once

#include "common/failure.h"
#include "payments/topup.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace vonu {

struct TopUpRequest
{
    QString policyNo;
    TopUpOpening opening; // the panel's totals as it opened
    QString amount;       // "ยอดกู้เพิ่ม" as typed
    QString remark;       // "บันทึกเพิ่มเติม"
    QString operatorCode; // the logged-in employee
    QDate topUpDate;      // the payment panel's cut-off date
    PaymentActor actor;   // the logged-in employee, as the session holds it
};

// Books a top-up in one transaction that takes the write lock first: re-reads the contract and
// its card, plans it (refusing a top-up the contract's method or the actor's rights do not
// allow, an amount of zero or less and a last row that is no longer unpaid)
// and writes the closed "กู้เพิ่ม" row, the contract's last_pay and the new unpaid row. A row
// changed by another workstation meanwhile is refused (ChangedElsewhere); a refusal or a fault
// (DbFailure) changes nothing.
Result<TopUpPlan> PostTopUp(const QSqlDatabase &db, const TopUpRequest &request);

} // namespace vonu
