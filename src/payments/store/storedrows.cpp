/*
 * Turns a query's QSqlRecord into the CardRow and PolicyRow values the payment rules work on, and
 * reads single stored numbers and dates by the same rules. A private Reader wraps one record and
 * finds columns by name. It tries the field just after the last one found before it searches, so
 * fields read in the query's order cost no lookup. CardRowFrom and PolicyRowFrom each build one
 * Reader and read every field through it as text, optional number, number-or-0, date or flag. They
 * then take the row's stamp with StampOf from the whole record.
 */
#include "storedrows.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/sqlquery.h"
#include "common/storedflag.h"

namespace vonu {

std::optional<double> StoredNumber(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    // The emptiness check comes before parsing, so "" reads as no value rather than as whatever
    // LeadingNumber makes of it.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.isEmpty())
            return std::nullopt;
        return LeadingNumber(t);
    }
    return v.toDouble();
}

QDate StoredDate(const QVariant &v)
{
    // A non-null value is always handed to ParseStoredDate as text, whatever type the driver
    // returned.
    return v.isNull() ? QDate() : ParseStoredDate(v.toString());
}

namespace {

// Keeps a reference to the record, so a Reader must not outlive it. Here each Reader lives only
// inside one ...From call.
class Reader
{
public:
    explicit Reader(const QSqlRecord &record) : m_record(record) {}

    // The columns are asked for mostly in the order the query gives them, so the one after the
    // last found is tried first: a card of hundreds of rows is read without a search per value.
    QVariant raw(const QString &column) const
    {
        // Example: after "Policy_no" is found at index 1, m_next is 2. A request for "pay_no"
        // first compares field 2's name without regard to case and skips indexOf when it matches.
        int i = m_next;
        // The guess can also fail past the last field. Either way QSqlRecord::indexOf, which also
        // ignores case, searches the whole record.
        if (i >= m_record.count() || m_record.fieldName(i).compare(column, Qt::CaseInsensitive) != 0)
            i = m_record.indexOf(column);
        // A column the query lacks gives an invalid QVariant and leaves m_next unchanged, so text
        // reads it as "", number as nullopt and date as an invalid QDate.
        if (i < 0)
            return {};
        // The next request starts its guess one field past this one.
        m_next = i + 1;
        return m_record.value(i);
    }
    QString text(const QString &column) const
    {
        const QVariant v = raw(column);
        // A Null value is returned as an empty QString rather than converted.
        return v.isNull() ? QString() : v.toString();
    }
    std::optional<double> number(const QString &column) const { return StoredNumber(raw(column)); }
    // For fields the row type keeps as plain numbers: a missing or empty value counts as 0.
    double numberOr0(const QString &column) const { return number(column).value_or(0.0); }
    QDate date(const QString &column) const { return StoredDate(raw(column)); }
    bool flag(const QString &column) const { return StoredFlag(raw(column)); }

private:
    const QSqlRecord &m_record;
    // Mutable so the const accessors can move the guess forward.
    mutable int m_next = 0;
};

} // namespace

CardRow CardRowFrom(const QSqlRecord &record)
{
    const Reader r(record);
    CardRow c;
    // A missing or Null ID reads as 0.
    c.ID = r.raw(QStringLiteral("ID")).toLongLong();
    c.Policy_no = r.text(QStringLiteral("Policy_no"));
    // Read as a number and truncated by int(), so a stored 3.0 gives 3, and a missing value gives
    // 0.
    c.pay_no = int(r.numberOr0(QStringLiteral("pay_no")));
    c.plan_date = r.date(QStringLiteral("plan_date"));
    c.pay_date = r.date(QStringLiteral("pay_date"));
    c.last_cal_after_pay = r.date(QStringLiteral("last_cal_after_pay"));
    c.Lastest_PayDate = r.date(QStringLiteral("Lastest_PayDate"));
    c.TodayIs = r.date(QStringLiteral("TodayIs"));
    c.SystemDateIs = r.date(QStringLiteral("SystemDateIs"));
    c.Next_Pay = r.date(QStringLiteral("Next_Pay"));
    c.Previus_Pay = r.text(QStringLiteral("Previus_Pay"));
    // These amounts stay optional, so a column without a value stays apart from a stored 0.
    c.YodYokMa = r.number(QStringLiteral("YodYokMa"));
    c.YodYokMa2 = r.number(QStringLiteral("YodYokMa2"));
    c.deduc = r.number(QStringLiteral("deduc"));
    c.Interest = r.number(QStringLiteral("Interest"));
    c.Fee = r.number(QStringLiteral("Fee"));
    c.plub = r.number(QStringLiteral("plub"));
    c.discount = r.number(QStringLiteral("discount"));
    c.Net_pay = r.number(QStringLiteral("Net_pay"));
    c.Balance = r.number(QStringLiteral("Balance"));
    c.balance2 = r.number(QStringLiteral("balance2"));
    c.ton_yokma = r.number(QStringLiteral("ton_yokma"));
    c.int_yokma = r.number(QStringLiteral("int_yokma"));
    c.fee_yokma = r.number(QStringLiteral("fee_yokma"));
    c.plub_yokma = r.number(QStringLiteral("plub_yokma"));
    c.follow_yokma = r.number(QStringLiteral("follow_yokma"));
    c.ton_fwd = r.number(QStringLiteral("ton_fwd"));
    c.int_fwd = r.number(QStringLiteral("int_fwd"));
    c.fee_fwd = r.number(QStringLiteral("fee_fwd"));
    c.plub_fwd = r.number(QStringLiteral("plub_fwd"));
    c.follow_fwd = r.number(QStringLiteral("follow_fwd"));
    c.recv_no = r.text(QStringLiteral("recv_no"));
    c.EN_recv = r.text(QStringLiteral("EN_recv"));
    c.C_Note = r.text(QStringLiteral("C_Note"));
    c.wordsay = r.text(QStringLiteral("wordsay"));
    c.pay_type = r.text(QStringLiteral("pay_type"));
    c.bank = r.text(QStringLiteral("bank"));
    c.cheq_no = r.text(QStringLiteral("cheq_no"));
    c.ect2 = r.number(QStringLiteral("ect2"));
    c.ect3 = r.number(QStringLiteral("ect3"));
    c.point_config = r.text(QStringLiteral("point_config"));
    // The stamp is taken from the record itself, not through the Reader.
    c.stamp = StampOf(record);
    return c;
}

