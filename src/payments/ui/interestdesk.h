#pragma once

#include "common/report/reportengine.h"
#include "common/sqlquery.h"
#include "payments/statementprint.h"
#include "payments/store/interestrunstore.h"

#include <QDate>
#include <QString>

class QWidget;

namespace vonu {

// What the interest window's buttons do, without its widgets: the run and the two statement
// reports. Messages go through the Messenger.
class InterestDesk
{
public:
    explicit InterestDesk(QSqlDatabase db) : m_db(db), m_store(std::move(db)) {}

    InterestRunStore &store() { return m_store; }
    const report::ReportEngine &engine() const { return m_engine; }

    // Label5: "การปรับดอกเบี้ยครั้งนี้  ห่างจากการปรับครั้งก่อน เท่ากับ <days> วัน".
    static QString daysText(const QDate &previous, const QDate &date);

    // How a run ended, once its one message was said: stored (or an earlier run whose answer was
    // lost found stored); not run (refused, or a fault that left the database as it was); or its
    // connection lost (nothing more can be read until it is back).
    enum class RunEnd { Stored, NotRun, ConnectionLost };

    // The run dated `date` for the logged-in operator (CurrentEN, which becomes "ไม่ได้กำหนด" for
    // good when empty). Refused without a tools right of "อนุญาต" and for a date CheckRunDate
    // refuses; a date after today asks the user to confirm the days ahead (No runs nothing). Amounts that kept their old
    // value are listed in one message titled "พบข้อผิดพลาด"; a fault is shown the same way and
    // leaves the database as it was. Stored once committed, after "ปรับดอกเบี้ยเรียบร้อย". A run
    // whose answer was lost and whose outcome could not be told is looked for before the next
    // one runs: found stored, that is said and nothing runs again.
    RunEnd run(const QDate &date, const QString &note, const InterestRunStore::Progress &progress = {});

    // Prints one of the statement reports for the period from the last run to today, through the
    // desk's report engine. False, doing nothing, when no run was ever logged. Throws Failure
    // (a missing report file, a formula, a database error).
    bool printStatements(StatementPrint::Kind kind, QWidget *window);

private:
    bool dateAccepted(const QDate &date);

    QSqlDatabase m_db;
    InterestRunStore m_store;
    UnsettledWrite m_unsettled;
    report::ReportEngine m_engine;
};

} // namespace vonu
