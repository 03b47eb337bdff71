#pragma once

#include "payments/cardrow.h"
#include "payments/paymentactor.h"
#include "payments/paymentpanel.h"

#include <QString>

namespace vonu {

struct PaidRowInput
{
    CardRow row;                 // the clicked instalment
    CardRow next;                // the row after it (a click on the last row opens no view)
    QString method;              // the contract's interes_cal
    bool rowHasSnapshot = false; // a LatestPayment row was taken from `row`
    double graceDays = 0;        // Ect2_rate
    PaymentActor actor;          // the logged-in employee
};

// What the paid-instalment view shows: the row's stored values in the payment panel's boxes,
// the captions above them and whether "ยกเลิก" is offered. It recomputes nothing.
struct PaidRowView
{
    PaymentPanel panel;    // cutOffDate is the row's Last_Cal_After_Pay, receiptDate its pay_date
    QString balanceText;   // Label5 "ยอดคงเหลือยกมา " and YodYokMa
    QString daysSinceText; // Label25
    int daysLate = 0;      // cut-off date less the due date
    bool lateShown = false;
    QString lateText; // Label4, shown when daysLate is above the grace days
    bool cancelOffered = false;
};

// A column without a value shows as an empty box. The cancel is offered when CancelRefusal has
// no objection but the supervisor's login (a clerk's press is answered with that message), on
// the newest paid row (the row after it is unpaid), and only when that row's snapshot exists, so
// the view never offers what the cancel would refuse otherwise (a top-up row has none).
PaidRowView ViewPaidRow(const PaidRowInput &input);

} // namespace vonu
