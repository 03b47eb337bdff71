#include "contractpanels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vonu::ContractPanels {

namespace {

QString name(const char16_t *text)
{
    return QString::fromUtf16(text);
}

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
    const int digits = b->fontMetrics().horizontalAdvance(QStringLiteral("0.00000000")) + 6;
    b->setMinimumWidth(digits);
    b->setMaximumWidth(digits * 4 / 3);
    return b;
}

QLabel *label(QWidget *parent, const char16_t *text, const char16_t *objectName = nullptr)
{
    auto *l = new QLabel(name(text), parent);
    if (objectName)
        l->setObjectName(name(objectName));
    return l;
}

QDateEdit *datePicker(QWidget *parent, const char16_t *objectName)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name(objectName));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QPushButton *button(QWidget *parent, const char16_t *objectName, const char16_t *caption)
{
    auto *b = new QPushButton(name(caption), parent);
    b->setObjectName(name(objectName));
    return b;
}

QCheckBox *tick(QWidget *parent, const char16_t *objectName, const char16_t *caption = u"")
{
    auto *c = new QCheckBox(name(caption), parent);
    c->setObjectName(name(objectName));
    return c;
}

QPlainTextEdit *lines(QWidget *parent, const char16_t *objectName)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(name(objectName));
    t->setTabChangesFocus(true);
    return t;
}

} // namespace

QWidget *termsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("termsPage"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    // Numbers and amounts.
    grid->addWidget(label(page, u"เลขที่สัญญา"), 0, 0);
    grid->addWidget(box(page, u"T_0", u""), 0, 1, 1, 2);
    grid->addWidget(label(page, u"เลขสัญญากำหนดเอง"), 1, 0);
    grid->addWidget(box(page, u"T_67", u""), 1, 1, 1, 2);
    grid->addWidget(label(page, u"ยอดขอกู้"), 2, 0);
    grid->addWidget(numberBox(page, u"Text5"), 2, 1);
    grid->addWidget(label(page, u"ค่า ธน.จ่ายครั้งเดียว"), 3, 0);
    grid->addWidget(numberBox(page, u"Text3"), 3, 1);
    grid->addWidget(tick(page, u"Check2"), 3, 2);
    grid->addWidget(label(page, u"ค่าจัดการให้กู้"), 4, 0);
    grid->addWidget(numberBox(page, u"Text4"), 4, 1);
    grid->addWidget(tick(page, u"Check3"), 4, 2);
    grid->addWidget(label(page, u"ยอดปล่อยกู้"), 5, 0);
    grid->addWidget(numberBox(page, u"T_4"), 5, 1);
    grid->addWidget(label(page, u"รหัสผู้ติดตามสัญญา"), 6, 0);
    grid->addWidget(box(page, u"T_8", u""), 6, 1, 1, 2);

    // Instalments and dates.
    grid->addWidget(label(page, u"จำนวนงวด"), 0, 4);
    grid->addWidget(numberBox(page, u"T_6", u"1"), 0, 5);
    grid->addWidget(label(page, u"จำนวนเดือน"), 1, 4);
    grid->addWidget(numberBox(page, u"T_7"), 1, 5);
    grid->addWidget(label(page, u"คืนงวดละ/งวดชำระ"), 2, 4);
    grid->addWidget(numberBox(page, u"T_5"), 2, 5);
    // The period comes from the opener or the stored contract; the user cannot change it.
    auto *period = new QComboBox(page);
    period->setObjectName(QStringLiteral("Combo2"));
    period->setEditable(true);
    period->setEnabled(false);
    grid->addWidget(period, 2, 6);
    grid->addWidget(label(page, u"วันที่ทำสัญญา"), 3, 4);
    grid->addWidget(datePicker(page, u"DTPicker1"), 3, 5, 1, 2);
    grid->addWidget(label(page, u"วันที่ชำระงวดแรก"), 4, 4);
    grid->addWidget(datePicker(page, u"DTPicker3"), 4, 5, 1, 2);
    grid->addWidget(label(page, u"วันที่สิ้นสุดสัญญา"), 5, 4);
    grid->addWidget(datePicker(page, u"DTPicker2"), 5, 5, 1, 2);

    // Calculators and their figures.
    auto *calculators = new QHBoxLayout;
    const struct
    {
        const char16_t *objectName, *caption, *tip;
    } cals[] = {
        {u"Command42", u"CAL\n1", u"ใช้อัตรา ดบ/ธน. ต่อวัน (รายเดือนใช้ 30วัน=1เดือน รายสัปดาห์ใช้ 7วัน=1สัปดาห์ )"},
        {u"Command43", u"CAL\n2", u"ใช้อัตรา ดบ/ธน. ต่อเดือน  (รายวันใช้ 30วัน=1เดือน และรายสัปดาห์ใช้ 4 สัปดาห์= 1 เดือน)"},
        {u"Command4", u"CAL\n3",
         u"ใช้อัตรา ดบ/ธน. ต่อปี (รายวันใช้ 1ปี=365วัน  รายสัปดาห์ใช้ 1ปี=52สัปดาห์ รายเดือนใช้ 1ปี=12เดือน)"},
    };
    for (const auto &cal : cals) {
        QPushButton *b = button(page, cal.objectName, cal.caption);
        b->setToolTip(name(cal.tip));
        calculators->addWidget(b);
    }
    calculators->addStretch();
    grid->addLayout(calculators, 0, 8, 2, 6);
    grid->addWidget(label(page, u"ดบ / ธน ต่อวัน", u"Label2_1"), 2, 8);
    grid->addWidget(numberBox(page, u"Text22"), 2, 9);
    grid->addWidget(numberBox(page, u"Text23"), 2, 10);
    grid->addWidget(label(page, u"ดบ /ธน ต่อวัน", u"Label14"), 2, 11);
    grid->addWidget(numberBox(page, u"Text26"), 2, 12);
    grid->addWidget(numberBox(page, u"Text27"), 2, 13);
    grid->addWidget(label(page, u"ดบ /ธน ต่องวด", u"Label2_20"), 3, 8);
    grid->addWidget(numberBox(page, u"Text24"), 3, 9);
    grid->addWidget(numberBox(page, u"Text25"), 3, 10);
    grid->addWidget(label(page, u"ยอดชำระตลอดสัญญา"), 3, 11);
    grid->addWidget(numberBox(page, u"T_68"), 3, 12, 1, 2);
    QLabel *summary = label(page, u"", u"Label6");
    grid->addWidget(summary, 4, 8, 1, 6);

    // Kept with the contract but never shown.
    for (const char16_t *hidden : {u"Text1", u"Text28"})
        box(page, hidden, u"")->hide();

    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnMinimumWidth(7, 12);
    grid->setRowStretch(7, 1);
    return page;
}

