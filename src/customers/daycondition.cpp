#include "daycondition.h"

namespace vonu {

QString DayCondition(const QString &field, const QString &op, const QDate &day)
{
    QString written = op;
    if (op.trimmed() == u"like")
        written = QStringLiteral(" = ");
    if (day == QDate(9999, 12, 31)) {
        const QString bare = written.trimmed();
        if (bare == u">")
            return QStringLiteral("FALSE");
        if (bare == u"=")
            written.replace(u'=', QStringLiteral(">="));
        else if (bare == u"<>")
            written.replace(QStringLiteral("<>"), QStringLiteral("<"));
    }
    return field + written + QStringLiteral(" date(") + QString::number(day.year()) + QStringLiteral(", ")
        + QString::number(day.month()) + u',' + QString::number(day.day()) + u')';
}

} // namespace vonu
