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

std::optional<InterestRunChange> InterestRun::compute(const CardRow &card, const PolicyRow &policy) const
{
    if (!policy.last_int_cal.isValid())
        return std::nullopt;
    const qint64 n = policy.last_int_cal.daysTo(m_runDate);
    if (n <= 0)
        return std::nullopt;

    InterestRunChange c{card.Interest, card.Fee, card.plub, card.ton_yokma, card.int_yokma,
                        card.fee_yokma, card.plub_yokma, card.follow_yokma, QString(), m_runDate};
    if (card.plan_date.isValid()) {
        const qint64 late = card.plan_date.daysTo(m_runDate);
        if (late > 0)
            c.plub = policy.plub * double(late);
    }

    c.C_Note = QStringLiteral("ดบ และ ธน ตั้งแต่วันที่ ") + dateText(policy.last_cal_after_pay)
        + QStringLiteral(" ถึงวันที่ ") + m_runDateText + QStringLiteral(" รวม ")
        + (policy.last_cal_after_pay.isValid() ? QString::number(policy.last_cal_after_pay.daysTo(m_runDate))
                                               : QString())
        + QStringLiteral(" วัน");

    const double days = double(n);
    if (policy.interes_cal == u"1") {
        c.Interest = RoundAt(policy.Int_daily * days, 0.01);
        c.Fee = RoundAt(policy.Fee_daily * days, 0.01);
    } else if (card.YodYokMa) {
        const double balance = *card.YodYokMa;
        c.Interest = RoundAt(balance * policy.Int_daily * days / 100, 0.01);
        c.Fee = RoundAt(balance * policy.Fee_daily * days / 100, 0.01);
    }

    if (m_calIntFollow) {
        const double rate = policy.Int_daily + policy.Fee_daily;
        for (std::optional<double> *item : {&c.ton_yokma, &c.int_yokma, &c.fee_yokma, &c.plub_yokma, &c.follow_yokma})
            if (*item && **item != 0)
                **item += RoundAt(rate * **item * days / 100, 0.01);
    }
    return c;
}

} // namespace vonu
