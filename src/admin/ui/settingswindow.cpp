/*
 * Builds the settings window from nine group-box panels. Each panel builder binds its boxes, ticks
 * and option groups to settings-row columns through m_bindings as it makes them. The constructor
 * lays the panels out in three, two or one columns to fit the screen and loads the row into the
 * bindings. It then ties the enabled states: the backup days box follows its tick, and each
 * family's table tick enables its table buttons and disables its percentage boxes. Saving asks
 * m_bindings for the changed columns, shows any refusal at the offending box, and stores the rest
 * through SettingsStore, closing on success. The bank and finance panels share one builder and
 * keep their widgets in arrays indexed by Bank and Finance.
 */
#include "settingswindow.h"

#include "penaltytables.h"
#include "toolright.h"

#include "common/messagetitles.h"
#include "common/session.h"

#include "admin/store/settingsstore.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/desktopfiles.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace vonu {

namespace {

using Kind = SettingsBindings::Kind;
using Stored = SettingsBindings::Stored;

// Indexes into the per-family arrays (table tick, per-day and percentage options, percentage
// boxes, table buttons): Bank for the panel built with bank true, Finance for the other.
constexpr int Bank = 0;
constexpr int Finance = 1;

// A row of a panel: caption (naming the box), box, unit.
void addRow(QGridLayout *grid, int row, const QString &caption, QWidget *box, const QString &unit = {})
{
    formwidgets::labelledRow(grid, row, caption, box);
    // The unit goes in column 2, after the caption and box; an empty unit adds nothing.
    if (!unit.isEmpty())
        grid->addWidget(formwidgets::captionLabel(unit), row, 2);
}

// A tick box without a caption of its own, under the "รวมไว้ในยอดกู้" heading.
QCheckBox *addedToLoan(QCheckBox *check, const QString &charge)
{
    // The tick box shows no caption of its own. Its accessible name adds the charge to the shared
    // heading, so a screen reader can tell the two ticks apart.
    const QString heading = QStringLiteral("รวมไว้ในยอดกู้");
    check->setToolTip(heading);
    check->setAccessibleName(charge + QLatin1Char(' ') + heading);
    return check;
}

// The width the panels need laid out in columns starting at the panels `firstOfColumn`.
int columnsWidth(const QList<QGroupBox *> &panels, const QList<qsizetype> &firstOfColumn)
{
    // Sums the widest panel of each column plus 12 pixels. For example, layout {0, 5} puts panels
    // 0 to 4 in the first column and panels 5 to 8 in the second.
    int width = 0;
    for (qsizetype c = 0; c < firstOfColumn.size(); ++c) {
        const qsizetype end = c + 1 < firstOfColumn.size() ? firstOfColumn[c + 1] : panels.size();
        int widest = 0;
        for (qsizetype i = firstOfColumn[c]; i < end; ++i)
            widest = std::max(widest, panels[i]->sizeHint().width());
        width += widest + 12; // the spacing and margins beside each column
    }
    return width;
}

QString flagCode(const SettingsRow &row, const QString &column, const QString &yes, const QString &no)
{
    // Turns a Boolean column into one of two codes. Where both codes are non-empty, as in every
    // use here, the option group always has a button chosen after load.
    return row.flag(column) ? yes : no;
}

} // namespace

