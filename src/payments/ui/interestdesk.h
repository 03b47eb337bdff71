#pragma once

#include "common/report/reportengine.h"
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
    explicit InterestDesk(QSqlDatabase db) : m_store(std::move(db)) {}

    InterestRunStore &store() { return m_store; }
    const report::ReportEngine &engine() const { return m_engine; }

    // Label5: "การปรับดอกเบี้ยครั้งนี้  ห่างจากการปรับครั้งก่อน เท่ากับ <days> วัน".
    static QString daysText(const QDate &previous, const QDate &date);

    // The run dated `date` for the logged-in operator (CurrentEN, which becomes "ไม่ได้กำหนด" for
    // good when empty). Refused without a tools right of "อนุญาต" and for a date CheckRunDate
    // refuses; a date after today asks the user to confirm the days ahead (No runs nothing). Amounts that kept their old
    // value are listed in one message titled "พบข้อผิดพลาด"; a fault is shown the same way and
    // leaves the database as it was. True when the run was committed, after "ปรับดอกเบี้ยเรียบร้อย".
    bool run(const QDate &date, const QString &note, const InterestRunStore::Progress &progress = {});

    // Prints one of the statement reports for the period from the last run to today, through the
    // desk's report engine. False, doing nothing, when no run was ever logged. Throws Failure
    // (a missing report file, a formula, a database error).
    bool printStatements(StatementPrint::Kind kind, QWidget *window);

private:
    bool dateAccepted(const QDate &date);

    InterestRunStore m_store;
    report::ReportEngine m_engine;
};

} // namespace vonu
