#include "common/programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The Debian package that `cpack -G DEB` made (the test before this one), unpacked into a
// folder of its own as dpkg would install it.
class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_package;

    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    static Run run(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        Run r;
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) {
            p.kill();
            r.err = p.errorString();
            return r;
        }
        r.exitCode = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QString installed(const QString &path) const { return m_root.filePath(path); }

private slots:
    void initTestCase()
    {
        const QStringList debs =
            QDir(QStringLiteral(VONU_PACKAGE_DIR)).entryList({QStringLiteral("vonu_" VONU_VERSION "_*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        m_package = QDir(QStringLiteral(VONU_PACKAGE_DIR)).filePath(debs.constFirst());
        const Run unpack = run(QStringLiteral("dpkg"), {"-x", m_package, m_root.path()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));
    }

    // Depends: the libraries the executable links and what it loads at run time, never the
    // packages it is built with.
    void dependsOnTheRuntimePackages()
    {
        const Run fields = run(QStringLiteral("dpkg-deb"), {"-f", m_package, "Package", "Version", "Depends"});
        QCOMPARE(fields.exitCode, 0);
        QVERIFY(fields.out.startsWith(u"Package: vonu\nVersion: " VONU_VERSION "\n"));
        const QString depends = fields.out.section(u"Depends: "_qs, 1).trimmed();
        QStringList names;
        for (const QString &dependency : depends.split(u','))
            names << dependency.trimmed().section(u' ', 0, 0);
        // The SQL drivers are plugins Qt loads by name: the library scan cannot see them.
        for (const char *name : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6sql6", "libqt6sql6-sqlite", "libqt6sql6-psql",
                                 "libqt6printsupport6", "fonts-thai-tlwg", "libthai0", "libc6", "libstdc++6"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
        QVERIFY2(names.filter(QStringLiteral("libsodium")).size() == 1, qPrintable(depends));
        for (const QString &name : std::as_const(names))
            QVERIFY2(!name.endsWith(u"-dev") && !name.endsWith(u"-dev-tools"), qPrintable(name));
    }

    void installsWhereTheDesktopLooks()
    {
        QVERIFY(QFileInfo(installed("usr/bin/vonu")).isExecutable());
        const QStringList reports = QDir(QStringLiteral(VONU_SOURCE_REPORTS)).entryList({"*.rpt"}, QDir::Files);
        QVERIFY(!reports.isEmpty());
        QCOMPARE(QDir(installed("usr/share/vonu/reports")).entryList(QDir::Files), reports);

        const QString entry = installed("usr/share/applications/vonu.desktop");
        const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(validate.exitCode == 0 && validate.out.isEmpty(), qPrintable(validate.out + validate.err));
        // The entry starts the installed program and shows the installed icon.
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const auto key = [&text](const char *name) {
            return QRegularExpression(QStringLiteral("^%1=(.*)$").arg(QLatin1String(name)), QRegularExpression::MultilineOption)
                .match(text)
                .captured(1);
        };
        QVERIFY(QFileInfo(installed("usr/bin/" + key("Exec"))).isExecutable());
        QVERIFY(QFileInfo::exists(installed("usr/share/icons/hicolor/scalable/apps/" + key("Icon") + ".svg")));
    }

    // The package passes Debian's checker: copyright file, changelog and manual page included.
    // Its warnings are printed here; the package installs no shared library of the system's, so
    // it needs no maintainer script calling ldconfig.
    void lintianFindsNoErrors()
    {
        // lintian leaves files behind in its temporary folder: it gets one of the test's own.
        QTemporaryDir scratch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), scratch.path());
        const Run lint = run(QStringLiteral("lintian"), {"--tag-display-limit", "0", m_package}, env);
        QVERIFY2(lint.exitCode >= 0, qPrintable("lintian did not run (scripts/install-deps installs it): " + lint.err));
        const QStringList lines = lint.out.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines)
            qInfo("%s", qPrintable(line));
        QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^E: "))).isEmpty(), qPrintable(lint.out));
        QVERIFY2(lines.filter(QStringLiteral("maintscript-calls-ldconfig")).isEmpty(), qPrintable(lint.out));
        for (const char *path :
             {"usr/share/doc/vonu/copyright", "usr/share/doc/vonu/changelog.gz", "usr/share/man/man1/vonu.1.gz"})
            QVERIFY2(QFileInfo(installed(path)).isFile(), path);
    }

    // The manual page names every option and environment variable that --help prints.
    void manualPageNamesEveryOption()
    {
        const Run help = run(installed("usr/bin/vonu"), {"--help"});
        QCOMPARE(help.exitCode, 0);
        const Run page = run(QStringLiteral("gzip"), {"-dc", installed("usr/share/man/man1/vonu.1.gz")});
        QCOMPARE(page.exitCode, 0);
        // roff writes a hyphen as "\-" and a font change as "\fB"; what a reader sees is left.
        QString text = page.out;
        text.replace(u"\\-"_qs, u"-"_qs).remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
        QStringList named;
        const QRegularExpression option(QStringLiteral("(?:^|[ ,(])(--?[a-z][a-z-]*|VONU_[A-Z_]+)"));
        for (auto it = option.globalMatch(help.out); it.hasNext();)
            named << it.next().captured(1);
        named.removeDuplicates();
        for (const char *expected : {"--copy-data", "--server", "--contracts", "VONU_DB_PASSWORD", "-h"})
            QVERIFY2(named.contains(QLatin1String(expected)), expected);
        for (const QString &name : std::as_const(named))
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|[^a-z-])") + QRegularExpression::escape(name)
                                                      + QStringLiteral("($|[^a-z-])"))),
                     qPrintable(name + u" is not in the manual page"_qs));
    }

    // The installed program looks for its modules in the package's module folder alone, which
    // holds every one of them; never in the folder the package was built in. A program of the
    // build tree looks in the build's.
    void installedProgramLoadsOnlyItsOwnModules()
    {
        const QString own = QDir::cleanPath(installed("usr/" VONU_INSTALL_MODULEDIR));
        QCOMPARE(vonu::ProgramModule::folders(installed("usr/bin")), QStringList{own});
        const QStringList shipped = QDir(own).entryList(QDir::Files);
        for (const char *module : {"vonu_workbook", "vonu_barcode", "vonu_pcsc", "vonu_capture_hardware", "vonu_print"})
            QVERIFY2(shipped.contains(QLatin1StringView(module) + u".so"), module);
        QCOMPARE(vonu::ProgramModule::folders(QCoreApplication::applicationDirPath()), QStringList{VONU_BUILD_MODULE_DIR});
    }

    void installedProgramRuns()
    {
        const Run version = run(installed("usr/bin/vonu"), {"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringLiteral("Vonu " VONU_VERSION "\n"));

        // Installed, it has no folder of its own: without --data or VONU_HOME it says what it needs
        // and writes nothing into the bin folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"VONU_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        const Run bare = run(installed("usr/bin/vonu"), {}, env);
        QCOMPARE(bare.exitCode, 1);
        QVERIFY2(bare.err.startsWith(u"vonu: no data folder.") && bare.err.contains(u"--data DIR")
                     && bare.err.contains(u"VONU_HOME=DIR"),
                 qPrintable(bare.err));
        QCOMPARE(QDir(installed("usr/bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"vonu"});
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
