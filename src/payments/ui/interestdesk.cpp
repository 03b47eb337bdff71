#include "interestdesk.h"

#include "admin/ui/toolright.h"
#include "common/actionboundary.h"
#include "common/caughtfailure.h"
#include "common/contractwrites.h"
#include "common/session.h"
#include "common/dates.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "payments/paymentmessages.h"
#include "payments/ui/shortlist.h"

namespace vonu {

QString InterestDesk::daysText(const QDate &previous, const QDate &date)
{
    return QStringLiteral("การปรับดอกเบี้ยครั้งนี้  ห่างจากการปรับครั้งก่อน เท่ากับ ") + QString::number(previous.daysTo(date))
        + QStringLiteral(" วัน");
}

InterestDesk::RunEnd InterestDesk::run(const QDate &date, const QString &note, const InterestRunStore::Progress &progress)
{
    if (!toolRightAllowsChanges()) {
        showMessage(QStringLiteral("สิทธิ์ของคุณไม่อนุญาตให้ปรับดอกเบี้ย"), ErrorTitle, Message::Icon::Critical);
        return RunEnd::NotRun;
    }
    QString &operatorCode = Session::login().currentEN;
    if (operatorCode.isEmpty())
        operatorCode = PaymentText::NoOperator;
    if (!dateAccepted(date))
        return RunEnd::NotRun;
    std::optional<Result<InterestRunOutcome>> outcome;
    try {
        runReconnecting([&] {
            // An earlier run whose answer was lost is looked for first: found stored (the
            // boundary says so), it is not run a second time.
            if (m_unsettled.findStored(m_db)) {
                outcome = InterestRunOutcome{};
                ContractWrites::announce({}, nullptr);
                return;
            }
            outcome = m_unsettled.run([&] { return m_store.run({date, operatorCode, note}, progress); });
            if (!*outcome)
                return;
            // Stored: the views of the contracts read them again at their own boundaries, whose
            // failure is said with the run.
            if (!(*outcome)->problems.isEmpty())
                showMessage(shortList((*outcome)->problems), ErrorTitle, Message::Icon::Critical);
            sayWhenDone(QStringLiteral("ปรับดอกเบี้ยเรียบร้อย"));
            ContractWrites::announce({}, nullptr);
        });
    } catch (const StoredNotShown &failed) {
        showMessage(failed.message(), InfoTitle, Message::Icon::Warning);
        return RunEnd::Stored;
    } catch (const ConnectionLost &lost) {
        // Says whether the run is stored, or what to check.
        showMessage(lost.message(), ErrorTitle, Message::Icon::Warning);
        return RunEnd::ConnectionLost;
    } catch (...) {
        const Failure failure = CaughtFailure();
        showMessage(failure.message() + QStringLiteral("\nยังไม่ได้ปรับดอกเบี้ยสัญญาใด"), ErrorTitle, Message::Icon::Critical);
        return RunEnd::NotRun;
    }
    if (!*outcome) {
        showMessage(outcome->refusal().message, outcome->refusal().title, Message::Icon::Warning);
        return RunEnd::NotRun;
    }
    return RunEnd::Stored;
}

// Refuses a date too far ahead; a date after today runs only once the user confirms the days
// ahead. The run itself checks the date again, with the previous runs of the contracts it covers.
bool InterestDesk::dateAccepted(const QDate &date)
{
    const Result<int> ahead = CheckRunDate(date, Clock::today(), std::nullopt);
    if (!ahead) {
        showMessage(ahead.refusal().message, ahead.refusal().title, Message::Icon::Warning);
        return false;
    }
    return *ahead == 0 || askYesNo(RunAheadQuestion(date, *ahead), InfoTitle);
}

bool InterestDesk::printStatements(StatementPrint::Kind kind, QWidget *window)
{
    const std::optional<InterestLogEntry> last = m_store.lastRun();
    if (!last)
        return false;
    const StatementPrint print = StatementPrint::of(kind, last->when, Clock::today(), m_store.minPayText());
    for (int i = 0; i < print.formulas.size(); ++i)
        m_engine.setFormula(i, print.formulas[i]);
    m_engine.setConnect(QStringLiteral(";pwd=") + Session::login().masterPassword);
    const QSize screen = screenSizeTwips();
    m_engine.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
    m_engine.setSelectionFormula(print.selectionFormula);
    m_engine.setReportFile(Session::login().drivePath + print.reportFileName);
    m_engine.print(window);
    return true;
}

} // namespace vonu
