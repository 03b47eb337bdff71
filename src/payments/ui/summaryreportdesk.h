#pragma once

#include "common/report/reportengine.h"
#include "payments/summaryreport.h"

class QWidget;

namespace vonu {

// What the summary-report window's print and printer choice do, without its widgets. The
// desk's report engine keeps the connection text, the window placement and the printer chosen
// between prints; everything else is set anew by each print.
class SummaryReportDesk
{
public:
    SummaryReportDesk();

    const report::ReportEngine &engine() const { return m_engine; }
    bool choosePrinter(QWidget *window) { return m_engine.choosePrinter(window); }

    // Prints the report of `input.option` (the settings row's Cal_Int_Follow is read for the
    // overdue reports). Any fault (a missing report file, a formula, a database error) shows
    // "โปรแกรมพบข้อผิดพลาดบางอย่าง …" with the fault beneath, under "พบข้อผิดพลาด"; false then.
    bool print(SummaryReport::Input input, QWidget *window);

    static const QString PrintFailed;

private:
    report::ReportEngine m_engine;
};

} // namespace vonu
