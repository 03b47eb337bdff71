/*
 * Runs the loan payment window. A contract header, the card grid, the payment panel and a button
 * bar are stacked in one column, with panels that show over them: rates, memo, documents, search,
 * print, password and top-up. `m_shown` holds the contract being displayed, and most actions
 * return early without it. Taking a payment, viewing a paid row and topping up are handled by
 * PaymentDesk, PaidRowDesk and TopUpDesk, which all share the payment panel. This window reacts to
 * their signals by refreshing the grid, the header and the button bar. Writes made by other
 * windows arrive through ContractWrites and trigger a reload. Printing goes through
 * PaymentPrinter.
 */
#include "paymentwindow.h"

#include "admin/accessright.h"
#include "admin/ui/penaltytables.h"
#include "common/session.h"
#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/report/printjob.h"
#include "common/singlewindow.h"
#include "common/twips.h"
#include "common/wholefile.h"
#include "common/ui/formwidgets.h"
#include "common/ui/offeredframe.h"
#include "common/ui/windowkeys.h"
#include "contracts/contractterms.h"
#include "payments/contractdisplay.h"
#include "payments/paymentmessages.h"
#include "payments/paymentreports.h"
#include "payments/ui/cardgridmodel.h"
#include "payments/ui/confirmpanel.h"
#include "payments/ui/contractheader.h"
#include "payments/ui/contractsearchpanel.h"
#include "common/ui/datepicker.h"
#include "payments/ui/documentspanel.h"
#include "payments/ui/paidrowdesk.h"
#include "payments/ui/passwordpanel.h"
#include "payments/ui/paymentdesk.h"
#include "payments/ui/paymentpanelview.h"
#include "payments/ui/paymentprinter.h"
#include "payments/ui/paymentprintpanel.h"
#include "payments/ui/protectedboxes.h"
#include "payments/ui/ratespanel.h"
#include "payments/ui/refusalmessage.h"
#include "payments/ui/topupdesk.h"
#include "payments/ui/topuppanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace vonu {

namespace {

// The window's title until `display` replaces it with the shown contract's caption.
const QString WindowCaption = QStringLiteral("ชำระเงินกู้");

} // namespace