PolicyRow PolicyRowFrom(const QSqlRecord &record)
{
    const Reader r(record);
    PolicyRow p;
    // A missing PID reads as 0, as ID does for a card row.
    p.PID = r.raw(QStringLiteral("PID")).toLongLong();
    p.Policy_no = r.text(QStringLiteral("Policy_no"));
    p.Ref_no = r.text(QStringLiteral("Ref_no"));
    p.Ku_ID = r.text(QStringLiteral("Ku_ID"));
    p.Ku_name = r.text(QStringLiteral("Ku_name"));
    // Flags go through StoredFlag, so any non-zero number or the text "True" gives true.
    p.P_status = r.flag(QStringLiteral("P_status"));
    p.Policy_date = r.date(QStringLiteral("Policy_date"));
    p.End_date = r.date(QStringLiteral("End_date"));
    p.last_pay = r.date(QStringLiteral("last_pay"));
    p.last_int_cal = r.date(QStringLiteral("last_int_cal"));
    p.last_cal_after_pay = r.date(QStringLiteral("last_cal_after_pay"));
    p.Close_date = r.date(QStringLiteral("Close_date"));
    p.SystemDate = r.date(QStringLiteral("SystemDate"));
    p.interes_cal = r.text(QStringLiteral("interes_cal"));
    p.period_pay = r.text(QStringLiteral("period_pay"));
    p.TAX_Type = int(r.numberOr0(QStringLiteral("TAX_Type")));
    p.Amount = r.numberOr0(QStringLiteral("Amount"));
    p.ppp = r.numberOr0(QStringLiteral("ppp"));
    p.pay_no = int(r.numberOr0(QStringLiteral("pay_no")));
    p.total_month = r.numberOr0(QStringLiteral("total_month"));
    p.Interest_rate = r.numberOr0(QStringLiteral("Interest_rate"));
    p.Fee_rate = r.numberOr0(QStringLiteral("Fee_rate"));
    // Int_daily, Fee_daily and plub keep nullopt for no value. The other rates and amounts read a
    // missing value as 0.
    p.Int_daily = r.number(QStringLiteral("Int_daily"));
    p.Fee_daily = r.number(QStringLiteral("Fee_daily"));
    p.Int_Periodly = r.numberOr0(QStringLiteral("Int_Periodly"));
    p.Fee_periodly = r.numberOr0(QStringLiteral("Fee_periodly"));
    p.plub = r.number(QStringLiteral("plub"));
    p.Plub_percent = r.flag(QStringLiteral("Plub_percent"));
    p.PlubAsTable = r.flag(QStringLiteral("PlubAsTable"));
    p.Follow_rate = r.numberOr0(QStringLiteral("Follow_rate"));
    p.Letter_rate = r.numberOr0(QStringLiteral("Letter_rate"));
    p.Notice_rate = r.numberOr0(QStringLiteral("Notice_rate"));
    p.Ect1_rate = r.numberOr0(QStringLiteral("Ect1_rate"));
    p.P_note = r.text(QStringLiteral("P_note"));
    p.Ku_Fname = r.text(QStringLiteral("Ku_Fname"));
    p.Ku_Lname = r.text(QStringLiteral("Ku_Lname"));
    p.K1_name = r.text(QStringLiteral("K1_name"));
    p.K2_name = r.text(QStringLiteral("K2_name"));
    p.En_Followup = r.text(QStringLiteral("En_Followup"));
    p.Ect2_detail = r.text(QStringLiteral("Ect2_detail"));
    p.Ect3_detail = r.text(QStringLiteral("Ect3_detail"));
    p.Image1 = r.text(QStringLiteral("Image1"));
    p.Image2 = r.text(QStringLiteral("Image2"));
    p.Image3 = r.text(QStringLiteral("Image3"));
    p.dt_im1 = r.text(QStringLiteral("dt_im1"));
    p.dt_im2 = r.text(QStringLiteral("dt_im2"));
    p.dt_im3 = r.text(QStringLiteral("dt_im3"));
    p.stamp = StampOf(record);
    return p;
}

} // namespace vonu
