#pragma once

#include "cardrows.h"
#include "common/failure.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

namespace vonu {

// What the contract window holds, by `Policy` column (see ContractFields): the text of each box,
// the state of each tick box, the date of each picker, the chosen tax option and the mode. A
// column missing from `texts` counts as an empty box, from `ticks` as a cleared one.
struct ContractForm
{
    QHash<QString, QString> texts;
    QHash<QString, bool> ticks;
    QHash<QString, QDate> dates;
    std::optional<int> TAX_Type; // the chosen option, 1 to 4
    QString interes_cal;         // the window's calculation mode, as text
    // An edit of a paid-off contract that is to stay closed: the save leaves `P_status` as stored
    // (otherwise every save writes the contract open).
    bool keepClosed = false;

    QString text(const QString &column) const { return texts.value(column); }
};

// The columns a save writes and their values, in field order. Numbers are doubles, tick boxes
// 0/1, dates ISO text; a fee amount whose box is empty and the tax type when no option is
// chosen are left out (a new contract keeps the column's default, an edit the stored value).
struct PolicyValues
{
    QStringList columns;
    QVariantList values;

    QVariant value(const QString &column) const { return values.value(columns.indexOf(column)); }
};

// Everything a save writes: the contract row and, for a new contract, its first card rows.
struct ContractWrite
{
    PolicyValues policy;
    std::vector<NewCardRow> cardRows; // made with the contract number the window shows
};

// Checks a contract before it is saved and converts its fields. Refusals, in this order:
// - a required box missing: the amount requested, the instalments, the instalment or the months
//   empty or of value 0, or the borrower's code empty: "กรุณาใส่ข้อมูลที่จำเป็น " under "โปรดระวัง";
// - a borrower without a name (the name box "ชื่อผู้กู้" blank): "ช่อง ชื่อผู้กู้ ว่างอยู่ …" under
//   "โปรดระวัง";
// - a calculation mode other than "0" to "4": the mode box's message;
// - a number box holding anything but one number ("1,500", "abc", an empty box):
//   "กรุณาใส่ตัวเลขในช่อง <caption>" under "โปรดระวัง";
// - the amount lent, the amount requested, the instalment, the instalments or the months below
//   0: "กรุณาใส่จำนวนมากกว่า 0 ในช่อง <caption>"; instalments with a fraction: "กรุณาใส่จำนวนเต็มในช่อง
//   <caption>"; more than 32767 instalments: "กรุณาใส่จำนวนไม่เกิน 32767 ในช่อง <caption>"; all under
//   "โปรดระวัง";
// - a new contract (`newContract`) whose full schedule has no whole instalment:
//   "จำนวนงวดเป็น 0 ไม่ได้".
// A refusal's code is the column whose box gets the focus ("interes_cal" for the mode). Card
// rows are made only for a new contract.
Result<ContractWrite> PrepareContractSave(const ContractForm &form, bool newContract);

} // namespace vonu
