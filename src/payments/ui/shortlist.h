#pragma once

#include <QString>
#include <QStringList>

namespace vonu {

// A long list in a message stays readable: its first lines, one a line, and how many more there are.
inline QString shortList(const QStringList &items, int linesShown = 20)
{
    QStringList lines = items.mid(0, linesShown);
    if (items.size() > linesShown)
        lines << QStringLiteral("และอีก %1 รายการ").arg(items.size() - linesShown);
    return lines.join(u'\n');
}

} // namespace vonu
