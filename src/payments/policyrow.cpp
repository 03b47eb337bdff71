/*
 * Gives the data layer by-name access to PolicyRow fields as QVariant values. A static table pairs
 * each column name with a getter lambda, and PolicyValue searches that table by name. The of
 * overloads turn an invalid date or an empty optional into a null QVariant, and wrap every other
 * type with QVariant::fromValue. The stamp field is not in the table, so asking for it throws like
 * any other unknown name.
 */
#include "policyrow.h"

#include "common/failure.h"

#include <functional>
#include <vector>

namespace vonu {

namespace {

// One entry of the table: the column's name and a getter that reads that field from a row.
struct Column
{
    QString name;
    std::function<QVariant(const PolicyRow &)> get;
};

// As a non-template function, this exact match for QDate is chosen over the template, so an
// invalid date binds as null.
QVariant of(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
// An empty optional binds as null rather than as 0.
QVariant of(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}
template<typename T>
QVariant of(const T &v)
{
    return QVariant::fromValue(v);
}

// The macro stringizes the field, so each column's name and the member it reads are written only
// once and stay the same.
#define VONU_POLICY_COLUMN(field)                                                                                                \
    Column                                                                                                                       \
    {                                                                                                                            \
        QStringLiteral(#field), [](const PolicyRow &r) { return of(r.field); }                                                   \
    }

const std::vector<Column> &columns()
{
    // Built on first use and kept; it holds 47 columns. Adding a field to PolicyRow needs an entry
    // here before PolicyValue can reach it.
    static const std::vector<Column> list = {
        VONU_POLICY_COLUMN(PID),
        VONU_POLICY_COLUMN(Policy_no),
        VONU_POLICY_COLUMN(Ref_no),
        VONU_POLICY_COLUMN(Ku_ID),
        VONU_POLICY_COLUMN(Ku_name),
        VONU_POLICY_COLUMN(P_status),
        VONU_POLICY_COLUMN(Policy_date),
        VONU_POLICY_COLUMN(End_date),
        VONU_POLICY_COLUMN(last_pay),
        VONU_POLICY_COLUMN(last_int_cal),
        VONU_POLICY_COLUMN(last_cal_after_pay),
        VONU_POLICY_COLUMN(Close_date),
        VONU_POLICY_COLUMN(SystemDate),
        VONU_POLICY_COLUMN(interes_cal),
        VONU_POLICY_COLUMN(period_pay),
        VONU_POLICY_COLUMN(TAX_Type),
        VONU_POLICY_COLUMN(Amount),
        VONU_POLICY_COLUMN(ppp),
        VONU_POLICY_COLUMN(pay_no),
        VONU_POLICY_COLUMN(total_month),
        VONU_POLICY_COLUMN(Interest_rate),
        VONU_POLICY_COLUMN(Fee_rate),
        VONU_POLICY_COLUMN(Int_daily),
        VONU_POLICY_COLUMN(Fee_daily),
        VONU_POLICY_COLUMN(Int_Periodly),
        VONU_POLICY_COLUMN(Fee_periodly),
        VONU_POLICY_COLUMN(plub),
        VONU_POLICY_COLUMN(Plub_percent),
        VONU_POLICY_COLUMN(PlubAsTable),
        VONU_POLICY_COLUMN(Follow_rate),
        VONU_POLICY_COLUMN(Letter_rate),
        VONU_POLICY_COLUMN(Notice_rate),
        VONU_POLICY_COLUMN(Ect1_rate),
        VONU_POLICY_COLUMN(P_note),
        VONU_POLICY_COLUMN(Ku_Fname),
        VONU_POLICY_COLUMN(Ku_Lname),
        VONU_POLICY_COLUMN(K1_name),
        VONU_POLICY_COLUMN(K2_name),
        VONU_POLICY_COLUMN(En_Followup),
        VONU_POLICY_COLUMN(Ect2_detail),
        VONU_POLICY_COLUMN(Ect3_detail),
        VONU_POLICY_COLUMN(Image1),
        VONU_POLICY_COLUMN(Image2),
        VONU_POLICY_COLUMN(Image3),
        VONU_POLICY_COLUMN(dt_im1),
        VONU_POLICY_COLUMN(dt_im2),
        VONU_POLICY_COLUMN(dt_im3),
    };
    return list;
}

#undef VONU_POLICY_COLUMN

} // namespace

QVariant PolicyValue(const PolicyRow &row, QStringView column)
{
    // A linear search in which the first case-insensitive match wins. For example, "PAY_NO" reads
    // pay_no.
    for (const Column &c : columns())
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.get(row);
    throw Failure(QStringLiteral("Unknown contract column: ") + column.toString());
}

} // namespace vonu
