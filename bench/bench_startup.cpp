// Start-up to the login window, and the login itself, on the demo data; and the whole program,
// from its process start to the login window painted, beside a minimal Qt window program.
#include "benchdata.h"

#include "app/appcontroller.h"
#include "app/appservices.h"
#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
QString demoFolder()
{
    static QTemporaryDir dir;
    static const bool made = vonu::DemoData::make(dir.path(), 40).isEmpty();
    return made ? dir.path() : QString();
}
// Milliseconds from starting a program to the line `marker` on its output; the program is then
// ended. -1 when the line does not come within 30 s.
double msToMarker(const QString &program, const QStringList &arguments, const QByteArray &marker)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray output;
    while (!output.contains(marker)) {
        if (!process.waitForReadyRead(30000))
            return -1;
        output += process.readAll();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return ms;
}

} // namespace

// The whole program: process start to the login window painted (what a person waits for). Each
// iteration also starts three minimal Qt window programs the same way (an empty window, a label
// saying "Hello, world", the same greeting in Thai), so the figure reads as ratios that a slower
// or faster machine does not change.
static void BM_ProcessToLoginWindow(benchmark::State &state)
{
    const QString folder = demoFolder();
    const QString yardstick = QStringLiteral(MINIMAL_WINDOW_PROGRAM);
    std::vector<double> vonu, empty, hello, thai;
    for (auto _ : state) {
        const double e = msToMarker(yardstick, {}, "shown");
        const double h = msToMarker(yardstick, {QStringLiteral("--hello")}, "shown");
        const double t = msToMarker(yardstick, {QStringLiteral("--thai")}, "shown");
        const double ms = msToMarker(QStringLiteral(VONU_PROGRAM), {QStringLiteral("--data"), folder, QStringLiteral("--timing")},
                                     "login window shown");
        if (ms < 0 || e < 0 || h < 0 || t < 0) {
            state.SkipWithError("a program did not show its window");
            return;
        }
        empty.push_back(e);
        hello.push_back(h);
        thai.push_back(t);
        vonu.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    // Medians, as for every other action: one slow start (a cold cache) does not move them.
    using vonu::bench::median;
    const double program = median(vonu);
    state.counters["median_ms"] = program;
    state.counters["low_ms"] = vonu::bench::quartile(vonu, 1);
    state.counters["high_ms"] = vonu::bench::quartile(vonu, 3);
    state.counters["minimal_window_ms"] = median(empty);
    state.counters["ratio_to_minimal"] = median(empty) > 0 ? program / median(empty) : 0;
    state.counters["hello_window_ms"] = median(hello);
    state.counters["ratio_to_hello"] = median(hello) > 0 ? program / median(hello) : 0;
    state.counters["thai_window_ms"] = median(thai);
    state.counters["ratio_to_thai"] = median(thai) > 0 ? program / median(thai) : 0;
}
BENCHMARK(BM_ProcessToLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_StartUpToLoginWindow(benchmark::State &state)
{
    const QString folder = demoFolder();
    for (auto _ : state) {
        vonu::AppController app(folder);
        app.start();
        delete app.currentWindow();
    }
}
BENCHMARK(BM_StartUpToLoginWindow)->Unit(benchmark::kMillisecond);

static void BM_Login(benchmark::State &state)
{
    const QString folder = demoFolder();
    vonu::AppController app(folder);
    app.start();
    const auto &login = vonu::Session::login();
    vonu::Database::openDatabases(login.loanDbPath, login.custDbPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(vonu::AppServices::checkLogin(QStringLiteral("admin"), QStringLiteral("admin")));
    delete app.currentWindow();
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);