SettingsWindow::SettingsWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("set_config"));
    setWindowTitle(QStringLiteral("ปรับแต่งค่าเริ่มต้น"));

    // Panels in the order of their description, read column by column (also the tab order): three
    // columns where the screen is wide enough for them, else two or one, the page then scrolling
    // down, never sideways.
    const QList<QGroupBox *> panels = {taxPanel(),   methodPanel(),     generalPanel(),     chargesPanel(), witnessPanel(),
                                       otherPanel(), familyPanel(true), familyPanel(false), receiptPanel()};
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout;
    // The room for the columns is the screen's available width less two scroll bar widths.
    const int room = screen()->availableGeometry().width() - 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QList<qsizetype> firstOfColumn;
    // Layouts are tried widest first: {0, 3, 6} puts panels 0 to 2, 3 to 5 and 6 to 8 in three
    // columns. The first layout that fits wins. If none fits, the last, a single column, stays
    // chosen.
    for (const QList<qsizetype> &layout : {QList<qsizetype>{0, 3, 6}, QList<qsizetype>{0, 5}, QList<qsizetype>{0}}) {
        firstOfColumn = layout;
        if (columnsWidth(panels, layout) <= room)
            break;
    }
    // Each column runs from its first panel up to the next column's first panel, or to the last
    // panel.
    for (qsizetype c = 0; c < firstOfColumn.size(); ++c) {
        auto *column = new QVBoxLayout;
        const qsizetype end = c + 1 < firstOfColumn.size() ? firstOfColumn[c + 1] : panels.size();
        for (qsizetype i = firstOfColumn[c]; i < end; ++i)
            column->addWidget(panels[i]);
        column->addStretch();
        columns->addLayout(column);
    }

    auto *examples =
        new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("ตัวอย่างและวิธีการคำนวน ที่ใช้ในโปรแกรม "));
    examples->setObjectName(QStringLiteral("Command2"));
    examples->setToolTip(QStringLiteral("เปิดแฟ้ม Excel"));
    connect(examples, &QPushButton::clicked, this, &SettingsWindow::openExamplesWorkbook);
    // Only the save button is handed to offerChangesByToolRight; the examples button is left out.
    m_save = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"));
    connect(m_save, &QPushButton::clicked, this, &SettingsWindow::save);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(examples);
    buttons->addStretch();
    buttons->addWidget(m_save);
    offerChangesByToolRight({m_save});

    // The panels scroll on a small screen; the buttons stay in view below them.
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(columns);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    // The buttons take the content's margins so they line up with the panels above.
    buttons->setContentsMargins(contentLayout->contentsMargins());
    outer->addLayout(buttons);

    // m_backupAlert, m_backupDays and the table ticks exist here because the panel list above
    // already ran otherPanel and both familyPanel calls.
    connect(m_backupAlert, &QCheckBox::toggled, m_backupDays, &QWidget::setEnabled);
    WindowKeys::closeOnEscape(this); // no exit button: Escape closes it as its close box does
    // Connected before load, so ticks that load changes also update their family's buttons and
    // boxes.
    connect(m_tableCheck[Bank], &QCheckBox::toggled, this, [this] { switchFamily(true); });
    connect(m_tableCheck[Finance], &QCheckBox::toggled, this, [this] { switchFamily(false); });

    // A missing row is raised as a Failure inside runTrapped. The save button is then enabled only
    // if loading got through, so a form that was never loaded cannot be stored.
    const bool loaded = runTrapped([this] {
        const auto row = SettingsRow::load(Database::loan());
        if (!row)
            throw Failure(QStringLiteral("The settings row is missing (config_setting has no row)"));
        m_bindings.load(*row);
    });
    m_save->setEnabled(loaded);
    // Set by hand because a tick that load left unchecked sends no toggled signal.
    m_backupDays->setEnabled(m_backupAlert->isChecked());
    // For the same reason, both families are switched once after loading.
    switchFamily(true);
    switchFamily(false);
    // Called after load, so a row loaded with the table tick checks the percentage option. The
    // connections made inside come after load and do not react to it.
    tiePenaltyTicks(Bank);
    tiePenaltyTicks(Finance);

    // As large as the panels and buttons need, within the screen.
    const QSize wanted = content->sizeHint() + QSize(4, 4 + buttons->sizeHint().height() + buttons->contentsMargins().bottom());
    const QRect available = screen()->availableGeometry();
    resize(std::min(wanted.width(), available.width()), std::min(wanted.height(), available.height() - 40));
    centreOnScreen(this);
}

// Makes a line edit and binds it in the same step, so every box built here is read by load and
// checked by changes(). The minimum width fits widthChars zeros plus 12 pixels, and number boxes
// are right aligned.
QLineEdit *SettingsWindow::box(const QString &name, const QString &column, Kind kind, const QString &caption, int widthChars)
{
    auto *b = new QLineEdit;
    b->setObjectName(name);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QLatin1Char('0')) * widthChars + 12);
    if (kind != Kind::Text)
        b->setAlignment(Qt::AlignRight);
    m_bindings.bindBox(b, column, kind, caption);
    // The caption a refusal names the box by is its name for screen readers too.
    if (!caption.isEmpty())
        b->setAccessibleName(caption);
    return b;
}

QCheckBox *SettingsWindow::check(const QString &name, const QString &caption, const QString &column)
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(name);
    m_bindings.bindCheck(c, column);
    return c;
}

// Option buttons carry no binding of their own; a panel binds them with their group through
// bindCode, or leaves them unbound, as in the method legend.
QRadioButton *SettingsWindow::option(const QString &name, const QString &caption)
{
    auto *o = new QRadioButton(caption);
    o->setObjectName(name);
    return o;
}

