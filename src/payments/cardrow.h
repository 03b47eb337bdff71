#pragma once

#include "common/rowstamp.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vonu {

// One row of `card`: an instalment (or payment, or top-up) of a contract.
//
// A column "holds a value" when it is neither Null nor the empty text; a stored 0 is a value.
// Here: a number column without a value is std::nullopt, a date without one is an invalid QDate,
// a text without one is empty.
struct CardRow
{
    qint64 ID = 0;
    QString Policy_no;
    int pay_no = 0;
    QDate plan_date;
    QDate pay_date;
    QDate last_cal_after_pay;
    QDate Lastest_PayDate;
    QDate TodayIs;
    QDate SystemDateIs;
    QDate Next_Pay;
    QString Previus_Pay;
    std::optional<double> YodYokMa;
    std::optional<double> YodYokMa2;
    std::optional<double> deduc;
    std::optional<double> Interest;
    std::optional<double> Fee;
    std::optional<double> plub;
    std::optional<double> discount;
    std::optional<double> Net_pay;
    std::optional<double> Balance;
    std::optional<double> balance2;
    std::optional<double> ton_yokma;
    std::optional<double> int_yokma;
    std::optional<double> fee_yokma;
    std::optional<double> plub_yokma;
    std::optional<double> follow_yokma;
    std::optional<double> ton_fwd;
    std::optional<double> int_fwd;
    std::optional<double> fee_fwd;
    std::optional<double> plub_fwd;
    std::optional<double> follow_fwd;
    QString recv_no;
    QString EN_recv;
    QString C_Note;
    QString wordsay;
    QString pay_type;
    QString bank;
    QString cheq_no;
    std::optional<double> ect2;
    std::optional<double> ect3;
    QString point_config;
    // Of the stored row this one was read from (empty for a row made here); a copy keeps it,
    // whatever it changes, so a plan knows which stored row it was made from.
    RowStamp stamp;

    bool isUnpaid() const { return recv_no == UnpaidMark; }

    // recv_no of an unpaid row and of a top-up row.
    static inline const QString UnpaidMark = QStringLiteral("-");
    static inline const QString TopUpMark = QStringLiteral("กู้เพิ่ม");
};

// The columns of `card` in their stored order, `ID` first. The payment snapshot and the archive
// copy rows by this order.
const QStringList &CardColumns();

// A column's value as the data layer binds it: Null for a number or date without a value.
// Throws Failure for a name that is not a card column (names are matched without regard to case).
QVariant CardValue(const CardRow &row, QStringView column);

} // namespace vonu
