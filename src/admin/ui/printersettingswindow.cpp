/*
 * Builds the "Printer Select" window as three working tabs and a disabled fourth: one row per
 * stored report printer, read through PrinterStore; preference ticks and boxes read from the
 * settings row; and a password change for the logged-in employee. The report page keeps one Row
 * per stored ReportPrinter in m_rows. Clicking or focusing a row's printer box makes that row
 * current through the event filter, and the arrow button copies the list's printer name and
 * position into it. Saving rebuilds each ReportPrinter from its stored copy plus the shown widgets
 * and hands the whole list to PrinterStore. The preference page sends column values to
 * SettingsStore instead. The pages must be built before the constructor looks up Command3 and
 * Command5 by name and before loadPreferences fills the boxes.
 */
#include "printersettingswindow.h"

#include "toolright.h"

#include "common/session.h"

#include "admin/employeestore.h"
#include "admin/settingsrow.h"
#include "admin/store/cashdrawer.h"
#include "admin/store/settingsstore.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/numbers.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace vonu {

namespace {

// The text both the report save and the preferences save pass to sayWhenDone, so the two saves
// report the same words.
const QString Saved = QStringLiteral("Configuration Saved");

// Sets the object name and hands the same widget back, so a widget can be made, named and stored
// in one expression. The names are what findChild later searches for, as the constructor does with
// Command3 and Command5.
template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Builds a per-row object name, for example "Label1(0)" for row 0, so each report row's widgets
// carry distinct names.
QString indexed(const char *name, int i)
{
    return QLatin1StringView(name) + u'(' + QString::number(i) + u')';
}

// A page's bottom row: its action button and "ออก", at the right.
QHBoxLayout *buttonRow(QWidget *window, const QString &actionCaption, const char *actionName, const char *exitName,
                       const std::function<void()> &action)
{
    auto *act = named(new QPushButton(actionCaption), QLatin1StringView(actionName));
    auto *exit = named(new QPushButton(QStringLiteral("ออก")), QLatin1StringView(exitName));
    // The window is the connection's context, so the action stops being called once the window is
    // destroyed.
    QObject::connect(act, &QPushButton::clicked, window, action);
    QObject::connect(exit, &QPushButton::clicked, window, &QWidget::close);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(act);
    row->addWidget(exit);
    return row;
}

// The option a stored paper width selects: 2, 3 and 4 as they are, anything else A4 (5).
int widthOption(const QString &stored)
{
    // Example: "3" selects option 3, while "", "1" or "A4" all select 5. Any stored text therefore
    // maps to one of the four ids that reportPage gives the width options.
    return (stored == u"2" || stored == u"3" || stored == u"4") ? stored.toInt() : 5;
}

} // namespace

// The printer names Qt reports for the system. It is used as the constructor's default argument,
// so a caller can pass a list of its own instead.
QStringList PrinterSettingsWindow::systemPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

PrinterSettingsWindow::PrinterSettingsWindow(const QStringList &printers, QWidget *parent)
    : QWidget(parent, Qt::Window), m_printers(printers)
{
    setObjectName(QStringLiteral("Printer_tb"));
    setWindowTitle(QStringLiteral("Printer Select"));
    m_tabs = named(new QTabWidget, QStringLiteral("TS1"));
    m_tabs->addTab(reportPage(), QStringLiteral("เลือก Printer"));
    m_tabs->addTab(preferencesPage(), QStringLiteral("Preference"));
    m_tabs->addTab(passwordPage(), QStringLiteral("Change Password"));
    // The kitchen printers' page is offered only with a switch that nothing turns on.
    m_tabs->addTab(new QWidget, QStringLiteral("N/A"));
    // Index 3 is the placeholder tab added just above; disabling it leaves it visible but
    // unselectable.
    m_tabs->setTabEnabled(3, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_tabs);
    // The password page changes the user's own password whatever the tools right.
    offerChangesByToolRight(
        {findChild<QPushButton *>(QStringLiteral("Command3")), findChild<QPushButton *>(QStringLiteral("Command5"))});
    // Runs after preferencesPage has created the boxes, ticks and m_preferenceChecks pairs that it
    // fills.
    loadPreferences();
    // Every page's "ออก" closes the window.
    WindowKeys::closeOnEscape(this);
    // At least 820 pixels wide even when the layout asks for less. The height is fixed at 560, and
    // the report rows scroll inside it.
    resize(std::max(sizeHint().width(), 820), 560);
    centreOnScreen(this);
}

