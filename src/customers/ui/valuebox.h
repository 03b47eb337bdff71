#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace vonu {

// A list box the user may also type into (the customer windows' lookup and value boxes): typing
// never adds to its list nor completes the text to an entry; it shows twenty entries when open
// and stays `minimumLength` characters wide whatever its list holds.
QComboBox *newValueBox(QWidget *parent, const QString &objectName, int minimumLength);

// Shows `text` in the box with the list entry of that text (if any) as its current one. A box
// whose current entry differs from its text takes the entry of that text as the user's pick
// when the focus leaves it, so a text shown or copied without this would run the box's pick
// each time the user passes through it.
void showInValueBox(QComboBox *box, const QString &text);

} // namespace vonu
