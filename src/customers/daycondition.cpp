/*
 * Writes a selection-formula condition comparing a date field with one day; "like" is written as
 * "=", and conditions on 31/12/9999 are rewritten onto the day before.
 */
#include "daycondition.h"

namespace vonu {

QString DayCondition(const QString &field, const QString &op, const QDate &day)
{
    QString written = op;
    if (op.trimmed() == u"like")
        written = QStringLiteral(" = ");
    QDate shown = day;
    // For 31/12/9999, "=" becomes "> date(9999, 12,30)" and "<>" becomes "<= date(9999, 12,30)";
    // replace keeps the caller's blanks around the operator.
    if (day == QDate(9999, 12, 31)) {
        // Said of the day before, whose next day is still a date.
        const QString bare = written.trimmed();
        if (bare == u">")
            return QStringLiteral("FALSE");
        written.replace(bare, bare == u"=" ? QStringLiteral(">") : QStringLiteral("<="));
        shown = day.addDays(-1);
    }
    return field + written + QStringLiteral(" date(") + QString::number(shown.year()) + QStringLiteral(", ")
        + QString::number(shown.month()) + u',' + QString::number(shown.day()) + u')';
}

} // namespace vonu
