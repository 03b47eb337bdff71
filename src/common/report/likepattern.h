#pragma once

#include <QList>
#include <QString>

namespace vonu::report {

// A `like` pattern of the formula language: "*" any text, "?" one character, "[c]" the
// character c itself (so "[*]", "[?]" and "[[]" match a literal star, question mark and
// bracket); every other character stands for itself. The SQL and the row-by-row evaluator both
// read patterns through here.
struct LikePiece
{
    enum class Kind { AnyText, OneCharacter, Literal };
    Kind kind;
    QChar character = {}; // Literal
};

QList<LikePiece> parseLikePattern(const QString &pattern);

} // namespace vonu::report
