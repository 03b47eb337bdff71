#pragma once

#include <QVariant>

#include <optional>

namespace vonu {

// How a stored true/false value reads, in a Boolean column, a text column such as city_call or
// the settings file; the report layer's SQL reads a flag column the same way.
// - A Boolean or a number: non-zero is true.
// - A text: "True" or "False" in any letter case, blanks around it ignored; otherwise the number
//   the text begins with, as SQL's CAST reads it ("1", "-1", "2.5", " 1x" are true; "0", "0.0",
//   "0abc" false). A number beyond the double range is not 0: true.
// - NULL, an empty text and a text that is neither ("Yes", "abc") have no reading: nullopt.
std::optional<bool> ReadStoredFlag(const QVariant &value);

// The flag as windows and rules use it: a value without a reading is false.
inline bool StoredFlag(const QVariant &value)
{
    return ReadStoredFlag(value).value_or(false);
}

} // namespace vonu
