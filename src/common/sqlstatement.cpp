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

SqlStatement SqlStatement::withAssignmentsImpl(const QString &pattern, const QStringList &names,
                                               const QStringList &allowedNames)
{
    if (names.isEmpty())
        throw Failure(QStringLiteral("No column to assign"));
    QStringList assignments;
    for (const QString &name : names) {
        if (!allowedNames.contains(name))
            throw Failure(QStringLiteral("Unknown table or column name: ") + name);
        assignments.append(u'"' + name + QStringLiteral("\" = ?"));
    }
    QString text = pattern;
    text.replace(QStringLiteral("{assignments}"), assignments.join(QStringLiteral(", ")));
    return SqlStatement(text, 0);
}

} // namespace vonu