QWidget *PrinterSettingsWindow::reportPage()
{
    auto *page = named(new QWidget, QStringLiteral("Frame1"));
    m_printerList = named(new QComboBox, QStringLiteral("Combo1"));
    m_printerList->addItems(m_printers);
    // With no printers the list has no current item (index -1). usePrinter would then write an
    // empty name and the position "-1" into the current row.
    m_printerList->setCurrentIndex(m_printers.isEmpty() ? -1 : 0);
    m_printerList->setAccessibleName(QStringLiteral("เลือก Printer"));
    m_usePrinter = named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), {}), QStringLiteral("Command1"));
    m_usePrinter->setToolTip(QStringLiteral("ใช้ Printer ที่เลือกกับรายงานแถวที่เลือก"));
    auto *toggleList = named(new QPushButton(QStringLiteral("ซ่อน/แสดง LIST")), QStringLiteral("Command2"));
    connect(m_usePrinter, &QPushButton::clicked, this, &PrinterSettingsWindow::usePrinter);
    // The next state is taken from whether the list is hidden now, and the same value is passed
    // for the arrow, so the list and its arrow stay in step on every click.
    connect(toggleList, &QPushButton::clicked, this, [this] {
        const bool show = m_printerList->isHidden();
        formwidgets::setOffered(m_printerList, show);
        formwidgets::setOffered(m_usePrinter, show);
    });
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_printerList, 1);
    listRow->addWidget(m_usePrinter);
    listRow->addWidget(toggleList);

    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    // The column headings. The empty first heading sits over the report names. Indexes into this
    // list also name the boxes below: 1 printer, 2 preview, 3 offset, 4 to 7 the widths, 8
    // template, 9 copy.
    const QStringList heads = {{},
                               QStringLiteral("PRINTER NAME"),
                               QStringLiteral("Preview"),
                               QStringLiteral("Offset Left"),
                               QStringLiteral("85mm"),
                               QStringLiteral("64mm"),
                               QStringLiteral("58mm"),
                               QStringLiteral("A4"),
                               QStringLiteral("Template#"),
                               QStringLiteral("สำเนา")};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(new QLabel(heads[c]), 0, c, Qt::AlignCenter);
    // Rows are built inside m_opening.run, together with the database reads. Grid rows start at 1
    // because row 0 holds the headings.
    m_opening.run([&] {
        // A folder made before a report was added to the program gets its row here.
        PrinterStore::addMissingReports(Database::loan());
        const QList<ReportPrinter> stored = PrinterStore::reportPrinters(Database::loan());
        for (int i = 0; i < stored.size(); ++i) {
            const ReportPrinter &p = stored[i];
            // The initialiser follows Row's field order. `stored` keeps the whole record, so
            // fields the page does not show go back unchanged when saveReportRows starts from it.
            Row row{p,
                    named(new QLabel(p.reportName), indexed("Label1", i)),
                    named(new QLineEdit(p.printerName), indexed("Text1", i)),
                    p.printerIndex,
                    named(new QCheckBox, indexed("Check1", i)),
                    named(new QLineEdit(p.offsetLeft), indexed("Text3", i)),
                    new QButtonGroup(rows),
                    named(new QLineEdit(p.templateNumber), indexed("Text8", i)),
                    named(new QCheckBox, indexed("Check5", i))};
            row.preview->setChecked(p.preview);
            row.copy->setChecked(p.copy);
            // The offset and template boxes are sized for five digits plus room for the frame.
            row.offset->setMaximumWidth(row.offset->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
            row.templateNo->setMaximumWidth(row.offset->maximumWidth());
            // Rows 0, 2, 8, 9 and 10 take no template number.
            row.templateNo->setVisible(!QList<int>{0, 2, 8, 9, 10}.contains(i));
            // Each box is named by its report and its column, as a reader of the table would.
            const auto nameByColumn = [&](QWidget *box, int column) {
                box->setAccessibleName(p.reportName + QLatin1Char(' ') + heads[column]);
                // Only buttons (preview, copy and the width options) also get the heading as a
                // tool tip. Line edits get the accessible name alone.
                if (qobject_cast<QAbstractButton *>(box))
                    box->setToolTip(heads[column]);
            };
            nameByColumn(row.printer, 1);
            nameByColumn(row.preview, 2);
            nameByColumn(row.offset, 3);
            nameByColumn(row.templateNo, 8);
            nameByColumn(row.copy, 9);
            // The filter lets eventFilter make this row current when its printer box is focused or
            // clicked.
            row.printer->installEventFilter(this);
            const int r = i + 1;
            grid->addWidget(row.name, r, 0);
            grid->addWidget(row.printer, r, 1);
            grid->addWidget(row.preview, r, 2, Qt::AlignCenter);
            grid->addWidget(row.offset, r, 3);
            // Each option's id is the value saved as paperWidth: 2, 3, 4, and 5 for A4. The four
            // options fill columns 4 to 7 under the 85mm, 64mm, 58mm and A4 headings.
            const QList<std::pair<const char *, int>> widths = {{"Option2", 2}, {"Option12", 3}, {"Option3", 4}, {"Option5", 5}};
            for (int w = 0; w < widths.size(); ++w) {
                auto *option = named(new QRadioButton, indexed(widths[w].first, i));
                row.widths->addButton(option, widths[w].second);
                nameByColumn(option, 4 + w);
                grid->addWidget(option, r, 4 + w, Qt::AlignCenter);
            }
            // widthOption only returns 2, 3, 4 or 5, the ids just added, so a button is always
            // found here.
            row.widths->button(widthOption(p.paperWidth))->setChecked(true);
            grid->addWidget(row.templateNo, r, 8);
            grid->addWidget(row.copy, r, 9, Qt::AlignCenter);
            m_rows.append(row);
        }
    });
    grid->setColumnStretch(1, 1);
    // A stretching row after the last report row keeps the rows packed at the top. m_rows is
    // counted after m_opening.run has filled it.
    grid->setRowStretch(int(m_rows.size()) + 1, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    // Row 0 starts current and bold. With no rows nothing is bolded, and usePrinter does nothing
    // because index 0 is then out of range.
    setCurrentRow(0);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(listRow);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttonRow(this, QStringLiteral("จัดเก็บ"), "Command3", "Command8", [this] { saveReportRows(); }));
    return page;
}

