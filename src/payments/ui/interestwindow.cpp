/*
 * Builds the interest window: a run-date picker with the day count, the pending contract list and
 * the run history side by side, and a row of buttons. Two panels, the run confirmation and the
 * guide, float over the lists and stay hidden until asked for. The InterestDesk does all the
 * database work: the window gathers the date and note, passes them on, and reads both lists again
 * through load() when a run did not happen. placePanels centres the panels on every resize and
 * again each time one is opened.
 */
#include "interestwindow.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/offeredframe.h"
#include "admin/ui/toolright.h"
#include "common/ui/datepicker.h"
#include "payments/ui/interestdesk.h"
#include "payments/ui/interestlistmodel.h"
#include "payments/ui/interestlogmodel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vonu {

namespace {

using formwidgets::captionLabel;
using formwidgets::namedButton;

// The setup both lists share: read only, single whole-row selection, no row numbers. Tab leaves
// the grid instead of walking its cells.
QTableView *grid(const QString &name, QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    return view;
}

// The guide's labels, in reading order; the blanks inside line the formulas up.
const char16_t *const GuideLines[][2] = {
    {u"Label6",
     u"1) การปรับดอกเบี้ยคือการคำนวนดอกเบี้ย และค่าธรรมเนียมในทุกสัญญาที่เป็นแบบคำนวนดอกล่วงหน้า(แบบ 1 และ แบบ2) โดยนับจากการคำนวนครั้งก่อนจนถึงปัจจุบัน"},
    {u"Label7", u"2) วิธีคำนวน มีสองแบบคือ แบบดอกคงที่ และ แบบลดต้นลดดอก ดังนี้"},
    {u"Label16", u"2.1) สัญญาแบบดอกคงตัว หรือที่เรียกว่า Flat rate หรือ แบบ ไฟแนนซ์"},
    {u"Label9", u"สูตรการคำนวนดอกเบี้ย แบบดอกคงตัวคือ              ยอดกู้ * อัตรา ดบ ต่อวัน * จำนวนวันนับจากการคำนวนครั้งก่อน"},
    {u"Label11", u"สูตรการคำนวนค่าธรรมเนียม แบบดอกคงตัวคือ      ยอดกู้ * อัตรา ธน ต่อวัน * จำนวนวันนับจากการคำนวนครั้งก่อน"},
    {u"Label8", u"2.2) สัญญาแบบลดต้นลดดอก"},
    {u"Label13", u"สูตรการคำนวนดอกเบี้ย                               (ยอดยกมา) * อัตรา ดบ ต่อวัน * จำนวนวันนับจากการคำนวนครั้งก่อน"},
    {u"Label15", u"สูตรการคำนวนค่าธรรมเนียม                       (ยอดยกมา) * อัตรา ธน ต่อวัน *จำนวนวันนับจากการคำนวนครั้งก่อน"},
};

// Used both as the guide box's title and as the guide button's text while the guide is hidden, so
// the two read the same.
const QString GuideCaption = QStringLiteral("แนะนำ");

} // namespace

