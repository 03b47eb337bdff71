/*
 * Tests the card reader layer above an installed FakeCardLibrary. Covered are the decoding of the
 * library's UTF-16 output buffers, the text routines that load, run and release the library on
 * each call, the messages shown when loading fails, the photo's trip through a temporary file, the
 * creation of temporary files, TIS-620 decoding, and building the 26-field record from the card's
 * files. installFake hands a new fake to CardLibrary and keeps a reference, so a test can go on
 * setting readers, card, result and counts after ownership has moved. cleanup installs nullptr
 * after every slot, so no fake carries over into the next test.
 */
#include "capture/cardlayout.h"
#include "capture/cardlibrarybridge.h"
#include "capture/cardlibraryfake.h"
#include "capture/cardlibrarytext.h"
#include "common/failure.h"

#include "idcardsample.h"
#include "support/recordingmessenger.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

using namespace vonu;

namespace {

// The reference is taken before the move, because the unique_ptr is empty once install owns the
// fake.
FakeCardLibrary &installFake()
{
    auto fake = std::make_unique<FakeCardLibrary>();
    FakeCardLibrary &ref = *fake;
    CardLibrary::install(std::move(fake));
    return ref;
}

// The test compares this list before and after a call to show that no temporary file is left
// behind.
QStringList tempFiles()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("TMP*.tmp")}, QDir::Files);
}

} // namespace

class CardLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CardLibrary::install(nullptr); }

    void outputTextByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // Three Thai characters in UTF-16LE take 6 bytes.
        const QByteArray bytes = Utf16LeBytes(QStringLiteral("กขค"));
        QTest::newRow("whole") << int(bytes.size()) << QStringLiteral("กขค");
        QTest::newRow("nothing written") << 0 << QString();
        // A count of 5 is cut to 4 bytes, which is two whole characters.
        QTest::newRow("odd count drops the last byte") << 5 << QStringLiteral("กข");
        // A count past the end is clamped to the buffer's 6 bytes.
        QTest::newRow("beyond the buffer keeps the buffer") << 1000 << QStringLiteral("กขค");
        QTest::newRow("negative") << -4 << QString();
    }
    void outputTextByCount()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(CardOutputText(Utf16LeBytes(QStringLiteral("กขค")), count), text);
    }

    // The routines hand the library's texts over as they are; each call reaches and releases it.
    void textRoutinesOverTheFake()
    {
        MessengerGuard messages;
        FakeCardLibrary &fake = installFake();
        fake.readers = {QStringLiteral("Reader A"), QStringLiteral("Reader B")};
        // Reader names are joined with '#'.
        QCOMPARE(ReaderList(), QStringLiteral("Reader A#Reader B"));
        QCOMPARE(CardStatus(), QStringLiteral("Empty"));
        QCOMPARE(CardData(), QString()); // no card: the library fails, the routine says nothing
        fake.card = FakeCardLibrary::Card{QStringLiteral("1234567890123#นาย#สมชาย"), {}};
        QCOMPARE(CardStatus(), QStringLiteral("Present"));
        QCOMPARE(CardData(), QStringLiteral("1234567890123#นาย#สมชาย"));
        // Five routine calls were made, and each loaded and released the library once.
        QCOMPARE(fake.loads, 5);
        QCOMPARE(fake.releases, 5);
        QVERIFY(messages->shown.isEmpty());

        // A record longer than the buffer (room for a card whose text fields are all full) is cut
        // at the buffer.
        fake.card->record = QString(600, u'ก');
        QCOMPARE(CardData(), QString(CardLayout::RecordBytes / 2, u'ก'));
        // Success with a count of 0 gives an empty text; a library failure too, without a message.
        fake.reportedCount = 0;
        QCOMPARE(CardStatus(), QString());
        fake.reportedCount.reset();
        // Any nonzero result is treated as a library failure.
        fake.result = 7;
        QCOMPARE(CardStatus(), QString());
        QVERIFY(messages->shown.isEmpty());
    }

    // A library that cannot be reached is reported at every call and gives -9999 and empty texts.
    void unreachableLibrary()
    {
        MessengerGuard messages;
        FakeCardLibrary &fake = installFake();
        // The fake fails its load with code 126, and the expected message at 633 carries that
        // code's system text.
        fake.loadError = 126;
        QByteArray input;
        QByteArray output(256, ' ');
        int count = 256;
        QCOMPARE(CallThaiSmartID(3, input, output, count), -9999);
        QCOMPARE(CardStatus(), QString());
        // Each of the two calls reports the failure again; nothing remembers the earlier failure.
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->lastText(), QStringLiteral("Error loading DLL\r\nThe specified module could not be found.\r\n"));
        QCOMPARE(messages->shown.last().title, QString());
        // After a failed load nothing is run and nothing is released.
        QCOMPARE(fake.runs, 0);
        QCOMPARE(fake.releases, 0);

        // With no library installed at all, the routines still report a load error and return an
        // empty text.
        CardLibrary::install(nullptr);
        QCOMPARE(ReaderList(), QString());
        QVERIFY(messages->lastText().startsWith(QStringLiteral("Error loading DLL\r\n")));
        QCOMPARE(ApiErrorText(5), QStringLiteral("ไม่ได้ติดตั้งชุดคำสั่งเครื่องอ่านบัตร"));
    }

    // The photo goes through a temporary file of its own, removed on every path.
    void photoThroughATemporaryFile()
    {
        MessengerGuard messages;
        FakeCardLibrary &fake = installFake();
        // The card carries a 4 by 5 PNG as its photo bytes.
        fake.card = FakeCardLibrary::Card{QStringLiteral("x"), samplePhotoBytes("PNG", QSize(4, 5))};
        const QStringList before = tempFiles();
        QImage photo;
        // Each call uses a fresh temporary file in the same folder and returns its path after the
        // file has been removed.
        const QString first = CardPhoto(photo);
        const QString second = CardPhoto(photo);
        QCOMPARE(photo.size(), QSize(4, 5));
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
        QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("TMP")));
        QVERIFY(!QFile::exists(first));
        QVERIFY(!QFile::exists(second));

        // Bytes that are no picture: a failure for the caller, the file gone all the same.
        fake.card->photo = "not a picture";
        // The copy lets the test show that a failed load leaves the caller's image as it was.
        QImage kept = photo;
        QVERIFY_THROWS_EXCEPTION(Failure, CardPhoto(photo));
        QCOMPARE(photo, kept);
        // A count of 0 writes an empty file, whose picture does not load.
        fake.card->photo = samplePhotoBytes("PNG", QSize(4, 5));
        fake.reportedCount = 0;
        // A count of 0 leaves an empty file, whose load fails and throws; the temporary file is
        // still gone afterwards.
        QVERIFY_THROWS_EXCEPTION(Failure, CardPhoto(photo));
        QCOMPARE(tempFiles(), before);

        // A library failure leaves the target alone and makes no file.
        fake.reportedCount.reset();
        fake.result = 1;
        // A library failure returns an empty path instead of throwing.
        QCOMPARE(CardPhoto(photo), QString());
        QCOMPARE(photo, kept);
        QCOMPARE(tempFiles(), before);
    }

    void tempFilesAreTheOwnersOnly()
    {
        const QString path = TempFileName(QStringLiteral("TMPX"));
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("TMP")));
        QCOMPARE(QFileInfo(path).size(), 0);
        // Masking the group and other bits shows that only the owner may read or write the file.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QFile::remove(path);
    }

    void tis620_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Blanks at both ends are trimmed.
        QTest::newRow("ascii and blanks cut") << QByteArray("  12345  ") << QStringLiteral("12345");
        QTest::newRow("first and last Thai") << QByteArray("\xA1\xFB") << QStringLiteral("\u0E01\u0E5B");
        QTest::newRow("name") << QByteArray("\xB9\xD2\xC2") << QStringLiteral("นาย");
        // Zero padding after the text is dropped.
        QTest::newRow("zero padding") << QByteArray("\xA1\x00\x00", 3) << QStringLiteral("ก");
        // Bytes with no assigned character are left out rather than replaced.
        QTest::newRow("unassigned dropped") << QByteArray("a\x80\xFF"
                                                          "b")
                                            << QStringLiteral("ab");
    }
    void tis620()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FromTis620(bytes), text);
    }

    // What the PC/SC library reads from the card's files becomes the 26-field record.
    void recordFromCardFiles()
    {
        // Each TIS-620 field is padded with 10 blanks, so the test also shows that trailing blanks
        // are cut.
        const auto tis = [](const QString &text) -> QByteArray { return tis620Bytes(text) + QByteArray(10, ' '); };
        CardFiles files;
        files.citizenId = "1234567890121";
        // Empty parts between '#' survive as empty fields.
        files.thaiName = tis(QStringLiteral("นาย#สมชาย##ใจดี"));
        files.englishName = "Mr.#Somchai##Jaidee     ";
        files.birthDate = "25300105";
        files.sex = "1";
        files.issuer = tis(QStringLiteral("ท้องถิ่นเขตบางรัก"));
        files.issueDate = "25600101";
        files.expiryDate = "25690104";
        files.address = tis(QStringLiteral("12/3#หมู่ที่ 4###ถนนสีลม#แขวงสีลม#เขตบางรัก#กรุงเทพมหานคร"));
        files.requestNo = "12345678901234";
        const QStringList fields = CardRecord(files).split(u'#');
        QCOMPARE(fields.size(), 26);
        // Fields 0 to 10 hold the id, the four Thai name parts, the four English name parts, the
        // birth date and the sex.
        QCOMPARE(fields.mid(0, 11),
                 QStringList({"1234567890121", "นาย", "สมชาย", "", "ใจดี", "Mr.", "Somchai", "", "Jaidee", "25300105", "1"}));
        QCOMPARE(fields.at(12), QStringLiteral("ท้องถิ่นเขตบางรัก"));
        QCOMPARE(fields.mid(14, 2), QStringList({"25600101", "25690104"}));
        // Fields 17 to 24 hold the eight address parts and field 25 holds the request number;
        // fields 11, 13 and 16 are not checked.
        QCOMPARE(fields.mid(17, 9),
                 QStringList({"12/3", "หมู่ที่ 4", "", "", "ถนนสีลม", "แขวงสีลม", "เขตบางรัก", "กรุงเทพมหานคร", "12345678901234"}));
    }
};

QTEST_GUILESS_MAIN(CardLibraryTest)
#include "tst_cardlibrary.moc"
