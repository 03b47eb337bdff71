#pragma once

#include "payments/contractdisplay.h"

#include "common/ui/offeredframe.h"

class QLineEdit;

namespace vonu {

// The stored documents of the shown contract (Frame7): the three picture paths and their
// descriptions, read only.
class DocumentsPanel : public OfferedFrame
{
    Q_OBJECT

public:
    explicit DocumentsPanel(QWidget *parent = nullptr);
    void showContract(const ContractDisplay &contract);

signals:
    void closeRequested(); // Command9

private:
    QLineEdit *m_paths[3]; // Text8, Text9, Text12
    QLineEdit *m_notes[3]; // Text16, Text17, Text18
};

} // namespace vonu