QWidget *PrinterSettingsWindow::preferencesPage()
{
    auto *page = named(new QWidget, QStringLiteral("Frame2"));
    auto *panel = new QGroupBox(QStringLiteral("ลิ้นชักเงิน"));
    auto *grid = new QGridLayout(panel);
    m_drawerPort = named(new QLineEdit, QStringLiteral("Text4"));
    // Sized for four digits plus frame room.
    m_drawerPort->setMaximumWidth(m_drawerPort->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    auto *test = named(new QPushButton(QStringLiteral("ทดสอบ")), QStringLiteral("Command4"));
    connect(test, &QPushButton::clicked, this, &PrinterSettingsWindow::testCashDrawer);
    formwidgets::labelledRow(grid, 0, QStringLiteral("มีลิ้นชักเงิน Com Port#"), m_drawerPort);
    grid->addWidget(test, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("ใส่เลข 1-16 ทดลองกดปุ่มทดสอบ")), 0, 3);

    m_backupAlert = named(new QCheckBox(QStringLiteral("เตือนการสำรองข้อมูลทุก")), QStringLiteral("Check3"));
    m_backupDays = named(new QLineEdit, QStringLiteral("Text16"));
    // Reuses the port box's width so the two short boxes line up.
    m_backupDays->setMaximumWidth(m_drawerPort->maximumWidth());
    grid->addWidget(m_backupAlert, 1, 0);
    grid->addWidget(m_backupDays, 1, 1);
    // The days box is named for screen readers after the tick box caption beside it.
    m_backupDays->setAccessibleName(formwidgets::spokenCaption(m_backupAlert->text()));
    grid->addWidget(new QLabel(QStringLiteral("วัน")), 1, 2);
    // Each pair is a tick box and the settings column it is loaded from and saved to.
    // loadPreferences and savePreferences walk this same list, so a pair added here is both loaded
    // and saved.
    m_preferenceChecks = {
        {named(new QCheckBox(QStringLiteral("ขายแบบมีชื่อลูกค้าเท่านั้น")), QStringLiteral("Check6")), QStringLiteral("need_customer")},
        {named(new QCheckBox(QStringLiteral("เปิดหน้าต่างพนักงานเป็นหน้าต่างหลัก")), QStringLiteral("Check13")),
         QStringLiteral("emp_screen_default")},
        {named(new QCheckBox(QStringLiteral("ตั้งขายแบบ 1 เสมอ")), QStringLiteral("Check17")), QStringLiteral("version")},
        {named(new QCheckBox(QStringLiteral("เตือนสินค้าคงเหลือเป็นศูนย์ หรือติดลบ")), QStringLiteral("Check18")),
         QStringLiteral("allow_zero")},
    };
    // Rows 0 and 1 hold the drawer port and the backup alert, so the ticks start at row 2, each
    // spanning all four columns.
    int r = 2;
    for (const auto &[check, column] : m_preferenceChecks)
        grid->addWidget(check, r++, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    layout->addStretch();
    layout->addLayout(buttonRow(this, QStringLiteral("จัดเก็บ"), "Command5", "Command9", [this] { savePreferences(); }));
    return page;
}

QWidget *PrinterSettingsWindow::passwordPage()
{
    auto *page = named(new QWidget, QStringLiteral("Frame3"));
    auto *panel = new QGroupBox(QStringLiteral("อื่นๆ"));
    auto *grid = new QGridLayout(panel);
    m_oldPassword = named(new QLineEdit, QStringLiteral("Text5"));
    m_newPassword = named(new QLineEdit, QStringLiteral("Text6"));
    for (QLineEdit *box : {m_oldPassword, m_newPassword})
        box->setEchoMode(QLineEdit::Password);
    // Return in the old password box moves the focus to the new one rather than acting.
    connect(m_oldPassword, &QLineEdit::returnPressed, m_newPassword, [this] { m_newPassword->setFocus(); });
    formwidgets::labelledRow(grid, 0, QStringLiteral("OLD PASSWORD"), m_oldPassword);
    formwidgets::labelledRow(grid, 1, QStringLiteral("NEW PASSWORD"), m_newPassword);
    grid->addWidget(new QLabel(QStringLiteral("ตัวอักษรตัวเล็ก ตัวใหญ่มีความแตกต่าง")), 2, 1);
    grid->addLayout(buttonRow(this, QStringLiteral("เปลี่ยน"), "Command6", "Command7", [this] { changePassword(); }), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    layout->addStretch();
    return page;
}

void PrinterSettingsWindow::loadPreferences()
{
    m_opening.run([this] {
        const auto row = SettingsRow::load(Database::loan());
        // With no settings row the boxes stay empty and the ticks unticked.
        if (!row)
            return;
        m_backupAlert->setChecked(row->flag(QStringLiteral("Backup_alert")));
        for (const auto &[check, column] : m_preferenceChecks)
            check->setChecked(row->flag(column));
        m_backupDays->setText(row->text(QStringLiteral("Backup_duration")));
        // The drawer port is kept in the Run_invoice column.
        m_drawerPort->setText(row->text(QStringLiteral("Run_invoice")));
    });
}

bool PrinterSettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Focus or a mouse press on any row's printer box makes that row current. The event is still
    // passed on, so the box itself behaves as usual.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].printer == watched)
                setCurrentRow(i);
    return QWidget::eventFilter(watched, event);
}

// Marks the current row by bolding its report name and unbolding every other row's name. A row
// number outside the list unbolds them all.
void PrinterSettingsWindow::setCurrentRow(int row)
{
    m_currentRow = row;
    for (int i = 0; i < m_rows.size(); ++i) {
        QFont font = m_rows[i].name->font();
        font.setBold(i == row);
        m_rows[i].name->setFont(font);
    }
}

void PrinterSettingsWindow::usePrinter()
{
    // Guards the case of no rows, and of a current row left past the end.
    if (m_currentRow < 0 || m_currentRow >= m_rows.size())
        return;
    Row &row = m_rows[m_currentRow];
    row.printer->setText(m_printerList->currentText());
    // The position is kept as text, like the row's hidden printerIndex; with an empty list it
    // becomes "-1".
    row.printerIndex = QString::number(m_printerList->currentIndex());
}

bool PrinterSettingsWindow::saveReportRows()
{
    // Without the tools right to change, nothing is saved and false is returned.
    if (!toolRightAllowsChanges())
        return false;
    QList<ReportPrinter> rows;
    for (const Row &row : m_rows) {
        // Starting from the stored record keeps any fields the page does not show.
        ReportPrinter p = row.stored;
        p.reportName = row.name->text();
        p.printerName = row.printer->text();
        p.printerIndex = row.printerIndex;
        p.offsetLeft = row.offset->text();
        p.templateNumber = row.templateNo->text();
        p.preview = row.preview->isChecked();
        p.copy = row.copy->isChecked();
        // Stores the id of the checked width option, one of those set up in reportPage.
        p.paperWidth = QString::number(row.widths->checkedId());
        rows.append(p);
    }
    // runTrapped's result is the save's result.
    return runTrapped([&] {
        sayWhenDone(Saved);
        PrinterStore::saveReportPrinters(Database::loan(), rows);
    });
}

bool PrinterSettingsWindow::savePreferences()
{
    if (!toolRightAllowsChanges())
        return false;
    // Backup_alert always goes into the changes, followed by each preference tick, each as 1 or 0.
    QList<ColumnValue> changes = {{QStringLiteral("Backup_alert"), m_backupAlert->isChecked() ? 1 : 0}};
    for (const auto &[check, column] : m_preferenceChecks)
        changes.append({column, check->isChecked() ? 1 : 0});
    // An empty days box leaves Backup_duration out of the changes. Otherwise the text must be a
    // whole number within the 32-bit range: "7" stores 7, while "7.5" is refused and the focus
    // goes back to the box.
    if (const QString days = m_backupDays->text(); !days.isEmpty()) {
        const std::optional<double> value = StorableNumber(days);
        if (!value || *value != std::floor(*value) || std::fabs(*value) > 2147483647.0) {
            showMessage(QStringLiteral("เตือนการสำรองข้อมูลทุก ต้องเป็นจำนวนเต็ม"));
            m_backupDays->setFocus();
            return false;
        }
        changes.append({QStringLiteral("Backup_duration"), qint64(*value)});
    }
    // An empty port box leaves Run_invoice as it is stored.
    if (!m_drawerPort->text().isEmpty())
        changes.append({QStringLiteral("Run_invoice"), m_drawerPort->text()});
    return runTrapped([&] {
        sayWhenDone(Saved);
        SettingsStore::storeLoanRowOnce(Database::loan(), changes, QStringLiteral("ค่าในแท็บ Preference"));
    });
}

void PrinterSettingsWindow::changePassword()
{
    // The result of changePassword picks the message. The old password box is cleared and focused
    // only after a wrong old password.
    runTrapped([this] {
        EmployeeStore store(Database::loan());
        switch (store.changePassword(Session::login().currentEN, m_oldPassword->text(), m_newPassword->text())) {
        case EmployeeStore::PasswordChange::WrongOldPassword:
            showMessage(QStringLiteral("Current Password you entered is not correct"));
            m_oldPassword->clear();
            m_oldPassword->setFocus();
            return;
        case EmployeeStore::PasswordChange::EmptyNewPassword:
            showMessage(QStringLiteral("Empty Passsword is now allow"));
            return;
        case EmployeeStore::PasswordChange::Changed:
            sayWhenDone(QStringLiteral("Your Password changed."));
            return;
        }
    });
}

void PrinterSettingsWindow::testCashDrawer()
{
    CashDrawer::open(m_drawerPort->text());
}

// A request to show is refused when toolRightLetsOpen says no. Hiding always goes through, since
// visible is then false.
void PrinterSettingsWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible && toolRightLetsOpen(this));
}

} // namespace vonu