QGroupBox *SettingsWindow::taxPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("ภาษี"));
    auto *grid = new QGridLayout(panel);
    QRadioButton *o18 = option(QStringLiteral("Option18"), QStringLiteral("1 ภาษีธุรกิจเฉพาะ (บ/ช 1)"));
    QRadioButton *o13 = option(QStringLiteral("Option13"), QStringLiteral("2 ไม่มีภาษี (บ/ช 2)"));
    QRadioButton *o17 = option(QStringLiteral("Option17"), QStringLiteral("3 VAT ใน"));
    QRadioButton *o16 = option(QStringLiteral("Option16"), QStringLiteral("4 VAT นอก"));
    grid->addWidget(o18, 0, 0, 1, 2);
    grid->addWidget(o13, 1, 0, 1, 2);
    grid->addWidget(o17, 2, 0);
    grid->addWidget(o16, 2, 1);
    auto *vat = new QHBoxLayout;
    vat->addWidget(formwidgets::captionLabel(QStringLiteral("%VAT")));
    vat->addWidget(box(QStringLiteral("Text13"), QStringLiteral("Vat_RATE"), Kind::Number, QStringLiteral("%VAT"), 5));
    vat->addStretch();
    grid->addLayout(vat, 3, 0, 1, 2);
    auto *group = new QButtonGroup(panel);
    for (QRadioButton *o : {o18, o13, o17, o16})
        group->addButton(o);
    // The chooser keeps only the codes 1 to 4. Any other stored text checks no option, and since
    // changes() skips a group with nothing chosen, TAX_Type then stays as it is unless the user
    // picks one.
    m_bindings.bindCode(
        QStringLiteral("TAX_Type"), group,
        {{o18, QStringLiteral("1")}, {o13, QStringLiteral("2")}, {o17, QStringLiteral("3")}, {o16, QStringLiteral("4")}},
        Stored::AsText, [](const SettingsRow &row) {
            const QString code = row.text(QStringLiteral("TAX_Type"));
            return QStringList{"1", "2", "3", "4"}.contains(code) ? code : QString();
        });
    return panel;
}

QGroupBox *SettingsWindow::methodPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("วิธีคำนวนดอกเบี้ย"));
    auto *grid = new QGridLayout(panel);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("รายวัน")), 0, 1, Qt::AlignCenter);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("รายสัปดาห์")), 0, 2, Qt::AlignCenter);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("รายเดือน")), 0, 3, Qt::AlignCenter);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("สัญญา(รัน)")), 1, 0);
    grid->addWidget(
        box(QStringLiteral("Text11"), QStringLiteral("Run_Policy"), Kind::WholeNumber, QStringLiteral("สัญญา(รัน) รายวัน"), 6), 1,
        1);
    grid->addWidget(
        box(QStringLiteral("Text45"), QStringLiteral("Run_Policy2"), Kind::WholeNumber, QStringLiteral("สัญญา(รัน) รายสัปดาห์"), 6),
        1, 2);
    grid->addWidget(
        box(QStringLiteral("Text46"), QStringLiteral("Run_Policy3"), Kind::WholeNumber, QStringLiteral("สัญญา(รัน) รายเดือน"), 6), 1,
        3);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("แบบที่เลือก")), 2, 0);
    const QList<std::tuple<const char *, const char *, QString>> chosen = {
        {"Text38(1)", "Int_Cal_Daily", QStringLiteral("แบบที่เลือก รายวัน")},
        {"Text38(2)", "Int_Cal_Weekly", QStringLiteral("แบบที่เลือก รายสัปดาห์")},
        {"Text38(3)", "Int_Cal_Monthly", QStringLiteral("แบบที่เลือก รายเดือน")}};
    int boxColumn = 1;
    // The three chosen-method boxes are text boxes placed side by side under the daily, weekly and
    // monthly headings.
    for (const auto &[name, stored, caption] : chosen)
        grid->addWidget(box(QLatin1StringView(name), QLatin1StringView(stored), Kind::Text, caption, 6), 2, boxColumn++);

    // A legend of the calculation modes: choosing one stores nothing.
    auto *legend = new QGridLayout;
    legend->addWidget(formwidgets::captionLabel(QStringLiteral("ดอกคงที่")), 0, 0);
    legend->addWidget(formwidgets::captionLabel(QStringLiteral("ต้นลดดอกลด")), 0, 1);
    auto *group = new QButtonGroup(panel);
    // Each entry gives the button's name, its caption, and its row and column in the legend. The
    // group only keeps the choice exclusive.
    const QList<std::tuple<const char *, QString, int, int>> modes = {
        {"Option8", QStringLiteral("0 คำนวนดอกเมื่อจ่าย"), 1, 0},
        {"Option4", QStringLiteral("1 คำนวนดอกทุกวันที่"), 2, 0},
        {"Option6", QStringLiteral("4 คำนวนดอกตอนเปิดสัญญา(Finance)"), 3, 0},
        {"Option5", QStringLiteral("2 คำนวนดอกทุกวันที่ (แบบบัตรเครดิต)"), 1, 1},
        {"Option11", QStringLiteral("3 คำนวนดอกเมื่อจ่าย (แบบธนาคาร)"), 2, 1},
    };
    for (const auto &[name, caption, row, column] : modes) {
        QRadioButton *o = option(QLatin1StringView(name), caption);
        group->addButton(o);
        // The long mode-4 caption has the row to itself, so the column stays narrow.
        legend->addWidget(o, row, column, 1, row == 3 ? 2 : 1);
    }
    grid->addLayout(legend, 3, 0, 1, 4);
    return panel;
}

