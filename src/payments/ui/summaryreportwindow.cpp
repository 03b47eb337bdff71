/*
 * Builds the summary-report window from a table of options, one radio button per OptionRow in
 * table order. Because of that order, a button's index in m_options is its row's index in
 * OptionRows. Both the toggled handlers and chosen() map a button back to its option through that
 * index. Checking an option shows or hides the date pickers it needs. Print gathers the option,
 * both dates and the two day-count texts into a SummaryReport::Input and hands it to the desk,
 * which owns the report engine and reports its errors. The menu's printer choice also goes to the
 * desk.
 */
#include "summaryreportwindow.h"

#include "admin/accessright.h"
#include "common/dates.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/datepicker.h"
#include "payments/ui/summaryreportdesk.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vonu {

namespace {

using formwidgets::captionLabel;
using Option = SummaryReport::Option;

// One report option as shown: its object name, caption and tool tip are UTF-16 literals, turned
// into QStrings when the buttons are made.
struct OptionRow
{
    Option option;
    const char16_t *name;
    const char16_t *caption; // before the day-count box, where the option has one
    const char16_t *toolTip;
};

// The table's order is the order of the buttons on screen and in m_options, so reordering rows
// reorders both. An empty tool tip leaves the button with none. Only the two overdue options get a
// day-count box, picked by option in the constructor.
const OptionRow OptionRows[] = {
    {Option::PaymentsByPayDate, u"Option1", u"การชำระเงินประจำวัน ตามวันที่ชำระ", u""},
    {Option::PaymentsByEntryDate, u"Option2", u"การชำระเงินประจำวัน ตามวันที่ทำรายการ", u""},
    {Option::PaymentsByContract, u"Option9", u"การชำระเงินประจำวัน กรุ๊ปตามสัญญา", u""},
    {Option::ContractsIssued, u"Option6", u"การออกสัญญาเงินกู้ประจำวัน", u""},
    {Option::ClosedAccounts, u"Option4", u"ลูกหนี้ปิดบัญชี", u""},
    {Option::Forecast, u"Option5", u"ประมาณการ การชำระเงิน", u"กำหนดชำระอยู่ในช่วงที่กำหนด เหมาะสำหรับแบบที่ 1 และ 2 (คำนวนดอกทุกวันที่)"},
    {Option::OverdueInstalments, u"Option7", u"ลูกหนี้เลยกำหนดชำระ   >=", u"นับจากวันกำหนดชำระ ถึงวันที่กำหนด และแบบกู้ที่4จะไม่นำมาแสดง"},
    {Option::OverdueInterest, u"Option8", u"ลูกหนี้ค้างชำระดอกเบี้ย >=", u"นับจากวันชำระล่าสุด ถึงวันที่กำหนด และแบบกู้ที่4จะไม่นำมาแสดง"},
    {Option::Repayments, u"Option3", u"รายงานสรุปการชำระคืน", u"สรุปรวมการชำระของทุกสัญญา"},
};

// A day-count box in the blank of its option's caption, followed by "วัน".
QLineEdit *dayBox(const char *name, const QString &spokenName, QWidget *parent)
{
    // An untouched box holds 1. At most 10 characters can be typed, and the box is capped at eight
    // widths of the digit 0 in its own font.
    auto *box = new QLineEdit(QStringLiteral("1"), parent);
    box->setObjectName(QLatin1StringView(name));
    box->setAccessibleName(spokenName);
    box->setMaxLength(10);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * 8);
    return box;
}

} // namespace

