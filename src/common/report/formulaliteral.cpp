/*
 * Escapes values for the formula language: a text literal doubles each quote inside it, and a like
 * literal brackets each wildcard and opening bracket.
 */
#include "formulaliteral.h"

namespace vonu::report {

QString textLiteral(const QString &value)
{
    QString doubled = value;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString likeLiteral(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'*' || c == u'?' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

} // namespace vonu::report
