/*
 * Keeps one table of card columns, each pairing a name with a getter that turns the row's field
 * into the value bound to storage. The column order and the lookup by name both come from this
 * table. CardColumns and CardValue walk the same list, so a field added there changes both the
 * order and the lookup at once. The table's order is the stored column order, with ID first.
 */
#include "cardrow.h"

#include "common/failure.h"

#include <functional>
#include <vector>

namespace vonu {

namespace {

using Getter = std::function<QVariant(const CardRow &)>;

struct Column
{
    QString name;
    Getter get;
};

// A number without a value becomes a null QVariant rather than 0, because a stored 0 is a value.
QVariant of(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}
// An invalid date likewise binds as Null.
QVariant of(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// This macro is for number and date fields: the `of` overloads turn a missing value into Null.
// Text fields use VONU_CARD_TEXT and bind their text as it is, the empty text included.
#define VONU_CARD_COLUMN(field)                                                                                                  \
    Column                                                                                                                       \
    {                                                                                                                            \
        QStringLiteral(#field), [](const CardRow &r) { return QVariant(of(r.field)); }                                           \
    }
#define VONU_CARD_TEXT(field)                                                                                                    \
    Column                                                                                                                       \
    {                                                                                                                            \
        QStringLiteral(#field), [](const CardRow &r) { return QVariant(r.field); }                                               \
    }

// The table is built once, on the first call; a function-local static makes that initialisation
// thread-safe.
const std::vector<Column> &columns()
{
    static const std::vector<Column> list = {
        Column{QStringLiteral("ID"), [](const CardRow &r) { return QVariant(r.ID); }},
        VONU_CARD_TEXT(Policy_no),
        Column{QStringLiteral("pay_no"), [](const CardRow &r) { return QVariant(r.pay_no); }},
        VONU_CARD_COLUMN(plan_date),
        VONU_CARD_COLUMN(pay_date),
        VONU_CARD_COLUMN(last_cal_after_pay),
        VONU_CARD_COLUMN(Lastest_PayDate),
        VONU_CARD_COLUMN(TodayIs),
        VONU_CARD_COLUMN(SystemDateIs),
        VONU_CARD_COLUMN(Next_Pay),
        VONU_CARD_TEXT(Previus_Pay),
        VONU_CARD_COLUMN(YodYokMa),
        VONU_CARD_COLUMN(YodYokMa2),
        VONU_CARD_COLUMN(deduc),
        VONU_CARD_COLUMN(Interest),
        VONU_CARD_COLUMN(Fee),
        VONU_CARD_COLUMN(plub),
        VONU_CARD_COLUMN(discount),
        VONU_CARD_COLUMN(Net_pay),
        VONU_CARD_COLUMN(Balance),
        VONU_CARD_COLUMN(balance2),
        VONU_CARD_COLUMN(ton_yokma),
        VONU_CARD_COLUMN(int_yokma),
        VONU_CARD_COLUMN(fee_yokma),
        VONU_CARD_COLUMN(plub_yokma),
        VONU_CARD_COLUMN(follow_yokma),
        VONU_CARD_COLUMN(ton_fwd),
        VONU_CARD_COLUMN(int_fwd),
        VONU_CARD_COLUMN(fee_fwd),
        VONU_CARD_COLUMN(plub_fwd),
        VONU_CARD_COLUMN(follow_fwd),
        VONU_CARD_TEXT(recv_no),
        VONU_CARD_TEXT(EN_recv),
        VONU_CARD_TEXT(C_Note),
        VONU_CARD_TEXT(wordsay),
        VONU_CARD_TEXT(pay_type),
        VONU_CARD_TEXT(bank),
        VONU_CARD_TEXT(cheq_no),
        VONU_CARD_COLUMN(ect2),
        VONU_CARD_COLUMN(ect3),
        VONU_CARD_TEXT(point_config),
    };
    return list;
}

#undef VONU_CARD_COLUMN
#undef VONU_CARD_TEXT

} // namespace

const QStringList &CardColumns()
{
    // Built once from the column table, so the names always follow its order.
    static const QStringList names = [] {
        QStringList out;
        for (const Column &c : columns())
            out << c.name;
        return out;
    }();
    return names;
}

QVariant CardValue(const CardRow &row, QStringView column)
{
    // Each call scans the columns in a line, and the first name equal without regard to case wins;
    // e.g. "policy_no" finds Policy_no.
    for (const Column &c : columns())
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.get(row);
    throw Failure(QStringLiteral("Unknown card column: ") + column.toString());
}

} // namespace vonu
