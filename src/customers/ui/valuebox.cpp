#include "valuebox.h"

#include <QComboBox>

namespace vonu {

QComboBox *newValueBox(QWidget *parent, const QString &objectName, int minimumLength)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(minimumLength);
    return box;
}

} // namespace vonu
