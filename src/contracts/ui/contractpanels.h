#pragma once

class QFrame;
class QWidget;

namespace vonu::ContractPanels {

// The panels of the contract window, each built with its controls named as the window's
// handlers and the field map know them (`T_4` for the box T(4), `Label2_1` for the caption
// Label2(1)). Number boxes start at "0", the instalments at "1", the picture names at "-".

// The contract terms of `Frame5`: numbers, amounts, instalments, dates, calculators and their
// figures. The rates panel is shown over it.
QWidget *termsPage(QWidget *parent);
// The rates panel `Frame10` (rates, penalty, one-time fee rates, charges, witnesses, memo).
QFrame *ratesPanel(QWidget *parent);
// The tax options `Option6` to `Option9` at the right edge of `Frame5`.
QWidget *taxOptions(QWidget *parent);
// The collateral panel `Frame7`: the collateral text, whether the contract shows it, and the
// names of the three document pictures (their path boxes hidden).
QFrame *collateralPanel(QWidget *parent);
// The new-contract confirmation `Frame12`: mode box `Text6`, mode caption `Label18`, issue date
// `DTPicker4`, "OK" `Command38`.
QFrame *confirmPanel(QWidget *parent);
// The closed-account mark `Frame8` ("บัญชีปิด").
QFrame *closedMark(QWidget *parent);
// The main buttons `Frame4`, with the save progress bar; "ออก" at the right end.
QFrame *buttonPanel(QWidget *parent);

} // namespace vonu::ContractPanels