// The desk is made first, on the loan database, because load() at the end of the constructor reads
// through it.
InterestWindow::InterestWindow(QWidget *parent) : QWidget(parent), m_desk(std::make_unique<InterestDesk>(Database::loan()))
{
    setObjectName(QStringLiteral("Interes"));
    setWindowTitle(QStringLiteral("ปรับดอกเบี้ย"));

    m_runDate = new DatePicker(this);
    m_runDate->setObjectName(QStringLiteral("DTPicker1"));
    // Left empty until showDays has a history row to count from.
    m_days = captionLabel(QString(), this, QStringLiteral("Label5"));
    auto *top = new QHBoxLayout;
    QLabel *dateCaption = captionLabel(QStringLiteral("ปรับดอกเบี้ย ณ วันที่"), this, QStringLiteral("Label4"));
    formwidgets::nameBoxByLabel(dateCaption, m_runDate);
    top->addWidget(dateCaption);
    top->addWidget(m_runDate);
    top->addSpacing(20);
    top->addWidget(m_days, 1);

    m_contractRows = new InterestListModel(this);
    m_contracts = grid(QStringLiteral("DataGrid1"), m_contractRows, this);
    // Each contract column is as wide as its twips width or its caption plus 16 pixels, whichever
    // is larger. For example, if 900 twips come to 60 pixels and the caption measures 70, the
    // column gets 86.
    for (int c = 0; c < InterestListModel::ColumnCount; ++c) {
        const QString caption = m_contractRows->headerData(c, Qt::Horizontal).toString();
        m_contracts->setColumnWidth(
            c, std::max(twipsToPixelsX(InterestListModel::widthTwips(c), this), fontMetrics().horizontalAdvance(caption) + 16));
    }
    m_logRows = new InterestLogModel(this);
    m_log = grid(QStringLiteral("DataGrid2"), m_logRows, this);
    QHeaderView *logColumns = m_log->horizontalHeader();
    // History columns fit their contents, Note takes what is left, and the whole grid is fixed at
    // 6000 twips.
    logColumns->setSectionResizeMode(QHeaderView::ResizeToContents);
    logColumns->setSectionResizeMode(InterestLogModel::Note, QHeaderView::Stretch);
    m_log->setFixedWidth(twipsToPixelsX(6000, this));
    auto *lists = new QGridLayout;
    QLabel *contractsCaption = captionLabel(QStringLiteral("สัญญา ที่จะปรับดอกเบี้ย"), this, QStringLiteral("Label2"));
    QLabel *logCaption = captionLabel(QStringLiteral("ประวัติการปรับดอกเบี้ย"), this, QStringLiteral("Label1"));
    formwidgets::nameBoxByLabel(contractsCaption, m_contracts);
    formwidgets::nameBoxByLabel(logCaption, m_log);
    lists->addWidget(contractsCaption, 0, 0);
    lists->addWidget(logCaption, 0, 1);
    lists->addWidget(m_contracts, 1, 0);
    lists->addWidget(m_log, 1, 1);
    // Only the contract list grows when the window widens.
    lists->setColumnStretch(0, 1);

    m_openConfirm = namedButton(QStringLiteral("Command5"), QStringLiteral("ปรับดอกเบี้ย"), this);
    m_guideButton = namedButton(QStringLiteral("Command7"), GuideCaption, this);
    m_statements = namedButton(QStringLiteral("Command3"), QStringLiteral("พิมพฺ์ใบแจ้งหนี้"), this);
    m_summary = namedButton(QStringLiteral("Command4"), QStringLiteral("สรุปใบแจ้งหนี้"), this);
    m_dueOnly = new QCheckBox(QStringLiteral("รายงานเฉพาะที่ครบกำหนดวันนี้ กับย้อนลงไปเท่านั้น"), this);
    m_dueOnly->setObjectName(QStringLiteral("Check1"));
    m_close = namedButton(QStringLiteral("Command2"), QStringLiteral("ออก"), this);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_openConfirm, m_guideButton, m_statements, m_summary, m_dueOnly})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Panels shown over the lists.
    m_confirm = static_cast<QFrame *>(buildConfirmPanel());
    m_guide = static_cast<QGroupBox *>(buildGuidePanel());
    // Tab goes down the window as it reads, then into the confirmation panel when it is shown.
    const QList<QWidget *> order = {m_runDate, m_contracts, m_log,   m_openConfirm, m_guideButton, m_statements,
                                    m_summary, m_dueOnly,   m_close, m_note,        m_run,         m_cancelRun};
    // Chains each widget to the next one. m_note, m_run and m_cancelRun exist only after
    // buildConfirmPanel has run above.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A date the user picks and a history row the user chooses both recompute the day count. At
    // startup, load() calls showDays itself after it selects the last run.
    connect(m_runDate, &DatePicker::userChanged, this, &InterestWindow::showDays);
    connect(m_log->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &InterestWindow::showDays);
    connect(m_openConfirm, &QPushButton::clicked, this, &InterestWindow::openConfirm);
    // Cancelling only hides the panel; the note typed so far stays for the next time it opens.
    connect(m_cancelRun, &QPushButton::clicked, m_confirm, &QWidget::hide);
    connect(m_run, &QPushButton::clicked, this, &InterestWindow::runInterest);
    connect(m_guideButton, &QPushButton::clicked, this, &InterestWindow::toggleGuide);
    // Both print buttons share printStatements, and the flag picks the report kind.
    connect(m_statements, &QPushButton::clicked, this, [this] { printStatements(false); });
    connect(m_summary, &QPushButton::clicked, this, [this] { printStatements(true); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, like "ออก".
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    offerChangesByToolRight({m_openConfirm});

    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, an area of 1280 by 800 is assumed. The window is that area less
    // 750 twips across and 1000 down.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    resize(area.width() - twipsToPixelsX(750, screen), area.height() - twipsToPixelsY(1000, screen));
    centreOnScreen(this);
    // Today is the default run date. load() runs inside runTrapped, so a failed read does not
    // escape the constructor.
    m_runDate->setDateQuietly(Clock::today());
    runTrapped([this] { load(); });
}

InterestWindow::~InterestWindow() = default;

QWidget *InterestWindow::buildConfirmPanel()
{
    // A child of the window but in no layout, so it floats over the lists wherever placePanels
    // puts it.
    auto *frame = new OfferedFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    m_note = new QLineEdit(frame);
    m_note->setObjectName(QStringLiteral("Text1"));
    m_run = namedButton(QStringLiteral("Command1"), QStringLiteral("ปรับดอกเบี้ย"), frame);
    m_cancelRun = namedButton(QStringLiteral("Command6"), QStringLiteral("ยังไม่ปรับ"), frame);
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QStringLiteral("runProgress"));
    m_progress->setAccessibleName(QStringLiteral("ความคืบหน้าการปรับดอกเบี้ย"));
    // Started at zero; openConfirm resets it to zero again before each run.
    m_progress->setValue(0);
    auto *grid = new QGridLayout(frame);
    formwidgets::labelledRow(grid, 0, QStringLiteral("หมายเหตุ"), m_note)->setObjectName(QStringLiteral("Label3"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_run);
    row->addWidget(m_cancelRun);
    grid->addLayout(row, 1, 1);
    grid->addWidget(m_progress, 2, 0, 1, 2);
    // Wide enough for about 40 digits of the current font.
    m_note->setMinimumWidth(fontMetrics().horizontalAdvance(u'0') * 40);
    frame->hide();
    return frame;
}

// The labels wrap, so placePanels can get the box's height for a chosen width from heightForWidth.
QWidget *InterestWindow::buildGuidePanel()
{
    auto *box = new QGroupBox(GuideCaption, this);
    box->setObjectName(QStringLiteral("Frame2"));
    box->setAutoFillBackground(true);
    auto *lines = new QVBoxLayout(box);
    // Each GuideLines entry is an object name followed by its text.
    for (const auto &[name, text] : GuideLines) {
        QLabel *label = captionLabel(QString::fromUtf16(text), box, QString::fromUtf16(name));
        label->setWordWrap(true);
        lines->addWidget(label);
    }
    box->hide();
    return box;
}

// Reads both lists again. The history is oldest first, so the last row is the newest run: it is
// selected and scrolled to, and the days since it are shown. With an empty history nothing is
// selected, and Label5 keeps its text.
void InterestWindow::load()
{
    m_contractRows->setRows(m_desk->store().pendingRows());
    m_logRows->setEntries(m_desk->store().log());
    if (m_logRows->rowCount() > 0) {
        m_log->selectRow(m_logRows->rowCount() - 1);
        m_log->scrollToBottom();
        showDays();
    }
}

// The days from the run chosen in the history (the last after loading) to the run date.
void InterestWindow::showDays()
{
    // The row is -1 when nothing is selected, and the label is then left as it is.
    const int row = m_log->currentIndex().row();
    if (row < 0)
        return;
    // The model's rows match its entries one to one, so the view row indexes entries() directly.
    m_days->setText(InterestDesk::daysText(m_logRows->entries()[std::size_t(row)].when, m_runDate->date()));
}

void InterestWindow::openConfirm()
{
    // With no logged run there is nothing to count days from. The user is warned, but the panel
    // still opens.
    if (m_logRows->rowCount() == 0)
        showMessage(QStringLiteral("โปรแกรมยังไม่รู้จำนวนวัน เนื่องจากนี่คือการปรับดอกเบี้ยครั้งแรก ตรวจวันที่ปรับดอกเบี้ยให้ถูกต้อง แล้วกด \"ปรับดอกเบี้ย\" หรือกด \"ยังไม่ปรับ\" เพื่อกลับไปแก้วันที่"));
    m_progress->setValue(0);
    placePanels();
    m_confirm->show();
    m_confirm->raise();
    m_note->setFocus(Qt::OtherFocusReason);
}

void InterestWindow::toggleGuide()
{
    // Whether the guide is hidden before the toggle decides both its new visibility and the
    // button's text.
    const bool show = m_guide->isHidden();
    m_guide->setVisible(show);
    m_guideButton->setText(show ? QStringLiteral("ออกจากแนะนำ") : GuideCaption);
    if (show) {
        placePanels();
        m_guide->raise();
    }
}

void InterestWindow::runInterest()
{
    // The list's rows are read in full, so no half-read query holds the database meanwhile.
    const InterestDesk::RunEnd end = m_desk->run(m_runDate->date(), m_note->text(), [this](int rowsDone, int rows) {
        // The bar is updated about once every hundredth of the rows, and on the last one. For
        // example, 2500 rows give a step of 25, so updates come at 0, 25 and so on up to 2500.
        // With 50 rows the step is 1, so every row updates it. repaint paints at once instead of
        // waiting for the event loop.
        const int step = std::max(1, rows / 100);
        if (rowsDone % step == 0 || rowsDone == rows) {
            m_progress->setMaximum(rows);
            m_progress->setValue(rowsDone);
            m_progress->repaint();
        }
    });
    // Not run: the lists are read again. A lost connection was said once: nothing more is read
    // (it would only say so again), and pressing "ปรับดอกเบี้ย" again first looks for the run.
    if (end == InterestDesk::RunEnd::NotRun)
        runTrapped([this] { load(); });
    if (end != InterestDesk::RunEnd::Stored)
        return;
    // Only a stored run gets here: the panel is hidden and the window closes.
    m_confirm->hide();
    close();
}

void InterestWindow::printStatements(bool summary)
{
    // The checkbox matters only for the summary. Without summary the kind is always Statements;
    // with it, a ticked box gives SummaryDueOnly.
    const StatementPrint::Kind kind = !summary ? StatementPrint::Kind::Statements
        : m_dueOnly->isChecked()               ? StatementPrint::Kind::SummaryDueOnly
                                               : StatementPrint::Kind::Summary;
    const bool printed = runTrapped([&] { m_desk->printStatements(kind, this); });
    // A failed statement print closes the window; a failed summary leaves it open.
    if (!printed && !summary)
        close();
}

void InterestWindow::placePanels()
{
    // The confirmation panel takes its preferred size and is centred in the window.
    m_confirm->adjustSize();
    m_confirm->move((width() - m_confirm->width()) / 2, (height() - m_confirm->height()) / 2);
    // The guide is wide enough for its formula lines, its height follows the wrapped text.
    const int w = std::min(width() - 40, twipsToPixelsX(12000, this));
    const int h = std::max(m_guide->heightForWidth(w), m_guide->minimumSizeHint().height());
    m_guide->setGeometry((width() - w) / 2, std::max(0, (height() - h) / 2), w, h);
}

void InterestWindow::resizeEvent(QResizeEvent *event)
{
    // The panels are placed again on every resize, hidden or not, so they are already centred when
    // shown.
    QWidget::resizeEvent(event);
    placePanels();
}

} // namespace vonu
