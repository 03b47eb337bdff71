// The customer window on 100,000 and 1,000,000 customers: the window appearing (its list read
// lazily), a search by each kind of key, a filter of two conditions, choosing a search key and
// typing into its value box. Targets at 1M: under 300 ms to appear, under 100 ms to search or
// filter, under 50 ms to choose a key with memory flat (each figure carries its target_ms).
#include "benchdata.h"

#include "app/democustomers.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/sqlquery.h"
#include "customers/customerfilter.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/searchpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

bool openCustomers(int count)
{
    static int opened = 0;
    if (opened == count)
        return true;
    const QString folder = vonu::bench::demoFolder(QStringLiteral("customers-%1").arg(count), count, 0);
    if (folder.isEmpty() || !vonu::bench::openShared(folder))
        return false;
    vonu::bench::quietMessages();
    opened = count;
    return true;
}

// Resident memory in kB.
double residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * 4;
}

constexpr double AppearTarget = 300;
constexpr double SearchTarget = 100;
constexpr double ChooseTarget = 50;

// Chooses a search key, as a click on it does.
void chooseKey(vonu::SearchPanel *search, int key)
{
    search->keys()->setCurrentIndex(key);
    search->chooseKey(key);
}

// A "contains" search by name for `text` among the demo's state.range(0) customers; `held`: some
// customer holds it (the search stops there), else it ends with "Not found".
void measureNameSearch(benchmark::State &state, const QString &text, bool held)
{
    if (!openCustomers(int(state.range(0)))) {
        state.SkipWithError("no demo data");
        return;
    }
    vonu::CustomerWindow window;
    window.openSearch();
    chooseKey(window.searchPanel(), 1);
    window.searchPanel()->value()->setEditText(text);
    vonu::bench::measure(state, [&] {
        window.searchPanel()->find();
        return (window.position() < window.list().size()) == held;
    });
    state.counters["target_ms"] = SearchTarget;
}

} // namespace

