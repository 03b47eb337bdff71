#pragma once

#include <QString>

namespace vonu::report {

// Values written into a formula so that the parser reads back exactly the value given, whatever
// it holds (quotes, wildcards, brackets).

// A text literal: 'O''Brien'.
QString textLiteral(const QString &value);

// The inside of a like pattern that matches `value` itself: its "*", "?" and "[" written as
// "[*]", "[?]", "[[]" (quotes are doubled by textLiteral when the pattern is quoted).
QString likeLiteral(const QString &value);

} // namespace vonu::report
