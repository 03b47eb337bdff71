#pragma once

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vonu {

// The panels of the contract window, each built with its controls as typed members. Every
// control keeps its described name as objectName (the array T(4) spelled `T_4`, Label2(1)
// `Label2_1`), shown beside its member. Number boxes start at "0", the instalments at "1", the
// picture names at "-". Every box is named for screen readers by its caption.

// The contract terms of `Frame5`: numbers, amounts, instalments, dates, calculators and their
// figures. The rates panel is shown over it.
struct TermsPanel
{
    static TermsPanel build(QWidget *parent);

    QWidget *page;
    // Numbers and amounts.
    QLineEdit *policyNo;      // T(0)
    QLineEdit *ownNumber;     // T(67)
    QLineEdit *requested;     // Text5
    QLineEdit *feeOne;        // Text3
    QCheckBox *feeOneAdd;     // Check2
    QLineEdit *serviceOne;    // Text4
    QCheckBox *serviceOneAdd; // Check3
    QLineEdit *amount;        // T(4), the amount lent
    QLineEdit *follower;      // T(8)
    // Instalments and dates.
    QLineEdit *instalments;  // T(6)
    QLineEdit *months;       // T(7)
    QLineEdit *instalment;   // T(5)
    QComboBox *period;       // Combo2, not for the user to change
    QDateEdit *contractDate; // DTPicker1
    QDateEdit *firstDue;     // DTPicker3
    QDateEdit *endDate;      // DTPicker2
    // Calculators and their figures.
    QPushButton *cal[3];       // Command42 "CAL 1", Command43 "CAL 2", Command4 "CAL 3"
    QLabel *rateCaption;       // Label2(1)
    QLineEdit *rateInterest;   // Text22
    QLineEdit *rateFee;        // Text23
    QLabel *dailyCaption;      // Label14
    QLineEdit *dailyInterest;  // Text26
    QLineEdit *dailyFee;       // Text27
    QLabel *periodCaption;     // Label2(20)
    QLineEdit *periodInterest; // Text24
    QLineEdit *periodFee;      // Text25
    QLineEdit *totalPayback;   // T(68)
    QLabel *summary;           // Label6
    // Kept with the contract but never shown.
    QLineEdit *words;  // Text1
    QLineEdit *calUse; // Text28
};

// The rates panel `Frame10` (rates, penalty, one-time fee rates, charges, witnesses, memo).
struct ContractRatesPanel
{
    static ContractRatesPanel build(QWidget *parent);

    QFrame *frame;             // Frame10
    QLineEdit *interestRate;   // T(57), % per year
    QLineEdit *feeRate;        // T(58), % per month
    QLineEdit *penalty;        // T(59)
    QCheckBox *penaltyPercent; // Check4
    QCheckBox *penaltyByTable; // Check5
    QLabel *percentCaption;    // Label16
    QLineEdit *feeOneRate;     // T(71)
    QLineEdit *serviceOneRate; // T(72)
    QLineEdit *followRate;     // T(60)
    QLineEdit *letterRate;     // T(61)
    QLineEdit *noticeRate;     // T(62)
    QLineEdit *otherDetail;    // T(9), the caption of the other charge
    QLineEdit *otherRate;      // T(63)
    QLineEdit *court;          // T(64)
    QLineEdit *attorney;       // T(65)
    QLabel *witnessCaption[3]; // Label2(12), Label2(13), Label2(5): a double click takes the default
    QLineEdit *witness[3];     // T(1), T(2), T(3)
    QPlainTextEdit *memo;      // Text2
};

// The tax options at the right edge of `Frame5`; the group's ids are the tax types 1 to 4.
struct TaxOptions
{
    static TaxOptions build(QWidget *parent);

    QWidget *column;
    QButtonGroup *group;
    QRadioButton *option[4]; // Option6 to Option9: tax type 1 to 4
};

// The collateral panel `Frame7`: the collateral text, whether the contract shows it, and three
// document picture rows: choose a file, scan, webcam, the name (its path box hidden), delete,
// view. The picture buttons carry an icon and a tooltip.
struct CollateralPanel
{
    static CollateralPanel build(QWidget *parent);

    QFrame *frame;                  // Frame7
    QPlainTextEdit *asset;          // Text11
    QCheckBox *assetShown;          // Check1
    QLineEdit *picturePath[3];      // Text8, Text9, Text12 (hidden)
    QLineEdit *pictureName[3];      // Text16, Text17, Text18
    QAbstractButton *chooseFile[3]; // Command14, Command16, Command17
    QAbstractButton *scan[3];       // Command29, Command30, Command31
    QAbstractButton *webcam[3];     // Command28, Command25, Command24
    QPushButton *removePicture[3];  // Command12, Command11, Command10 "ลบภาพ"
    QAbstractButton *view[3];       // Command20, Command21, Command22
    QPushButton *leave;             // Command9 "ออก"
};

// The new-contract confirmation `Frame12`.
struct ContractConfirmPanel
{
    static ContractConfirmPanel build(QWidget *parent);

    QFrame *frame;        // Frame12
    QLineEdit *mode;      // Text6
    QLabel *modeCaption;  // Label18
    QDateEdit *issueDate; // DTPicker4
    QPushButton *ok;      // Command38 "OK"
};

// The closed-account mark `Frame8` ("บัญชีปิด").
QFrame *closedMark(QWidget *parent);

// The main buttons `Frame4`, with the save progress bar; "ออก" at the right end.
struct ButtonPanel
{
    static ButtonPanel build(QWidget *parent);

    QFrame *frame;           // Frame4
    QPushButton *save;       // Command3 "จัดเก็บ"
    QPushButton *collateral; // Command6
    QPushButton *report;     // Command18 "รายงาน"
    QPushButton *remove;     // Command2 "ลบ"
    QPushButton *add;        // Command1 "เพิ่ม", never offered
    QProgressBar *progress;  // ProgressBar1
    QPushButton *leave;      // Command5 "ออก"
};

} // namespace vonu
