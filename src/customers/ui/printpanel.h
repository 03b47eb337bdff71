#pragma once

#include "common/ui/offeredframe.h"

class QRadioButton;

namespace vonu {

class CustomerWindow;

// The customer window's print panel (Frame10): the eleven customer reports, labels, envelopes and
// barcodes (Option1 to Option12), "พิมพ์" (Command32), "เลือกPrinter" (Command43) and "ออก"
// (Command33). Each print hands the report engine the report file, the user-field captions for
// customer1.rpt, the selection formula of the chosen report and ListSelectionFormula as the
// second formula, so the reports print the customers of the filtered list.
class PrintPanel : public OfferedFrame
{
    Q_OBJECT
public:
    explicit PrintPanel(CustomerWindow &window, QWidget *parent = nullptr);

    QRadioButton *option(int number) const;

    void print();

private:
    CustomerWindow &m_window;
};

} // namespace vonu