// Every read and write in this window goes through the loan database's store.
PaymentWindow::PaymentWindow(QWidget *parent) : QWidget(parent), m_store(Database::loan())
{
    setObjectName(QStringLiteral("payment"));
    setWindowTitle(WindowCaption);

    m_header = new ContractHeader(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_cards = new CardGridModel(this);
    m_grid->setModel(m_cards);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Captions and dates always show whole, whatever the font.
    const int dateWidth = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16;
    for (int c = 0; c < CardGridModel::ColumnCount; ++c) {
        const QString caption = m_cards->headerData(c, Qt::Horizontal).toString();
        // Each column takes the larger of its design width in twips and its caption's width plus
        // 16 pixels of padding.
        int width = std::max(twipsToPixelsX(CardGridModel::widthTwips(c), this),
                             m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 16);
        // The three date columns are widened further, to at least the width of a full date.
        if (c == CardGridModel::PlanDate || c == CardGridModel::PayDate || c == CardGridModel::PaidTo)
            width = std::max(width, dateWidth);
        m_grid->setColumnWidth(c, width);
    }
    m_panel = new PaymentPanelView(this);
    // The cut-off date and the receipt date start at today's date.
    m_panel->cutOff->setDateQuietly(Clock::today());
    m_panel->receiptDate->setDateQuietly(Clock::today());

    m_buttons = new OfferedFrame(this);
    m_buttons->setObjectName(QStringLiteral("Frame4"));
    m_pay = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("ชำระค่างวด"), m_buttons);
    auto *remove = formwidgets::namedButton(QStringLiteral("Command2"), QStringLiteral("ลบ"), m_buttons);
    auto *edit = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("แก้ไข"), m_buttons);
    auto *find = formwidgets::namedButton(QStringLiteral("Command4"), QStringLiteral("ค้นหา"), m_buttons);
    auto *close = formwidgets::namedButton(QStringLiteral("Command5"), QStringLiteral("ออก"), m_buttons);
    m_documentsButton = formwidgets::namedButton(QStringLiteral("Command6"), QStringLiteral("รูปภาพ"), m_buttons);
    auto *reports = formwidgets::namedButton(QStringLiteral("Command18"), QStringLiteral("รายงาน"), m_buttons);
    // The list disabled by `setMainButtonsEnabled` while an overlay panel is up; it includes the
    // close button.
    m_mainButtons = {m_pay, remove, edit, find, close, m_documentsButton, reports};
    // "ลบ" and "แก้ไข" have no action in this window.
    formwidgets::setOffered(remove, false);
    formwidgets::setOffered(edit, false);
    auto *bar = new QHBoxLayout(m_buttons);
    bar->setContentsMargins(0, 0, 0, 0);
    // Close is added after the stretch, so it sits at the far right of the bar.
    for (QPushButton *b : {m_pay, remove, edit, find, m_documentsButton, reports})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);
    layout->addWidget(m_buttons);

    // Panels shown over the others.
    m_rates = new RatesPanel(this);
    m_rates->hide();
    // The memo is read only; its size and place are set each time `toggleMemo` opens it.
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Text26"));
    m_memo->setReadOnly(true);
    m_memo->setAccessibleName(QStringLiteral("บันทึกเพิ่มเติม"));
    m_memo->hide();
    m_documents = new DocumentsPanel(this);
    m_documents->hide();
    // The confirm panel is built on the payment panel, whose fields it works with.
    m_confirm = new ConfirmPanel(m_panel, this);
    m_search = new ContractSearchPanel(this);
    m_search->hide();
    m_print = new PaymentPrintPanel(this);
    // The window owns the printer; the desk is given a pointer it does not own.
    m_printer = std::make_unique<PaymentPrinter>(this);
    const QString platform = QGuiApplication::platformName();
    // On a headless platform the passbook is written to a temporary PDF named with the process id
    // instead of being sent to a printer; an empty path means printing.
    if (platform == u"offscreen" || platform == u"minimal")
        m_passbookPdf = QDir(QDir::tempPath()).filePath(QStringLiteral("passbook-%1.pdf").arg(QCoreApplication::applicationPid()));
    // The payment desk, the paid-row desk and the top-up desk all work on the same payment panel,
    // and the protected boxes are handed to the payment desk.
    m_desk = new PaymentDesk(m_panel, m_confirm, m_printer.get(), this);
    m_password = new PasswordPanel(this);
    m_protected = new ProtectedBoxes(m_panel, m_password, this);
    m_desk->setProtectedBoxes(m_protected);
    m_paidRow = new PaidRowDesk(m_panel, m_desk, this);
    m_topUpPanel = new TopUpPanel(this);
    m_topUp = new TopUpDesk(m_panel, m_topUpPanel, this);

    connect(m_pay, &QPushButton::clicked, this, &PaymentWindow::takePayment);
    connect(find, &QPushButton::clicked, this, &PaymentWindow::openSearch);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape leaves the panel or view shown over the window first, as its own button does; with
    // none shown it closes the window.
    WindowKeys::pressFirstOnEscape(this, {m_password->cancel, m_paidRow->keepButton(), m_topUpPanel->leave,
                                          m_paidRow->leaveButton(), m_search->leaveButton(), close});
    // A second Escape list for the payment panel, ending with the panel's own leave button rather
    // than the window's close button.
    WindowKeys::pressFirstOnEscape(m_panel, {m_password->cancel, m_topUpPanel->leave, m_panel->leave});
    connect(m_documentsButton, &QPushButton::clicked, this, &PaymentWindow::openDocuments);
    connect(reports, &QPushButton::clicked, this, &PaymentWindow::openPrint);
    connect(m_print, &PaymentPrintPanel::closeRequested, this, &PaymentWindow::closePrint);
    connect(m_print, &PaymentPrintPanel::printRequested, this, &PaymentWindow::printChosen);
    connect(m_header, &ContractHeader::ratesToggled, this, &PaymentWindow::toggleRates);
    connect(m_header, &ContractHeader::memoToggled, this, &PaymentWindow::toggleMemo);
    connect(m_rates, &RatesPanel::penaltyTableRequested, this, &PaymentWindow::showStepTable);
    connect(m_documents, &DocumentsPanel::closeRequested, this, &PaymentWindow::closeDocuments);
    connect(m_search, &ContractSearchPanel::contractFound, this, &PaymentWindow::showContract);
    // A new search clears the note left in the payment panel.
    connect(m_search, &ContractSearchPanel::searchStarted, this, [this] { m_panel->note->clear(); });
    connect(m_search, &ContractSearchPanel::leaveRequested, this, &PaymentWindow::leaveSearch);
    // Every change to the cards replaces the grid's rows.
    connect(m_desk, &PaymentDesk::cardsChanged, this, [this](const std::vector<CardRow> &rows) {
        m_cards->setRows(rows);
        // While a payment is taken the grid stands on the instalment being paid.
        if (m_desk->isOpen())
            m_grid->selectRow(m_desk->rowIndex());
    });
    // Opening or closing a payment shows or hides the button bar and moves the overlay panels;
    // closing puts the keyboard back on the bar.
    connect(m_desk, &PaymentDesk::openChanged, this, [this](bool open) {
        updateBottom();
        placePanels();
        if (open) // the instalment being paid, once the panel is filled (again)
            m_grid->selectRow(m_desk->rowIndex());
        else
            focusButtonBar();
    });
    // A mouse click and keyboard activation both open the row view.
    connect(m_grid, &QTableView::clicked, this, &PaymentWindow::viewRow);
    connect(m_grid, &QTableView::activated, this, &PaymentWindow::viewRow);
    connect(m_paidRow, &PaidRowDesk::opened, this, [this] {
        updateBottom();
        m_protected->placeDueBoxes();
    });
    // The reprint runs inside runTrapped, so a failure is shown as a critical message.
    connect(m_paidRow, &PaidRowDesk::reprintRequested, this,
            [this] { runTrapped([this] { printReceiptOfSelectedRow(); }, ErrorTitle, Message::Icon::Critical); });
    // The grid first shows the card as the cancel left it; a reopened contract loses its closed
    // marker; then everything is reloaded from the store.
    connect(m_paidRow, &PaidRowDesk::cancelled, this, [this](const CancelPlan &done) {
        m_cards->setRows(CardAfterCancel(m_cards->rows(), done));
        if (done.reopen)
            m_header->setClosedMarker(false);
        reloadContract();
    });
    // The top-up panel opens only while a payment is open, using that payment's policy and cards.
    connect(m_panel->topUp, &QPushButton::clicked, this, [this] {
        if (m_desk->isOpen())
            m_topUp->open(m_desk->context().policy, m_desk->cards());
    });
    // The payment panel under the top-up panel shows the instalment the top-up opened, so the
    // receipt taken next is made from it; the keyboard goes back to "กู้เพิ่ม", as on leaving. A
    // panel that cannot be filled again closes: its rows are older than the card.
    connect(m_topUp, &TopUpDesk::stored, this, [this] {
        if (m_panel->topUp->isVisible())
            m_panel->topUp->setFocus(Qt::OtherFocusReason);
        reloadContract();
        if (!m_desk->reread(true))
            m_desk->close();
    });
    // Writes from any window arrive here; `contractWritten` drops this window's own.
    connect(&ContractWrites::instance(), &ContractWrites::written, this, &PaymentWindow::contractWritten);
    // Leaving the top-up panel puts the keyboard back on "กู้เพิ่ม", not nowhere.
    connect(m_topUpPanel->leave, &QPushButton::clicked, this, [this] {
        if (m_panel->topUp->isVisible())
            m_panel->topUp->setFocus(Qt::OtherFocusReason);
    });
    // The header marker follows the receipt's closed flag. `m_shown` is re-read so later actions
    // see the new status; if the contract is gone, `m_shown` becomes empty.
    connect(m_desk, &PaymentDesk::receiptPosted, this, [this](bool closed) {
        m_header->setClosedMarker(closed);
        m_shown = m_store.contract(m_shown->Policy_no);
    });

    const QScreen *screen = QGuiApplication::primaryScreen();
    // A 1280×800 area is assumed when there is no primary screen.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    // The window takes the screen less 750 twips of width and 1000 twips of height, and is then
    // centred.
    resize(area.width() - twipsToPixelsX(750, screen), area.height() - twipsToPixelsY(1000, screen));
    centreOnScreen(this);
    // The window starts on the search panel alone; the Pay button is hidden if the login's rights
    // forbid taking payments.
    applyRights();
    showSearchOnly();
}