QGroupBox *SettingsWindow::generalPanel()
{
    auto *panel = new QGroupBox;
    auto *grid = new QGridLayout(panel);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("ยอดค้างจ่ายยกมา")), 0, 0);
    QRadioButton *o19 = option(QStringLiteral("Option19"), QStringLiteral("เสียดอกเบี้ย"));
    QRadioButton *o20 = option(QStringLiteral("Option20"), QStringLiteral("ไม่เสียดอกเบี้ย"));
    auto *follow = new QHBoxLayout;
    follow->addWidget(o19);
    follow->addWidget(o20);
    follow->addStretch();
    grid->addLayout(follow, 0, 1, 1, 3);
    auto *group = new QButtonGroup(panel);
    group->addButton(o19);
    group->addButton(o20);
    // Stored as a flag: "True" stores 1 and "False" stores 0. A loaded row shows "True" exactly
    // when the column's flag is set.
    m_bindings.bindCode(QStringLiteral("Cal_Int_Follow"), group, {{o19, QStringLiteral("True")}, {o20, QStringLiteral("False")}},
                        Stored::AsFlag, [](const SettingsRow &row) {
                            return flagCode(row, QStringLiteral("Cal_Int_Follow"), QStringLiteral("True"),
                                            QStringLiteral("False"));
                        });

    // The day of the month, kept as a whole number.
    addRow(grid, 1, QStringLiteral("คำนวนดอกทุกวันที่"),
           box(QStringLiteral("Text21"), QStringLiteral("summary_on"), Kind::WholeNumber, QStringLiteral("คำนวนดอกทุกวันที่"), 4),
           QStringLiteral("ของเดือน"));
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("สำหรับแบบที่ 1 และแบบที่ 2")), 1, 3);
    // The days in a month may hold a fraction, as the box is Kind::Number.
    addRow(grid, 2, QStringLiteral("หนึ่งเดือนมี"),
           box(QStringLiteral("Text40"), QStringLiteral("Day_Per_Month"), Kind::Number, QStringLiteral("หนึ่งเดือนมี"), 4),
           QStringLiteral("วัน"));
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("สำหรับรายวันเท่านั้น(ใช้ CAL2)")), 2, 3);
    addRow(grid, 3, QStringLiteral("ชำระค่างวด ขั้นต่ำ"),
           box(QStringLiteral("Text29"), QStringLiteral("min_pay"), Kind::Number, QStringLiteral("ชำระค่างวด ขั้นต่ำ"), 4),
           QStringLiteral("%"));
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("รวมไว้ในยอดกู้")), 4, 3);
    addRow(grid, 5, QStringLiteral("ค่าธรรมเนียมจ่ายครั้งเดียว"),
           box(QStringLiteral("Text38(0)"), QStringLiteral("fee_one"), Kind::Number, QStringLiteral("ค่าธรรมเนียมจ่ายครั้งเดียว"), 4),
           QStringLiteral("%"));
    // check() with an empty caption binds fee_one_add, and addedToLoan gives it a name.
    grid->addWidget(
        addedToLoan(check(QStringLiteral("Check2"), {}, QStringLiteral("fee_one_add")), QStringLiteral("ค่าธรรมเนียมจ่ายครั้งเดียว")),
        5, 3);
    addRow(grid, 6, QStringLiteral("ค่าจัดการกู้จ่ายครั้งเดียว"),
           box(QStringLiteral("Text39"), QStringLiteral("service_one"), Kind::Number, QStringLiteral("ค่าจัดการกู้จ่ายครั้งเดียว"), 4),
           QStringLiteral("%"));
    grid->addWidget(
        addedToLoan(check(QStringLiteral("Check3"), {}, QStringLiteral("service_one_add")), QStringLiteral("ค่าจัดการกู้จ่ายครั้งเดียว")),
        6, 3);
    grid->setColumnStretch(3, 1);
    return panel;
}

