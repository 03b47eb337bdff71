#include "support/fakeprogram.h"
#include "support/recordingmessenger.h"

#include "common/boxmessenger.h"
#include "common/ui/desktopfiles.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vonu;

// The desktop's opener: a file no program opens is said, with the file's name and folder, when
// the opener fails, is missing, or ends after open() has returned.
class TestDesktopFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void unopenedFileIsSaid_data()
    {
        QTest::addColumn<QString>("opener"); // "" for none on PATH
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("install");
        QTest::addColumn<QString>("details");
        QTest::newRow("no program for a workbook")
            << "xdg-open"
            << QByteArray("echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3") << "temp.xlsx"
            << "โปรแกรมตารางคำนวณ" << "no method available";
        QTest::newRow("the program found fails on a picture")
            << "xdg-open" << QByteArray("echo 'gio: Failed to open' >&2; exit 4") << "scan 1.png" << "โปรแกรมดูภาพ"
            << "Failed to open";
        QTest::newRow("no opener at all") << "" << QByteArray() << "temp.xlsx" << "โปรแกรมตารางคำนวณ" << "xdg-utils";
    }
    void unopenedFileIsSaid()
    {
        QFETCH(QString, opener);
        QFETCH(QByteArray, script);
        QFETCH(QString, file);
        QFETCH(QString, install);
        QFETCH(QString, details);
        MessengerGuard messages;
        FakeProgram program(opener, script);
        const QString path = m_dir.filePath(file);
        DesktopFiles::current().open(path);
        QTRY_COMPARE(messages->shown.size(), 1);
        const Message &said = messages->shown.first();
        QVERIFY2(said.text.contains(file), qPrintable(said.text));
        QVERIFY(said.text.contains(QDir::toNativeSeparators(m_dir.path())));
        QVERIFY(said.text.contains(install));
        QVERIFY2(said.details.contains(details), qPrintable(said.details));
    }

    // A file the opener takes is said nothing of; the opener gets the path as one argument,
    // whatever it holds (no shell).
    void openedFileIsSaidNothing()
    {
        MessengerGuard messages;
        FakeProgram program("xdg-open", "printf '%s|' \"$#\" \"$@\" > \"${0%/*}/given\"");
        const QString path = m_dir.filePath("a 'b' $(touch x); c.xlsx");
        DesktopFiles::current().open(path);
        QTRY_VERIFY(QFile::exists(program.file("given")));
        QTest::qWait(100); // the opener's end is taken in
        QFile given(program.file("given"));
        QVERIFY(given.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(given.readAll()), "1|" + path + "|");
        QVERIFY(messages->shown.isEmpty());
    }

    // The details stay behind a Thai button until asked for.
    void detailsBehindAButton()
    {
        QString caption;
        QString shown;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::ActionRole) {
                    caption = b->text();
                    b->click();
                    shown = b->text();
                }
            box->done(QMessageBox::Ok);
        });
        BoxMessenger().show({.text = "ข้อความ", .details = "xdg-email: no method available"});
        QCOMPARE(caption, "รายละเอียด");
        QCOMPARE(shown, "ซ่อนรายละเอียด");
    }
};

QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
