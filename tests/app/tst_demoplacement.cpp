#include "app/datafolder.h"
#include "support/holdpoint.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vonu;

namespace {

// Every file and folder under `dir`, hidden ones included, relative to it.
QStringList listing(const QString &dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

// What a placed demo holds at its top, with `own` (what the folder held before), sorted.
QStringList demoEntries(const QStringList &own = {})
{
    QStringList names = DataFolder::entryNames() + own;
    names.sort();
    return names;
}

QStringList topEntries(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` with `arguments` to its end.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs `vonu --make-demo folder` for a small book, after `command` when one is given.
Run makeDemo(const QString &folder, QStringList command = {})
{
    command << VONU_PROGRAM << "--make-demo" << folder << "--customers" << "5";
    return run(command.takeFirst(), command);
}

} // namespace

// Where and how `vonu --make-demo` puts its folder in place: the program itself, in processes of
// its own.
class TestDemoPlacement : public QObject
{
    Q_OBJECT

private slots:
    // A mount point (a USB stick, the root of a shared folder) is a folder of another disk than
    // its parent: the demo is built on it and opens from it. Inside a private mount namespace, with
    // a small tmpfs of its own.
    void madeOntoAMountPoint()
    {
        if (run("unshare", {"-m", "--propagation", "private", "true"}).exitCode != 0)
            QSKIP("no private mount namespace here (unshare -m needs root or user namespaces)");
        QTemporaryDir dir;
        const QString mounted = dir.filePath("stick");
        QVERIFY(QDir().mkpath(mounted));
        const Run made = run("unshare", {"-m", "--propagation", "private", "sh", "-c",
                                         "mount -t tmpfs -o size=64m vonu-demo \"$1\" && \"$2\" --make-demo \"$1\" --customers 5"
                                         " && \"$2\" --check-names \"$1\" && echo ---- && ls -A \"$1\"",
                                         "sh", mounted, VONU_PROGRAM});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QStringList shown = made.out.section(QStringLiteral("----\n"), 1).split(u'\n', Qt::SkipEmptyParts);
        shown.sort();
        QCOMPARE(shown, demoEntries());
        QCOMPARE(listing(dir.path()), QStringList{"stick"}); // all of it went onto the mounted disk
    }

    // A folder that can be written under a parent that cannot: the demo needs only the folder.
    void madeUnderAReadOnlyParent()
    {
        QTemporaryDir dir;
        const QString parent = dir.filePath("shared"), folder = dir.filePath("shared/mine");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Root writes anywhere: the program runs without that power, as a user would.
        const QStringList asUser{"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"};
        if (::geteuid() == 0 && run(asUser.first(), asUser.mid(1) << "true").exitCode != 0)
            QSKIP("root's power to write anywhere cannot be dropped here (setpriv --bounding-set)");
        const Run made = makeDemo(folder, ::geteuid() == 0 ? asUser : QStringList{});
        QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QCOMPARE(topEntries(folder), demoEntries());
        QCOMPARE(topEntries(parent), QStringList{"mine"});
        QCOMPARE(run(VONU_PROGRAM, {"--check-names", folder}).exitCode, 0);
    }

    // A make killed at any point of its placing (before it, among the entries, once the settings
    // file went in) leaves what the next make clears: the next one makes the demo, or, when the
    // killed one had put the folder in place whole, keeps it and refuses. The folder keeps what it
    // held of its own.
    void aKilledMakeIsClearedByTheNext_data()
    {
        QTest::addColumn<int>("placed");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("whole");
        const int all = int(DataFolder::entryNames().size());
        QTest::newRow("before placing, a new folder") << 0 << QStringList() << false;
        QTest::newRow("among the entries, an empty folder") << 3 << QStringList{""} << false;
        QTest::newRow("among the entries, beside a note") << all - 1 << QStringList{"note.txt"} << false;
        QTest::newRow("once the settings file went in") << all << QStringList() << true;
    }

    void aKilledMakeIsClearedByTheNext()
    {
        QFETCH(int, placed);
        QFETCH(QStringList, held);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QString folder = dir.filePath("demo");
        for (const QString &file : held) {
            QVERIFY(QDir().mkpath(folder));
            QFile note(QDir(folder).filePath(file));
            QVERIFY(file.isEmpty() || (note.open(QIODevice::WriteOnly) && note.write("mine") == 4));
        }

        QProcess killed;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VONU_TEST_HOLD_PLACING", QString::number(placed));
        killed.setProcessEnvironment(environment);
        killed.start(VONU_PROGRAM, {"--make-demo", folder, "--customers", "5"});
        const QByteArray said = untilHolding(killed);
        QVERIFY2(saysHolding(said), said.constData());
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QVERIFY(topEntries(folder).contains(".vonu-demo-making")); // killed in the middle

        const Run next = makeDemo(folder);
        held.removeAll(QString());
        QCOMPARE(topEntries(folder), demoEntries(held));
        QCOMPARE(topEntries(dir.path()), QStringList{"demo"});
        QCOMPARE(next.exitCode, whole ? 1 : 0);
        if (whole)
            QVERIFY2(next.err.contains("ไม่ทับข้อมูลเดิม"), qPrintable(next.err));
        QCOMPARE(run(VONU_PROGRAM, {"--check-names", folder}).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestDemoPlacement)
#include "tst_demoplacement.moc"
