// Saving a new contract into a lender's whole book (20,000 contracts, about 7 million card rows):
// a monthly mode "4" contract with its 360-row schedule, in one transaction (counter, contract
// row, card rows, commit). Target: under 50 ms.
#include "benchdata.h"

#include "common/database.h"
#include "contracts/contractform.h"
#include "contracts/store/contractstore.h"
#include "customers/partylookup.h"
#include "customers/store/customerlookup.h"

#include <benchmark/benchmark.h>

using namespace vonu;

static void BM_SaveScheduleOf360(benchmark::State &state)
{
    const QString folder = bench::demoFolder(QStringLiteral("book-20000"), 20000, 20000);
    if (folder.isEmpty() || !bench::openShared(folder)) {
        state.SkipWithError("the book could not be made");
        return;
    }
    ContractForm form;
    form.texts = {{"Policy_no", "67-03-03-01"},
                  {"Ref_no", "01"},
                  {"Amount", "1000000"},
                  {"Interest_rate", "12"},
                  {"Fee_rate", "1"},
                  {"Follow_rate", "0"},
                  {"Letter_rate", "0"},
                  {"Notice_rate", "0"},
                  {"Ect1_rate", "0"},
                  {"total_payback", "1620000"},
                  {"ku_request", "1000000"},
                  {"ppp", "4500"},
                  {"period_pay", "เดือน"},
                  {"pay_no", "360"},
                  {"total_month", "360"},
                  {"Ku_code", "17"},
                  {"Int_Periodly", "1500"},
                  {"Fee_periodly", "222.22"},
                  {"cal_use", "1"}};
    // The borrower as a lookup fills him: the store takes a party only as the customer its code names.
    const PartyDetails borrower = LookedUpParty(CustomerLookup::withCode(Database::customers(), "17").at(0));
    form.texts.insert("Ku_name", borrower.fullName);
    form.texts.insert("Ku_ID", borrower.citizenId);
    form.texts.insert("Ku_Fname", borrower.name);
    form.texts.insert("Ku_Lname", borrower.surname);
    form.dates = {{"Policy_date", QDate(2024, 3, 1)}, {"End_date", QDate(2053, 8, 1)}, {"First_pay_date", QDate(2024, 3, 31)}};
    form.interes_cal = "4";
    const NewContract contract{PrepareContractSave(form, true).value(), QStringLiteral("03-"), QDate(2024, 3, 1),
                               ShownNumbers{1, QStringLiteral("67-03-03-01"), QStringLiteral("01")}};
    ContractStore store(Database::loan(), Database::customers());
    // Each save takes the next number from the counter.
    bench::measure(state, [&] { return bool(store.create(contract)); }, bench::Replay::Commit);
    state.counters["rows"] = double(contract.write.cardRows.size());
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_SaveScheduleOf360)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
