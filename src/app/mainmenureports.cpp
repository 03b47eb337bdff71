/*
 * Prints the main menu's two reports through one report engine that the caller passes in. Each
 * public function sets the engine's window, display options, selection formula, connection text
 * and the report file inside the data folder, then hands over to run. run prints, and turns any
 * thrown exception into a critical message box and a false result.
 */
#include "mainmenureports.h"

#include "common/caughtfailure.h"
#include "common/failure.h"
#include "common/messenger.h"
#include "common/report/reportengine.h"
#include "common/twips.h"

#include <QDir>

namespace vonu::MainMenuReports {

using report::ReportEngine;

namespace {

// The window is anchored at the top-left corner and is 300 twips narrower and 1000 twips shorter
// than the screen. For example, a 19200 by 10800 twip screen gives an 18900 by 9800 twip window.
void placeWindow(ReportEngine &engine)
{
    const QSize screen = screenSizeTwips();
    engine.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
}

bool run(ReportEngine &engine, QWidget *parent)
{
    try {
        engine.print(parent);
        return true;
    } catch (...) {
        const Failure f = CaughtFailure();
        Messenger::current().show({f.message(), {}, Message::Icon::Critical, Message::Buttons::Ok});
        return false;
    }
}

} // namespace

bool printOpenContractSummary(ReportEngine &engine, const QString &dataFolder, const QString &dbPassword, QWidget *parent)
{
    engine.setSelectionFormula(QStringLiteral("{Policy.P_status} = TRUE"));
    placeWindow(engine);
    engine.setDisplayOption(1, true);
    engine.setDisplayOption(2, true);
    engine.setConnect(QStringLiteral(";pwd=") + dbPassword);
    engine.setReportFile(QDir(dataFolder).filePath(QStringLiteral("PolicySum.rpt")));
    return run(engine, parent);
}

bool printAuditLog(ReportEngine &engine, const QString &dataFolder, const QString &dbPassword, QWidget *parent)
{
    placeWindow(engine);
    engine.setDisplayOption(1, true);
    engine.setDisplayOption(2, true);
    engine.setDisplayOption(3, true);
    // The empty formula clears a selection that an earlier summary print on the same engine may
    // have left, so the log lists every row.
    engine.setSelectionFormula(QString());
    engine.setConnect(QStringLiteral(";pwd=") + dbPassword);
    engine.setReportFile(QDir(dataFolder).filePath(QStringLiteral("Log.rpt")));
    return run(engine, parent);
}

} // namespace vonu::MainMenuReports