QGroupBox *SettingsWindow::chargesPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("ค่าปรับอื่นๆ"));
    auto *grid = new QGridLayout(panel);
    addRow(grid, 0, QStringLiteral("ค่าติดตามทวงถาม"),
           box(QStringLiteral("Text6"), QStringLiteral("Follow_rate"), Kind::Number, QStringLiteral("ค่าติดตามทวงถาม")),
           QStringLiteral("บาท ต่อครั้ง"));
    addRow(grid, 1, QStringLiteral("ค่าออกหนังสือทวงถามทางปรษณีย์"),
           box(QStringLiteral("Text7"), QStringLiteral("Letter_rate"), Kind::Number, QStringLiteral("ค่าออกหนังสือทวงถามทางปรษณีย์")),
           QStringLiteral("บาท"));
    addRow(grid, 2, QStringLiteral("ค่ายื่น Notice"),
           box(QStringLiteral("Text8"), QStringLiteral("Notice_rate"), Kind::Number, QStringLiteral("ค่ายื่น Notice")),
           QStringLiteral("บาท"));
    auto *other = new QHBoxLayout;
    // Bound without a caption, so its accessible name is set here instead.
    QLineEdit *otherDetail = box(QStringLiteral("Text10"), QStringLiteral("Ect1_detail"), Kind::Text, {}, 10);
    otherDetail->setAccessibleName(QStringLiteral("อื่นๆ รายการ"));
    other->addWidget(otherDetail, 2);
    other->addWidget(box(QStringLiteral("Text9"), QStringLiteral("Ect1_rate"), Kind::Number, QStringLiteral("อื่นๆ"), 6), 1);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("อื่นๆ")), 3, 0);
    grid->addLayout(other, 3, 1);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("บาท")), 3, 2);
    addRow(grid, 4, QStringLiteral("ระยะเวลาปลอดค่าปรับ"),
           box(QStringLiteral("Text50"), QStringLiteral("Ect2_rate"), Kind::Number, QStringLiteral("ระยะเวลาปลอดค่าปรับ")),
           QStringLiteral("วัน"));
    return panel;
}

QGroupBox *SettingsWindow::witnessPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Template ชื่อพยาน"));
    auto *grid = new QGridLayout(panel);
    // The witness boxes are free text, 20 characters wide.
    addRow(grid, 0, QStringLiteral("พยาน1"), box(QStringLiteral("Text34"), QStringLiteral("payan_one"), Kind::Text, {}, 20));
    addRow(grid, 1, QStringLiteral("พยาน2"), box(QStringLiteral("Text33"), QStringLiteral("payan_two"), Kind::Text, {}, 20));
    addRow(grid, 2, QStringLiteral("พยานพิมพ์"), box(QStringLiteral("Text32"), QStringLiteral("payan_pim"), Kind::Text, {}, 20));
    return panel;
}

QGroupBox *SettingsWindow::otherPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("อื่นๆ"));
    auto *grid = new QGridLayout(panel);
    addRow(grid, 0, QStringLiteral("แสดงจุดทศนิยม"),
           box(QStringLiteral("Text31"), QStringLiteral("decimall_fix"), Kind::WholeNumber, QStringLiteral("แสดงจุดทศนิยม"), 4),
           QStringLiteral("ตำแหนน่ง"));
    grid->addWidget(check(QStringLiteral("Check6"), QStringLiteral("ชำระงวดถัดไปตายตัว ณ วันที่"), QStringLiteral("Fix_NextPay")), 1,
                    0);
    grid->addWidget(box(QStringLiteral("Text42"), QStringLiteral("NextPayOn"), Kind::WholeNumber,
                        QStringLiteral("ชำระงวดถัดไปตายตัว ณ วันที่"), 4),
                    1, 1);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("ของเดือน")), 1, 2);
    grid->addWidget(
        check(QStringLiteral("Check4"), QStringLiteral("แสดงดอกเบี้ย และค่าธรรมเนียมในสัญญา"), QStringLiteral("show_rate")), 2, 0, 1,
        3);

    grid->addWidget(formwidgets::captionLabel(QStringLiteral("เลขที่สัญญาออกรายงาน")), 3, 0);
    QRadioButton *o9 = option(QStringLiteral("Option9"), QStringLiteral("เลขที่อัตโนมัติ"));
    QRadioButton *o10 = option(QStringLiteral("Option10"), QStringLiteral("กำหนดเอง"));
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(o9);
    numbers->addWidget(o10);
    numbers->addStretch();
    grid->addLayout(numbers, 3, 1, 1, 2);
    auto *group = new QButtonGroup(panel);
    group->addButton(o9);
    group->addButton(o10);
    // The chooser gives "1" for SystemNumber and "2" for any other printed number, so one option
    // is always checked after load.
    m_bindings.bindCode(QStringLiteral("Policy_use"), group, {{o9, QStringLiteral("1")}, {o10, QStringLiteral("2")}},
                        Stored::AsText, [](const SettingsRow &row) {
                            return row.printedNumber() == SettingsRow::PrintedNumber::SystemNumber ? QStringLiteral("1")
                                                                                                   : QStringLiteral("2");
                        });

    QLabel *court = formwidgets::captionLabel(QStringLiteral("ดำเนินคดีต่อศาลในเขตจังหวัด "));
    QLineEdit *courtBox = box(QStringLiteral("Text12"), QStringLiteral("Ect2_detail"), Kind::Text, {}, 14);
    // The court box has no caption of its own; nameBoxByLabel ties it to the label placed beside
    // it.
    formwidgets::nameBoxByLabel(court, courtBox);
    grid->addWidget(court, 4, 0);
    grid->addWidget(courtBox, 4, 1, 1, 2);
    // Kept in members so the constructor can tie the days box's enabled state to this tick.
    m_backupAlert = check(QStringLiteral("Check1"), QStringLiteral("เตือนการสำรองข้อมูลทุก"), QStringLiteral("Backup_alert"));
    grid->addWidget(m_backupAlert, 5, 0);
    m_backupDays = box(QStringLiteral("Text16"), QStringLiteral("Backup_duration"), Kind::WholeNumber,
                       QStringLiteral("เตือนการสำรองข้อมูลทุก"), 4);
    grid->addWidget(m_backupDays, 5, 1);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("วัน")), 5, 2);
    return panel;
}

