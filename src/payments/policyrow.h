#pragma once

#include "common/rowstamp.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace vonu {

// The `Policy` columns that payments, the interest run and top-ups read or write.
// Values as in CardRow: a date without a value is an invalid QDate.
struct PolicyRow
{
    qint64 PID = 0;
    QString Policy_no;
    QString Ref_no;
    QString Ku_ID;
    QString Ku_name;
    bool P_status = true;
    QDate Policy_date;
    QDate End_date;
    QDate last_pay;
    QDate last_int_cal;
    QDate last_cal_after_pay;
    QDate Close_date;
    QDate SystemDate;
    QString interes_cal; // InterestMethod code "0" to "4"
    QString period_pay;  // "วัน", "สัปดาห์" or "เดือน"
    int TAX_Type = 0;    // 1 to 4; 0 when never written
    double Amount = 0;
    double ppp = 0;
    int pay_no = 0;
    double total_month = 0;
    double Interest_rate = 0;
    double Fee_rate = 0;
    // Baht per day (methods 0, 1, 4) or percent of the balance per day (2, 3); may have no value.
    std::optional<double> Int_daily;
    std::optional<double> Fee_daily;
    double Int_Periodly = 0;
    double Fee_periodly = 0;
    std::optional<double> plub; // percent per year when Plub_percent, else baht per day
    bool Plub_percent = false;
    bool PlubAsTable = false;
    double Follow_rate = 0;
    double Letter_rate = 0;
    double Notice_rate = 0;
    double Ect1_rate = 0;
    QString P_note;

    // Shown by the payment window only.
    QString Ku_Fname;
    QString Ku_Lname;
    QString K1_name;
    QString K2_name;
    QString En_Followup; // the collector's code
    QString Ect2_detail; // the court's province
    QString Ect3_detail; // the authorised representative
    QString Image1;      // stored documents: picture paths and their descriptions
    QString Image2;
    QString Image3;
    QString dt_im1;
    QString dt_im2;
    QString dt_im3;

    // Of the stored row this one was read from, as CardRow::stamp.
    RowStamp stamp;
};

// A column's value as the data layer binds it (Null for a date without a value). Throws Failure
// for a name that is not a column here (names are matched without regard to case).
QVariant PolicyValue(const PolicyRow &row, QStringView column);

} // namespace vonu