QFrame *ratesPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Frame10"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);

    grid->addWidget(label(panel, u"อัตราดอกเบี้ย"), 0, 0);
    grid->addWidget(numberBox(panel, u"T_57"), 0, 1);
    grid->addWidget(label(panel, u"%ต่อปี"), 0, 2);
    grid->addWidget(label(panel, u"ค่าธรรมเนียมเงินกู้"), 1, 0);
    grid->addWidget(numberBox(panel, u"T_58"), 1, 1);
    grid->addWidget(label(panel, u"%ต่อเดือน"), 1, 2);
    grid->addWidget(label(panel, u"ค่าปรับต่อวัน"), 2, 0);
    grid->addWidget(numberBox(panel, u"T_59"), 2, 1);
    auto *penalty = new QHBoxLayout;
    QCheckBox *percent = tick(panel, u"Check4");
    percent->setToolTip(QStringLiteral("ค่าปรับเป็น %ต่อปีของยอดค้าง"));
    QCheckBox *fromTable = tick(panel, u"Check5");
    fromTable->setToolTip(QStringLiteral("ค่าปรับตามตาราง อัตราค่าปรับ"));
    QLabel *percentCaption = label(panel, u"%ต่อปีของยอดค้าง", u"Label16");
    percentCaption->hide();
    penalty->addWidget(percent);
    penalty->addWidget(fromTable);
    penalty->addWidget(percentCaption);
    penalty->addStretch();
    grid->addLayout(penalty, 2, 2);
    grid->addWidget(label(panel, u"ค่า ธน.จ่ายครั้งเดียว"), 3, 0);
    grid->addWidget(numberBox(panel, u"T_71"), 3, 1);
    grid->addWidget(label(panel, u"%ของยอดขอกู้"), 3, 2);
    grid->addWidget(label(panel, u"ค่าจัดการให้กู้"), 4, 0);
    grid->addWidget(numberBox(panel, u"T_72"), 4, 1);
    grid->addWidget(label(panel, u"%ของยอดขอกู้"), 4, 2);

    grid->addWidget(label(panel, u"ค่าติดตามทวงถาม"), 0, 4);
    grid->addWidget(numberBox(panel, u"T_60"), 0, 5);
    grid->addWidget(label(panel, u"ทวงถามทางไปรษณิย์"), 1, 4);
    grid->addWidget(numberBox(panel, u"T_61"), 1, 5);
    grid->addWidget(label(panel, u"ค่ายื่น Notice"), 2, 4);
    grid->addWidget(numberBox(panel, u"T_62"), 2, 5);
    grid->addWidget(box(panel, u"T_9", u""), 3, 4);
    grid->addWidget(numberBox(panel, u"T_63"), 3, 5);
    grid->addWidget(label(panel, u"ยื่นฟ้องศาลที่จังหวัด"), 4, 4);
    grid->addWidget(box(panel, u"T_64", u""), 4, 5);

    grid->addWidget(label(panel, u"ผู้รับมอบอำนาจ"), 0, 7);
    grid->addWidget(box(panel, u"T_65", u""), 0, 8);
    grid->addWidget(label(panel, u"พยาน 1", u"Label2_12"), 1, 7);
    grid->addWidget(box(panel, u"T_1", u""), 1, 8);
    grid->addWidget(label(panel, u"พยาน 2", u"Label2_13"), 2, 7);
    grid->addWidget(box(panel, u"T_2", u""), 2, 8);
    grid->addWidget(label(panel, u"พยาน / พิมพ์", u"Label2_5"), 3, 7);
    grid->addWidget(box(panel, u"T_3", u""), 3, 8);
    grid->addWidget(label(panel, u"บันทึกเพิ่มเติม"), 4, 7);
    QPlainTextEdit *memo = lines(panel, u"Text2");
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 3);
    grid->addWidget(memo, 4, 8, 2, 1);

    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnMinimumWidth(6, 12);
    grid->setColumnStretch(8, 1);
    grid->setRowStretch(6, 1);
    return panel;
}

