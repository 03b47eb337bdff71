/*
 * Shared benchmark helpers: demo folders cached on disk and marked once complete, a session opened
 * on such a folder, a message handler that never shows anything, and measure(). measure() times an
 * action by wall clock, then records the SQL it issues through the global SqlTrace observer and
 * replays those statements directly through sqlite3 for a bare figure. The ratio of the two is
 * reported. Yardstick::record and StatementCount both replace that one observer and clear it when
 * done, so only one can be active at a time.
 */
#include "benchdata.h"

#include "app/demodata.h"
#include "common/session.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/schema/customerschema.h"
#include "common/schema/loanschema.h"
#include "common/sqlquery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace vonu::bench {

// The root comes from VONU_BENCH_DATA or, if unset, the built-in default. The mark file is written
// only after DemoData::make returns an empty string, so a folder without the mark is deleted and
// rebuilt. Failure returns an empty string.
QString demoFolder(const QString &name, int customers, int contracts)
{
    const QString root = qEnvironmentVariable("VONU_BENCH_DATA", QStringLiteral(VONU_BENCH_DATA_DEFAULT));
    const QString folder = QDir(root).filePath(name);
    // The mark names the demo's generation: a folder an older demo made (other names) is made anew.
    const QString made = QDir(folder).filePath(QStringLiteral(".made-3"));
    if (QFile::exists(made))
        return folder;
    QDir(folder).removeRecursively(); // a half-made folder from an interrupted run
    QDir().mkpath(root);
    if (!DemoData::make(folder, customers, contracts).isEmpty())
        return {};
    QFile mark(made);
    return mark.open(QIODevice::WriteOnly) ? folder : QString();
}

// The session's login state (paths, user, rights) is filled in before the databases are opened. A
// true result from openDatabases is treated as failure.
bool openShared(const QString &folder)
{
    LoginState &login = Session::login();
    login.drivePath = folder + u'/';
    login.loanDbPath = QDir(folder).filePath(QStringLiteral("koo.mdb"));
    login.custDbPath = QDir(folder).filePath(QStringLiteral("QXcustomer.mdb"));
    login.currentEN = QStringLiteral("admin");
    login.rights.bk = login.rights.card = QStringLiteral("อนุญาต");
    if (Database::openDatabases(login.loanDbPath, login.custDbPath))
        return false;
    // A folder made by an older build is brought up to date, as the login does.
    LoanSchema::ensure(Database::loan());
    CustomerSchema::ensure(Database::customers());
    return true;
}

namespace {

class QuietMessenger : public Messenger
{
public:
    // Every message gets the answer Ok without anything being shown, so actions needing
    // confirmation run unattended.
    Answer show(const Message &) override { return Answer::Ok; }
};

} // namespace

void quietMessages()
{
    Messenger::install(std::make_unique<QuietMessenger>());
}

namespace {

// Only the first space-separated word is checked, uppercased, so "BEGIN IMMEDIATE" and "commit"
// both match.
bool controlsTheTransaction(const QString &sql)
{
    const QString word = sql.section(u' ', 0, 0).toUpper();
    return word == u"BEGIN" || word == u"COMMIT" || word == u"ROLLBACK";
}

// Thrown at a recorded action's COMMIT when the replay is to commit instead: the action's own
// transaction guard rolls its writes back, so the book changes once, by the replay.
struct CommitWithheld
{
};

} // namespace

// Each traced statement is stored with its database file name and bound values. In Replay::Commit
// mode the first COMMIT throws out of the observer, ending the action at that point; the throw is
// caught just below. Transaction statements are never stored.
Yardstick Yardstick::record(const std::function<void()> &action, Replay replay)
{
    Yardstick y;
    SqlTrace::setObserver([&y, replay](const QSqlDatabase &db, const QString &sql, const QVariantList &values) {
        const QString word = sql.section(u' ', 0, 0).toUpper();
        if (word == u"COMMIT" && replay == Replay::Commit)
            throw CommitWithheld{};
        if (controlsTheTransaction(sql))
            return; // the replay makes its own transaction
        QVariantList bound;
        for (const QVariant &v : values)
            bound.append(BindableValue(v));
        y.m_statements.push_back({db.databaseName(), sql, bound});
    });
    try {
        action();
    } catch (const CommitWithheld &) {
    }
    // The observer is cleared whether the action finished normally or stopped at the withheld
    // commit.
    SqlTrace::setObserver({});
    return y;
}