static void BM_CustomerWindowAppears(benchmark::State &state)
{
    if (!openCustomers(int(state.range(0)))) {
        state.SkipWithError("no demo data");
        return;
    }
    vonu::bench::measure(state, [] {
        vonu::CustomerWindow window;
        window.show();
        QApplication::processEvents();
        return window.list().size() > 0;
    });
    state.counters["target_ms"] = AppearTarget;
}
BENCHMARK(BM_CustomerWindowAppears)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Keys: 0 code, 1 name, 2 surname, 3 citizen ID, 4 mobile; the values those of the customer in
// the middle of the list (the name and surname shared by many).
static void BM_SearchByKey(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int key = int(state.range(1));
    if (!openCustomers(count)) {
        state.SkipWithError("no demo data");
        return;
    }
    const char *const columns[] = {"C_code", "C_name", "C_Sname", "C_ID", "C_MP"};
    const QString value = vonu::scalarSql(vonu::Database::customers(),
                                          vonu::SqlStatement::withName("SELECT {name} FROM Customer WHERE ID = ?",
                                                                       QString::fromLatin1(columns[key]),
                                                                       {"C_code", "C_name", "C_Sname", "C_ID", "C_MP"}),
                                          {count / 2 + 7})
                              ->toString();
    vonu::CustomerWindow window;
    window.openSearch();
    vonu::SearchPanel *search = window.searchPanel();
    chooseKey(search, key);
    search->value()->setEditText(value);
    vonu::bench::measure(state, [&] {
        search->find();
        return window.position() < window.list().size();
    });
    state.counters["target_ms"] = SearchTarget;
}
BENCHMARK(BM_SearchByKey)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A search by a name or surname that one customer alone holds, the last such customer of the
// list (the list runs in descending text order of the code, so its code is the smallest text): 1
// name, 2 surname.
static void BM_SearchByRareName(benchmark::State &state)
{
    const int count = int(state.range(0));
    if (!openCustomers(count)) {
        state.SkipWithError("no demo data");
        return;
    }
    int id = 0;
    for (int each = 7; each <= count; each += vonu::DemoCustomers::RareNameEvery)
        if (vonu::DemoCustomers::hasRareName(each) && (id == 0 || QString::number(each) < QString::number(id)))
            id = each;
    const QString value = state.range(1) == 1 ? vonu::DemoCustomers::demoFirstName(id) : vonu::DemoCustomers::demoSurname(id);
    vonu::CustomerWindow window;
    window.openSearch();
    vonu::SearchPanel *search = window.searchPanel();
    chooseKey(search, int(state.range(1)));
    search->value()->setEditText(value);
    vonu::bench::measure(state, [&] {
        search->find();
        return window.list().idAt(window.position()) == id;
    });
    state.counters["target_ms"] = SearchTarget;
}
BENCHMARK(BM_SearchByRareName)
    ->ArgsProduct({{100000, 1000000}, {1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Two characters: 0 a text many names hold, 1 a text no name holds.
static void BM_SearchShortText(benchmark::State &state)
{
    const bool held = state.range(1) == 0;
    measureNameSearch(state, held ? QStringLiteral("สม") : QStringLiteral("ฎฐ"), held);
}
BENCHMARK(BM_SearchShortText)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A long Thai name with combining marks, a business's that about one customer in ten thousand
// holds; a trigram of its text is held by many more.
static void BM_SearchByLongName(benchmark::State &state)
{
    measureNameSearch(state, QStringLiteral("เจริญรัตน์การค้า จำกัด"), true);
}
BENCHMARK(BM_SearchByLongName)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Find by a code of one or two characters that a customer has whole, where the list ends (the
// list runs in descending text order of the code, so "1" is its last row and "12" stands after
// every code that begins with a larger text): 0 the code "1", 1 the code "12". Many codes hold
// such a text, so the code that equals it is what the search must find.
static void BM_SearchByShortCode(benchmark::State &state)
{
    if (!openCustomers(int(state.range(0)))) {
        state.SkipWithError("no demo data");
        return;
    }
    const QString code = state.range(1) == 0 ? QStringLiteral("1") : QStringLiteral("12");
    vonu::CustomerWindow window;
    window.openSearch();
    vonu::SearchPanel *search = window.searchPanel();
    chooseKey(search, 0);
    search->value()->setEditText(code);
    vonu::bench::measure(state, [&] {
        search->find();
        return window.position() < window.list().size() && window.list().row(window.position())->text(u"C_code") == code;
    });
    state.counters["target_ms"] = SearchTarget;
}
BENCHMARK(BM_SearchByShortCode)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A filter of two conditions: a name contains a text, and a province is a value.
static void BM_FilterOfTwoConditions(benchmark::State &state)
{
    if (!openCustomers(int(state.range(0)))) {
        state.SkipWithError("no demo data");
        return;
    }
    using namespace vonu::CustomerFilter;
    Chain chain;
    chain.add(*render({QStringLiteral("C_name"), QStringLiteral("like"), QStringLiteral("วิชัย")}));
    chain.addAnd();
    chain.add(*render({QStringLiteral("C_Sname"), QStringLiteral("like"), QStringLiteral("ทองคำ")}));
    const QString formula = *chain.formula();
    vonu::CustomerWindow window;
    vonu::bench::measure(state, [&] { return window.applyFilter(formula, {}) && window.list().size() > 0; });
    state.counters["target_ms"] = SearchTarget;
}
BENCHMARK(BM_FilterOfTwoConditions)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Choosing a search key and typing three characters into its value box (the suggestions).
static void BM_ChooseASearchKey(benchmark::State &state)
{
    if (!openCustomers(int(state.range(0)))) {
        state.SkipWithError("no demo data");
        return;
    }
    vonu::CustomerWindow window;
    window.openSearch();
    vonu::SearchPanel *search = window.searchPanel();
    const double before = residentKb();
    vonu::bench::measure(state, [&] {
        for (const int key : {1, 3}) {
            search->keys()->setCurrentIndex(key);
            search->chooseKey(key);
            emit search->value()->lineEdit()->textEdited(key == 1 ? QStringLiteral("สมช") : QStringLiteral("100"));
        }
        return !search->suggestions().isEmpty();
    });
    state.counters["memory_growth_kb"] = residentKb() - before;
    state.counters["target_ms"] = ChooseTarget;
}
BENCHMARK(BM_ChooseASearchKey)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