PaymentWindow::~PaymentWindow() = default;

// Reuses the single instance, so any contract already shown is hidden behind the search panel
// again and the search key takes focus.
PaymentWindow *PaymentWindow::openOnSearch()
{
    PaymentWindow *w = singleWindow<PaymentWindow>();
    w->showSearchOnly();
    w->show();
    w->raise();
    w->activateWindow();
    w->m_search->focusKey();
    return w;
}

bool PaymentWindow::showFirstContractOf(const QString &citizenId)
{
    // Looks up the first contract for the citizen id; no match returns false and changes nothing.
    const std::optional<ContractFinder::Hit> hit = ContractFinder(Database::loan()).find(SearchKey::CitizenId, citizenId, true);
    if (!hit)
        return false;
    // `showContract` does not touch the search panel, so an open search is closed here: its
    // polling stops and the button bar comes back.
    if (m_search->isVisible()) {
        m_search->stopPoll();
        m_search->hide();
        setMainButtonsEnabled(true);
    }
    showContract(hit->policyNo);
    return true;
}

QString PaymentWindow::shownPolicyNo() const
{
    // Returns an empty string while no contract is shown.
    return m_shown ? m_shown->Policy_no : QString();
}

// Hides the header, the grid and the bar, and centres the search panel in the window.
void PaymentWindow::showSearchOnly()
{
    m_header->hide();
    m_grid->hide();
    m_buttons->hide();
    m_search->adjustSize();
    m_search->move((width() - m_search->width()) / 2, (height() - m_search->height()) / 2);
    m_search->show();
    m_search->raise();
}

