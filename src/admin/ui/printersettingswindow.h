#pragma once

#include "admin/store/printerstore.h"
#include "common/actionboundary.h"

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vonu {

// "Printer Select" (Printer_tb): the printer, paper width, preview, offset, template and copy of
// each report; a page of preferences kept in the settings row; the logged-in employee's password
// change. Reached from the main menu by its shortcut only.
class PrinterSettingsWindow : public QWidget
{
    Q_OBJECT
public:
    // `printers`: the device names of the system's printers, in the system's order.
    explicit PrinterSettingsWindow(const QStringList &printers = systemPrinters(), QWidget *parent = nullptr);
    // Not shown for a tools right of "ไม่อนุญาต" (toolRightLetsOpen).
    void setVisible(bool visible) override;
    static QStringList systemPrinters();

    int reportRowCount() const { return int(m_rows.size()); }
    // The row the printer list writes into: the last printer box clicked, 0 at first.
    int currentRow() const { return m_currentRow; }
    // Command1 (the arrow): the list's printer and its position into the current row.
    void usePrinter();
    bool saveReportRows();  // Command3
    bool savePreferences(); // Command5
    void changePassword();  // Command6
    void testCashDrawer();  // Command4

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *reportPage();
    QWidget *preferencesPage();
    QWidget *passwordPage();
    void loadPreferences();
    void setCurrentRow(int row);

    struct Row
    {
        ReportPrinter stored;
        QLabel *name;          // Label1(i)
        QLineEdit *printer;    // Text1(i)
        QString printerIndex;  // Text2(i), hidden
        QCheckBox *preview;    // Check1(i)
        QLineEdit *offset;     // Text3(i)
        QButtonGroup *widths;  // Option2(i), Option12(i), Option3(i), Option5(i): ids 2..5
        QLineEdit *templateNo; // Text8(i)
        QCheckBox *copy;       // Check5(i)
    };

    QStringList m_printers;
    OpeningReads m_opening; // the report rows, then the preferences
    QTabWidget *m_tabs;
    QComboBox *m_printerList;  // Combo1
    QPushButton *m_usePrinter; // Command1
    QList<Row> m_rows;
    int m_currentRow = 0;

    QLineEdit *m_drawerPort;  // Text4: Run_invoice
    QCheckBox *m_backupAlert; // Check3
    QLineEdit *m_backupDays;  // Text16
    QList<std::pair<QCheckBox *, QString>> m_preferenceChecks;

    QLineEdit *m_oldPassword; // Text5
    QLineEdit *m_newPassword; // Text6
};

} // namespace vonu
