#include "valuebox.h"

#include <QComboBox>

namespace vonu {

QComboBox *newValueBox(QWidget *parent, const QString &objectName, int minimumLength)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    // What the user types stays as typed: no inline completion to a listed value.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(minimumLength);
    return box;
}

void showInValueBox(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

} // namespace vonu
