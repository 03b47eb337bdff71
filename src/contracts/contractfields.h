#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace vonu {

// How a contract window field reaches its `Policy` column when the contract is saved.
enum class SaveAs {
    Text,          // the box's text, unchanged (text column)
    Number,        // the box's text, which must be a number (number column)
    NumberIfAny,   // as Number, but written only when the box is not empty
    LeadingNumber, // the value of the box: "5%" gives 5, an empty box 0
    Tick,          // the tick box's state
    Date,          // the date picker's date
    TaxOption,     // the number of the chosen tax option; nothing when none is chosen
    Mode,          // the window's calculation mode
    Open,          // no field: true on every save but one that keeps a closed contract closed
};

// How the edit load puts a column back into its field.
enum class LoadAs {
    Plain,     // the value's text form; a column without a value fails the load
    Guarded,   // as Plain, only when the column holds a non-empty value (else the box keeps its text)
    Formatted, // a rate box: "##.########" (see RateBoxText)
    Flag,      // ticked when the column is true
    Date,
    ClosedMark, // the "บัญชีปิด" mark, shown unless the contract is open
    Mode,       // the calculation mode
    TaxOption,  // the tax option of the number 1 to 4; others leave the options alone
};

// One field of the contract window: its `Policy` column, the objectName of its control
// (`T_0` for the box T(0), `T1_1` for T1(1), `Text5`, `Check2`, `DTPicker1`, `Combo2`; the tax
// option, the mode and the open flag have none), and how it is saved and loaded.
struct ContractField
{
    QString column;
    QString control;
    SaveAs save;
    LoadAs load;
    QString caption = {}; // named in the message about a box that must hold a number, or a name
};

// Every field of the contract window, in the order the edit load fills them (which decides
// what the window's own change handling leaves behind, e.g. the amount lent recomputed from the
// loaded amount requested and fees). Column names as the schema spells them.
const QList<ContractField> &ContractFields();

// The field of a column (exact spelling); nullptr when none.
const ContractField *FieldOfColumn(QStringView column);

} // namespace vonu