// The main buttons stay disabled until `leaveSearch` runs.
void PaymentWindow::openSearch()
{
    m_search->adjustSize();
    placeAboveButtons(m_search);
    m_search->show();
    m_search->raise();
    m_search->focusKey();
    setMainButtonsEnabled(false);
}

void PaymentWindow::leaveSearch()
{
    m_search->hide();
    setMainButtonsEnabled(true);
    // Leaving a search that found nothing, or with no contract shown, closes the whole window.
    if (!m_search->found() || !m_shown) {
        close();
        return;
    }
    m_header->show();
    m_grid->show();
    updateBottom();
    focusButtonBar();
}

void PaymentWindow::focusButtonBar()
{
    if (m_buttons->isVisible())
        (m_pay->isVisible() ? static_cast<QWidget *>(m_pay) : m_grid)->setFocus(Qt::OtherFocusReason);
}

void PaymentWindow::showContract(const QString &policyNo)
{
    // An unknown policy number leaves the window as it was.
    const std::optional<PolicyRow> policy = m_store.contract(policyNo);
    if (!policy)
        return;
    // Any row view is left. An open payment survives only when it is for the same contract, so
    // showing that contract again does not give it up.
    if (m_paidRow->isOpen())
        m_paidRow->leave();
    if (m_desk->isOpen() && m_desk->policyNo() != policyNo)
        m_desk->close();
    m_shown = policy;
    display(*policy);
    m_header->show();
    m_grid->show();
    updateBottom();
    show();
    raise();
    if (!m_memo->toPlainText().isEmpty()) {
        // The memo is opened, never closed, by a contract that has one: it is to be read now.
        if (!m_memo->isVisible())
            toggleMemo();
        // The notice is shown every time such a contract is displayed, even if the memo was
        // already open.
        showMessage(QStringLiteral("มีบันทึกข้อความ โปรดอ่านก่อนรับชำระเงิน"));
    }
}

