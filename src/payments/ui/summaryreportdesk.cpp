/*
 * Prints one summary report through the desk's report engine. The constructor sets the engine's
 * connection text and window size once. Each print asks SummaryReport for the chosen option's
 * formulas, report file and selection formula, puts them on the engine and prints. Anything thrown
 * on the way becomes a single error message and a false result.
 */
#include "summaryreportdesk.h"

#include "common/caughtfailure.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/twips.h"
#include "payments/store/paymentsettingsfrom.h"

namespace vonu {

const QString SummaryReportDesk::PrintFailed = QStringLiteral("โปรแกรมพบข้อผิดพลาดบางอย่าง ให้ออกจาโปรแกรมแล้วเข้ามาใหม่.");

SummaryReportDesk::SummaryReportDesk()
{
    m_engine.setConnect(QStringLiteral(";pwd=") + Session::login().masterPassword);
    const QSize screen = screenSizeTwips();
    // The engine's window starts at the top-left corner and is smaller than the screen by a fixed
    // margin in each direction.
    m_engine.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
}

bool SummaryReportDesk::print(SummaryReport::Input input, QWidget *window)
{
    try {
        // Only the two overdue reports read the settings row. For every other option calIntFollow
        // stays as the caller passed it, and no database read happens before the report is built.
        if (input.option == SummaryReport::Option::OverdueInstalments || input.option == SummaryReport::Option::OverdueInterest)
            input.calIntFollow = LoadPaymentSettings(Database::loan()).Cal_Int_Follow;
        const SummaryReport report = SummaryReport::of(input);
        // Formulas go in by position: engine slot i takes the report's i-th formula.
        for (int slot = 0; slot < report.formulas.size(); ++slot)
            m_engine.setFormula(slot, report.formulas[slot]);
        m_engine.setReportFile(Session::login().drivePath + u'/' + report.reportFileName);
        m_engine.setSelectionFormula(report.selectionFormula);
        m_engine.print(window);
        return true;
    } catch (...) {
        // CaughtFailure turns whatever was thrown into a Failure, whose message is shown beneath
        // the fixed text.
        const Failure failure = CaughtFailure();
        showMessage(PrintFailed + u'\n' + failure.message(), ErrorTitle, Message::Icon::Critical);
        return false;
    }
}

} // namespace vonu
