/*
 * Runs the built program as a child process with every display variable removed, and checks what
 * it prints and the status it exits with. One data-driven test takes argument lists from a table.
 * Each row gives the expected exit status and the start of the first line of standard output
 * (status 0) or of standard error (any other status). For status 2 it also checks that the usage
 * follows the error and that nothing was made. A second test checks the usage against the option
 * list. A third makes a demo folder and starts the program on it, four at a time offscreen for ten
 * rounds, waiting for each login window.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// The program's command line, run as a user would in a terminal without a display: whatever it
// answers, it answers without reaching for a window system.
class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // What one run of the program left behind: exitCode stays -1 when the run did not finish
    // normally in time, and both outputs are then left empty.
    struct Run
    {
        int exitCode = -1;
        QStringList out;
        QStringList err;
    };

    static Run run(const QStringList &arguments)
    {
        // Removing DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM leaves the program no window
        // system to find, so any answer that reached for one would fail here instead of passing
        // quietly.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VONU_PROGRAM), arguments);
        Run r;
        // A run that hangs past 30 seconds, or crashes, is killed and reported with exitCode -1,
        // which no row expects, so the comparison fails rather than reading partial output.
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) {
            p.kill();
            return r;
        }
        r.exitCode = p.exitCode();
        // Splitting keeps empty parts: output "a\n" gives {"a", ""}, and empty output gives {""},
        // which is what the status-2 check on standard output compares against.
        r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        r.err = QString::fromUtf8(p.readAllStandardError()).split(u'\n');
        return r;
    }

private slots:
    void answersAndExits_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine"); // of standard output on success, else of standard error
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: ";
        QTest::newRow("short help") << QStringList{"-h"} << 0 << "Usage: ";
        // Help still wins with other options given before it, and exits 0.
        QTest::newRow("help with other options") << QStringList{"--data", "x", "--help"} << 0 << "Usage: ";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Vonu " VONU_VERSION;
        QTest::newRow("short version") << QStringList{"-v"} << 0 << "Vonu " VONU_VERSION;
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "vonu: Unknown option 'bogus'.";
        QTest::newRow("unknown after a known one") << QStringList{"--timing", "--bogus"} << 2 << "vonu: Unknown option 'bogus'.";
        QTest::newRow("data without its folder") << QStringList{"--data"} << 2 << "vonu: Missing value after '--data'.";
        QTest::newRow("data followed by an option")
            << QStringList{"--data", "--timing"} << 2 << "vonu: Missing value after '--data'.";
        // With nothing after the '=' the value counts as missing, not as a folder with an empty
        // name.
        QTest::newRow("data with an empty folder") << QStringList{"--data="} << 2 << "vonu: Missing value after '--data'.";
        QTest::newRow("make-demo without its folder")
            << QStringList{"--make-demo"} << 2 << "vonu: Missing value after '--make-demo'.";
        // An option standing where the value belongs is not taken as the value.
        QTest::newRow("make-demo followed by an option")
            << QStringList{"--make-demo", "--customers", "5"} << 2 << "vonu: Missing value after '--make-demo'.";
        QTest::newRow("customers without its number")
            << QStringList{"--make-demo", "d", "--customers"} << 2 << "vonu: Missing value after '--customers'.";
        QTest::newRow("customers not a number") << QStringList{"--make-demo", "d", "--customers", "many"} << 2
                                                << "vonu: --customers needs a number of customers (0 or more), not 'many'.";
        // Given after '=', -1 reaches the number check and is refused there as below zero.
        QTest::newRow("customers below zero") << QStringList{"--make-demo", "d", "--customers=-1"} << 2
                                              << "vonu: --customers needs a number of customers (0 or more), not '-1'.";
        QTest::newRow("customers without make-demo")
            << QStringList{"--customers", "5"} << 2 << "vonu: --customers goes with --make-demo.";
        // Scientific notation such as 1e3 is refused, though it stands for a whole number.
        QTest::newRow("contracts not a number") << QStringList{"--make-demo", "d", "--contracts", "1e3"} << 2
                                                << "vonu: --contracts needs a number of contracts (0 or more), not '1e3'.";
        QTest::newRow("contracts without make-demo")
            << QStringList{"--contracts", "5"} << 2 << "vonu: --contracts goes with --make-demo.";
        // Contracts need customers to belong to, so --customers 0 together with any contracts is
        // refused.
        QTest::newRow("contracts without customers") << QStringList{"--make-demo", "d", "--customers", "0", "--contracts", "5"}
                                                     << 2 << "vonu: --contracts needs customers: give --customers 1 or more.";
        QTest::newRow("stray argument") << QStringList{"demo"} << 2 << "vonu: Unexpected argument 'demo'.";
        QTest::newRow("server without make-demo")
            << QStringList{"--server", "h:5432/d/u"} << 2 << "vonu: --server goes with --make-demo.";
        QTest::newRow("server without a user") << QStringList{"--make-demo", "d", "--server", "h:5432/d"} << 2
                                               << "vonu: --server needs HOST[:PORT]/DATABASE/USER, not 'h:5432/d'.";
        QTest::newRow("server with a bad port") << QStringList{"--make-demo", "d", "--server", "h:x/d/u"} << 2
                                                << "vonu: --server needs HOST[:PORT]/DATABASE/USER, not 'h:x/d/u'.";
        QTest::newRow("copy-data with one folder")
            << QStringList{"--copy-data", "a"} << 2 << "vonu: --copy-data needs two folders: --copy-data FROM TO.";
        QTest::newRow("copy-data with three folders")
            << QStringList{"--copy-data", "a", "b", "c"} << 2 << "vonu: --copy-data needs two folders: --copy-data FROM TO.";
        QTest::newRow("copy-data with make-demo")
            << QStringList{"--copy-data", "a", "b", "--make-demo", "d"} << 2 << "vonu: --copy-data goes with no other option.";
        // Status 1, not 2: the arguments are accepted, and the copy itself then fails because
        // folder a has no settings file.
        QTest::newRow("copy-data from a folder without settings")
            << QStringList{"--copy-data", "a", "b"} << 1 << "Could not copy a to b: No settings file: ";
        QTest::newRow("check-names with data")
            << QStringList{"--check-names", "a", "--data", "b"} << 2 << "vonu: --check-names goes with no other option.";
        QTest::newRow("check-names of a folder without settings")
            << QStringList{"--check-names", "a"} << 1 << "Could not check a: ";
    }

    void answersAndExits()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, firstLine);
        // Relative folders in the arguments land in a folder of the test's own.
        QDir::setCurrent(m_dir.path());

        const Run r = run(arguments);
        QCOMPARE(r.exitCode, exitCode);
        // A successful run answers on standard output, a refused or failed one on standard error.
        const QStringList &answer = exitCode == 0 ? r.out : r.err;
        QVERIFY2(answer.constFirst().startsWith(firstLine), qPrintable(answer.constFirst()));
        if (exitCode == 2) {
            // One line of error, then the usage; nothing on standard output, nothing made.
            QCOMPARE(r.err.value(1), QString());
            QVERIFY(r.err.value(2).startsWith(u"Usage: "));
            QCOMPARE(r.out, QStringList{QString()});
            // QtTest runs slots in declaration order, so this runs before the login test makes its
            // folder in the same place; rows with status 1 skip this check.
            QVERIFY(QDir(m_dir.path()).isEmpty());
        }
    }

    // The usage names every option and the environment variable, with what each one takes.
    void usageNamesEveryOption()
    {
        // Help goes to standard output, so its lines joined back give the whole usage text.
        const QString usage = run({"--help"}).out.join(u'\n');
        for (const char *text :
             {"--data <DIR>", "--make-demo <DIR>", "--customers <N>", "--contracts <M>", "--timing", "--help", "--version",
              "--server <HOST:PORT/DATABASE/USER>", "--copy-data <FROM TO>", "VONU_HOME", "VONU_DB_PASSWORD"})
            QVERIFY2(usage.contains(QLatin1String(text)), text);
        // A refused run prints its one error line and a blank line before the usage, so standard
        // error from its third line on must be that same usage text.
        QCOMPARE(run({"--bogus"}).err.mid(2).join(u'\n'), usage);
    }

    // Started on a data folder, the program shows its login window every time: the loads it
    // starts on threads of their own (fonts, the Thai dictionary) never hold up or upset the
    // application object. Four start at once each round, as on a busy machine, where a load that
    // raced the application object's constructor now and then crashed the program.
    void showsItsLoginWindowEveryTime()
    {
        const QString folder = m_dir.filePath(QStringLiteral("login-demo"));
        // Two customers keep the demo small; the folder is made once and shared by all forty
        // starts (ten rounds of four).
        QCOMPARE(run({"--make-demo", folder, "--customers", "2"}).exitCode, 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Unlike run(), these starts need a window system, given here as the offscreen platform so
        // no display is needed.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (int round = 0; round < 10; ++round) {
            // All four programs are started before any is waited on, so their start-ups overlap.
            std::array<QProcess, 4> programs;
            for (QProcess &p : programs) {
                p.setProcessEnvironment(env);
                p.setProcessChannelMode(QProcess::MergedChannels);
                p.start(QStringLiteral(VONU_PROGRAM), {QStringLiteral("--data"), folder, QStringLiteral("--timing")});
            }
            for (QProcess &p : programs) {
                QByteArray output;
                // Reads until the marker appears or no output arrives for 20 seconds; with the
                // channels merged, any crash message lands in the same buffer and shows in the
                // failure text.
                while (!output.contains("login window shown") && p.waitForReadyRead(20000))
                    output += p.readAll();
                // Each program is killed once read, since it would otherwise sit at its login
                // window; killing before the check leaves no process behind when the check fails.
                p.kill();
                p.waitForFinished();
                QVERIFY2(output.contains("login window shown"),
                         qPrintable(QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(output))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
