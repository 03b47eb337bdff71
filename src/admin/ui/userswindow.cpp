/*
 * Lets an administrator list, add, change, find and delete employees and the rights each holds. A
 * grid over EmployeeListModel, filled from EmployeeStore on the loan database, drives the entry
 * boxes: each change of its current row refills them through showRow. add() clears the boxes and
 * locks the grid so that the next save adds; otherwise save() updates the current row, and both
 * then read the list again and select the stored key. The search and delete panels disable the
 * main buttons until closePanels. Storing and deleting need a tools right that allows changes, and
 * setVisible checks the right before the window shows.
 */
#include "userswindow.h"

#include "employeelistmodel.h"
#include "toolright.h"

#include "admin/accessright.h"
#include "admin/employeestore.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/offeredframe.h"
#include "common/ui/windowkeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace vonu {

namespace {

// Builds an editable right box offering AccessRight's values for the column. It starts with no
// item chosen and empty text, so a window with no employee shows nothing in it.
QComboBox *rightBox(const char *name, const QString &column)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1StringView(name));
    box->setEditable(true);                    // any typed text is stored as it is
    box->setInsertPolicy(QComboBox::NoInsert); // typed text never joins the offered values
    box->addItems(AccessRight::offeredValues(column));
    box->setCurrentIndex(-1);
    box->setEditText({});
    box->setMinimumContentsLength(14);
    return box;
}

// Selects the item equal to the text, or none (index -1) when the stored value is not offered. The
// text is set afterwards because choosing index -1 clears an editable box's text; this way a value
// outside the list still shows as stored.
void showText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    box->setEditText(text);
}

} // namespace

