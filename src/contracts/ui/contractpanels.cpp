/*
 * Builds the contract window's panels from Qt widgets. Each build function creates a parent widget
 * and lays out its boxes, ticks and buttons on a grid or row under fixed object names such as T_0
 * or Command3. It then returns a struct of pointers for the window to wire up. The helpers in the
 * unnamed namespace hold the shared conventions: number boxes sized for an eight-decimal rate,
 * captions that name their boxes for screen readers, and ticks or second boxes named after their
 * row's caption. Every widget ends up a child of the panel built, so Qt deletes it with the panel;
 * the structs only point at them.
 */
#include "contractpanels.h"

#include "common/ui/datepicker.h"
#include "common/ui/formwidgets.h"
#include "common/ui/offeredframe.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vonu {

namespace {

using formwidgets::captionLabel;
using formwidgets::labelledRow;
using formwidgets::nameBoxByLabel;
using formwidgets::namedButton;

// The tables below hold names and Thai text as char16_t literals; fromUtf16 reads each up to its
// terminating null into a QString.
QString name(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The default "0" suits number boxes; text boxes pass u"" to start empty.
QLineEdit *box(QWidget *parent, const char16_t *objectName, const char16_t *text = u"0")
{
    auto *b = new QLineEdit(name(text), parent);
    b->setObjectName(name(objectName));
    return b;
}

// A number box: wide enough for an amount or an eight-decimal rate, no wider than it needs.
QLineEdit *numberBox(QWidget *parent, const char16_t *objectName, const char16_t *text = u"0")
{
    QLineEdit *b = box(parent, objectName, text);
    // Width of "0.00000000" in the box's font plus 6 pixels; the maximum is a third wider, so a
    // 90-pixel minimum allows up to 120.
    const int digits = b->fontMetrics().horizontalAdvance(QStringLiteral("0.00000000")) + 6;
    b->setMinimumWidth(digits);
    b->setMaximumWidth(digits * 4 / 3);
    return b;
}

// A caption and its box in a row of a grid, the box spanning `span` columns; the caption names
// the box. For captions a window changes or looks up, and boxes wider than one column.
template<typename Box>
Box *place(QGridLayout *grid, int row, int column, QLabel *caption, Box *b, int span = 1)
{
    grid->addWidget(caption, row, column);
    grid->addWidget(b, row, column + 1, 1, span);
    nameBoxByLabel(caption, b);
    return b;
}

// A box named by its row's caption or its tip, having no caption label of its own (a tick beside
// a box, the second box of a pair).
template<typename Box>
Box *spoken(Box *b, const QString &caption)
{
    // Check2 and Check3, created with no caption, get their row's caption as both spoken name and
    // tooltip.
    b->setAccessibleName(formwidgets::spokenCaption(caption));
    // A tick without a caption of its own says what it ticks when the mouse rests on it.
    if constexpr (std::is_base_of_v<QAbstractButton, Box>)
        if (b->text().isEmpty())
            b->setToolTip(b->accessibleName());
    return b;
}

// A rate row: caption, box and the unit after the box.
QLineEdit *unitRow(QGridLayout *grid, int row, const QString &caption, QLineEdit *box, const QString &unit)
{
    // The unit label takes the box's panel as parent and sits in column 2 of the same row.
    labelledRow(grid, row, caption, box);
    grid->addWidget(captionLabel(unit, box->parentWidget()), row, 2);
    return box;
}

QDateEdit *datePicker(QWidget *parent, const char16_t *objectName)
{
    // A DatePicker handed back as QDateEdit, so callers use only the date-edit interface.
    auto *d = new DatePicker(parent);
    d->setObjectName(name(objectName));
    return d;
}

QCheckBox *tick(QWidget *parent, const char16_t *objectName, const char16_t *caption = u"")
{
    auto *c = new QCheckBox(name(caption), parent);
    c->setObjectName(name(objectName));
    return c;
}

// A picture button without a caption: the desktop theme's icon, else the style's own; the
// caption is its tooltip and its name for screen readers.
QToolButton *iconButton(QWidget *parent, const char16_t *objectName, const char16_t *themeIcon, QStyle::StandardPixmap fallback,
                        const QString &caption)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name(objectName));
    // QIcon::fromTheme falls back to the style's standard pixmap when the desktop theme has no
    // icon of that name.
    b->setIcon(QIcon::fromTheme(name(themeIcon), parent->style()->standardIcon(fallback)));
    formwidgets::captionIconButton(b, caption);
    return b;
}