// A card row clicked shows its stored values; the last row (the unpaid one) shows nothing.
void PaymentWindow::viewRow(const QModelIndex &index)
{
    const std::vector<CardRow> &rows = m_cards->rows();
    // The last row is rejected. Example: with 5 rows, row 4 gives 4 + 1 >= 5 and returns, while
    // row 3 opens. An empty grid also returns.
    if (!m_shown || index.row() < 0 || index.row() + 1 >= int(rows.size()))
        return;
    m_topUpPanel->hide();
    // The view takes the payment panel over: a payment being taken there is given up.
    if (m_desk->isOpen() && !m_paidRow->isOpen())
        m_desk->close();
    m_paidRow->show(m_shown->Policy_no, rows[std::size_t(index.row())].pay_no);
}

// Fills the title, header, rates, documents, memo and grid from a single ContractDisplay of the
// policy, then reads the card rows fresh from the store.
void PaymentWindow::display(const PolicyRow &policy)
{
    const ContractDisplay shown = ContractDisplayOf(policy);
    setWindowTitle(shown.caption);
    m_header->showContract(shown);
    m_rates->showContract(shown);
    m_documents->showContract(shown);
    m_memo->setPlainText(shown.memo);
    m_cards->setRows(m_store.cards(policy.Policy_no));
    // A contract shown stands on its first instalment, or on the one being paid.
    if (!m_cards->rows().empty())
        m_grid->selectRow(m_desk->isOpen() ? m_desk->rowIndex() : 0);
    // The closed marker shows while P_status is false.
    m_header->setClosedMarker(!policy.P_status);
}

// After a cancel, a top-up or another window's write: the contract, its card and its banner as
// now stored. A contract gone stays as shown: the next action says where it went.
void PaymentWindow::reloadContract()
{
    // Requires `m_shown` to be set. Failures are caught by runTrapped, and a missing contract
    // leaves the old one shown.
    runTrapped([this] {
        if (std::optional<PolicyRow> policy = m_store.contract(m_shown->Policy_no)) {
            m_shown = std::move(policy);
            display(*m_shown);
        }
    });
}

void PaymentWindow::contractWritten(const QString &policyNo, const QObject *origin)
{
    // This window's own writes are shown where they are made.
    const bool own = origin == m_desk || origin == m_topUp || origin == m_paidRow;
    // Nothing happens for this window's own writes, with no contract shown, or when the write does
    // not concern the shown contract.
    if (own || !m_shown || !ContractWrites::concerns(policyNo, m_shown->Policy_no))
        return;
    reloadContract();
    // Only one of the two desks is re-read: the row view if it is open, otherwise the payment
    // desk.
    if (m_paidRow->isOpen())
        m_paidRow->reread();
    else
        m_desk->reread(false);
}

void PaymentWindow::takePayment()
{
    // Without a contract, Pay does nothing; otherwise the payment desk takes over the payment
    // panel.
    if (!m_shown)
        return;
    m_desk->takePayment(m_shown->Policy_no);
}

void PaymentWindow::toggleRates()
{
    if (m_rates->isVisible()) {
        m_rates->hide();
        return;
    }
    m_rates->adjustSize();
    // The rates panel is laid over the header, at the header's top-left corner.
    m_rates->move(m_header->pos());
    m_rates->show();
    m_rates->raise();
}

void PaymentWindow::toggleMemo()
{
    if (m_memo->isVisible()) {
        m_memo->hide();
        return;
    }
    // The memo sits 1320 twips below the header's top, moved up if needed to fit the window's
    // height; it is 5400 by 1500 twips.
    const int top = std::min(m_header->y() + twipsToPixelsY(1320, this), height() - m_memo->height());
    m_memo->setGeometry(m_header->x(), top, twipsToPixelsX(5400, this), twipsToPixelsY(1500, this));
    m_memo->show();
    m_memo->raise();
}

