/*
 * Builds and drives the customer window: the entry form in a scroll area, a stack of side panels
 * (pictures, search, filter), the customer list grid with its navigation bar, the history area,
 * the note, the button bar and the floating delete, print and mail panels. The list m_list is
 * selected by a formula and shown through m_model; m_position indexes it, and a position equal to
 * the list size is the empty place where the form shows no row. Every move, filter, add and close
 * first calls leaveRow, which stores the form's edits through storeChanges and refuses the move
 * when that fails. Writes check the customer right each time, and applyRights withdraws the
 * controls on every show and activation.
 */
#include "customerwindow.h"

#include "customerexcel.h"
#include "customerform.h"
#include "filterpanel.h"
#include "historyarea.h"
#include "lookuplisteditor.h"
#include "mailpanel.h"
#include "partyboxes.h"
#include "picturepanel.h"
#include "postalcodeeditor.h"
#include "printpanel.h"
#include "searchpanel.h"
#include "userfieldeditor.h"

#include "capture/idcardrequest.h"
#include "customers/callertag.h"
#include "customers/customersave.h"
#include "customers/store/customerlistmodel.h"
#include "customers/store/customerstore.h"
#include "customers/store/lookupstore.h"
#include "customers/store/lookupwrites.h"

#include "admin/accessright.h"
#include "common/session.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/singlewindow.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/offeredframe.h"
#include "common/ui/windowkeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace vonu {

namespace {

// The main buttons that a panel over the window switches off while it is open.
constexpr const char *MainButtons[] = {"Command1", "Command2", "Command3",  "Command4",
                                       "Command5", "Command6", "Command18", "Command28"};

// Only "อนุญาต" to customer data lets the window change customers.
bool mayChangeCustomers()
{
    return AccessRight::mayChange(Session::login().rights.bk);
}

// Puts a space before a non-negative number and none before a negative one: 5 gives " 5" and -1
// gives "-1".
QString blankNumber(int n)
{
    return n >= 0 ? u' ' + QString::number(n) : QString::number(n);
}

} // namespace

// Order matters: m_form exists before the panels and the list, since PicturePanel takes it and
// buildList binds the note to it; load runs last, once the model, grid and caption that display
// writes to all exist.
CustomerWindow::CustomerWindow(QWidget *parent) : QMainWindow(parent), m_db(Database::customers()), m_list(m_db)
{
    setObjectName(QStringLiteral("customer"));
    setWindowTitle(QStringLiteral("ข้อมูลลูกค้า"));

    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_form = new CustomerForm(m_db, central);
    connect(m_form, &CustomerForm::recomputeAgesRequested, this, &CustomerWindow::recomputeAges);

    // The entry panel scrolls rather than cut a row on a small screen.
    auto *entry = new QScrollArea(central);
    entry->setWidget(m_form);
    entry->setWidgetResizable(true);
    entry->setFrameShape(QFrame::NoFrame);
    entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is off, so the area is held at least as wide as the form asks for
    // plus 20 pixels rather than cutting it.
    entry->setMinimumWidth(m_form->sizeHint().width() + 20);

    m_panels = new QStackedWidget(central);
    m_pictures = new PicturePanel(*this, *m_form, m_panels);
    m_panels->addWidget(m_pictures);
    m_search = new SearchPanel(*this, m_panels);
    m_panels->addWidget(m_search);
    m_filter = new FilterPanel(*this, m_panels);
    m_panels->addWidget(m_filter);
    m_panels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The stack takes the height of the page shown, not of its tallest page.
    connect(m_panels, &QStackedWidget::currentChanged, this, [this] {
        for (int i = 0; i < m_panels->count(); ++i)
            m_panels->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                               i == m_panels->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        m_panels->adjustSize();
    });
    // Emitted by hand once so the size policies are set for the first page before any switch
    // happens.
    emit m_panels->currentChanged(0);

    auto *left = new QVBoxLayout;
    left->addWidget(entry, 1);
    left->addWidget(m_panels);

    auto *right = new QVBoxLayout;
    right->addWidget(buildList(), 1);
    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("PG1"));
    m_progress->hide();
    right->addWidget(m_progress);
    right->addWidget(buildButtons());

    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    // Stretch 0 for the entry column and 1 for the list column: any extra width goes to the list.
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);

    m_deletePanel = buildDeletePanel();
    m_print = new PrintPanel(*this, central);
    m_print->hide();
    m_mail = new MailPanel(*this, central);
    // Command55 is the button that toggles the mail panel, so Escape inside the panel closes it;
    // buildButtons has already made it by this point.
    WindowKeys::pressOnEscape(m_mail, button(QStringLiteral("Command55")));
    m_excel = new CustomerExcel(*this, m_progress);
    buildToolMenu();
    // A lookup-table write anywhere in the program reaches showLookupChange, so the open form
    // refills its lists without reopening.
    connect(&LookupWrites::instance(), &LookupWrites::written, this, &CustomerWindow::showLookupChange);

    // Fills the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    load();
}

