#pragma once

#include "customers/store/customerlist.h"
#include "customers/store/lookuptablemodel.h"

#include "common/report/reportengine.h"
#include "common/sqlquery.h"

#include <QMainWindow>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QTableView;

namespace vonu {

class CaptureOpener;
class CustomerExcel;
class CustomerForm;
class IdCardOpener;
class CustomerListModel;
class FilterPanel;
class HistoryArea;
class PicturePanel;
class MailPanel;
class PrintPanel;
class SearchPanel;

// "customer" (title "ข้อมูลลูกค้า"): the customer register. It fills the screen: the entry panel
// (Frame2) on the left, the list (Adodc1 with its position caption, grid DataGrid1) on the right
// with the note below it and the button bar (Frame4) at the bottom. Its construction is the
// load: the lists of the boxes, the list chosen by the caller tag, the first row, the captions of
// the user fields. A right other than "อนุญาต" to customer data (PermBK) leaves it read only.
class CustomerWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CustomerWindow(QWidget *parent = nullptr);
    ~CustomerWindow() override;

    CustomerForm *form() const { return m_form; }
    CustomerList &list() { return m_list; }
    QTableView *grid() const { return m_grid; }
    QPushButton *button(const QString &name) const;
    QMenu *toolMenu() const { return m_toolMenu; }
    // What the tools menu's "อ่านบัตรประชาชน" opens the ID-card window through; none set: the
    // item says the window is not in this build.
    static void setIdCardOpener(IdCardOpener *opener);

    // The current row: 0 .. size-1, or size when the list stands past its end (also for an
    // empty list).
    int position() const { return m_position; }
    // The data control's caption: " 3/ 120" for the third of 120 rows.
    QString positionCaption() const;
    // Moves to a row of the list (or past its end), first storing what the boxes changed on the
    // row being left. False when that store failed (the message was shown) and the row stays.
    bool moveTo(int position);
    // Reads the list again when it could not be read (the window opened while its database was
    // away, or rows the grid showed could not be read since), first storing what the boxes
    // changed, and stays on the same row; so a search looks in the database and never in an
    // empty list. False, the message shown, while it still cannot be read.
    bool readListIfUnread();

    // The record operations (the buttons call them).
    void add();
    bool save();
    void askDelete();
    void deleteCurrent();
    void deleteAllListed();
    void recomputeAges();
    void correctAllAddresses();
    // Switches the window to read only when the customer right asks for it (each activation).
    void applyRights();

    // The pictures panel (Frame7) and how it starts a scan or a snapshot: the application gives
    // the capture windows once at start (none: the buttons say the window is not available).
    PicturePanel *picturePanel() const { return m_pictures; }
    static void setCaptureOpener(CaptureOpener *opener);
    static CaptureOpener *captureOpener();
    // The key of the customer shown; none while no row is shown.
    std::optional<qint64> currentCustomerId() const;
    // A customer's row was written by someone else (a picture taken for it): the list reads it anew.
    void customerChangedElsewhere(qint64 id);

    // The panels over the pictures panel: search (Command4) and filter (Command6); while one is
    // open the main buttons are off.
    SearchPanel *searchPanel() const { return m_search; }
    FilterPanel *filterPanel() const { return m_filter; }
    void openSearch();
    void openFilter();
    void closeSidePanel();
    // Selects the list anew by `formula` (empty: every customer) and, when that works, makes it
    // ListSelectionFormula. A failure shows `failureMessage` (or the error's own text) and changes
    // neither the list nor the formula.
    bool applyFilter(const QString &formula, const QString &failureMessage);

    // The print panel (Command18) and the window's report control.
    PrintPanel *printPanel() const { return m_print; }
    void openPrintPanel();
    report::ReportEngine &reports() { return m_reports; }

    // The service history (Command53): refills temp for the current customer, then narrows or
    // widens the entry panel (the history shows over the list while it is wide).
    HistoryArea *historyArea() const { return m_history; }
    void toggleHistory();
    bool historyShown() const;
    void printHistory();

    // The workbooks (One2Excel, All2Excel, the import) and the e-mail panel (Command55).
    CustomerExcel *excel() const { return m_excel; }
    MailPanel *mailPanel() const { return m_mail; }
    QProgressBar *progressBar() const { return m_progress; }
    // Shows a panel centred over the window; the main buttons stay as they are.
    void showPanel(QWidget *panel);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildList();
    QWidget *buildButtons();
    QFrame *buildDeletePanel();
    void buildToolMenu();
    // A lookup list an editor wrote (the tools menu opens them): the boxes' lists, the user
    // fields' captions and the panels' lists show it at once.
    void showLookupChange(LookupTableModel::Table table);
    static IdCardOpener *&idCardOpener();
    void load();
    void selectList(const QString &formula);
    void display();
    void pointGridAtPosition();
    bool storeChanges(bool announce);
    // Deletes the customers `ids`, then `show`s the list without them and closes the delete panel;
    // a failure of the delete is said in the system's error form, one after it with the delete.
    void removeThenShow(const QList<qint64> &ids, const std::function<void()> &show);
    // Makes `row`, a customer just stored, the current row.
    void showAdded(const CustomerRow &row);
    // Shows the current row as stored now, dropping what the boxes changed.
    void reloadRow();
    bool leaveRow();
    void showOverPanel(QFrame *panel);
    void setMainButtonsEnabled(bool on);
    void centre(QWidget *panel);

    QSqlDatabase m_db;
    CustomerList m_list;
    QString m_listFormula;   // what the list was last asked to select
    bool m_listRead = false; // whether that select succeeded
    CustomerListModel *m_model = nullptr;
    CustomerForm *m_form = nullptr;
    QTableView *m_grid = nullptr;       // DataGrid1
    QLabel *m_caption = nullptr;        // Adodc1's caption
    QPlainTextEdit *m_note = nullptr;   // Text1
    QStackedWidget *m_panels = nullptr; // where Frame7 stands: pictures, search, filter
    QStackedWidget *m_listOrHistory = nullptr;
    SearchPanel *m_search = nullptr; // Frame3
    FilterPanel *m_filter = nullptr; // Frame6
    PrintPanel *m_print = nullptr;   // Frame10
    HistoryArea *m_history = nullptr;
    PicturePanel *m_pictures = nullptr; // Frame7
    MailPanel *m_mail = nullptr;        // Frame11
    QProgressBar *m_progress = nullptr; // PG1
    CustomerExcel *m_excel = nullptr;
    report::ReportEngine m_reports; // CrystalReport1
    // Frame2's width: as designed at first, then narrow and wide in turn.
    enum class EntryWidth { Design, Narrow, Wide } m_entryWidth = EntryWidth::Design;
    QFrame *m_deletePanel = nullptr; // Frame1
    QMenu *m_toolMenu = nullptr;     // mnu_tool
    int m_position = 0;
    bool m_moving = false;
    UnsettledWrite m_unsettledAdd; // an add whose outcome could not be told
};

} // namespace vonu