QGroupBox *SettingsWindow::familyPanel(bool bank)
{
    // f picks this family's slots in the per-family arrays. Both panels come from this method, so
    // their widget names and columns differ only by the bank flag and the B_ or F_ prefix.
    const int f = bank ? Bank : Finance;
    auto *panel = new QGroupBox(bank ? QStringLiteral("ข้อกำหนดสำหรับแบบ ต้นลดดอกลด") : QStringLiteral("ข้อกำหนดสำหรับแบบ ดอกคงที่"));
    auto *grid = new QGridLayout(panel);
    const QString prefix = bank ? QStringLiteral("B_") : QStringLiteral("F_");
    // A refusal names the family too: both panels have the same captions.
    const QString family = panel->title() + QStringLiteral(" : ");
    addRow(grid, 0, QStringLiteral("อัตราดอกเบี้ย ร้อยละ"),
           box(bank ? QStringLiteral("Text19") : QStringLiteral("Text1"), prefix + QStringLiteral("interest_rate"), Kind::Number,
               family + QStringLiteral("อัตราดอกเบี้ย ร้อยละ")),
           QStringLiteral("บาท ต่อปี"));
    addRow(grid, 1, QStringLiteral("ค่าธรรมเนียม ร้อยละ"),
           box(bank ? QStringLiteral("Text20") : QStringLiteral("Text2"), prefix + QStringLiteral("Fee_rate"), Kind::Number,
               family + QStringLiteral("ค่าธรรมเนียม ร้อยละ")),
           QStringLiteral("บาท ต่อเดือน"));

    QRadioButton *perDay = option(bank ? QStringLiteral("Option7") : QStringLiteral("Option14"), QStringLiteral("บาท/วัน"));
    QRadioButton *percent =
        option(bank ? QStringLiteral("Option12") : QStringLiteral("Option15"), QStringLiteral("%ต่อปีของยอดค้าง"));
    // Kept for tiePenaltyTicks, which links these options to the table tick.
    m_perDayOption[f] = perDay;
    m_percentOption[f] = percent;
    // The table tick shows no caption; its tool tip names it.
    m_tableCheck[f] = check(bank ? QStringLiteral("Check7") : QStringLiteral("Check8"), {},
                            bank ? QStringLiteral("PlubAsTable") : QStringLiteral("PlubAsTable_Finance"));
    m_tableCheck[f]->setToolTip(QStringLiteral("ตาราง"));
    grid->addWidget(perDay, 2, 1);
    grid->addWidget(percent, 2, 2);
    grid->addWidget(m_tableCheck[f], 2, 3, Qt::AlignCenter);
    auto *group = new QButtonGroup(panel);
    group->addButton(perDay);
    group->addButton(percent);
    const QString selectColumn =
        bank ? QStringLiteral("Percent_Plub_Select_Bank") : QStringLiteral("Percent_Plub_Select_Finance");
    // percent stores 1 and perDay stores 0. flagCode always returns one of the two codes, so one
    // of these options is checked after load.
    m_bindings.bindCode(
        selectColumn, group, {{percent, QStringLiteral("1")}, {perDay, QStringLiteral("0")}}, Stored::AsFlag,
        [selectColumn](const SettingsRow &row) { return flagCode(row, selectColumn, QStringLiteral("1"), QStringLiteral("0")); });

    struct Step
    {
        QString caption, perDayBox, perDayColumn, percentBox, percentColumn, button, table;
    };
    // Each step gives the row caption, the per-day box and column, the percentage box and column,
    // the table button's name and the penalty table that button opens.
    const QList<Step> steps = bank
        ? QList<Step>{{"ค่าปรับ รายวัน", "Text23", "B_Plub_Daily_rate", "Text18", "P_Plub_Daily_Bank", "Command1", "Plub_Daily"},
                      {"ค่าปรับรายสัปดาห์", "Text22", "B_Plub_weekly_rate", "Text35", "P_Plub_weekly_Bank", "Command4",
                       "Plub_Weekly"},
                      {"ค่าปรับรายเดือน", "Text28", "B_Plub_monthly_rate", "Text14", "P_Plub_monthly_Bank", "Command5",
                       "Plub_Monthly"}}
        : QList<Step>{
              {"ค่าปรับ รายวัน", "Text3", "F_Plub_Daily_rate", "Text36", "P_Plub_Daily_Finance", "Command6", "Plub_Daily_Finance"},
              {"ค่าปรับรายสัปดาห์", "Text4", "F_Plub_weekly_rate", "Text37", "P_Plub_weekly_Finance", "Command7",
               "Plub_Weekly_Finance"},
              {"ค่าปรับรายเดือน", "Text5", "F_Plub_monthly_rate", "Text41", "P_Plub_monthly_Finance", "Command8",
               "Plub_Monthly_Finance"}};
    // Steps start at grid row 3, after the two rate rows and the options row.
    int row = 3;
    for (const Step &s : steps) {
        grid->addWidget(formwidgets::captionLabel(s.caption), row, 0);
        // The caption starts with the family and ends with the unit, so a refusal names the exact
        // box among the two panels' six rows.
        grid->addWidget(box(s.perDayBox, s.perDayColumn, Kind::Number, family + s.caption + QStringLiteral(" บาท/วัน")), row, 1);
        QLineEdit *percentBox =
            box(s.percentBox, s.percentColumn, Kind::Number, family + s.caption + QStringLiteral(" %ต่อปีของยอดค้าง"));
        grid->addWidget(percentBox, row, 2);
        // Collected so switchFamily can disable them while the table tick is set.
        m_percentBoxes[f].append(percentBox);
        auto *table = new QPushButton(QStringLiteral("ตาราง"));
        table->setObjectName(s.button);
        // As narrow as its caption allows, so the three columns fit a screen 1366 pixels wide.
        table->setMinimumWidth(table->fontMetrics().horizontalAdvance(table->text()) + 20);
        // The table name is captured by value, so each button opens its own table after the loop's
        // Step is gone.
        connect(table, &QPushButton::clicked, this, [name = s.table] { showPenaltyTable(name, false); });
        grid->addWidget(table, row, 3);
        m_tableButtons[f].append(table);
        ++row;
    }
    return panel;
}