CustomerWindow::~CustomerWindow() = default;

QWidget *CustomerWindow::buildList()
{
    auto *holder = new QWidget(this);
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);

    // Adodc1: the data control, its buttons and the position caption.
    auto *control = new QWidget(holder);
    auto *bar = new QHBoxLayout(control);
    bar->setContentsMargins(0, 0, 0, 0);
    // Each button computes its target from the window when clicked, not when built, so it sees the
    // current position and list size.
    const auto navigate = [&](const QString &text, const char *objectName, auto to) {
        QPushButton *b = formwidgets::namedButton(QLatin1StringView(objectName), text, control);
        // The button is just wide enough for its caption plus 24 pixels of padding.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 24);
        connect(b, &QPushButton::clicked, this, [this, to] { moveTo(to(*this)); });
        bar->addWidget(b);
    };
    navigate(QStringLiteral("|<"), "Adodc1First", [](CustomerWindow &) { return 0; });
    navigate(QStringLiteral("<"), "Adodc1Previous", [](CustomerWindow &w) { return std::max(0, w.position() - 1); });
    m_caption = new QLabel(control);
    m_caption->setObjectName(QStringLiteral("Adodc1"));
    m_caption->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_caption, 1);
    // Next may go one past the last row: on a list of 10 at position 9 it gives 10, the no-row
    // place.
    navigate(QStringLiteral(">"), "Adodc1Next", [](CustomerWindow &w) { return std::min(w.list().size(), w.position() + 1); });
    // On an empty list this gives max(0, -1) = 0, which equals the size, so Last lands on the
    // no-row place.
    navigate(QStringLiteral(">|"), "Adodc1Last", [](CustomerWindow &w) { return std::max(0, w.list().size() - 1); });
    box->addWidget(control);

    m_model = new CustomerListModel(m_list, this);
    // Rows the grid could not read as it drew are said once, as every action says a lost database.
    connect(m_model, &CustomerListModel::rowsUnread, this, [this] {
        // A later read has already succeeded, so there is nothing left to say.
        if (!m_model->isUnread())
            return;
        try {
            // Rethrown only so sayCaught, which reports the exception in flight, can report the
            // stored cause.
            std::rethrow_exception(m_model->unreadCause());
        } catch (...) {
            sayCaught();
        }
    });
    m_grid = new QTableView(holder);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height, so the grid never measures the rows it does not show.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 8 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setDefaultSectionSize(120);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // m_moving is set while pointGridAtPosition moves the selection itself, so that move does
        // not call moveTo again and store or reload the row.
        if (!m_moving && current.isValid())
            moveTo(current.row());
    });
    // The history area shows over the list while the entry panel is wide.
    m_listOrHistory = new QStackedWidget(holder);
    m_listOrHistory->addWidget(m_grid);
    m_history = new HistoryArea(m_listOrHistory);
    m_listOrHistory->addWidget(m_history);
    formwidgets::offerCurrentPageOnly(m_listOrHistory);
    connect(m_history, &HistoryArea::printRequested, this, &CustomerWindow::printHistory);
    box->addWidget(m_listOrHistory, 1);

    // Frame5: the note and the history button, below the list.
    auto *notes = new QWidget(holder);
    notes->setObjectName(QStringLiteral("Frame5"));
    auto *noteLayout = new QHBoxLayout(notes);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    auto *noteCaption = new QLabel(QStringLiteral("บันทึกเพิ่มเติม"), notes);
    noteLayout->addWidget(noteCaption, 0, Qt::AlignTop);
    m_note = new QPlainTextEdit(notes);
    formwidgets::nameBoxByLabel(noteCaption, m_note);
    m_note->setObjectName(QStringLiteral("Text1"));
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 3 + 12);
    noteLayout->addWidget(m_note, 1);
    // The note sits outside the form but is bound to column Note, so the form shows and reads it
    // with the row.
    m_form->bind(QStringLiteral("Note"), m_note);
    auto *history =
        formwidgets::namedButton(QStringLiteral("Command53"), QStringLiteral("ย่อ/ขยาย ข้อมูลการเข้ารับบริการของลูกค้า"), notes);
    connect(history, &QPushButton::clicked, this, &CustomerWindow::toggleHistory);
    noteLayout->addWidget(history, 0, Qt::AlignTop);
    box->addWidget(notes);
    return holder;
}