QWidget *taxOptions(QWidget *parent)
{
    auto *column = new QWidget(parent);
    column->setObjectName(QStringLiteral("taxOptions"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(column);
    group->setObjectName(QStringLiteral("taxGroup"));
    const struct
    {
        const char16_t *objectName, *caption;
        int type;
    } options[] = {{u"Option6", u"บ/ช 1", 1}, {u"Option7", u"บ/ช 2", 2}, {u"Option8", u"VATใน", 3}, {u"Option9", u"VATนอก", 4}};
    for (const auto &o : options) {
        auto *r = new QRadioButton(name(o.caption), column);
        r->setObjectName(name(o.objectName));
        group->addButton(r, o.type);
        layout->addWidget(r);
    }
    layout->addStretch();
    return column;
}

QFrame *collateralPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Frame7"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(label(panel, u"หลักทรัพย์ค้ำประกัน"), 0, 0);
    QPlainTextEdit *asset = lines(panel, u"Text11");
    asset->setMaximumHeight(asset->fontMetrics().lineSpacing() * 6 + 12);
    grid->addWidget(asset, 1, 0, 1, 2);
    grid->addWidget(tick(panel, u"Check1", u"แสดงในสัญญาเงินกู้"), 2, 0, 1, 2);
    grid->addWidget(label(panel, u"เอกสารรูปภาพ"), 3, 0, 1, 2);
    const struct
    {
        const char16_t *path, *picture;
    } rows[] = {{u"Text8", u"Text16"}, {u"Text9", u"Text17"}, {u"Text12", u"Text18"}};
    int row = 4;
    for (const auto &r : rows) {
        box(panel, r.path, u"")->hide();
        grid->addWidget(box(panel, r.picture, u"-"), row++, 0, 1, 2);
    }
    grid->addWidget(button(panel, u"Command9", u"ออก"), row, 1);
    grid->setRowStretch(1, 1);
    return panel;
}

QFrame *confirmPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Frame12"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto *grid = new QGridLayout(panel);
    QLabel *title = label(panel, u"ยืนยัน แบบสัญญา");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(label(panel, u"แบบสัญญา"), 1, 0);
    QLineEdit *mode = box(panel, u"Text6", u"");
    mode->setMaximumWidth(mode->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    grid->addWidget(mode, 1, 1);
    QLabel *caption = label(panel, u"", u"Label18");
    caption->setWordWrap(true);
    grid->addWidget(caption, 2, 0, 1, 3);
    grid->addWidget(label(panel, u"วันที่ออกสัญญา"), 3, 0);
    grid->addWidget(datePicker(panel, u"DTPicker4"), 3, 1, 1, 2);
    grid->addWidget(button(panel, u"Command38", u"OK"), 4, 2);
    grid->setColumnStretch(2, 1);
    panel->hide();
    return panel;
}

QFrame *closedMark(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Frame8"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    QLabel *text = label(panel, u"บัญชีปิด", u"Label15");
    QFont big = text->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    text->setFont(big);
    text->setStyleSheet(QStringLiteral("color: #b00000"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    panel->hide();
    return panel;
}

QFrame *buttonPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Frame4"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button(panel, u"Command3", u"จัดเก็บ"));
    row->addWidget(button(panel, u"Command6", u"หลักทรัพค้ำประกัน"));
    row->addWidget(button(panel, u"Command18", u"รายงาน"));
    row->addWidget(button(panel, u"Command2", u"ลบ"));
    // Never offered: hidden from the start.
    button(panel, u"Command1", u"เพิ่ม")->hide();
    auto *progress = new QProgressBar(panel);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->hide();
    row->addWidget(progress, 1);
    row->addStretch();
    row->addWidget(button(panel, u"Command5", u"ออก"));
    return panel;
}

} // namespace vonu::ContractPanels