QGroupBox *SettingsWindow::receiptPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("ใบเสร็จรับเงิน"));
    auto *grid = new QGridLayout(panel);
    // Each series gives its caption, then the prefix box and column, then the counter box and
    // column.
    const QList<std::tuple<QString, const char *, const char *, const char *, const char *>> series = {
        {QStringLiteral("ใบเสร็จ(รัน) บ/ช1"), "Text24", "Pre_Recv1", "Text15", "Run_Recv"},
        {QStringLiteral("ใบเสร็จ(รัน) บ/ช2"), "Text47", "Pre_Recv2", "Text27", "Run_Recv2"},
        {QStringLiteral("ใบกำกับภาษี(รัน)"), "Text26", "Pre_VAT", "Text25", "Run_VAT"},
    };
    int row = 0;
    for (const auto &[caption, prefixBox, prefixColumn, counterBox, counterColumn] : series) {
        grid->addWidget(formwidgets::captionLabel(caption), row, 0);
        QLineEdit *prefix = box(QLatin1StringView(prefixBox), QLatin1StringView(prefixColumn), Kind::Text, {}, 6);
        prefix->setAccessibleName(caption + QStringLiteral(" ตัวนำหน้า"));
        grid->addWidget(prefix, row, 1);
        // The counter box is bound as a whole number and named by the series caption alone; its
        // prefix box got the extra word above.
        grid->addWidget(box(QLatin1StringView(counterBox), QLatin1StringView(counterColumn), Kind::WholeNumber, caption), row, 2);
        ++row;
    }
    QRadioButton *o1 = option(QStringLiteral("Option1"), QStringLiteral("เฉพาะต้นฉบับ"));
    QRadioButton *o2 = option(QStringLiteral("Option2"), QStringLiteral("ต้นฉบับและสำเนา บนแผ่นเดียวกัน"));
    QRadioButton *o3 = option(QStringLiteral("Option3"), QStringLiteral("ต้นฉบับและสำเนา แยกกัน"));
    auto *group = new QButtonGroup(panel);
    // The three receipt options go one per row below the series rows.
    for (QRadioButton *o : {o1, o2, o3}) {
        group->addButton(o);
        grid->addWidget(o, row++, 0, 1, 3);
    }
    m_bindings.bindCode(QStringLiteral("recv_cfg"), group,
                        {{o1, QStringLiteral("1")}, {o2, QStringLiteral("2")}, {o3, QStringLiteral("3")}}, Stored::AsText,
                        [](const SettingsRow &settings) {
                            // SeparateCopies, and any other value, falls through to code 3, so one
                            // option is always checked.
                            switch (settings.receiptCopies()) {
                            case SettingsRow::ReceiptCopies::OriginalOnly:
                                return QStringLiteral("1");
                            case SettingsRow::ReceiptCopies::OriginalAndCopyOnOneSheet:
                                return QStringLiteral("2");
                            case SettingsRow::ReceiptCopies::SeparateCopies:
                                break;
                            }
                            return QStringLiteral("3");
                        });
    // Placed on the row after the last receipt option.
    grid->addWidget(
        check(QStringLiteral("Check5"), QStringLiteral("ออกเฉพาะยอดจ่าย (ไม่แสดง ดบ./ค่าปรับ)"), QStringLiteral("recv_TTonly")), row,
        0, 1, 3);
    return panel;
}