QWidget *CustomerWindow::buildButtons()
{
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto *rows = new QVBoxLayout(frame);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    rows->addLayout(bar);
    // The workbook and e-mail buttons take a second row, so the bar fits a 1280-pixel screen.
    auto *second = new QHBoxLayout;
    rows->addLayout(second);
    // The row the next added button goes into: switched to the second row for the workbook and
    // mail buttons, then back to the main bar.
    QHBoxLayout *into = bar;
    // With a null action nothing is connected and the caller connects the returned button itself.
    const auto add = [&](const char *objectName, const QString &caption, void (CustomerWindow::*action)()) {
        QPushButton *b = formwidgets::namedButton(QLatin1StringView(objectName), caption, frame);
        if (action)
            connect(b, &QPushButton::clicked, this, action);
        into->addWidget(b);
        return b;
    };
    add("Command1", QStringLiteral("เพิ่ม"), &CustomerWindow::add);
    add("Command2", QStringLiteral("ลบ"), &CustomerWindow::askDelete);
    QPushButton *save = add("Command3", QStringLiteral("จัดเก็บ"), nullptr);
    // Save goes through a lambda because save() returns bool and add only takes void member
    // functions.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    // The window filters Save's keys to catch Shift+F3 (see eventFilter).
    save->installEventFilter(this);
    add("Command4", QStringLiteral("ค้นหา"), &CustomerWindow::openSearch);
    add("Command6", QStringLiteral("กรองข้อมูล"), &CustomerWindow::openFilter);
    add("Command18", QStringLiteral("รายงาน"), &CustomerWindow::openPrintPanel);
    into = second;
    QPushButton *card = add("Command28", QStringLiteral("One2Excel"), nullptr);
    card->setToolTip(QStringLiteral("Exportข้อมูลหนึ่งเร็คคอร์ดไปยัง Excel"));
    connect(card, &QPushButton::clicked, this, [this] { m_excel->exportCard(); });
    QPushButton *list = add("Command59", QStringLiteral("All2Excel"), nullptr);
    list->setToolTip(QStringLiteral("Exportข้อมูลจากตารางไปยัง Excel"));
    connect(list, &QPushButton::clicked, this, [this] { m_excel->exportList(); });
    connect(add("Command55", QStringLiteral("ส่งอีเมล์"), nullptr), &QPushButton::clicked, this, [this] { m_mail->toggle(); });
    second->addStretch(1);
    into = bar;
    // Correct All Address is withdrawn from the start; only Shift+F3 on Save shows it again.
    formwidgets::setOffered(add("Command31", QStringLiteral("Correct All Address"), &CustomerWindow::correctAllAddresses), false);
    bar->addStretch(1);
    add("Command5", QStringLiteral("ออก"), nullptr);
    // Exit closes the window, which goes through closeEvent and so stores or drops the edits
    // first.
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this, &QWidget::close);
    WindowKeys::pressOnEscape(this, button(QStringLiteral("Command5")));
    return frame;
}

QFrame *CustomerWindow::buildDeletePanel()
{
    // The panel floats over the central widget outside any layout; centre places it whenever it is
    // shown or the window resizes.
    auto *panel = new OfferedFrame(centralWidget());
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("คุณต้องการลบ Record นี้ใช่หรือไม่"), panel));
    auto *buttons = new QHBoxLayout;
    auto *yes = formwidgets::namedButton(QStringLiteral("Command8"), QStringLiteral("ใช่"), panel);
    yes->setToolTip(QStringLiteral("กด Shift พร้อมกับกดปุ่มนี้ คือการลบทุก record ในตาราง"));
    // Filtered so a Shift key press while Yes has focus also deletes every listed row.
    yes->installEventFilter(this);
    auto *no = formwidgets::namedButton(QStringLiteral("Command7"), QStringLiteral("ไม่ใช่"), panel);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] {
        // The modifier state is read at the click: Shift held deletes every listed row, otherwise
        // only the current one.
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            deleteAllListed();
        else
            deleteCurrent();
    });
    WindowKeys::pressOnEscape(panel, no);
    connect(no, &QPushButton::clicked, this, [this, panel] {
        // No hides the panel and gives the main buttons back.
        panel->hide();
        setMainButtonsEnabled(true);
    });
    panel->hide();
    return panel;
}