UsersWindow::UsersWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("set_level"));
    setWindowTitle(QStringLiteral("จัดระดับการเข้าถึงข้อมูล"));

    m_model = new EmployeeListModel(this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_model);
    // One whole row at a time and no editing in the grid: it only chooses which employee the boxes
    // show.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(EmployeeListModel::Name, QHeaderView::Stretch);
    // Every move of the current row refills the boxes, including the moves made by reload, save,
    // delete and search.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRow(current.row()); });

    // Entry panel Frame5: caption on the left of each box.
    auto *entry = new QFrame;
    entry->setObjectName(QStringLiteral("Frame5"));
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("Text24"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("Text45"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Text46"));
    m_password->setEchoMode(QLineEdit::Password);
    m_policy = rightBox("Combo2", QStringLiteral("Policy"));
    m_card = rightBox("Combo3", QStringLiteral("Card"));
    m_tool = rightBox("Combo4", QStringLiteral("tool"));
    m_blacklist = rightBox("Combo5", QStringLiteral("Blacklist"));
    m_bk = rightBox("Combo6", QStringLiteral("BK"));
    m_rs = rightBox("Combo7", QStringLiteral("RS"));
    m_sp1 = rightBox("Combo8", QStringLiteral("Sp1"));
    m_sp1->setParent(entry);
    m_sp1->hide(); // kept and saved back; acted on by nothing
    m_admin = new QCheckBox(QStringLiteral("แก้ไขช่องป้องกัน"));
    m_admin->setObjectName(QStringLiteral("Check1"));
    auto *form = new QGridLayout(entry);
    const QList<std::pair<QString, QWidget *>> left = {
        {QStringLiteral("รหัสพนักงาน"), m_code}, {QStringLiteral("ชื่อ - สกุล"), m_name}, {QStringLiteral("รหัสผ่าน"), m_password}};
    const QList<std::pair<QString, QWidget *>> right = {
        {QStringLiteral("การลงสัญญา"), m_policy}, {QStringLiteral("การชำระเงินกู้"), m_card},
        {QStringLiteral("เครืองมือ"), m_tool},     {QStringLiteral("แก้สัญญาหลังเปิดแล้ว"), m_blacklist},
        {QStringLiteral("ข้อมูลลูกค้า"), m_bk},      {QStringLiteral("ดูรายงาน"), m_rs}};
    for (int i = 0; i < left.size(); ++i)
        formwidgets::labelledRow(form, i, left[i].first, left[i].second);
    // The supervisor tick box goes below the three left rows, under their boxes.
    form->addWidget(m_admin, int(left.size()), 1);
    for (int i = 0; i < right.size(); ++i)
        formwidgets::labelledRow(form, i, right[i].first, right[i].second, 2);
    form->setColumnStretch(1, 2);
    form->setColumnStretch(3, 1);
    form->setColumnMinimumWidth(1, 260);

    // Panels shown over the button bar's row: search Frame3 and delete Frame1.
    m_searchPanel = new OfferedFrame;
    m_searchPanel->setObjectName(QStringLiteral("Frame3"));
    m_searchPanel->setFrameShape(QFrame::StyledPanel);
    m_searchKey = new QComboBox;
    m_searchKey->setObjectName(QStringLiteral("Combo1"));
    m_searchText = new QLineEdit;
    m_searchText->setObjectName(QStringLiteral("Text11"));
    QPushButton *findButton = formwidgets::namedButton(QStringLiteral("Command13"), QStringLiteral("Find"));
    QPushButton *nextButton = formwidgets::namedButton(QStringLiteral("Command12"), QStringLiteral("Next"));
    QPushButton *closeSearch = formwidgets::namedButton(QStringLiteral("Command11"), QStringLiteral("ปิด"));
    auto *searchRow = new QHBoxLayout(m_searchPanel);
    auto *keyCaption = new QLabel(QStringLiteral("คีย์ค้นหา"));
    auto *textCaption = new QLabel(QStringLiteral("ข้อมูล"));
    formwidgets::nameBoxByLabel(keyCaption, m_searchKey);
    formwidgets::nameBoxByLabel(textCaption, m_searchText);
    searchRow->addWidget(keyCaption);
    searchRow->addWidget(m_searchKey);
    searchRow->addWidget(textCaption);
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(findButton);
    searchRow->addWidget(nextButton);
    searchRow->addWidget(closeSearch);
    m_searchPanel->hide();

    m_deletePanel = new OfferedFrame;
    m_deletePanel->setObjectName(QStringLiteral("Frame1"));
    m_deletePanel->setFrameShape(QFrame::StyledPanel);
    QPushButton *yes = formwidgets::namedButton(QStringLiteral("Command8"), QStringLiteral("ใช่"));
    QPushButton *no = formwidgets::namedButton(QStringLiteral("Command7"), QStringLiteral("ไม่ใช่"));
    // Kept so that askDelete can give the keyboard to the answer that deletes nothing.
    m_keepButton = no;
    auto *deleteRow = new QHBoxLayout(m_deletePanel);
    deleteRow->addWidget(new QLabel(QStringLiteral("คุณต้องการลบ Record นี้ใช่หรือไม่")));
    deleteRow->addWidget(yes);
    deleteRow->addWidget(no);
    deleteRow->addStretch();
    m_deletePanel->hide();

    // Button bar Frame4: the seven main buttons.
    auto *bar = new QHBoxLayout;
    QPushButton *addButton = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("เพิ่ม"));
    QPushButton *deleteButton = formwidgets::namedButton(QStringLiteral("Command2"), QStringLiteral("ลบ"));
    QPushButton *saveButton = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"));
    QPushButton *searchButton = formwidgets::namedButton(QStringLiteral("Command4"), QStringLiteral("ค้นหา"));
    QPushButton *pictureButton = formwidgets::namedButton(QStringLiteral("Command6"), QStringLiteral("รูปภาพ"));
    QPushButton *reportButton = formwidgets::namedButton(QStringLiteral("Command18"), QStringLiteral("รายงาน"));
    QPushButton *exitButton = formwidgets::namedButton(QStringLiteral("Command5"), QStringLiteral("ออก"));
    m_mainButtons = {addButton, deleteButton, saveButton, searchButton, pictureButton, reportButton, exitButton};
    for (QPushButton *b : m_mainButtons) {
        // The stretch pushes only the exit button to the far right of the bar.
        if (b == exitButton)
            bar->addStretch();
        bar->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(entry);
    layout->addWidget(m_searchPanel);
    layout->addWidget(m_deletePanel);
    layout->addLayout(bar);

    // Only the add, delete and save buttons are withheld. save() and confirmDelete ask the right
    // again, because a hidden button can still be clicked by a program.
    offerChangesByToolRight({addButton, deleteButton, saveButton});
    connect(addButton, &QPushButton::clicked, this, &UsersWindow::add);
    connect(saveButton, &QPushButton::clicked, this, &UsersWindow::save);
    connect(deleteButton, &QPushButton::clicked, this, &UsersWindow::askDelete);
    connect(yes, &QPushButton::clicked, this, &UsersWindow::confirmDelete);
    connect(no, &QPushButton::clicked, this, &UsersWindow::closePanels);
    connect(searchButton, &QPushButton::clicked, this, &UsersWindow::openSearch);
    connect(findButton, &QPushButton::clicked, this, &UsersWindow::find);
    connect(nextButton, &QPushButton::clicked, this, &UsersWindow::findNext);
    connect(closeSearch, &QPushButton::clicked, this, &UsersWindow::closePanels);
    // Picture and report only say that the menu is not yet allowed.
    for (QPushButton *notYet : {pictureButton, reportButton})
        connect(notYet, &QPushButton::clicked, this,
                [] { showMessage(QStringLiteral("ยังไม่อนุญาตให้ใช้เมนูนี้"), InfoTitle, Message::Icon::Information); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape presses exit in the window, close in the search panel, and "ไม่ใช่" in the delete
    // panel, so Escape never deletes.
    WindowKeys::pressOnEscape(this, exitButton);
    WindowKeys::pressOnEscape(m_searchPanel, closeSearch);
    WindowKeys::pressOnEscape(m_deletePanel, no);

    // Tab follows the boxes; Enter moves on from the first seven boxes.
    m_enterOrder = {m_code, m_name, m_password, m_policy, m_card, m_tool, m_blacklist, m_bk};
    const QList<QWidget *> tabOrder = {m_grid, m_code,      m_name, m_password, m_policy, m_card,
                                       m_tool, m_blacklist, m_bk,   m_rs,       m_admin};
    // Tab runs from the grid through the boxes to the supervisor tick box. The hidden m_sp1 is
    // left out of the chain.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // The last box in m_enterOrder gets no filter, so Enter there does what the box itself does
    // with it.
    for (qsizetype i = 0; i + 1 < m_enterOrder.size(); ++i)
        m_enterOrder[i]->installEventFilter(this);

    // Screen width less 4000 twips, height less 1000, centred.
    const QSize screenTwips = screenSizeTwips(screen());
    resize(twipsToPixelsX(screenTwips.width() - 4000, this), twipsToPixelsY(screenTwips.height() - 1000, this));
    centreOnScreen(this);
    // -1: no key to look for, so the first row is selected and shown.
    reload(-1);
}

// Enter or Return in a filtered box is consumed and moves the focus to the next box in
// m_enterOrder, as Tab would. For example, Enter in the password box goes to the policy box. Other
// keys and widgets go on to QWidget.
bool UsersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const qsizetype at = m_enterOrder.indexOf(qobject_cast<QWidget *>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0 && at + 1 < m_enterOrder.size()) {
            m_enterOrder[at + 1]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int UsersWindow::currentRow() const
{
    // -1 when the grid has no current index, which is the case when it is empty.
    return m_grid->currentIndex().row();
}

void UsersWindow::reload(qint64 selectKey)
{
    // Reads every employee again, ordered by code. A failure is reported by runTrapped, and the
    // row chosen below is then looked for in whatever the model holds.
    runTrapped([&] { m_model->setRecords(EmployeeStore(Database::loan()).listByCode()); });
    // A selectKey of 0 or more is looked up. A negative row from rowOf falls back to the first
    // row, through the std::max below.
    const int row = selectKey >= 0 ? m_model->rowOf(selectKey) : 0;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::max(row, 0), 0));
    else
        showRow(-1);
}

void UsersWindow::showRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return; // nothing to show: the boxes keep what they show
    const Employee &e = m_model->record(row).employee;
    m_code->setText(e.code);
    m_name->setText(e.name);
    m_password->clear(); // never shown; left empty it keeps the stored password
    m_password->setPlaceholderText(QStringLiteral("(ไม่เปลี่ยน)"));
    showText(m_policy, e.policy);
    showText(m_card, e.card);
    showText(m_tool, e.tool);
    showText(m_blacklist, e.blacklist);
    showText(m_bk, e.bk);
    showText(m_rs, e.rs);
    // The hidden m_sp1 is filled too, so that save writes its value back unchanged.
    showText(m_sp1, e.sp1);
    m_admin->setChecked(e.admin);
}

// All seven buttons, the exit button included; callers enable again the buttons they still want.
void UsersWindow::setMainButtonsEnabled(bool enabled)
{
    for (QPushButton *b : m_mainButtons)
        b->setEnabled(enabled);
}

void UsersWindow::add()
{
    // Marks the next save as an add rather than an update of the current row.
    m_adding = true;
    m_code->setFocus();
    m_code->clear();
    m_name->clear();
    m_password->clear();
    // Without "(ไม่เปลี่ยน)": a new employee has no stored password to keep.
    m_password->setPlaceholderText({});
    // A new employee starts with no right and is no supervisor, whatever row was shown before:
    // the administrator grants what is meant.
    for (QComboBox *right : {m_policy, m_card, m_tool, m_blacklist, m_bk, m_rs, m_sp1})
        showText(right, AccessRight::NotAllowed.toString());
    m_admin->setChecked(false);
    setMainButtonsEnabled(false);
    // Save and exit stay usable while adding, found by the object names set in the constructor.
    // Renaming either button there would make findChild return null here.
    for (const char *name : {"Command3", "Command5"})
        findChild<QPushButton *>(QLatin1StringView(name))->setEnabled(true);
    // While adding the grid cannot move: a save would otherwise store a copy of another row.
    m_grid->setEnabled(false);
}

bool UsersWindow::save()
{
    // Read-only right: returns false and stores nothing, even if the call came from a program.
    if (!toolRightAllowsChanges())
        return false;
    // currentText of an editable box is the typed text, so any value, offered or not, is stored as
    // it reads.
    const Employee e{.code = m_code->text(),
                     .name = m_name->text(),
                     .policy = m_policy->currentText(),
                     .card = m_card->currentText(),
                     .tool = m_tool->currentText(),
                     .blacklist = m_blacklist->currentText(),
                     .bk = m_bk->currentText(),
                     .rs = m_rs->currentText(),
                     .sp1 = m_sp1->currentText(),
                     .admin = m_admin->isChecked()};
    const QString password = m_password->text();
    return runTrapped(
        [&] {
            sayWhenDone(QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย"), InfoTitle, Message::Icon::Information);
            EmployeeStore store(Database::loan());
            qint64 key = -1;
            if (m_adding) {
                key = store.add(e, password);
            } else {
                const int row = currentRow();
                // Updating with no current row fails here with the same code, 3021. runTrapped
                // reports it under ErrorTitle and nothing is stored.
                if (row < 0)
                    throw Failure(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                                 "Requested operation requires a current record."),
                                  3021);
                key = m_model->record(row).key;
                // An empty password box passes no password, so the store keeps the one it has; a
                // typed one replaces it.
                store.update(key, e, password.isEmpty() ? std::nullopt : std::optional<QString>(password));
            }
            // Stored: the grid holds the employee as written and stands on it before the list is
            // read again, so the next save changes that row and never adds it twice.
            m_adding = false;
            m_grid->setEnabled(true);
            // keep places the record in the model and returns its row, and the grid moves there.
            // reload(key) then reads the list again and finds the same key in it.
            m_grid->setCurrentIndex(m_model->index(m_model->keep({key, e}), 0));
            setMainButtonsEnabled(true);
            reload(key);
        },
        ErrorTitle, Message::Icon::Critical);
}

void UsersWindow::askDelete()
{
    // Only one panel at a time: opening delete closes search.
    m_searchPanel->hide();
    m_deletePanel->show();
    setMainButtonsEnabled(false);
    // The keyboard goes to the question, on the answer that keeps the employee ("ลบ", which
    // had it, is now off).
    m_keepButton->setFocus();
}

void UsersWindow::confirmDelete()
{
    const int row = currentRow();
    // Does nothing without a current row or without a right to change. In every case the panel
    // closes afterwards.
    if (row >= 0 && toolRightAllowsChanges()) {
        const qint64 key = m_model->record(row).key;
        runTrapped([&] {
            switch (EmployeeStore(Database::loan()).remove(key)) {
            // These two refusals leave both the database and the grid as they were; only the
            // message shows.
            case EmployeeStore::RemoveOutcome::LastEmployee:
                showMessage(QStringLiteral("ลบไม่ได้: ต้องมีพนักงานอย่างน้อยหนึ่งคนจึงจะเข้าโปรแกรมได้"), InfoTitle,
                            Message::Icon::Information);
                return;
            case EmployeeStore::RemoveOutcome::LastToolHolder:
                showMessage(QStringLiteral("ลบไม่ได้: ") + EmployeeStore::LastToolHolderMessage, InfoTitle,
                            Message::Icon::Information);
                return;
            case EmployeeStore::RemoveOutcome::Removed:
            // NotFound is handled like Removed: the row leaves the grid and the list is read
            // again.
            case EmployeeStore::RemoveOutcome::NotFound:
                break;
            }
            // Deleted: the grid shows it gone before the list is read again, and the next row
            // takes its place (the last when it was the last).
            const auto standNear = [this, row] {
                if (m_model->rowCount() > 0)
                    m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
            };
            m_model->drop(key);
            standNear();
            // The list read again may differ from the grid after the drop, so the grid is placed
            // again on the same index.
            m_model->setRecords(EmployeeStore(Database::loan()).listByCode());
            standNear();
        });
    }
    closePanels();
}

void UsersWindow::openSearch()
{
    m_deletePanel->hide();
    m_searchPanel->show();
    setMainButtonsEnabled(false);
    // The keys are refilled each time and none is chosen; searching before choosing one matches
    // every row.
    m_searchKey->clear();
    m_searchKey->addItems({QStringLiteral("รหัสพนักงาน"), QStringLiteral("ชื่อ - สกุล")});
    m_searchKey->setCurrentIndex(-1);
    m_searchText->setFocus();
}

void UsersWindow::closePanels()
{
    // Read before hiding: hiding a panel that holds the focus moves the focus elsewhere, and the
    // check could no longer tell.
    QWidget *focus = focusWidget();
    const bool keyboardInAPanel = focus && (m_searchPanel->isAncestorOf(focus) || m_deletePanel->isAncestorOf(focus));
    m_searchPanel->hide();
    m_deletePanel->hide();
    // Both the "ไม่ใช่" button and the search panel's close button come here, so the main buttons
    // come back either way.
    setMainButtonsEnabled(true);
    if (keyboardInAPanel)
        m_grid->setFocus(); // the keyboard goes back to the list the panel was about
}

void UsersWindow::find()
{
    searchFrom(0);
}

void UsersWindow::findNext()
{
    // With no current row, -1 + 1 starts at the first row, just as find does.
    searchFrom(currentRow() + 1);
}

void UsersWindow::searchFrom(int from)
{
    // The text is matched literally anywhere in the column ("%" and "_" are plain characters).
    const QString text = m_searchText->text();
    const int key = m_searchKey->currentIndex();
    // Stops at the first match at or after `from`. For example, key 1 with "so" selects the next
    // row whose name contains "so" in any case. When no row matches, the current row stays and
    // "Not found" is shown.
    for (int row = std::max(from, 0); row < m_model->rowCount(); ++row) {
        const Employee &e = m_model->record(row).employee;
        const bool match = key == 0 ? e.code.contains(text, Qt::CaseInsensitive)
            : key == 1              ? e.name.contains(text, Qt::CaseInsensitive)
                                    : true; // no key chosen: every row
        if (match) {
            m_grid->setCurrentIndex(m_model->index(row, 0));
            return;
        }
    }
    showMessage(QStringLiteral("Not found"), QStringLiteral("Information"), Message::Icon::Critical);
}

void UsersWindow::setVisible(bool visible)
{
    // Hiding passes false without asking the right (&& stops at false). When a show is refused,
    // the window stays hidden and toolRightLetsOpen has already asked for it to be deleted.
    QWidget::setVisible(visible && toolRightLetsOpen(this));
}

} // namespace vonu
