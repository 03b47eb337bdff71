/*
 * Checks WholeFile, which writes into a staging file and gives the result the target's name only
 * once every step has succeeded. Each test inspects the target's bytes and the folder's entries,
 * so a leftover staging file or a half-written target fails it. The full-disk test runs three ways
 * of writing through one lambda, filling the FullDisk before the first try and freeing it before
 * the second.
 */
#include "common/wholefile.h"

#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// A file that cannot be opened reads as "(missing)", so a test expecting any content, even empty
// content, fails on it.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// What a folder holds besides the test's filler.
QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

} // namespace

class WholeFileTest : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("vonu.ini"));
        QVERIFY(WholeFile::writeFile(target, "old").isEmpty());
        // Gives the old file a group-read bit so the test can see whether the replacement keeps
        // it.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(WholeFile::writeFile(target, "new text"), QString());
        QCOMPARE(bytesOf(target), QByteArray("new text"));
        // Only the target remains: no staging file is left behind after a successful write.
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vonu.ini")});
        // The old file's permissions are kept; an owner-only file is made so.
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        QVERIFY(WholeFile::writeFile(dir.filePath("own.txt"), "x", WholeFile::Access::OwnerOnly).isEmpty());
        QCOMPARE(QFile::permissions(dir.filePath("own.txt")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // On a full disk each way of writing says which file and why, and leaves the old file and
    // nothing else; once there is room the same write puts the new file in place.
    void aFullDiskLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("bytes") << 0;
        QTest::newRow("through the device, in pieces") << 1;
        QTest::newRow("by name, checked whole afterwards") << 2;
    }
    void aFullDiskLeavesTheOldFile()
    {
        QFETCH(int, way);
        QTemporaryDir dir;
        FullDisk disk(dir.filePath(QStringLiteral("stick")));
        const QString target = disk.path() + QStringLiteral("/report.pdf");
        QVERIFY(WholeFile::writeFile(target, "old").isEmpty());
        // 256 KiB, so the write cannot fit once the disk is filled.
        const QByteArray large(256 * 1024, 'x');
        const auto write = [&]() -> QString {
            if (way == 0)
                return WholeFile::writeFile(target, large);
            WholeFile file(target);
            if (way == 1) {
                if (!file.open(QIODevice::WriteOnly))
                    return file.errorString();
                // 262 pieces of 1000 bytes and a last piece of 144 bytes make up the 262144 bytes.
                for (qsizetype at = 0; at < large.size(); at += 1000)
                    file.write(large.mid(at, 1000)); // unchecked, as a PDF writer writes
                // commit must report a failure from the unchecked writes above, not only a failure
                // from its own steps.
                return file.commit() ? QString() : file.errorString();
            }
            // Another writer that opens the file by name and checks nothing.
            const QString staging = file.stagingPath();
            // An empty staging path means WholeFile could not prepare one, and its error string
            // says why.
            if (staging.isEmpty())
                return file.errorString();
            QFile other(staging);
            other.open(QIODevice::WriteOnly);
            other.write(large + "END");
            other.close();
            // The check sees the staging file's bytes; on the full disk the END marker never
            // lands, so the check refuses and the old file stays.
            return file.commit([](const QString &written) { return bytesOf(written).endsWith("END"); }) ? QString()
                                                                                                          : file.errorString();
        };
        QVERIFY(disk.fill());
        const QString said = write();
        QVERIFY2(said.startsWith(QStringLiteral("บันทึกไฟล์ ") + target + QStringLiteral(" ไม่ได้")), qPrintable(said));
        // The disk-full wording is required only when FullDisk is a real full volume.
        if (disk.isReal())
            QVERIFY2(said.contains(QStringLiteral("พื้นที่ในดิสก์เต็ม")), qPrintable(said));
        QVERIFY(said.contains(QStringLiteral("ไฟล์เดิมยังอยู่ครบเหมือนเดิม")));
        QCOMPARE(bytesOf(target), QByteArray("old"));
        QCOMPARE(entriesOf(disk.path()), QStringList{QStringLiteral("report.pdf")});

        disk.free();
        QCOMPARE(write(), QString());
        // startsWith, because the by-name way appends END after the large bytes.
        QVERIFY(bytesOf(target).startsWith(large));
        QCOMPARE(entriesOf(disk.path()), QStringList{QStringLiteral("report.pdf")});
    }

    // A file dropped before it was committed, or refused by its last step, is never put in place.
    void onlyACommittedFileTakesItsName()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("picture.jpg"));
        {
            // The file is dropped while still open and uncommitted, so the target must not appear.
            WholeFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("half");
        }
        {
            WholeFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("whole");
            // finish and place split commit into two steps; only place gives the file the target's
            // name.
            QVERIFY(file.finish());
            QVERIFY(!QFile::exists(target)); // finished, not yet in place
            QVERIFY(file.place());
        }
        {
            WholeFile file(target);
            QVERIFY(!file.stagingPath().isEmpty());
            // A refusing check fails the commit even with nothing written, and the target keeps
            // its earlier bytes.
            QVERIFY(!file.commit([](const QString &) { return false; }));
            QVERIFY(file.errorString().contains(target));
        }
        QCOMPARE(bytesOf(target), QByteArray("whole"));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("picture.jpg")});
    }
};

QTEST_GUILESS_MAIN(WholeFileTest)
#include "tst_wholefile.moc"
