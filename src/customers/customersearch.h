#pragma once

#include "common/failure.h"

#include <QString>
#include <QStringList>

namespace vonu {

// The search panel's eleven keys and the criterion each makes of a value.
namespace CustomerSearch {

// How a key matches: the column contains the value (letters in any case; "%", "_", "*", "?"
// and quotes are themselves), the number column equals it, the date column holds that day.
enum class Match { Contains, NumberEquals, DateEquals };

struct Key
{
    QString caption;
    QString column; // the Customer column searched and listed
    Match match;
};

// The keys in the order of the key list: code, name, surname, citizen ID, mobile, user fields
// 1 to 5 (captioned as the window's user-field labels), e-mail.
QList<Key> keys(const QStringList &userCaptions);

// The criterion of key `index` for `value`, as a selection formula on Customer. Refused: a
// number key's value that is not a number, a date key's value that is not a date.
Result<QString> criterion(int index, const QString &value);

// The code key: the criterion of a code equal to `value` (letters in any case), which Find tries
// before the "contains" match.
constexpr int CodeKey = 0;
QString codeEquals(const QString &value);

} // namespace CustomerSearch
} // namespace vonu
