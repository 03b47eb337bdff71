// The payment window on the demo data: finding and showing a contract with 360 instalments,
// then opening its payment panel.
#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/sqlquery.h"
#include "payments/ui/paymentwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class QuietMessenger : public vonu::Messenger
{
public:
    vonu::Answer show(const vonu::Message &) override { return vonu::Answer::Ok; }
};

// A method "4" contract of 360 monthly instalments, the first 200 paid.
const QString LongContract = QStringLiteral("B-360");

bool prepare()
{
    static QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    if (!vonu::DemoData::make(folder).isEmpty() || vonu::Database::openDatabases(folder + "koo.mdb", folder + "QXcustomer.mdb"))
        return false;
    const QSqlDatabase db = vonu::Database::loan();
    const QDate start = vonu::Clock::today().addDays(-30 * 200);
    vonu::Transaction transaction(db);
    vonu::execSql(db, "INSERT INTO Policy (Policy_no, Ref_no, Amount, P_status, interes_cal, period_pay, TAX_Type,"
                      " Int_daily, Fee_daily, plub, Plub_percent, PlubAsTable, Policy_date, End_date, last_pay, Ku_name)"
                      " VALUES (?, 'R360', 3600000, 1, '4', 'เดือน', '1', 10, 2, 15, 1, 1, ?, ?, ?, 'นายทดสอบ ยาวนาน')",
                  {LongContract, vonu::IsoDate(start), vonu::IsoDate(start.addDays(30 * 360)), vonu::IsoDate(start)});
    for (int i = 1; i <= 360; ++i)
        vonu::execSql(db, "INSERT INTO card (Policy_no, pay_no, plan_date, YodYokMa, YodYokMa2, deduc, Interest, Fee,"
                          " Balance, recv_no, last_cal_after_pay, Lastest_PayDate) VALUES (?, ?, ?, ?, ?, 10000, 3000, 500,"
                          " ?, ?, ?, ?)",
                      {LongContract, i, vonu::IsoDate(start.addDays(30 * i)), 3600000.0 - 10000 * (i - 1),
                       4860000.0 - 13500 * (i - 1), 3600000.0 - 10000 * i,
                       i <= 200 ? QStringLiteral("RC%1").arg(i) : QStringLiteral("-"), vonu::IsoDate(start),
                       vonu::IsoDate(start)});
    transaction.commit();
    vonu::Messenger::install(std::make_unique<QuietMessenger>());
    vonu::Session::login().rights.card = QStringLiteral("อนุญาต");
    vonu::Session::login().currentEN = QStringLiteral("admin");
    return true;
}

} // namespace

static void BM_ShowContractOf360RowsAndTakePayment(benchmark::State &state)
{
    static const bool ready = prepare();
    if (!ready) {
        state.SkipWithError("demo data could not be made");
        return;
    }
    vonu::PaymentWindow *window = vonu::PaymentWindow::openOnSearch();
    auto *key = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    key->setCurrentIndex(0);
    emit key->activated(0);
    window->findChild<QComboBox *>(QStringLiteral("Combo3"))->setEditText(LongContract);
    auto *find = window->findChild<QPushButton *>(QStringLiteral("Command13"));
    auto *pay = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *due = window->findChild<QLineEdit *>(QStringLiteral("Text5"));
    for (auto _ : state) {
        find->click();
        pay->click();
        if (due->text() != u"201")
            state.SkipWithError("the panel did not open on instalment 201");
    }
    delete window;
}
BENCHMARK(BM_ShowContractOf360RowsAndTakePayment)->Unit(benchmark::kMillisecond);