void CustomerWindow::buildToolMenu()
{
    m_toolMenu = menuBar()->addMenu(QStringLiteral("เครื่องมือ"));
    m_toolMenu->setObjectName(QStringLiteral("mnu_tool"));
    const auto item = [this](const char *objectName, const QString &caption, auto action) {
        QAction *a = m_toolMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(objectName));
        connect(a, &QAction::triggered, this, action);
    };
    item("mnu_group_cust", QStringLiteral("ตารางกลุ่มลูกค้า"), [] { LookupListEditor::showList(LookupListEditor::List::Groups); });
    item("mnu_status_cust", QStringLiteral("ตารางสถานะลูกค้า"),
         [] { LookupListEditor::showList(LookupListEditor::List::Statuses); });
    item("mnu_prefix", QStringLiteral("ตารางคำนำหน้าชื่อ"), [] { LookupListEditor::showList(LookupListEditor::List::Prefixes); });
    item("mnu_user_def", QStringLiteral("ตาราง User define Field"), [] { showSingleWindow<UserFieldEditor>(); });
    item("mnu_post_code", QStringLiteral("ตารางรหัสไปรษณีย์"), [] { showSingleWindow<PostalCodeEditor>(); });
    item("mnu_IDCard", QStringLiteral("อ่านบัตรประชาชน"), [] {
        // With no opener registered through setIdCardOpener, a failure is shown instead of a
        // reader.
        if (IdCardOpener *opener = idCardOpener())
            opener->openIdCard(PartyBoxes::contractWindow(), CardParty::Borrower);
        else
            showFailure(MissingPart(QStringLiteral("หน้าจออ่านบัตรประชาชน (IdCardOpener)")));
    });
    item("mnu_import", QStringLiteral("นำเข้าข้อมูลจาก Excel"), [this] { m_excel->importWorkbook(); });
    // The card reader is offered only where the settings file switches it on; hidden, it is
    // disabled too (a hidden entry can still be triggered by a program).
    QAction *idCard = findChild<QAction *>(QStringLiteral("mnu_IDCard"));
    // Hidden and disabled together, from the setting read at login.
    idCard->setVisible(Session::login().useIdCardReader);
    idCard->setEnabled(Session::login().useIdCardReader);
}

void CustomerWindow::showLookupChange(LookupTableModel::Table table)
{
    runTrapped([&] {
        // A user-field write changes only captions, so the form, search and filter panels take the
        // new ones; any other table refills the form's lists from it.
        if (table != LookupTableModel::Table::UserFields) {
            m_form->refillLists(table);
            return;
        }
        m_form->setUserCaptions(LookupStore(m_db).userCaptions());
        m_search->showUserCaptions();
        m_filter->showUserCaptions();
    });
}

IdCardOpener *&CustomerWindow::idCardOpener()
{
    // A function-local static pointer, null until setIdCardOpener sets it, shared by every window.
    static IdCardOpener *opener = nullptr;
    return opener;
}

void CustomerWindow::setIdCardOpener(IdCardOpener *opener)
{
    idCardOpener() = opener;
}

QPushButton *CustomerWindow::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

void CustomerWindow::load()
{
    OpeningReads reads;
    // fillLists runs through OpeningReads, which records whether an opening read was held back.
    reads.run([this] { m_form->fillLists(); });

    // The list the opener asked for by the caller tag.
    const QString tag = Session::handOver().callerTag;
    CallerTag::ContractBoxes boxes;
    // Only caller tags that need the contract window's boxes read them; with no contract window
    // open, boxes stays as constructed.
    if (CallerTag::readsContractBoxes(tag)) {
        if (const PartyBoxes *contract = PartyBoxes::contractWindow())
            boxes = {contract->borrowerCode(), contract->borrowerCitizenId(), contract->borrowerName(),
                     contract->guarantorCode(1), contract->guarantorCode(2)};
    }
    // With the opening reads held, only the formula is kept; m_listRead stays unset here, so
    // readListIfUnread selects this formula later.
    if (reads.held())
        m_listFormula = CallerTag::listFormula(tag, boxes); // read before the next search instead
    else
        selectList(CallerTag::listFormula(tag, boxes));
    m_position = m_list.size() > 0 ? 0 : m_list.size();
    display();

    // Captions and the edit mode are set only when the list has a row.
    if (m_list.size() > 0) {
        reads.run([this] { m_form->setUserCaptions(LookupStore(m_db).userCaptions()); });
        Session::handOver().editMode = QStringLiteral("Edit");
    }
    // A pick for the contract window opens on the search panel with the codes listed.
    if (CallerTag::opensForPick(tag)) {
        openSearch();
        // The pick opens on the first search key, chosen as if the user had picked it.
        m_search->keys()->setCurrentIndex(0);
        m_search->chooseKey(0);
    }
}

void CustomerWindow::openSearch()
{
    m_panels->setCurrentWidget(m_search);
    setMainButtonsEnabled(false);
    m_search->open();
}

void CustomerWindow::openFilter()
{
    m_panels->setCurrentWidget(m_filter);
    setMainButtonsEnabled(false);
    m_filter->open();
}

void CustomerWindow::closeSidePanel()
{
    m_panels->setCurrentIndex(0);
    setMainButtonsEnabled(true);
}