QPlainTextEdit *lines(QWidget *parent, const char16_t *objectName)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(name(objectName));
    // Tab moves focus on instead of typing a tab into the text.
    t->setTabChangesFocus(true);
    return t;
}

} // namespace

TermsPanel TermsPanel::build(QWidget *parent)
{
    TermsPanel t;
    t.page = new QWidget(parent);
    QWidget *page = t.page;
    page->setObjectName(QStringLiteral("termsPage"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    // Numbers and amounts.
    t.policyNo = place(grid, 0, 0, captionLabel(QStringLiteral("เลขที่สัญญา")), box(page, u"T_0", u""), 2);
    // Both number rows start empty and span two columns; the amount boxes below start at "0".
    t.ownNumber = place(grid, 1, 0, captionLabel(QStringLiteral("เลขสัญญากำหนดเอง")), box(page, u"T_67", u""), 2);
    t.requested = numberBox(page, u"Text5");
    labelledRow(grid, 2, QStringLiteral("ยอดขอกู้"), t.requested);
    t.feeOne = numberBox(page, u"Text3");
    // labelledRow returns the caption label; its text names the tick put in column 2, so the tick
    // is spoken as the fee it adds.
    const QString feeOneCaption = labelledRow(grid, 3, QStringLiteral("ค่า ธน.จ่ายครั้งเดียว"), t.feeOne)->text();
    t.feeOneAdd = spoken(tick(page, u"Check2"), feeOneCaption);
    grid->addWidget(t.feeOneAdd, 3, 2);
    t.serviceOne = numberBox(page, u"Text4");
    const QString serviceOneCaption = labelledRow(grid, 4, QStringLiteral("ค่าจัดการให้กู้"), t.serviceOne)->text();
    t.serviceOneAdd = spoken(tick(page, u"Check3"), serviceOneCaption);
    grid->addWidget(t.serviceOneAdd, 4, 2);
    t.amount = numberBox(page, u"T_4");
    labelledRow(grid, 5, QStringLiteral("ยอดปล่อยกู้"), t.amount);
    t.follower = place(grid, 6, 0, captionLabel(QStringLiteral("รหัสผู้ติดตามสัญญา")), box(page, u"T_8", u""), 2);

    // Instalments and dates.
    t.instalments = numberBox(page, u"T_6", u"1");
    // The trailing 4 puts this group in the grid's second band of columns, reusing rows 0 to 5.
    labelledRow(grid, 0, QStringLiteral("จำนวนงวด"), t.instalments, 4);
    t.months = numberBox(page, u"T_7");
    labelledRow(grid, 1, QStringLiteral("จำนวนเดือน"), t.months, 4);
    t.instalment = numberBox(page, u"T_5");
    const QString instalmentCaption = labelledRow(grid, 2, QStringLiteral("คืนงวดละ/งวดชำระ"), t.instalment, 4)->text();
    // The period comes from the opener or the stored contract; the user cannot change it.
    t.period = spoken(new QComboBox(page), instalmentCaption);
    t.period->setObjectName(QStringLiteral("Combo2"));
    t.period->setEditable(true);
    t.period->setEnabled(false);
    grid->addWidget(t.period, 2, 6);
    t.contractDate = place(grid, 3, 4, captionLabel(QStringLiteral("วันที่ทำสัญญา")), datePicker(page, u"DTPicker1"), 2);
    t.firstDue = place(grid, 4, 4, captionLabel(QStringLiteral("วันที่ชำระงวดแรก")), datePicker(page, u"DTPicker3"), 2);
    t.endDate = place(grid, 5, 4, captionLabel(QStringLiteral("วันที่สิ้นสุดสัญญา")), datePicker(page, u"DTPicker2"), 2);

    // Calculators and their figures.
    auto *calculators = new QHBoxLayout;
    // One entry per calculator button: object name, two-line caption and hover tip.
    const struct
    {
        const char16_t *objectName, *caption, *tip;
    } cals[] = {
        {u"Command42", u"CAL\n1", u"ใช้อัตรา ดบ/ธน. ต่อวัน (รายเดือนใช้ 30วัน=1เดือน รายสัปดาห์ใช้ 7วัน=1สัปดาห์ )"},
        {u"Command43", u"CAL\n2", u"ใช้อัตรา ดบ/ธน. ต่อเดือน  (รายวันใช้ 30วัน=1เดือน และรายสัปดาห์ใช้ 4 สัปดาห์= 1 เดือน)"},
        {u"Command4", u"CAL\n3", u"ใช้อัตรา ดบ/ธน. ต่อปี (รายวันใช้ 1ปี=365วัน  รายสัปดาห์ใช้ 1ปี=52สัปดาห์ รายเดือนใช้ 1ปี=12เดือน)"},
    };
    // The loop bound 3 is the table's length.
    for (int i = 0; i < 3; ++i) {
        t.cal[i] = namedButton(name(cals[i].objectName), name(cals[i].caption), page);
        t.cal[i]->setToolTip(name(cals[i].tip));
        calculators->addWidget(t.cal[i]);
    }
    calculators->addStretch();
    // The calculators take rows 0 and 1 from column 8 across six columns, leaving rows 2 to 4 of
    // that band for the rate boxes and the summary.
    grid->addLayout(calculators, 0, 8, 2, 6);
    // A pair of boxes after each caption: the interest, then the fee.
    const auto pair = [&](int row, int column, QLabel *caption, QLineEdit *interest, QLineEdit *fee) {
        place(grid, row, column, caption, interest);
        grid->addWidget(spoken(fee, caption->text()), row, column + 2);
    };
    t.rateCaption = captionLabel(QStringLiteral("ดบ / ธน ต่อวัน"), page, QStringLiteral("Label2_1"));
    t.rateInterest = numberBox(page, u"Text22");
    t.rateFee = numberBox(page, u"Text23");
    pair(2, 8, t.rateCaption, t.rateInterest, t.rateFee);
    t.dailyCaption = captionLabel(QStringLiteral("ดบ /ธน ต่อวัน"), page, QStringLiteral("Label14"));
    t.dailyInterest = numberBox(page, u"Text26");
    t.dailyFee = numberBox(page, u"Text27");
    pair(2, 11, t.dailyCaption, t.dailyInterest, t.dailyFee);
    t.periodCaption = captionLabel(QStringLiteral("ดบ /ธน ต่องวด"), page, QStringLiteral("Label2_20"));
    t.periodInterest = numberBox(page, u"Text24");
    t.periodFee = numberBox(page, u"Text25");
    pair(3, 8, t.periodCaption, t.periodInterest, t.periodFee);
    // Caption at 11 and box across 12 and 13, so this row ends where the calculators' six columns
    // from 8 end.
    t.totalPayback = place(grid, 3, 11, captionLabel(QStringLiteral("ยอดชำระตลอดสัญญา")), numberBox(page, u"T_68"), 2);
    t.summary = captionLabel(QString(), page, QStringLiteral("Label6"));
    grid->addWidget(t.summary, 4, 8, 1, 6);

    // Text1 and Text28 are children of the page but never laid out and hidden from the start, so
    // they hold text without showing it.
    t.words = box(page, u"Text1", u"");
    t.words->hide();
    t.calUse = box(page, u"Text28", u"");
    t.calUse->hide();

    // Columns 3 and 7 are gaps of at least 12 pixels between the groups; row 7 takes the spare
    // height, so rows 0 to 6 stay packed at the top.
    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnMinimumWidth(7, 12);
    grid->setRowStretch(7, 1);
    return t;
}

ContractRatesPanel ContractRatesPanel::build(QWidget *parent)
{
    ContractRatesPanel r;
    r.frame = new QFrame(parent);
    QFrame *panel = r.frame;
    panel->setObjectName(QStringLiteral("Frame10"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);

    // One unit text shared by the two one-off rates in rows 3 and 4.
    const QString ofRequest = QStringLiteral("%ของยอดขอกู้");
    r.interestRate = unitRow(grid, 0, QStringLiteral("อัตราดอกเบี้ย"), numberBox(panel, u"T_57"), QStringLiteral("%ต่อปี"));
    r.feeRate = unitRow(grid, 1, QStringLiteral("ค่าธรรมเนียมเงินกู้"), numberBox(panel, u"T_58"), QStringLiteral("%ต่อเดือน"));
    r.penalty = numberBox(panel, u"T_59");
    labelledRow(grid, 2, QStringLiteral("ค่าปรับต่อวัน"), r.penalty);
    auto *penalty = new QHBoxLayout;
    r.penaltyPercent = tick(panel, u"Check4");
    r.penaltyPercent->setToolTip(QStringLiteral("ค่าปรับเป็น %ต่อปีของยอดค้าง"));
    // The tooltip becomes the spoken name, and since the tick has no text, spoken then sets the
    // tooltip again from that accessible name.
    spoken(r.penaltyPercent, r.penaltyPercent->toolTip());
    r.penaltyByTable = tick(panel, u"Check5");
    r.penaltyByTable->setToolTip(QStringLiteral("ค่าปรับตามตาราง อัตราค่าปรับ"));
    spoken(r.penaltyByTable, r.penaltyByTable->toolTip());
    r.percentCaption = captionLabel(QStringLiteral("%ต่อปีของยอดค้าง"), panel, QStringLiteral("Label16"));
    // Built hidden, after the two ticks in the penalty cell.
    r.percentCaption->hide();
    penalty->addWidget(r.penaltyPercent);
    penalty->addWidget(r.penaltyByTable);
    penalty->addWidget(r.percentCaption);
    penalty->addStretch();
    // The two ticks and that caption share one cell, column 2 of the penalty row.
    grid->addLayout(penalty, 2, 2);
    r.feeOneRate = unitRow(grid, 3, QStringLiteral("ค่า ธน.จ่ายครั้งเดียว"), numberBox(panel, u"T_71"), ofRequest);
    r.serviceOneRate = unitRow(grid, 4, QStringLiteral("ค่าจัดการให้กู้"), numberBox(panel, u"T_72"), ofRequest);

    r.followRate = numberBox(panel, u"T_60");
    labelledRow(grid, 0, QStringLiteral("ค่าติดตามทวงถาม"), r.followRate, 4);
    r.letterRate = numberBox(panel, u"T_61");
    labelledRow(grid, 1, QStringLiteral("ทวงถามทางไปรษณิย์"), r.letterRate, 4);
    r.noticeRate = numberBox(panel, u"T_62");
    labelledRow(grid, 2, QStringLiteral("ค่ายื่น Notice"), r.noticeRate, 4);
    // The other charge's caption is a box of its own.
    const QString other = QStringLiteral("ค่าใช้จ่ายอื่น");
    // T_9 and T_63 get the same spoken name and sit at columns 4 and 5 of row 3.
    r.otherDetail = spoken(box(panel, u"T_9", u""), other);
    grid->addWidget(r.otherDetail, 3, 4);
    r.otherRate = spoken(numberBox(panel, u"T_63"), other);
    grid->addWidget(r.otherRate, 3, 5);
    r.court = box(panel, u"T_64", u"");
    labelledRow(grid, 4, QStringLiteral("ยื่นฟ้องศาลที่จังหวัด"), r.court, 4);

    r.attorney = box(panel, u"T_65", u"");
    labelledRow(grid, 0, QStringLiteral("ผู้รับมอบอำนาจ"), r.attorney, 7);
    const struct
    {
        const char16_t *caption, *label, *box;
    } witnesses[] = {{u"พยาน 1", u"Label2_12", u"T_1"}, {u"พยาน 2", u"Label2_13", u"T_2"}, {u"พยาน / พิมพ์", u"Label2_5", u"T_3"}};
    for (int i = 0; i < 3; ++i) {
        r.witnessCaption[i] = captionLabel(name(witnesses[i].caption), panel, name(witnesses[i].label));
        // The witness rows are 1 to 3 of column 7, under the attorney in row 0; their captions are
        // kept in witnessCaption as well as naming their boxes.
        r.witness[i] = place(grid, i + 1, 7, r.witnessCaption[i], box(panel, witnesses[i].box, u""));
    }
    QLabel *memoCaption = captionLabel(QStringLiteral("บันทึกเพิ่มเติม"), panel);
    grid->addWidget(memoCaption, 4, 7);
    r.memo = lines(panel, u"Text2");
    // At most three lines tall, spanning rows 4 and 5 of column 8, the only column that stretches.
    r.memo->setMaximumHeight(r.memo->fontMetrics().lineSpacing() * 3);
    grid->addWidget(r.memo, 4, 8, 2, 1);
    nameBoxByLabel(memoCaption, r.memo);

    // Columns 3 and 6 are gaps of at least 12 pixels between the three groups; row 6 takes the
    // spare height.
    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnMinimumWidth(6, 12);
    grid->setColumnStretch(8, 1);
    grid->setRowStretch(6, 1);
    return r;
}

TaxOptions TaxOptions::build(QWidget *parent)
{
    TaxOptions t;
    t.column = new QWidget(parent);
    t.column->setObjectName(QStringLiteral("taxOptions"));
    auto *layout = new QVBoxLayout(t.column);
    layout->setContentsMargins(0, 0, 0, 0);
    t.group = new QButtonGroup(t.column);
    t.group->setObjectName(QStringLiteral("taxGroup"));
    const struct
    {
        const char16_t *objectName, *caption;
    } options[] = {{u"Option6", u"บ/ช 1"}, {u"Option7", u"บ/ช 2"}, {u"Option8", u"VATใน"}, {u"Option9", u"VATนอก"}};
    for (int i = 0; i < 4; ++i) {
        t.option[i] = new QRadioButton(name(options[i].caption), t.column);
        t.option[i]->setObjectName(name(options[i].objectName));
        // Ids run from 1 to 4, not 0 to 3: Option6 is id 1 and Option9 is id 4, so checkedId gives
        // the option's number, and -1 means none is checked.
        t.group->addButton(t.option[i], i + 1);
        layout->addWidget(t.option[i]);
    }
    layout->addStretch();
    return t;
}

CollateralPanel CollateralPanel::build(QWidget *parent)
{
    CollateralPanel c;
    c.frame = new QFrame(parent);
    QFrame *panel = c.frame;
    panel->setObjectName(QStringLiteral("Frame7"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    QLabel *assetCaption = captionLabel(QStringLiteral("หลักทรัพย์ค้ำประกัน"), panel);
    grid->addWidget(assetCaption, 0, 0);
    c.asset = lines(panel, u"Text11");
    // Six text lines plus 12 pixels of frame room; row 1 holds the grid's only row stretch.
    c.asset->setMaximumHeight(c.asset->fontMetrics().lineSpacing() * 6 + 12);
    grid->addWidget(c.asset, 1, 0, 1, 2);
    nameBoxByLabel(assetCaption, c.asset);
    c.assetShown = tick(panel, u"Check1", u"แสดงในสัญญาเงินกู้");
    grid->addWidget(c.assetShown, 2, 0, 1, 2);
    const QString pictures = QStringLiteral("เอกสารรูปภาพ");
    grid->addWidget(captionLabel(pictures, panel), 3, 0, 1, 2);
    const struct
    {
        const char16_t *path, *picture, *choose, *scan, *webcam, *remove, *view;
    } rows[] = {
        {u"Text8", u"Text16", u"Command14", u"Command29", u"Command28", u"Command12", u"Command20"},
        {u"Text9", u"Text17", u"Command16", u"Command30", u"Command25", u"Command11", u"Command21"},
        {u"Text12", u"Text18", u"Command17", u"Command31", u"Command24", u"Command10", u"Command22"},
    };
    for (int i = 0; i < 3; ++i) {
        // The suffix " 1" to " 3" gives the three rows' buttons distinct spoken names.
        const QString number = QLatin1Char(' ') + QString::number(i + 1);
        auto *row = new QHBoxLayout;
        c.chooseFile[i] =
            iconButton(panel, rows[i].choose, u"document-open", QStyle::SP_DirOpenIcon, QStringLiteral("เลือกแฟ้มภาพ") + number);
        c.scan[i] = iconButton(panel, rows[i].scan, u"scanner", QStyle::SP_DriveHDIcon, QStringLiteral("สแกนภาพ") + number);
        c.webcam[i] =
            iconButton(panel, rows[i].webcam, u"camera-photo", QStyle::SP_DesktopIcon, QStringLiteral("ถ่ายภาพจากกล้อง") + number);
        c.picturePath[i] = box(panel, rows[i].path, u"");
        // The path box stays hidden; the visible name box starts at "-".
        c.picturePath[i]->hide();
        c.pictureName[i] = spoken(box(panel, rows[i].picture, u"-"), pictures + number);
        c.removePicture[i] = namedButton(name(rows[i].remove), QStringLiteral("ลบภาพ"), panel);
        // The button shows no row number, so the number goes only into its accessible name.
        c.removePicture[i]->setAccessibleName(QStringLiteral("ลบภาพ") + number);
        c.view[i] = iconButton(panel, rows[i].view, u"image-x-generic", QStyle::SP_FileDialogContentsView,
                               QStringLiteral("ดูภาพ") + number);
        for (QWidget *w :
             {static_cast<QWidget *>(c.chooseFile[i]), static_cast<QWidget *>(c.scan[i]), static_cast<QWidget *>(c.webcam[i])})
            row->addWidget(w);
        row->addWidget(c.pictureName[i], 1);
        row->addWidget(c.removePicture[i]);
        row->addWidget(c.view[i]);
        // The picture rows are grid rows 4 to 6, so Command9 goes in row 7.
        grid->addLayout(row, 4 + i, 0, 1, 2);
    }
    c.leave = namedButton(QStringLiteral("Command9"), QStringLiteral("ออก"), panel);
    grid->addWidget(c.leave, 7, 1);
    grid->setRowStretch(1, 1);
    return c;
}

ContractConfirmPanel ContractConfirmPanel::build(QWidget *parent)
{
    ContractConfirmPanel c;
    c.frame = new OfferedFrame(parent);
    QFrame *panel = c.frame;
    panel->setObjectName(QStringLiteral("Frame12"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto *grid = new QGridLayout(panel);
    QLabel *title = captionLabel(QStringLiteral("ยืนยัน แบบสัญญา"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);
    c.mode = box(panel, u"Text6", u"");
    // Five zeros wide plus 12 pixels, enough for a short mode code.
    c.mode->setMaximumWidth(c.mode->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    labelledRow(grid, 1, QStringLiteral("แบบสัญญา"), c.mode);
    c.modeCaption = captionLabel(QString(), panel, QStringLiteral("Label18"));
    c.modeCaption->setWordWrap(true);
    grid->addWidget(c.modeCaption, 2, 0, 1, 3);
    c.issueDate = place(grid, 3, 0, captionLabel(QStringLiteral("วันที่ออกสัญญา")), datePicker(panel, u"DTPicker4"), 2);
    c.ok = namedButton(QStringLiteral("Command38"), QStringLiteral("OK"), panel);
    grid->addWidget(c.ok, 4, 2);
    grid->setColumnStretch(2, 1);
    // Built hidden, like the delete panel.
    panel->hide();
    return c;
}

QFrame *closedMark(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Frame8"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    QLabel *text = captionLabel(QStringLiteral("บัญชีปิด"), panel, QStringLiteral("Label15"));
    QFont big = text->font();
    // 1.8 times the label's size: a 9-point font becomes 16.2 points.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    text->setFont(big);
    text->setStyleSheet(QStringLiteral("color: #b00000"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    // Built hidden, with the dark red bold text centred.
    panel->hide();
    return panel;
}

ButtonPanel ButtonPanel::build(QWidget *parent)
{
    ButtonPanel b;
    b.frame = new QFrame(parent);
    QFrame *panel = b.frame;
    panel->setObjectName(QStringLiteral("Frame4"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    b.save = namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"), panel);
    b.collateral = namedButton(QStringLiteral("Command6"), QStringLiteral("หลักทรัพค้ำประกัน"), panel);
    b.report = namedButton(QStringLiteral("Command18"), QStringLiteral("รายงาน"), panel);
    b.remove = namedButton(QStringLiteral("Command2"), QStringLiteral("ลบ"), panel);
    // In order: save, collateral, report, delete; then the progress bar, a stretch and Command5 at
    // the right end.
    for (QPushButton *button : {b.save, b.collateral, b.report, b.remove})
        row->addWidget(button);
    // Never offered: hidden and disabled from the start.
    b.add = namedButton(QStringLiteral("Command1"), QStringLiteral("เพิ่ม"), panel);
    formwidgets::setOffered(b.add, false);
    b.progress = new QProgressBar(panel);
    b.progress->setObjectName(QStringLiteral("ProgressBar1"));
    b.progress->hide();
    // Stretch factor 1 gives the bar the row's spare width once shown; while it is hidden, the
    // stretch after it still keeps Command5 at the right.
    row->addWidget(b.progress, 1);
    row->addStretch();
    b.leave = namedButton(QStringLiteral("Command5"), QStringLiteral("ออก"), panel);
    row->addWidget(b.leave);
    return b;
}

} // namespace vonu