// Builds the widgets, layout and tab order and connects them, then sets today's dates and checks
// the first option. The desk is made here and lives exactly as long as the window.
SummaryReportWindow::SummaryReportWindow(QWidget *parent) : QWidget(parent), m_desk(std::make_unique<SummaryReportDesk>())
{
    setObjectName(QStringLiteral("MReport"));
    setWindowTitle(QStringLiteral("พิมพ์รายงาน"));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);

    m_startCaption = captionLabel(QStringLiteral("ณ วันที่"), frame, QStringLiteral("Label1"));
    m_endCaption = captionLabel(QStringLiteral("ถึงวันที่"), frame, QStringLiteral("Label2"));
    m_start = new DatePicker(frame);
    m_start->setObjectName(QStringLiteral("DTPicker1"));
    m_end = new DatePicker(frame);
    m_end->setObjectName(QStringLiteral("DTPicker2"));
    formwidgets::nameBoxByLabel(m_startCaption, m_start);
    formwidgets::nameBoxByLabel(m_endCaption, m_end);
    grid->addWidget(m_startCaption, 0, 0);
    grid->addWidget(m_endCaption, 0, 1);
    grid->addWidget(m_start, 1, 0);
    grid->addWidget(m_end, 1, 1);

    m_overdueDays = dayBox("Text1", QStringLiteral("ลูกหนี้เลยกำหนดชำระ จำนวนวัน"), frame);
    m_interestDays = dayBox("Text2", QStringLiteral("ลูกหนี้ค้างชำระดอกเบี้ย จำนวนวัน"), frame);
    // Rows 0 and 1 hold the date captions and pickers, so the options start at row 2, each on a
    // row spanning both columns.
    int row = 2;
    for (const OptionRow &o : OptionRows) {
        auto *radio = new QRadioButton(QString::fromUtf16(o.caption), frame);
        radio->setObjectName(QString::fromUtf16(o.name));
        radio->setToolTip(QString::fromUtf16(o.toolTip));
        m_options.append(radio);
        // Picks the box that sits inline with this option. An option without one takes its
        // full-width row alone.
        QLineEdit *days = o.option == Option::OverdueInstalments ? m_overdueDays
            : o.option == Option::OverdueInterest                ? m_interestDays
                                                                 : nullptr;
        if (!days) {
            grid->addWidget(radio, row++, 0, 1, 2);
            continue;
        }
        // The radio button, its day box, the caption after it and a stretch that keeps them packed
        // to the left.
        auto *line = new QHBoxLayout;
        line->addWidget(radio);
        line->addWidget(days);
        line->addWidget(captionLabel(QStringLiteral("วัน"), frame));
        line->addStretch();
        grid->addLayout(line, row++, 0, 1, 2);
    }

    m_print = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("พิมพ์"), this);
    m_print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_print->setToolTip(QStringLiteral("พิมพ์รายงานที่เลือก"));
    m_exit = formwidgets::namedButton(QStringLiteral("Command2"), QStringLiteral("ออก"), this);
    m_exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_exit->setToolTip(QStringLiteral("กลับเมนูหลัก"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(m_exit);

    auto *menu = new QMenuBar(this);
    QAction *choosePrinter = menu->addAction(QStringLiteral("เลือกเครื่องพิมพ์"));
    choosePrinter->setObjectName(QStringLiteral("mnu_select_printer"));

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Tab runs down the window: the dates, the options (entered on the checked one), the day
    // counts, the buttons.
    QList<QWidget *> order = {m_start, m_end};
    for (QRadioButton *radio : m_options)
        order << radio;
    // The day boxes come after every option rather than beside their own, so Tab leaves the last
    // option before reaching either box.
    order << m_overdueDays << m_interestDays << m_print << m_exit;
    // Each call chains one widget to the next. Starting at 1 gives every widget but the first a
    // predecessor.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The index is captured by value so each handler knows its row. Only the button turning on
    // acts, because toggled also fires for the button being unchecked.
    for (qsizetype i = 0; i < m_options.size(); ++i)
        connect(m_options[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                showDatesOf(OptionRows[i].option);
        });
    // The chosen printer stays in the desk's engine and is used by every later print.
    connect(choosePrinter, &QAction::triggered, this, [this] { m_desk->choosePrinter(this); });
    connect(m_print, &QPushButton::clicked, this, &SummaryReportWindow::print);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    m_start->setDateQuietly(Clock::today());
    m_end->setDateQuietly(Clock::today());
    // Checking the first option fires its toggled handler, which decides which pickers show. This
    // must follow the connects above, or the pickers would keep their default visibility.
    m_options.first()->setChecked(true);
    // Sizing comes after the first option's pickers are shown or hidden, so the window fits that
    // layout before it is centred.
    adjustSize();
    centreOnScreen(this);
}

SummaryReportWindow::~SummaryReportWindow() = default;

void SummaryReportWindow::setVisible(bool visible)
{
    // Only showing is refused. A window whose reports right disables the menu warns, then deletes
    // itself once control returns to the event loop instead of appearing. Hiding always goes
    // through.
    if (visible && AccessRight::menuDisables(Session::login().rights.rs)) {
        showMessage(QStringLiteral("รหัสนี้ไม่มีสิทธิ์ใช้ รายงาน จึงเปิดหน้าจอนี้ไม่ได้ โปรดติดต่อผู้ดูแลระบบ"), InfoTitle, Message::Icon::Warning);
        deleteLater();
        return;
    }
    QWidget::setVisible(visible);
}

void SummaryReportWindow::showDatesOf(SummaryReport::Option option)
{
    // None hides both pickers and their captions, StartAndEnd shows both, and any other value
    // shows only the start. The end is never shown without the start.
    const SummaryReport::Dates dates = SummaryReport::datesShown(option);
    m_start->setVisible(dates != SummaryReport::Dates::None);
    m_startCaption->setVisible(dates != SummaryReport::Dates::None);
    m_end->setVisible(dates == SummaryReport::Dates::StartAndEnd);
    m_endCaption->setVisible(dates == SummaryReport::Dates::StartAndEnd);
}

SummaryReport::Option SummaryReportWindow::chosen() const
{
    // The first checked button gives the option. With none checked, the first option is returned.
    for (qsizetype i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked())
            return OptionRows[i].option;
    return Option::PaymentsByPayDate;
}

void SummaryReportWindow::print()
{
    // Both dates go in even when their pickers are hidden, and the day counts go in as typed,
    // unparsed.
    SummaryReport::Input input;
    input.option = chosen();
    input.start = m_start->date();
    input.end = m_end->date();
    input.overdueDaysText = m_overdueDays->text();
    input.interestDaysText = m_interestDays->text();
    // The result is dropped because the desk has already shown any failure to the user.
    m_desk->print(input, this);
}

} // namespace vonu