bool CustomerWindow::applyFilter(const QString &formula, const QString &failureMessage)
{
    // The current row's edits are stored first; a refused store cancels the filter and keeps the
    // old list.
    if (!leaveRow())
        return false;
    // beginChange and endChange bracket the select on both paths, so the model always closes the
    // change it opened.
    m_model->beginChange();
    try {
        m_list.select(formula);
    } catch (...) {
        // Taken before endChange, so the failure in flight is the one reported.
        const Failure e = CaughtFailure();
        m_model->endChange();
        // An empty failureMessage shows the failure's own message instead.
        showMessage(failureMessage.isEmpty() ? e.message() : failureMessage);
        return false;
    }
    m_model->endChange();
    m_model->markRead();
    m_listFormula = formula;
    m_listRead = true;
    // The formula is handed over to the session as well as kept for later rereads.
    Session::handOver().listSelectionFormula = formula;
    m_position = 0;
    display();
    return true;
}

void CustomerWindow::openPrintPanel()
{
    showPanel(m_print);
}

// Unlike showOverPanel, this leaves the main buttons enabled.
void CustomerWindow::showPanel(QWidget *panel)
{
    centre(panel);
    panel->show();
    panel->raise();
}

bool CustomerWindow::historyShown() const
{
    return m_listOrHistory->currentWidget() == m_history;
}

void CustomerWindow::toggleHistory()
{
    runTrapped([this] {
        // Refilled before the switch, so a failing read leaves the width and the page as they
        // were.
        m_history->refill(m_form->code->text());
        m_entryWidth = m_entryWidth == EntryWidth::Narrow ? EntryWidth::Wide : EntryWidth::Narrow;
        // Wide shows the history page (index 1) over the list; Narrow shows the grid again.
        m_listOrHistory->setCurrentIndex(m_entryWidth == EntryWidth::Wide ? 1 : 0);
    });
}

void CustomerWindow::printHistory()
{
    runTrapped([this] {
        const LoginState &login = Session::login();
        m_reports.setConnect(QStringLiteral(";pwd= ") + login.dbPwd);
        m_reports.setSecondFormula(QString());
        m_reports.setSelectionFormula(QString());
        const QSize screen = screenSizeTwips();
        // Sizes are in twips: the report window starts at the top-left corner, 300 narrower and
        // 1000 shorter than the screen.
        m_reports.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
        m_reports.setReportFile(login.drivePath + QStringLiteral("Hist.rpt"));
        m_reports.print(this);
    });
}

void CustomerWindow::selectList(const QString &formula)
{
    // The formula is kept even when the select fails, so a later reread tries the same list;
    // markRead follows only a select that worked.
    m_listFormula = formula;
    m_model->beginChange();
    m_listRead = runTrapped([&] { m_list.select(formula); });
    m_model->endChange();
    if (m_listRead)
        m_model->markRead();
}

bool CustomerWindow::readListIfUnread()
{
    // Nothing to do while the list was read and the grid holds no unread rows.
    if (m_listRead && !m_model->isUnread())
        return true;
    // What the boxes changed is stored first, as leaving the row does.
    if (!leaveRow())
        return false;
    const int position = m_position;
    selectList(m_listFormula);
    if (!m_listRead)
        return false;
    // The old position is clamped: position 12 on a list that now has 8 rows becomes 8, the no-row
    // place.
    m_position = std::min(position, m_list.size());
    display();
    return true;
}

QString CustomerWindow::positionCaption() const
{
    const QString count = blankNumber(m_list.size());
    // With no row only the count shows: "/ 0" on an empty list; the third of ten rows shows " 3/
    // 10".
    if (m_position >= m_list.size())
        return u'/' + count;
    return blankNumber(m_position + 1) + u'/' + count;
}

void CustomerWindow::display()
{
    m_caption->setText(positionCaption());
    if (m_position < m_list.size()) {
        std::optional<CustomerRow> row;
        // Taken before the read, since a successful read changes the model's state.
        const bool unread = m_model->isUnread();
        try {
            runReconnecting([&] {
                // While rows of the list could not be read, this one is read from the database
                // anew: when it answers, the rest can be read too.
                if (unread)
                    m_list.forget(m_list.idAt(m_position));
                row = m_list.row(m_position);
            });
            // One row answering means the rest can be read, so the grid is let read again.
            if (unread)
                m_model->markRead();
        } catch (...) {
            // Said here once: the grid, drawing the rows around it, then reads and says nothing.
            // After the window's own write it is said with that write.
            m_model->markUnread(std::current_exception());
            if (!CommitWatch::noteNotShown(caughtNotShown()))
                sayCaught();
        }
        // A failed read leaves row empty, so the form shows no row even though the position is
        // inside the list.
        if (row)
            m_form->showRow(*row);
        else
            m_form->showNoRow();
    } else {
        m_form->showNoRow();
    }
    pointGridAtPosition();
}

