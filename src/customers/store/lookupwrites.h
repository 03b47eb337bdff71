#pragma once

#include "lookuptablemodel.h"

#include <QObject>

namespace vonu {

// The committed writes of the lookup editors (a changed cell, an added or deleted row), told to
// every window that shows those lists, so each shows the change at once, keeping what its boxes
// hold.
class LookupWrites : public QObject
{
    Q_OBJECT

public:
    static LookupWrites &instance();
    static void announce(LookupTableModel::Table table);

signals:
    void written(vonu::LookupTableModel::Table table);

private:
    LookupWrites() = default;
};

} // namespace vonu
