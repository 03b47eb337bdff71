/*
 * Splits a like pattern into pieces, one per character, except that a bracketed single character
 * becomes one literal piece.
 */
#include "likepattern.h"

namespace vonu::report {

QList<LikePiece> parseLikePattern(const QString &pattern)
{
    QList<LikePiece> pieces;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // For example, "a[*]" gives Literal a and Literal *, while in "[ab]" the "]" is not two
        // places on, so its "[" stays a plain literal.
        if (c == u'[' && i + 2 < pattern.size() && pattern.at(i + 2) == u']') {
            pieces.append({LikePiece::Kind::Literal, pattern.at(i + 1)});
            i += 2;
        } else if (c == u'*') {
            pieces.append({LikePiece::Kind::AnyText});
        } else if (c == u'?') {
            pieces.append({LikePiece::Kind::OneCharacter});
        } else {
            pieces.append({LikePiece::Kind::Literal, c});
        }
    }
    return pieces;
}

} // namespace vonu::report
