#pragma once

#include "common/report/reportengine.h"
#include "contracts/contractprint.h"

#include "common/ui/offeredframe.h"

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vonu {

// The contract window's boxes that decide what a print of its documents hands the report engine.
struct ContractPrintSources
{
    QLineEdit *policyNo;    // T(0)
    QLineEdit *ownNumber;   // T(67)
    QCheckBox *assetShown;  // Check1 "แสดงในสัญญาเงินกู้"
    QRadioButton *taxType1; // Option6 "บ/ช 1"
    QLineEdit *modeBox;     // Text6: "4" offers the second debtor card
    // Whether the contract shown names a guarantor: only then is there a guarantee contract.
    std::function<bool()> hasGuarantor;
};

// The print choice `Frame9` of the contract window: one of five documents of the contract the
// window shows, printed through the window's report control. Shown over the window above its
// button bar; printing leaves it open, and the choice lasts while the window exists.
class ContractPrintPanel : public OfferedFrame
{
    Q_OBJECT
public:
    ContractPrintPanel(const ContractPrintSources &sources, QWidget *window);

    // "รายงาน": shows the panel above `buttonBar`, right of `collateralButton`.
    void open(const QWidget *buttonBar, const QWidget *collateralButton);
    std::optional<ContractDocument> chosen() const;
    // The report control `CrystalReport1`: what the last print was given and made (tests).
    report::ReportEngine &engine() { return m_engine; }

private:
    void print();
    // Why the shown contract has no such document, or nothing when it has it: the second debtor
    // card is for contracts of mode "4", whose whole schedule was made when they were opened; the
    // guarantee contract for a contract that names a guarantor. The options' state and the print
    // both ask here.
    std::optional<QString> refusal(ContractDocument document) const;

    ContractPrintSources m_sources;
    QButtonGroup *m_group;
    QRadioButton *m_options[5]; // Option1 to Option5, in the order of ContractDocument
    QLabel *m_noGuarantor;      // says why the guarantee contract is not offered
    QPushButton *m_print;       // Command19 "พิมพ์"
    QPushButton *m_leave;       // Command15 "ออก"
    report::ReportEngine m_engine;
};

} // namespace vonu
