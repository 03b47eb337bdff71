#include "interestrun.h"

#include "common/dates.h"
#include "common/numbers.h"

namespace vonu {

const QStringList &InterestRunChange::CardColumns()
{
    static const QStringList list = {QStringLiteral("Interest"),   QStringLiteral("Fee"),
                                     QStringLiteral("plub"),       QStringLiteral("ton_yokma"),
                                     QStringLiteral("int_yokma"),  QStringLiteral("fee_yokma"),
                                     QStringLiteral("plub_yokma"), QStringLiteral("follow_yokma"),
                                     QStringLiteral("C_Note")};
    return list;
}

const QStringList &InterestRunChange::PolicyColumns()
{
    static const QStringList list = {QStringLiteral("last_int_cal")};
    return list;
}

InterestRunRow InterestRunRow::of(const CardRow &card, const PolicyRow &policy)
{
    return {card.Interest,   card.Fee,          card.plub,           card.plan_date,
            card.YodYokMa,   card.C_Note,       card.ton_yokma,      card.int_yokma,
            card.fee_yokma,  card.plub_yokma,   card.follow_yokma,   policy.plub,
            policy.last_int_cal, policy.interes_cal, policy.last_cal_after_pay, policy.Int_daily,
            policy.Fee_daily};
}

InterestRun::InterestRun(const QDate &runDate, bool calIntFollow)
    : m_runDate(runDate), m_calIntFollow(calIntFollow), m_runDateText(ShortDate(runDate))
{
}

const QString &InterestRun::dateText(const QDate &date) const
{
    const qint64 day = date.isValid() ? date.toJulianDay() : 0;
    auto it = m_dateTexts.find(day);
    if (it == m_dateTexts.end())
        it = m_dateTexts.insert(day, ShortDate(date));
    return *it;
}

std::optional<InterestRunChange> InterestRun::compute(const InterestRunRow &row) const
{
    if (!row.last_int_cal.isValid())
        return std::nullopt;
    const qint64 n = row.last_int_cal.daysTo(m_runDate);
    if (n <= 0)
        return std::nullopt;

    InterestRunChange c{row.Interest, row.Fee, row.plub, row.ton_yokma, row.int_yokma,
                        row.fee_yokma, row.plub_yokma, row.follow_yokma, QString(), m_runDate};
    if (row.plan_date.isValid()) {
        const qint64 late = row.plan_date.daysTo(m_runDate);
        if (late > 0)
            c.plub = row.policyPlub * double(late);
    }

    c.C_Note = QStringLiteral("ดบ และ ธน ตั้งแต่วันที่ ") + dateText(row.last_cal_after_pay)
        + QStringLiteral(" ถึงวันที่ ") + m_runDateText + QStringLiteral(" รวม ")
        + (row.last_cal_after_pay.isValid() ? QString::number(row.last_cal_after_pay.daysTo(m_runDate))
                                               : QString())
        + QStringLiteral(" วัน");

    const double days = double(n);
    if (row.interes_cal == u"1") {
        c.Interest = RoundAt(row.Int_daily * days, 0.01);
        c.Fee = RoundAt(row.Fee_daily * days, 0.01);
    } else if (row.YodYokMa) {
        const double balance = *row.YodYokMa;
        c.Interest = RoundAt(balance * row.Int_daily * days / 100, 0.01);
        c.Fee = RoundAt(balance * row.Fee_daily * days / 100, 0.01);
    }

    if (m_calIntFollow) {
        const double rate = row.Int_daily + row.Fee_daily;
        for (std::optional<double> *item : {&c.ton_yokma, &c.int_yokma, &c.fee_yokma, &c.plub_yokma, &c.follow_yokma})
            if (*item && **item != 0)
                **item += RoundAt(rate * **item * days / 100, 0.01);
    }
    return c;
}

} // namespace vonu
