#pragma once

#include "reportdefinition.h"

#include <QHash>
#include <QMap>
#include <QString>

namespace vonu::report {

// The formula values a window passes by index ("s_date = ' 17 มีนาคม 2557'", "min_pay = 10").
// A slot keeps its text until set again; an empty text leaves the slot unused.
class FormulaValues
{
public:
    void set(int index, const QString &text) { m_slots.insert(index, text); }
    void clear() { m_slots.clear(); }
    const QMap<int, QString> &slotTexts() const { return m_slots; }

    // The value of each formula field of `definition`: its default, replaced by the slots in
    // index order. A slot naming a formula the report does not have is left out (the report
    // does not show it); a slot that cannot be read throws ReportError.
    QHash<QString, QString> resolve(const ReportDefinition &definition) const;

    // A formula value read as a Boolean: "True" without regard to case (also "TRUE", "true").
    static bool isTrue(const QString &value);

private:
    QMap<int, QString> m_slots;
};

} // namespace vonu::report
