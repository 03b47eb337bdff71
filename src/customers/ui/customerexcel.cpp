/*
 * Writes the current customer's card or the whole customer list to temp.xlsx in the program folder
 * and opens it, and imports customers from a chosen workbook into the customers database. Each
 * action catches any failure and shows it as a critical message rather than letting it leave the
 * handler. Both the list export and the import first move the window to the end of its list, and a
 * false return from that move ends the action before anything is written. The import moves the
 * progress bar from 5 through 30 to 100 and closes the window when it finishes without a failure.
 */
#include "customerexcel.h"

#include "customerform.h"
#include "customerwindow.h"

#include "customers/customersheet.h"
#include "customers/store/customertransfer.h"
#include "customers/workbook/workbookmodule.h"

#include "admin/accessright.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/failure.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/ui/desktopfiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace vonu {

namespace {

void showCritical(const Failure &f)
{
    showFailure(f, ErrorTitle, Message::Icon::Critical);
}

// The rows not stored, the first twenty named, then how many more.
QString notStoredNotice(const CustomerTransfer::Outcome &outcome)
{
    QString text = QStringLiteral("จัดเก็บแล้ว %1 แถว ไม่ได้จัดเก็บ %2 แถว ตรวจแถวเหล่านี้ในไฟล์แล้วนำเข้าอีกครั้ง:")
                       .arg(outcome.stored)
                       .arg(outcome.notStored.size());
    // With 25 rows not stored, the first 20 entries are named one per line and a closing line says
    // 5 more. With 20 or fewer, no closing line is added.
    constexpr int Shown = 20;
    for (int i = 0; i < outcome.notStored.size() && i < Shown; ++i)
        text += QStringLiteral("\nแถว %1: %2").arg(outcome.notStored.at(i).first).arg(outcome.notStored.at(i).second);
    if (outcome.notStored.size() > Shown)
        text += QStringLiteral("\nและอีก %1 แถว").arg(outcome.notStored.size() - Shown);
    return text;
}

// The rows below the import's range: how many, and from which row on.
QString leftOutNotice(const RowsLeftOut &leftOut)
{
    // The count given is ReadRows - 1 because the stated range runs from row 2 to row ReadRows, so
    // sheet row 1 is not among the imported rows.
    return QStringLiteral("ไม่ได้นำเข้า %1 แถว ตั้งแต่แถว %2 ลงไป เพราะนำเข้าได้ครั้งละไม่เกิน %3 แถว (แถว 2 ถึง %4) "
                          "ย้ายแถวที่เหลือไปไว้ในไฟล์ใหม่แล้วนำเข้าอีกครั้ง")
        .arg(leftOut.count)
        .arg(leftOut.first)
        .arg(CustomerSheet::ReadRows - 1)
        .arg(CustomerSheet::ReadRows);
}

// The texts an export left out, by customer and place: the first twenty, then how many more.
QString cellsLeftOutNotice(const QList<CustomerSheet::CellLeftOut> &cells)
{
    // %L1 writes the character limit with the locale's digit grouping.
    QString text = QStringLiteral("ข้อความต่อไปนี้ยาวเกิน %L1 ตัวอักษรที่ Excel เก็บได้ในหนึ่งช่อง จึงไม่ได้ส่งออก "
                                  "(ข้อมูลในโปรแกรมยังอยู่ครบ):")
                       .arg(CustomerSheet::MaxCellCharacters);
    constexpr int Shown = 20;
    for (int i = 0; i < cells.size() && i < Shown; ++i)
        text += QStringLiteral("\nลูกค้ารหัส %1 %2 (%3)").arg(cells.at(i).code, cells.at(i).place, cells.at(i).caption);
    if (cells.size() > Shown)
        text += QStringLiteral("\nและอีก %1 ช่อง").arg(cells.size() - Shown);
    return text;
}

// After an export: the texts it left out, when there are any.
void showCellsLeftOut(const QList<CustomerSheet::CellLeftOut> &cells)
{
    // When every text fit, no message is shown at all.
    if (!cells.isEmpty())
        showMessage(cellsLeftOutNotice(cells), InfoTitle, Message::Icon::Warning);
}

} // namespace

// Parenting to the window deletes this object with it. The progress bar is only pointed to and
// must outlive every import.
CustomerExcel::CustomerExcel(CustomerWindow &window, QProgressBar *progress)
    : QObject(&window), m_window(window), m_progress(progress)
{
}

QString CustomerExcel::programFolder()
{
    const LoginState &login = Session::login();
    // An empty programFolder falls back to the login's drivePath, so both exports and the dialog's
    // start folder follow the same choice.
    return login.programFolder.isEmpty() ? login.drivePath : login.programFolder;
}

QString CustomerExcel::exportPath()
{
    // Both exports write this one path, so each export replaces the workbook the last one wrote.
    return QDir(programFolder()).filePath(QStringLiteral("temp.xlsx"));
}

