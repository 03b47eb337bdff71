#pragma once

#include "common/numbers.h"

#include <QString>

namespace vonu {

// A number as a box shows it: its text form (at most 15 significant digits) and the value that
// text reads back as, so later steps compute with exactly what the box holds.
struct Figure
{
    double value = 0;
    QString text = QStringLiteral("0");

    static Figure of(double v)
    {
        const QString t = NumberText(v);
        return {LeadingNumber(t), t};
    }
};

} // namespace vonu