void PaymentWindow::openDocuments()
{
    m_documents->adjustSize();
    placeAboveButtons(m_documents);
    m_documents->show();
    m_documents->raise();
    setMainButtonsEnabled(false);
}

void PaymentWindow::closeDocuments()
{
    m_documents->hide();
    setMainButtonsEnabled(true);
}

void PaymentWindow::showStepTable()
{
    if (!m_shown)
        return;
    // Contracts without a penalty table get a refusal message instead.
    const std::optional<QString> table = PenaltyTableName(m_shown->interes_cal, m_shown->period_pay);
    if (!table) {
        showRefusal({PaymentText::NoPenaltyTable, {}, ErrorTitle});
        return;
    }
    // The table name is put in the session hand-over before the table window opens.
    Session::handOver().callerTag = *table;
    showPenaltyTable(*table, true);
}

void PaymentWindow::openPrint()
{
    if (!m_shown)
        return;
    // Debtor card type 2 is offered only when interes_cal is "4".
    m_print->open(m_shown->interes_cal == u"4");
    placeAboveButtons(m_print);
    setMainButtonsEnabled(false);
}

void PaymentWindow::closePrint()
{
    m_print->hide();
    setMainButtonsEnabled(true);
}

void PaymentWindow::printChosen()
{
    // The ID-card window sends its reads to this window's contract list from now on.
    Session::handOver().callerTag = QStringLiteral("Payment");
    runTrapped(
        [this] {
            // The settings are read before the switch, even for the receipt and passbook choices,
            // which do not use this copy.
            const PaymentSettings settings = m_store.settings();
            switch (m_print->choice()) {
            case PaymentPrintPanel::Choice::Receipt:
                printReceiptOfSelectedRow();
                return;
            case PaymentPrintPanel::Choice::Passbook:
                printPassbook();
                return;
            case PaymentPrintPanel::Choice::Card1:
            case PaymentPrintPanel::Choice::Card2:
            case PaymentPrintPanel::Choice::PassbookHead:
                break;
            }
            // Only card type 1, card type 2 and the passbook head reach this point, each mapped to
            // its DebtorCard kind.
            const PaymentPrintPanel::Choice choice = m_print->choice();
            const DebtorCard card = choice == PaymentPrintPanel::Choice::Card1 ? DebtorCard::Type1
                : choice == PaymentPrintPanel::Choice::Card2                   ? DebtorCard::Type2
                                                                               : DebtorCard::PassbookHead;
            m_printer->print(DebtorCardPrint(card, m_shown->Policy_no, m_shown->Ref_no, m_shown->TAX_Type, settings.Policy_use));
        },
        ErrorTitle, Message::Icon::Critical);
}

void PaymentWindow::printReceiptOfSelectedRow()
{
    // The row is -1 when no row is current, and the range check below turns that into a message.
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= int(m_cards->rows().size())) {
        showMessage(QStringLiteral("โปรดเลือกงวดที่จะพิมพ์ใบเสร็จ"), InfoTitle, Message::Icon::Information);
        return;
    }
    const CardRow &card = m_cards->rows()[std::size_t(row)];
    // A receipt is for money received: an instalment still unpaid has none.
    if (card.isUnpaid()) {
        showMessage(QStringLiteral("งวดนี้ยังไม่ได้ชำระ จึงไม่มีใบเสร็จ"), InfoTitle, Message::Icon::Information);
        return;
    }
    const PaymentSettings settings = m_store.settings();
    // A reprint says what the receipt said when it was issued.
    m_printer->print(ReceiptPrint({.policyNo = m_shown->Policy_no,
                                   .payNo = card.pay_no,
                                   .topUpCheck = true,
                                   .rowRecvNo = card.recv_no,
                                   .formula0 = NextPayFormula(ReprintNextPayText(card, m_cards->rows(), m_shown->P_status)),
                                   .recv_cfg = settings.recv_cfg,
                                   .recvTTOnly = settings.Recv_TTOnly}));
}

