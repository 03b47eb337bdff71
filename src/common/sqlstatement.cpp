#include "sqlstatement.h"

#include "failure.h"

namespace vonu {

SqlStatement SqlStatement::withNameImpl(const QString &pattern, const QString &name, const QStringList &allowedNames)
{
    if (!allowedNames.contains(name))
        throw Failure(QStringLiteral("Unknown table or column name: ") + name);
    QString text = pattern;
    text.replace(QStringLiteral("{name}"), name);
    return SqlStatement(text, 0);
}

} // namespace vonu