void CustomerWindow::pointGridAtPosition()
{
    m_moving = true;
    if (m_position < m_list.size()) {
        // The grid keeps its current column while changing rows; column 0 when nothing was
        // current.
        m_grid->setCurrentIndex(
            m_model->index(m_position, m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0));
        m_grid->scrollTo(m_model->index(m_position, 0));
    } else {
        // Past the end no grid row is current or selected.
        m_grid->clearSelection();
        m_grid->setCurrentIndex({});
    }
    m_moving = false;
}

bool CustomerWindow::moveTo(int position)
{
    // Clamped to 0..size, where size is the no-row place.
    position = std::clamp(position, 0, m_list.size());
    // Staying put does nothing only when the form's row state also matches: if a failed read left
    // no row at position 3, moving to 3 displays it again.
    if (position == m_position && m_form->hasRow() == (position < m_list.size()))
        return true;
    if (!leaveRow()) {
        // The grid goes back onto the row that could not be stored; the boxes keep what was typed.
        pointGridAtPosition();
        return false;
    }
    m_position = position;
    display();
    return true;
}

bool CustomerWindow::leaveRow()
{
    // With no row, no change, or no right to change there is nothing to store, so leaving is
    // allowed.
    if (!m_form->hasRow() || !m_form->isChanged() || !mayChangeCustomers())
        return true;
    bool stored = false;
    // A thrown failure is reported by runTrapped and counts as not stored, so the caller stays on
    // the row.
    runTrapped([&] { stored = storeChanges(false); });
    return stored;
}

bool CustomerWindow::storeChanges(bool announce)
{
    // Builds the row to save from the boxes, the birthday and user5 texts, the captions of user
    // fields 4 and 5 and today's date, or a refusal whose message is shown.
    const Result<CustomerRow> row = ComposeForSave(m_form->read(), m_form->birthdayText(), m_form->user5Text(),
                                                   m_form->userCaption(4), m_form->userCaption(5), Clock::today());
    if (!row) {
        showMessage(row.refusal().message);
        return false;
    }
    CustomerRow stored;
    // The stamp of the row as first shown goes with the save; on success, stored receives the row
    // as written.
    if (const std::optional<Refusal> refused = CustomerStore(m_db).save(*row, RowStamp::of(m_form->shownRow().values()), &stored)) {
        // HeldCode leaves the typing in place and puts the cursor in the code box.
        if (refused->code == CustomerStore::HeldCode) { // the typing stays, to mend the code
            showMessage(refused->message, refused->title, Message::Icon::Critical);
            m_form->code->setFocus();
            return false;
        }
        // The boxes keep what was typed, unless the user takes the row as stored now.
        if (askYesNo(refused->message
                         + QStringLiteral("\n\nต้องการเปิดข้อมูลล่าสุดของลูกค้ารายนี้หรือไม่ (ตอบ Yes ข้อมูลที่แก้ไขไว้บนหน้าจอจะหายไป"
                                          " ตอบ No เพื่อเก็บข้อมูลที่พิมพ์ไว้บนหน้าจอ จดไว้ แล้วจึงเปิดใหม่)"),
                     refused->title, Message::Icon::Warning))
            reloadRow();
        return false;
    }
    // The row as stored, taken from the save itself: nothing is read back, and the window's next
    // save is checked against its own edit.
    m_list.keep(stored);
    // The grid redraws this row from the kept copy.
    m_model->rowChanged(m_position);
    // The form now shows the stored row, so isChanged is false until the next edit.
    m_form->showRow(stored);
    if (announce)
        sayWhenDone(QStringLiteral("Data Saved"));
    return true;
}

void CustomerWindow::reloadRow()
{
    // Forgetting the cached row makes display read it from the database anew.
    if (const std::optional<qint64> id = currentCustomerId())
        customerChangedElsewhere(*id);
    display();
}

bool CustomerWindow::save()
{
    // No row or no right: nothing is saved and nothing is said.
    if (!m_form->hasRow() || !mayChangeCustomers())
        return false;
    bool saved = false;
    runTrapped([&] { saved = storeChanges(true); });
    return saved;
}

void CustomerWindow::add()
{
    if (!mayChangeCustomers())
        return;
    runTrapped([this] {
        if (!leaveRow())
            return;
        // The session is told the window is adding before the add runs.
        Session::handOver().editMode = QStringLiteral("AddNew");
        // An add whose outcome could not be told is looked for first: found, that customer is
        // shown (the boundary says it was stored) and no other is added.
        std::optional<CustomerRow> added;
        // m_unsettledAdd first looks for a customer an earlier, unsettled add may have stored;
        // only when none is found is a new one added.
        if (const std::optional<QVariant> made = m_unsettledAdd.findStored(m_db))
            added = readCustomer(m_db, made->toLongLong());
        else
            added = m_unsettledAdd.run([this] { return CustomerStore(m_db).add(); });
        // No customer came back, so the window stays on its row.
        if (!added)
            return;
        showAdded(*added);
        m_form->code->setEnabled(true);
        m_form->code->setFocus();
        // Cleared after the new row is shown, so both dates start empty for typing.
        m_form->birthday->clear();
        m_form->user5->clear();
    });
}

