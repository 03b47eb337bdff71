#pragma once

#include "settingsstore.h"

#include <QList>
#include <QString>

namespace vonu::CompanyCopies {

// Whether one copy of the lender's details holds what a save wrote.
enum class Held { Stored, NotStored, Unknown };

// How a save of the lender's details ended, copy by copy, and why a copy is not known stored
// (the Thai text of the failure; empty when both are stored).
struct Outcome
{
    Held customers = Held::NotStored;
    Held loan = Held::NotStored;
    QString reason;

    bool whole() const { return customers == Held::Stored && loan == Held::Stored; }
};

// Stores `changes` into the customer database's settings row, then into the loan database's
// (documents print from it), each copy once (SettingsStore::storeCustomerRowOnce): a copy that
// already holds them is not written again, so a save after one that stored a single copy, or
// whose outcome was not known, completes the rest. A connection lost before a copy's COMMIT went
// out and opened again is tried once more; the first copy not known stored stops the save.
Outcome store(const QList<ColumnValue> &changes);

// What the user reads of a save that is not whole: which copy holds the details, which does not
// or is not known to, why, and that the next save completes what is missing.
QString notWholeText(const Outcome &outcome);

} // namespace vonu::CompanyCopies
