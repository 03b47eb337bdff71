#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace vonu {

// A list box the user may also type into (the customer windows' lookup and value boxes): typing
// never adds to its list, it shows twenty entries when open and stays `minimumLength` characters
// wide whatever its list holds.
QComboBox *newValueBox(QWidget *parent, const QString &objectName, int minimumLength);

} // namespace vonu