namespace {

// Parameter indexes are 1-based. Integers and bools bind as int64, doubles as double, and anything
// else as UTF-8 text that SQLite copies (SQLITE_TRANSIENT), since `text` is destroyed when the
// block ends.
void bind(sqlite3_stmt *statement, int at, const QVariant &v)
{
    if (v.isNull()) {
        sqlite3_bind_null(statement, at);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, at, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(statement, at, v.toDouble());
        return;
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// A statement that fails to prepare is skipped without notice. Each result row has every column
// read as text, so a SELECT costs what reading its rows costs.
void Yardstick::run(sqlite3 *db, const Statement &s)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return;
    for (int i = 0; i < s.values.size(); ++i)
        bind(statement, i + 1, s.values.at(i));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c)
            sqlite3_column_text(statement, c); // the values read, as the program reads them
    }
    sqlite3_finalize(statement);
}

// One read-write connection is opened per distinct file. Each round wraps all connections in BEGIN
// IMMEDIATE and COMMIT or ROLLBACK, and the transaction statements are included in the round's
// time. For example, times = 5 returns five figures.
std::vector<double> Yardstick::replayMs(int times, Replay replay) const
{
    std::map<QString, sqlite3 *> connections;
    for (const Statement &s : m_statements)
        if (!connections.count(s.file)) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(s.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            connections[s.file] = db;
        }
    // A file attached to a connection is attached once, before the timed transactions (SQLite
    // attaches no file inside a transaction); a detach is left out.
    const auto isAttachment = [](const Statement &s) {
        const QString word = s.sql.section(u' ', 0, 0).toUpper();
        return word == u"ATTACH" || word == u"DETACH";
    };
    for (const Statement &s : m_statements)
        if (s.sql.section(u' ', 0, 0).toUpper() == u"ATTACH")
            run(connections[s.file], s);
    std::vector<double> runs;
    for (int round = 0; round < times; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (auto &[file, db] : connections)
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Statement &s : m_statements)
            if (!isAttachment(s))
                Yardstick::run(connections[s.file], s);
        for (auto &[file, db] : connections)
            sqlite3_exec(db, replay == Replay::Commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Connections stay open across all rounds and are closed only after the last one.
    for (auto &[file, db] : connections)
        sqlite3_close(db);
    return runs;
}

void nameCase(benchmark::State &state, const QString &text)
{
    state.SetLabel(text.toStdString());
}

// Replaces the global observer for the object's lifetime; the destructor clears it. Transaction
// statements are not counted.
StatementCount::StatementCount()
{
    SqlTrace::setObserver([this](const QSqlDatabase &, const QString &sql, const QVariantList &) {
        if (!controlsTheTransaction(sql))
            ++m_count;
    });
}

StatementCount::~StatementCount()
{
    SqlTrace::setObserver({});
}

// With an even count this takes the upper middle value: {1, 2, 3, 4} gives index 2, so 3. An empty
// list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The index is (n − 1) × quarter / 4, truncated. With 15 values, quarter 1 gives index 3 (the 4th
// smallest) and quarter 3 gives index 10.
double quartile(std::vector<double> values, int quarter)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[(values.size() - 1) * std::size_t(quarter) / 4];
}

// prepare runs outside the timed part of each iteration. The first failing action stops the
// benchmark with an error, and no counters are set.
void measure(benchmark::State &state, const std::function<bool()> &action, Replay replay,
             const std::function<void()> &prepare)
{
    std::vector<double> runs;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        QElapsedTimer clock;
        clock.start();
        if (!action()) {
            state.SkipWithError("the action failed");
            return;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        runs.push_back(ms);
    }
    const double middle = median(runs);
    // A read replays five times over the same rows; a committed write is recorded anew for each
    // replay (the action withheld, the replay committed), so the book moves on as the action would.
    std::vector<double> replays;
    int statements = 0;
    // Both modes end with five replay figures: Commit mode records five times and replays each
    // recording once, while other modes record once and replay it five times.
    for (int round = 0; round < (replay == Replay::Commit ? 5 : 1); ++round) {
        if (prepare)
            prepare();
        // Recording runs the action once more, untimed, and its success result is ignored here.
        const Yardstick yardstick = Yardstick::record([&action] { action(); }, replay);
        const std::vector<double> times = yardstick.replayMs(replay == Replay::Commit ? 1 : 5, replay);
        replays.insert(replays.end(), times.begin(), times.end());
        // The statement count is taken from the last recording.
        statements = yardstick.statements();
    }
    const double bare = median(replays);
    state.counters["median_ms"] = middle;
    state.counters["low_ms"] = quartile(runs, 1);
    state.counters["high_ms"] = quartile(runs, 3);
    state.counters["yardstick_ms"] = bare;
    state.counters["yardstick_low_ms"] = quartile(replays, 1);
    state.counters["yardstick_high_ms"] = quartile(replays, 3);
    // Median action time divided by median bare replay: 12 ms against 4 ms gives 3. The ratio is 0
    // when the replay median is 0.
    state.counters["ratio"] = bare > 0 ? middle / bare : 0;
    state.counters["statements"] = statements;
}

} // namespace vonu::bench