void CustomerExcel::exportCard()
{
    const CustomerForm &f = *m_window.form();
    // The card takes only these eleven values, and its address is the hidden composed first line,
    // not the separate address boxes.
    const CustomerCardValues values = CustomerCard({.code = f.code->text(),
                                                    .prefix = f.prefix->currentText(),
                                                    .name = f.name->text(),
                                                    .address = f.addressLine1->text(),
                                                    .user1 = f.user[0]->text(),
                                                    .user2 = f.user[1]->text(),
                                                    .user3 = f.user[2]->text(),
                                                    .citizenId = f.citizenId->text(),
                                                    .spouse = f.spouse->text(),
                                                    .spouseJob = f.spouseJob->text(),
                                                    .spouseNote = f.spouseNote->text()});
    QList<CustomerSheet::CellLeftOut> leftOut;
    try {
        // On a write failure the message is shown and the file is neither opened nor reported on.
        leftOut = WorkbookModule::writeCustomerCard(exportPath(), values);
    } catch (...) {
        showCritical(CaughtFailure());
        return;
    }
    // The workbook is opened before the left-out warning, so the warning appears with the file
    // already showing.
    DesktopFiles::current().open(exportPath());
    showCellsLeftOut(leftOut);
}

void CustomerExcel::exportList()
{
    QList<CustomerSheet::CellLeftOut> leftOut;
    try {
        // The list is walked to its end, as the record boxes' edits are stored on the way.
        if (!m_window.moveTo(m_window.list().size()))
            return;
        // The ids are read after the move, so the rows exported are the list as it stands once the
        // pending edits are stored.
        leftOut = WorkbookModule::writeCustomerList(exportPath(),
                                                    CustomerTransfer(Database::customers()).rows(m_window.list().ids()));
    } catch (...) {
        showCritical(CaughtFailure());
        return;
    }
    DesktopFiles::current().open(exportPath());
    // The completion message comes first and the left-out warning, if any, follows it.
    showMessage(QStringLiteral("Export to Excel completed"));
    showCellsLeftOut(leftOut);
}

void CustomerExcel::setProgress(int value)
{
    // Many progress callbacks map to the same percentage. Skipping an unchanged value avoids a
    // repaint and an event pass for each of them.
    if (m_progress->value() == value)
        return;
    m_progress->setValue(value);
    // The import runs inside this handler: let the bar paint, but take no input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CustomerExcel::importWorkbook()
{
    // The rights check comes before any dialog, so a clerk without the right never picks a file.
    if (!AccessRight::mayChange(Session::login().rights.bk)) {
        showMessage(QStringLiteral("รหัสนี้ไม่มีสิทธิ์แก้ไขข้อมูลลูกค้า จึงนำเข้าข้อมูลจาก Excel ไม่ได้ กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"),
                    ErrorTitle, Message::Icon::Critical);
        return;
    }
    showMessage(QStringLiteral("จำนวนข้อมูลสูงสุด 4000 เร็คคอร์ด ต่อการ import แต่ละครั้ง  และรูปแบบไฟล์ Import ต้องถูกต้องตมาที่กำหนด"));
    const QString path =
        DesktopFiles::current().chooseFileToOpen(&m_window, QStringLiteral("เลือกไฟล์ Microsoft Excel"), programFolder(),
                                                 QStringLiteral("All Microsoft Excel Files (*.xlsx *.xls)"));
    // An empty path is the dialog's answer when nothing was chosen. The cancel message is shown
    // and nothing else happens.
    if (path.isEmpty()) {
        showMessage(QStringLiteral("32755\nCancel was selected."));
        return;
    }
    // What the boxes changed is stored before the import writes customers.
    if (!m_window.moveTo(m_window.list().size()))
        return;
    // The bar is set to 0–100 and shows 5 while the workbook is being read.
    m_progress->setRange(0, 100);
    m_progress->setValue(5);
    m_progress->show();
    CustomerTransfer::Outcome outcome;
    RowsLeftOut leftOut;
    // runTrapped shows any failure with the error title and a critical icon, then returns false.
    const bool imported = runTrapped(
        [&] {
            // The out-of-range count is cleared first, so a failure in the read leaves no stale
            // count.
            leftOut = {};
            const QList<CustomerSheet::ImportRow> rows = CustomerSheet::importRows(
                WorkbookModule::readSheet(path, CustomerSheet::ReadRows, CustomerSheet::ReadColumns, &leftOut));
            setProgress(30);
            // Taking at least 1 keeps the division below from dividing by zero on a sheet with no
            // rows.
            const qsizetype total = std::max<qsizetype>(1, rows.size());
            outcome = CustomerTransfer(Database::customers()).import(rows, Clock::today(), [&](int done) {
                // With 200 rows and 100 done, the bar shows 30 + 100*70/200 = 65. The qint64
                // product keeps done*70 from overflowing int.
                setProgress(int(30 + qint64(done) * 70 / total));
            });
        },
        ErrorTitle, Message::Icon::Critical);
    // After a failure only the bar is hidden. The window stays open and no summary is shown.
    if (!imported) {
        m_progress->hide();
        return;
    }
    // The summary has three forms: all stored and nothing left out; all stored but rows beyond the
    // range left out; or some rows not stored, with the left-out notice added when there is one.
    if (outcome.notStored.isEmpty() && leftOut.count == 0)
        showMessage(QStringLiteral("Data saved "), QStringLiteral("Information"), Message::Icon::Information);
    else if (outcome.notStored.isEmpty())
        showMessage(QStringLiteral("จัดเก็บแล้ว %1 แถว\n").arg(outcome.stored) + leftOutNotice(leftOut),
                    QStringLiteral("Information"), Message::Icon::Warning);
    else
        showMessage(notStoredNotice(outcome) + (leftOut.count ? QString(u'\n' + leftOutNotice(leftOut)) : QString()),
                    QStringLiteral("Information"), Message::Icon::Warning);
    m_progress->hide();
    // The window closes after any import that did not throw, even when some rows were not stored.
    m_window.close();
}

} // namespace vonu