// The list read anew holds the new row where its code sorts; a list restricted to other customers
// gets it at the top. The customer is stored: a list that cannot be read now is read again later
// (its rows show empty meanwhile and the next read says why), and the add says only its own
// message.
void CustomerWindow::showAdded(const CustomerRow &row)
{
    m_model->beginChange();
    int at = -1;
    std::exception_ptr unread;
    try {
        // The list is selected anew so the new row takes its sorted place.
        runReconnecting([&] {
            m_list.select(m_listFormula);
            at = m_list.positionOf(row.id());
        });
        m_listRead = true;
    } catch (...) {
        unread = std::current_exception();
    }
    // A negative position means the formula leaves the new row out or the select failed; the row
    // is then put at the top.
    if (at < 0) {
        m_list.insertAtTop(row.id());
        at = 0;
    }
    // The added row is cached, so the grid shows it without reading it.
    m_list.keep(row);
    if (unread)
        m_model->markUnread(unread);
    m_model->endChange();
    if (!unread)
        m_model->markRead();
    m_position = at;
    // Only the caption is refreshed instead of calling display, so the new row is not read again.
    m_caption->setText(positionCaption());
    m_form->showRow(row);
    pointGridAtPosition();
}

void CustomerWindow::askDelete()
{
    if (!m_form->hasRow() || !mayChangeCustomers())
        return;
    // The question panel floats over the window with the main buttons off until it is answered.
    showOverPanel(m_deletePanel);
}

void CustomerWindow::deleteCurrent()
{
    // Acts only while the delete panel is open, so the Shift handler and stray calls cannot delete
    // without the question.
    if (m_deletePanel->isHidden() || !m_form->hasRow() || !mayChangeCustomers())
        return;
    removeThenShow({m_list.idAt(m_position)}, [this] {
        m_model->beginChange();
        m_list.removeAt(m_position);
        m_model->endChange();
        // The next row takes its place; after the last row, the new last row.
        if (m_position >= m_list.size())
            m_position = std::max(0, m_list.size() - 1);
        display();
        sayWhenDone(QStringLiteral("This Record Deleted"), QStringLiteral("Information"), Message::Icon::Information);
    });
}

void CustomerWindow::deleteAllListed()
{
    if (m_deletePanel->isHidden() || !mayChangeCustomers())
        return;
    // Deleting every listed row asks a second time.
    if (!askYesNo(QStringLiteral("คุณต้องการลบทุก record ที่แสดงอยู่ในตาราง")))
        return;
    removeThenShow(m_list.ids(), [this] {
        // The list is selected again from its own formula and shown from its first row.
        selectList(m_list.formula());
        m_position = 0;
        display();
        sayWhenDone(QStringLiteral("All record deleted"), QStringLiteral("Information"), Message::Icon::Information);
    });
}

void CustomerWindow::removeThenShow(const QList<qint64> &ids, const std::function<void()> &show)
{
    bool removed = false;
    try {
        runReconnecting([&] {
            CustomerStore(m_db).remove(ids);
            // Set right after the remove and before show, so a failure while showing still closes
            // the panel because the rows are gone.
            removed = true;
            show();
        });
    } catch (const StoredNotShown &) {
        sayCaught();
    } catch (...) {
        const Failure e = CaughtFailure();
        Messenger::current().show({QStringLiteral("ความผิดพลาด ") + QString::number(e.number()) + u'\r' + e.message(),
                                   {},
                                   Message::Icon::Critical,
                                   Message::Buttons::Ok});
    }
    // After a failed remove the panel stays open with the main buttons off, so the user can try
    // again or answer No.
    if (!removed)
        return;
    m_deletePanel->hide();
    setMainButtonsEnabled(true);
}

void CustomerWindow::recomputeAges()
{
    if (!mayChangeCustomers())
        return;
    runTrapped([this] {
        if (!leaveRow())
            return;
        sayWhenDone(QStringLiteral("ปรับปรุงอายุของทุกเร็คคอร์ดแล้ว"));
        // Every customer's age is recomputed from today's date, and the window then closes.
        CustomerStore(m_db).recomputeAges(Clock::today());
        close();
    });
}