void SettingsWindow::switchFamily(bool bank)
{
    const int f = bank ? Bank : Finance;
    // With the table tick set, the table buttons are usable and the percentage boxes are not;
    // clearing the tick reverses both.
    const bool fromTable = m_tableCheck[f]->isChecked();
    for (QPushButton *b : m_tableButtons[f])
        b->setEnabled(fromTable);
    for (QLineEdit *b : m_percentBoxes[f])
        b->setEnabled(!fromTable);
}

// A step table holds percentages per year: its tick selects the percentage, and baht per day
// clears it. A row loaded with the table tick alone shows the percentage, as a new contract then
// takes the table's percentages.
void SettingsWindow::tiePenaltyTicks(int family)
{
    QCheckBox *table = m_tableCheck[family];
    QRadioButton *percent = m_percentOption[family];
    if (table->isChecked())
        percent->setChecked(true);
    // Ticking the table selects the percentage option; unticking it changes nothing else.
    connect(table, &QCheckBox::toggled, percent, [percent](bool ticked) {
        if (ticked)
            percent->setChecked(true);
    });
    // Choosing baht per day clears the table tick, which, through the switchFamily connection,
    // re-enables the percentage boxes and disables the table buttons.
    connect(m_perDayOption[family], &QRadioButton::toggled, table, [table](bool chosen) {
        if (chosen)
            table->setChecked(false);
    });
}

bool SettingsWindow::save()
{
    // Without the right to change, nothing is checked or stored.
    if (!toolRightAllowsChanges())
        return false;
    const auto changes = m_bindings.changes();
    // On a refusal the box is scrolled into view and focused, and for a line edit its text is
    // selected so it can be typed over. The window stays open and false is returned.
    if (const auto *refused = std::get_if<SettingsBindings::Refused>(&changes)) {
        showMessage(refused->message, {}, Message::Icon::Warning);
        findChild<QScrollArea *>()->ensureWidgetVisible(refused->box);
        refused->box->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(refused->box))
            edit->selectAll();
        return false;
    }
    // Errors from the store are shown with the error title and a critical icon; only a successful
    // store closes the window.
    const bool stored = runTrapped(
        [&] {
            SettingsStore::storeLoanRowOnce(Database::loan(), std::get<QList<ColumnValue>>(changes),
                                            QStringLiteral("ค่าเริ่มต้นที่ปรับแต่ง"));
        },
        ErrorTitle, Message::Icon::Critical);
    if (stored)
        close();
    return stored;
}

void SettingsWindow::openExamplesWorkbook()
{
    // The examples workbook is looked for in the login's drive path. When it is missing a message
    // is shown and nothing is opened.
    const QString path = QDir(Session::login().drivePath).filePath(QStringLiteral("interes_cal.xls"));
    if (!QFileInfo::exists(path)) {
        showMessage(QStringLiteral("ไม่พบไฟล์"));
        return;
    }
    DesktopFiles::current().open(path);
}

void SettingsWindow::setVisible(bool visible)
{
    // Showing is refused when toolRightLetsOpen says no; hiding always goes through.
    QWidget::setVisible(visible && toolRightLetsOpen(this));
}

} // namespace vonu
