#include "contractreading.h"

#include "common/dates.h"

#include <algorithm>
#include <limits>

namespace vonu {

namespace {

// The card marks as the payment rules write them.
const QString Unpaid = QStringLiteral("-");
const QString TopUp = QStringLiteral("กู้เพิ่ม");

QString instalment(int payNo)
{
    return QStringLiteral("งวดที่ ") + QString::number(payNo);
}

const CardReading *byId(const std::vector<CardReading> &rows, qint64 id)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const CardReading &r) { return r.ID == id; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

bool MoneyMovedSince(const ContractReading &asRead, const ContractReading &now)
{
    if (asRead.policy != now.policy || asRead.card.size() != now.card.size())
        return true;
    for (std::size_t i = 0; i < now.card.size(); ++i)
        if (asRead.card[i].ID != now.card[i].ID || asRead.card[i].recv_no != now.card[i].recv_no)
            return true;
    return false;
}

QStringList ChangesSince(const ContractReading &asRead, const ContractReading &now)
{
    QStringList changes;
    const bool interestRun = now.last_int_cal.isValid() && now.last_int_cal != asRead.last_int_cal;
    // A receipt on a full schedule writes every later unpaid row too (the amounts it carries
    // forward, the balance it lowers): those rows are its own, not an edit.
    int firstReceipt = std::numeric_limits<int>::max();
    for (const CardReading &before : asRead.card) {
        const CardReading *after = byId(now.card, before.ID);
        if (after && before.recv_no == Unpaid && after->recv_no != Unpaid && after->recv_no != TopUp)
            firstReceipt = std::min(firstReceipt, after->pay_no);
    }
    bool rowChanged = false;
    for (const CardReading &before : asRead.card) {
        const CardReading *after = byId(now.card, before.ID);
        if (!after) {
            // A cancel removes the row its payment added; the paid row says so below.
            if (before.recv_no != Unpaid)
                rowChanged = true;
            continue;
        }
        if (after->stamp == before.stamp)
            continue;
        if (before.recv_no == Unpaid && after->recv_no == TopUp)
            changes << QStringLiteral("กู้เพิ่ม (") + instalment(after->pay_no) + u')';
        else if (before.recv_no == Unpaid && after->recv_no != Unpaid)
            changes << QStringLiteral("รับชำระ") + instalment(after->pay_no) + QStringLiteral(" ใบเสร็จเลขที่ ") + after->recv_no;
        else if (before.recv_no != Unpaid && before.recv_no != TopUp && after->recv_no == Unpaid)
            changes << QStringLiteral("ยกเลิกใบเสร็จเลขที่ ") + before.recv_no;
        else if (after->recv_no == Unpaid && after->plan_date != before.plan_date)
            changes << QStringLiteral("เปลี่ยนวันกำหนดชำระ") + instalment(after->pay_no);
        else if (after->recv_no == Unpaid && (interestRun || after->pay_no > firstReceipt))
            continue; // the run brings unpaid rows up to its date; a receipt writes those after it
        else
            rowChanged = true;
    }
    if (interestRun)
        changes << QStringLiteral("ปรับดอกเบี้ยถึงวันที่ ") + ShortDate(now.last_int_cal);
    if (rowChanged)
        changes << QStringLiteral("แก้ไขรายการงวด");
    // A payment, a top-up and a cancel write the contract row too; anything else is an edit.
    if (changes.isEmpty() && asRead.policy != now.policy)
        changes << QStringLiteral("แก้ไขข้อมูลสัญญา");
    return changes;
}

QString ChangedSinceReadText(const QString &policyNo, const QStringList &changes, const QString &notDone)
{
    QString text = QStringLiteral("สัญญาเลขที่ ") + policyNo + QStringLiteral(" ถูกเปลี่ยนหลังจากที่หน้าจอนี้อ่านข้อมูลไว้");
    if (!changes.isEmpty())
        text += QStringLiteral(" (") + changes.join(QStringLiteral(", ")) + u')';
    return text + u' ' + notDone;
}

} // namespace vonu
