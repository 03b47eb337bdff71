#pragma once

#include <QString>

class QWidget;

namespace vonu {

namespace report {
class ReportEngine;
}

// The main menu's two reports, printed through the main menu's own report engine. A failure
// (report file missing, database error, formula fault) shows its description in a message box
// and returns false; the main menu stays as it was.
namespace MainMenuReports {

// "สรุปภาพรวม": PolicySum.rpt with the selection {Policy.P_status} = TRUE.
bool printOpenContractSummary(report::ReportEngine &engine, const QString &dataFolder, const QString &dbPassword,
                              QWidget *parent = nullptr);

// "ประวัติการลบข้อมูล": Log.rpt, every row.
bool printAuditLog(report::ReportEngine &engine, const QString &dataFolder, const QString &dbPassword, QWidget *parent = nullptr);

} // namespace MainMenuReports
} // namespace vonu