void CustomerWindow::correctAllAddresses()
{
    if (!mayChangeCustomers())
        return;
    runTrapped([this] {
        if (!leaveRow())
            return;
        // Only the listed customers are corrected; the list is then selected again to show the new
        // addresses.
        CustomerStore(m_db).correctAddresses(m_list.ids());
        selectList(m_list.formula());
        display();
    });
}

void CustomerWindow::applyRights()
{
    // Users allowed to change customers keep everything; nothing here grants controls back.
    if (mayChangeCustomers())
        return;
    // Add, Delete, Save and Exit are withdrawn, and setMainButtonsEnabled keeps withdrawn buttons
    // disabled.
    for (const char *name : {"Command1", "Command2", "Command3", "Command5"})
        formwidgets::setOffered(button(QLatin1StringView(name)), false);
    // Each entry itself, not only the menu: an entry can be triggered without its menu.
    m_toolMenu->menuAction()->setEnabled(false);
    for (QAction *entry : m_toolMenu->actions())
        entry->setEnabled(false);
    // The form and the picture frame take no input and the note becomes read-only.
    m_form->setEnabled(false);
    m_note->setReadOnly(true);
    if (QWidget *pictures = findChild<QWidget *>(QStringLiteral("Frame7")))
        pictures->setEnabled(false);
}

namespace {
// File-static, null until setCaptureOpener sets it.
CaptureOpener *s_captureOpener = nullptr;
}

void CustomerWindow::setCaptureOpener(CaptureOpener *opener)
{
    s_captureOpener = opener;
}

CaptureOpener *CustomerWindow::captureOpener()
{
    return s_captureOpener;
}

std::optional<qint64> CustomerWindow::currentCustomerId() const
{
    // None when no row is shown or the position is the no-row place.
    if (!m_form->hasRow() || m_position >= m_list.size())
        return std::nullopt;
    return m_list.idAt(m_position);
}

void CustomerWindow::customerChangedElsewhere(qint64 id)
{
    m_list.forget(id);
    // The grid redraws only when the customer is in the current list.
    if (const int at = m_list.positionOf(id); at >= 0)
        m_model->rowChanged(at);
}

void CustomerWindow::setMainButtonsEnabled(bool on)
{
    // A button the rights withdrew (hidden) stays disabled.
    for (const char *name : MainButtons)
        if (QPushButton *b = button(QLatin1StringView(name)))
            b->setEnabled(on && !b->isHidden());
}

void CustomerWindow::centre(QWidget *panel)
{
    // Sized first so the centre uses the panel's current size: a 400×200 panel in a 1000×600 area
    // goes to (300, 200).
    panel->adjustSize();
    const QSize area = centralWidget()->size();
    panel->move((area.width() - panel->width()) / 2, (area.height() - panel->height()) / 2);
}

void CustomerWindow::showOverPanel(QFrame *panel)
{
    centre(panel);
    panel->show();
    panel->raise();
    setMainButtonsEnabled(false);
}

void CustomerWindow::changeEvent(QEvent *event)
{
    // Rights are applied again every time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        applyRights();
    QMainWindow::changeEvent(event);
}

void CustomerWindow::showEvent(QShowEvent *event)
{
    applyRights();
    QMainWindow::showEvent(event);
}

void CustomerWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Open floating panels are centred again in the new area, after the base handler has run.
    for (QWidget *panel :
         {static_cast<QWidget *>(m_deletePanel), static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_mail)})
        if (panel && !panel->isHidden())
            centre(panel);
}

void CustomerWindow::closeEvent(QCloseEvent *event)
{
    // Closing leaves the row: what the boxes changed is stored, or the user chooses to drop it.
    if (m_form->hasRow() && m_form->isChanged() && mayChangeCustomers()) {
        bool stored = false;
        runTrapped([&] { stored = storeChanges(false); });
        // isChanged is checked again: after a refused save the user may have reloaded the row,
        // leaving nothing unsaved.
        if (!stored && m_form->isChanged()
            && !askYesNo(QStringLiteral("ข้อมูลที่แก้ไขยังไม่ได้จัดเก็บ ต้องการปิดหน้าจอโดยไม่จัดเก็บหรือไม่"))) {
            // Ignoring the event keeps the window open with the edits in place.
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

bool CustomerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Shift, Ctrl and Alt count, so a press that also carries other modifiers such as
        // keypad still matches Shift alone.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Shift+F3 on Save shows "Correct All Address".
        if (watched == button(QStringLiteral("Command3")) && key->key() == Qt::Key_F3 && mods == Qt::ShiftModifier) {
            button(QStringLiteral("Command31"))->show();
            // Consumed, so Save does not see the key.
            return true;
        }
        // Shift on "ใช่" deletes every listed row.
        if (watched == findChild<QPushButton *>(QStringLiteral("Command8")) && key->key() == Qt::Key_Shift) {
            deleteAllListed();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vonu
