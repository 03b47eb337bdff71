#pragma once

#include <QObject>
#include <QString>

class QProgressBar;

namespace vonu {

class CustomerWindow;

// The customer window's workbooks: the card of the current customer ("One2Excel", Command28) and
// the list ("All2Excel", Command59), each written whole as temp.xlsx in the program folder and
// opened with the desktop's opener; and the import of customers from an .xlsx or .xls workbook
// laid out like the list ("นำเข้าข้อมูลจาก Excel", mnu_import), with the progress bar PG1.
class CustomerExcel : public QObject
{
    Q_OBJECT
public:
    CustomerExcel(CustomerWindow &window, QProgressBar *progress);

    void exportCard();
    void exportList();
    // The import: on success the window closes (opening it again shows the customers).
    void importWorkbook();

    // Where the exports go and the file dialogs start: the program folder.
    static QString programFolder();
    static QString exportPath();

private:
    void setProgress(int value);

    CustomerWindow &m_window;
    QProgressBar *m_progress;
};

} // namespace vonu
