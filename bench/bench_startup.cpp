// Start-up to the login window, and the login itself, on the demo data.
#include "app/appcontroller.h"
#include "app/appservices.h"
#include "app/demodata.h"
#include "app/session.h"
#include "common/database.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
QString demoFolder()
{
    static QTemporaryDir dir;
    static const bool made = vonu::DemoData::make(dir.path(), 40).isEmpty();
    return made ? dir.path() : QString();
}
} // namespace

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