void PaymentWindow::printPassbook()
{
    // Any answer other than OK stops the print before anything is read or printed.
    if (Messenger::current().show({QStringLiteral("Make sure your printer is on-line and loaded with paper."),
                                   QStringLiteral("Check Printer"), Message::Icon::None, Message::Buttons::OkCancel})
        != Answer::Ok)
        return;
    // The cards are read fresh from the store, not taken from the grid.
    const std::vector<CardRow> cards = m_store.cards(m_shown->Policy_no);
    const bool toPdf = !m_passbookPdf.isEmpty();
    const PaymentPrinter::PassbookSheets sheets = PaymentPrinter::passbookSheets(cards, PaymentPrinter::passbookPage(toPdf));
    // Lines are marked printed only once they are on a page the printer took.
    if (toPdf) {
        if (const QString failed = WholeFile::writeFile(m_passbookPdf, sheets.pdf); !failed.isEmpty())
            throw Failure(failed);
    } else {
        report::PrintJob job; // on the default printer
        job.title = QStringLiteral("การ์ดแบบ PASSBOOK ") + m_shown->Policy_no;
        job.pdf = sheets.pdf;
        job.paperMm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
        const report::PrintOutcome outcome = report::SubmitPrintJob(job);
        if (!outcome.accepted())
            throw Failure(outcome.message() + QStringLiteral(" รายการที่รอพิมพ์ลงการ์ดแบบ PASSBOOK ยังรอพิมพ์อยู่ตามเดิม"));
    }
    // Reached only when the PDF was written or the job accepted; every throw above leaves the
    // lines waiting.
    m_store.markPassbookPrinted(sheets.printed);
}

void PaymentWindow::setMainButtonsEnabled(bool enabled)
{
    for (QPushButton *b : std::as_const(m_mainButtons))
        b->setEnabled(enabled);
}

void PaymentWindow::updateBottom()
{
    // The bar shows only with a contract shown, the header visible and no payment open.
    m_buttons->setVisible(m_shown.has_value() && m_header->isVisible() && !m_desk->isOpen());
}

// Called again each time the window becomes active; it only ever hides Pay and never shows it
// again.
void PaymentWindow::applyRights()
{
    // Only "อนุญาต" lets the operator take payments; any other right leaves the window read only.
    if (!AccessRight::mayChange(Session::login().rights.card))
        m_pay->hide();
}

void PaymentWindow::placeAboveButtons(QWidget *panel)
{
    // With the bar hidden, panels are placed against the window's bottom edge instead.
    const int barTop = m_buttons->isVisible() ? m_buttons->y() : height();
    // The panel starts 1700 twips right of the Documents button and is clamped inside the window.
    // Example: a window 1000 wide and a panel 300 wide turn a left edge of 800 into 700.
    const int left = m_buttons->x() + m_documentsButton->x() + twipsToPixelsX(1700, this);
    panel->move(std::clamp(left, 0, std::max(0, width() - panel->width())),
                std::clamp(barTop - panel->height(), 0, std::max(0, height() - panel->height())));
}

void PaymentWindow::placePanels()
{
    // Runs after every resize and every payment open or close, so the overlays follow the layout.
    if (m_rates->isVisible())
        m_rates->move(m_header->pos());
    if (m_paidRow->isOpen())
        m_paidRow->placeButtons();
    m_protected->placeDueBoxes();
}

void PaymentWindow::changeEvent(QEvent *event)
{
    // Rights are checked again whenever the window becomes active, so a right withdrawn elsewhere
    // hides Pay.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        applyRights();
    QWidget::changeEvent(event);
}

void PaymentWindow::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, so the children already have their new geometry
    // when the panels are placed.
    QWidget::resizeEvent(event);
    placePanels();
}

void PaymentWindow::closeEvent(QCloseEvent *event)
{
    // The search's polling stops before the window closes.
    m_search->stopPoll();
    QWidget::closeEvent(event);
}

} // namespace vonu
