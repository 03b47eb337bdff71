#include "capture/cardlibrary.h"
#include "capture/cardlibrarybridge.h"
#include "capture/cardlibrarypcsc.h"
#include "idcard/idcardrecord.h"

#include "capture/idcardsample.h"
#include "pcscdouble.h"
#include "support/recordingmessenger.h"

#include <QTest>

using namespace vonu;

namespace {

// Where the card keeps what it holds (READ BINARY offsets), written down apart from the code
// under test so that a wrong offset or length there shows.
constexpr int PhotoStart = 0x017B;
constexpr int PhotoEnd = 0x1579; // the address follows
constexpr int PhotoArea = PhotoEnd - PhotoStart;

// A card holder as the card stores them: each text a "#"-joined file where the card has one.
struct Holder
{
    QString citizenId = QStringLiteral("3100600123455");
    QString thaiName = QStringLiteral("นาย#สมชาย##ใจดี");
    QString englishName = QStringLiteral("Mr.#Somchai##Jaidee");
    QString birthDate = QStringLiteral("25300105");
    QString sex = QStringLiteral("1");
    QString issuer = QStringLiteral("อำเภอเมืองเชียงใหม่/เชียงใหม่");
    QString issueDate = QStringLiteral("25600101");
    QString expiryDate = QStringLiteral("25691231");
    QString address = QStringLiteral("99/1#หมู่ที่ 4###ถนนห้วยแก้ว#ตำบลสุเทพ#อำเภอเมืองเชียงใหม่#จังหวัดเชียงใหม่");
    QString requestNo = QStringLiteral("12345678901234");
    QByteArray photo = samplePhotoBytes("JPG");

    // The 26-field record a reader of this card gives.
    QString record() const
    {
        return QStringList{citizenId, thaiName,   englishName, birthDate,  sex,     QString(), issuer, QString(), issueDate,
                           expiryDate, QString(), address,     requestNo}
            .join(u'#');
    }
    // The photo area as the card holds it: the picture, then blanks.
    QByteArray photoArea() const { return photo + QByteArray(PhotoArea - photo.size(), ' '); }

    void writeTo(ThaiIdCardDouble &card) const
    {
        const auto put = [&card](int offset, int length, const QByteArray &bytes) {
            if (bytes.size() > length)
                qFatal("%d bytes do not fit the card's %d at 0x%04X", int(bytes.size()), length, offset);
            card.write(offset, bytes);
        };
        put(0x0004, 13, tis620Bytes(citizenId));
        put(0x0011, 100, tis620Bytes(thaiName));
        put(0x0075, 100, tis620Bytes(englishName));
        put(0x00D9, 8, tis620Bytes(birthDate));
        put(0x00E1, 1, tis620Bytes(sex));
        put(0x00F6, 100, tis620Bytes(issuer));
        put(0x0167, 8, tis620Bytes(issueDate));
        put(0x016F, 8, tis620Bytes(expiryDate));
        put(PhotoStart, PhotoArea, photo);
        put(0x1579, 160, tis620Bytes(address));
        put(0x1619, 14, tis620Bytes(requestNo));
    }
};

// `text` repeated up to `length` characters.
QString filled(const QString &text, int length)
{
    return text.repeated(length / text.size() + 1).left(length);
}

// A JPEG of exactly `size` bytes: a comment segment after its start fills it up, so its end
// marker stands in the last bytes.
QByteArray jpegOfSize(int size)
{
    QByteArray jpeg = samplePhotoBytes("JPG");
    const int comment = size - int(jpeg.size()) - 2;
    QByteArray segment = QByteArray::fromHex("FFFE");
    segment.append(char(comment >> 8));
    segment.append(char(comment & 0xFF));
    segment.append(QByteArray(comment - 2, 'x'));
    return jpeg.insert(2, segment);
}

const QByteArray Contactless = "ACS ACR1281 1S Dual Reader [ACR1281 1S Dual Reader PICC] 00 00";
const QByteArray Contact = "ACS ACR1281 1S Dual Reader [ACR1281 1S Dual Reader ICC] 00 01";

ThaiIdCardDouble cardAnswering(ThaiIdCardDouble::Protocol protocol, const QByteArray &atr, const QByteArray &selectAnswer,
                               bool answersGetResponseAfterSelect = true)
{
    ThaiIdCardDouble card;
    card.protocol = protocol;
    card.atr = atr;
    card.selectAnswer = selectAnswer;
    card.answersGetResponseAfterSelect = answersGetResponseAfterSelect;
    return card;
}

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(ThaiIdCardDouble)

// The PC/SC card library, run against a PC/SC double that answers as the card does.
class CardLibraryPcscTest : public QObject
{
    Q_OBJECT

    PcscDouble &pcsc = PcscDouble::instance();

    void insert(const ThaiIdCardDouble &card, const Holder &holder, const QList<QByteArray> &readers, int cardIn)
    {
        pcsc.reset();
        for (qsizetype i = 0; i < readers.size(); ++i) {
            PcscDouble::Reader reader{readers.at(i), std::nullopt};
            if (i == cardIn) {
                reader.card = card;
                holder.writeTo(*reader.card);
            }
            pcsc.readers.append(reader);
        }
    }

private slots:
    void init() { CardLibrary::install(std::make_unique<PcscCardLibrary>()); }
    void cleanup()
    {
        CardLibrary::install(nullptr);
        // Every call lets go of its connection and its context, whatever happened.
        QCOMPARE(pcsc.openConnections, 0);
        QCOMPARE(pcsc.openContexts, 0);
    }

    void readsTheWholeCard_data()
    {
        QTest::addColumn<ThaiIdCardDouble>("card");
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<QList<QByteArray>>("readers");
        QTest::addColumn<int>("cardIn");
        QTest::addColumn<QString>("expiryThai");
        QTest::addColumn<QString>("expiryEnglish");

        using P = ThaiIdCardDouble::Protocol;
        const QByteArray atr = QByteArray::fromHex("3B6800000073C84013009000");
        const QByteArray more = QByteArray::fromHex("610A");
        const QByteArray ok = QByteArray::fromHex("9000");
        const QList<QByteArray> one{Contact};
        const QString expiry = QStringLiteral(" 31 ธ.ค. 2569");
        const QString expiryEn = QStringLiteral(" 31 Dec.  2026");

        QTest::newRow("T=0, 61 xx and GET RESPONSE") << cardAnswering(P::T0, atr, more) << Holder() << one << 0 << expiry << expiryEn;
        QTest::newRow("T=1, data and 90 00") << cardAnswering(P::T1, atr, ok) << Holder() << one << 0 << expiry << expiryEn;
        QTest::newRow("ATR 3B 67, GET RESPONSE P2 = 01")
            << cardAnswering(P::T0, QByteArray::fromHex("3B67000000000000009000"), more) << Holder() << one << 0 << expiry << expiryEn;
        QTest::newRow("SELECT answers 90 00") << cardAnswering(P::T0, atr, ok) << Holder() << one << 0 << expiry << expiryEn;
        QTest::newRow("GET RESPONSE refused after SELECT")
            << cardAnswering(P::T0, atr, more, false) << Holder() << one << 0 << expiry << expiryEn;
        QTest::newRow("card in the second of two readers")
            << cardAnswering(P::T0, atr, more) << Holder() << QList<QByteArray>{Contactless, Contact} << 1 << expiry << expiryEn;

        Holder longAddress;
        longAddress.address = QStringLiteral("1999/999#หมู่ที่ 12#ตรอกวัดสุทธิวรารามวรวิหาร#ซอยเทพารักษ์ 57 แยกสาธุประดิษฐ์ 15/1#"
                                             "ถนนเทพารักษ์ตัดใหม่#ตำบลบางเมืองใหม่#อำเภอเมืองสมุทรปราการ#จังหวัดสมุทรปราการ");
        QCOMPARE(tis620Bytes(longAddress.address).size(), 160);
        QTest::newRow("160-byte address") << cardAnswering(P::T0, atr, more) << longAddress << one << 0 << expiry << expiryEn;

        Holder fullPhoto;
        fullPhoto.photo = jpegOfSize(PhotoArea);
        QTest::newRow("5,118-byte photo") << cardAnswering(P::T0, atr, more) << fullPhoto << one << 0 << expiry << expiryEn;

        // Every text area full to its last byte: the record still fits the bridge's buffer.
        Holder full;
        full.thaiName = QStringLiteral("นางสาว#") + filled(QStringLiteral("ประภาพรรณ"), 50) + u"##" + filled(QStringLiteral("ศรีสวัสดิ์"), 41);
        full.englishName = QStringLiteral("Miss#") + filled(QStringLiteral("Prapaphan"), 50) + u"##" + filled(QStringLiteral("Srisawat"), 43);
        full.issuer = filled(QStringLiteral("สำนักทะเบียนอำเภอ"), 100);
        full.address = QStringLiteral("1#2#") + filled(QStringLiteral("ตรอก"), 40) + u'#' + filled(QStringLiteral("ซอย"), 40) + u'#'
                       + filled(QStringLiteral("ถนน"), 30) + QStringLiteral("#ตำบลหนึ่ง#อำเภอสอง#จังหวัด") + filled(QStringLiteral("ศรี"), 17);
        QCOMPARE(tis620Bytes(full.thaiName).size(), 100);
        QCOMPARE(tis620Bytes(full.englishName).size(), 100);
        QCOMPARE(tis620Bytes(full.address).size(), 160);
        QTest::newRow("every text area full") << cardAnswering(P::T0, atr, more) << full << one << 0 << expiry << expiryEn;

        // A card that hands an answer to GET RESPONSE in pieces, each behind another 61 xx.
        ThaiIdCardDouble inPieces = cardAnswering(P::T0, atr, more);
        inPieces.getResponseChunk = 100;
        QTest::newRow("GET RESPONSE in pieces") << inPieces << Holder() << one << 0 << expiry << expiryEn;
        // Names that together pass the bridge's first buffer (256 characters): the list is taken
        // whole, and the card is found in the last reader.
        QList<QByteArray> many;
        for (const char *slot : {"00 00", "01 00", "02 00"})
            many.append("Generic Smart Card Reader Interface [Smart Card Reader Interface] (20070818000000000) "
                        + QByteArray(slot) + ' ' + QByteArray(30, 'x'));
        QTest::newRow("readers whose names pass 256 characters")
            << cardAnswering(P::T0, atr, more) << Holder() << many << 2 << expiry << expiryEn;

        Holder lifelong;
        lifelong.expiryDate = QStringLiteral("99999999");
        QTest::newRow("lifelong card") << cardAnswering(P::T0, atr, more) << lifelong << one << 0 << QStringLiteral("ตลอดชีพ")
                                       << QStringLiteral("LIFELONG");
    }
    void readsTheWholeCard()
    {
        QFETCH(ThaiIdCardDouble, card);
        QFETCH(Holder, holder);
        QFETCH(QList<QByteArray>, readers);
        QFETCH(int, cardIn);
        QFETCH(QString, expiryThai);
        QFETCH(QString, expiryEnglish);
        MessengerGuard messages;
        insert(card, holder, readers, cardIn);

        QCOMPARE(ReaderList(), QString::fromLatin1(readers.join('#')));
        QCOMPARE(CardStatus(), QStringLiteral("Present"));
        QCOMPARE(CardStatus(QString::fromLatin1(readers.at(cardIn))), QStringLiteral("Present"));
        const QString record = CardData();
        QCOMPARE(record, holder.record());

        QByteArray input;
        QByteArray output(6000, ' ');
        int count = int(output.size());
        QCOMPARE(CallThaiSmartID(CardCommand::CardPhoto, input, output, count), 0);
        QCOMPARE(output.left(count), holder.photoArea());
        QImage photo;
        QVERIFY(!CardPhoto(photo).isEmpty());
        QCOMPARE(photo.size(), QImage::fromData(holder.photo).size());

        const IdCardTexts shown = CardTexts(IdCard(record), QDate(2024, 1, 4));
        QCOMPARE(shown.expiryThai, expiryThai);
        QCOMPARE(shown.expiryEnglish, expiryEnglish);
        QVERIFY2(shown.address.endsWith(u"จ." + holder.address.section(u'#', -1).mid(7)), qPrintable(shown.address));
        QVERIFY(messages->shown.isEmpty());
    }

    // The card routines read the reader named; with none named, the first that holds a card.
    void readsTheReaderChosen()
    {
        const Holder holder;
        insert(ThaiIdCardDouble(), holder, {Contactless, Contact}, 1);
        const QString contactless = QString::fromLatin1(Contactless);
        const QString contact = QString::fromLatin1(Contact);
        QCOMPARE(CardStatus(contactless), QStringLiteral("Empty"));
        QCOMPARE(CardData(contactless), QString());
        QImage photo;
        QCOMPARE(CardPhoto(photo, contactless), QString());
        QCOMPARE(CardStatus(contact), QStringLiteral("Present"));
        QCOMPARE(CardData(contact), holder.record());
        QVERIFY(!CardPhoto(photo, contact).isEmpty());
        QCOMPARE(CardStatus(QStringLiteral("Reader unplugged meanwhile")), QStringLiteral("Empty"));

        // The card moved to the first reader: a read without a choice follows it there.
        std::swap(pcsc.readers[0].card, pcsc.readers[1].card);
        QCOMPARE(CardStatus(contact), QStringLiteral("Empty"));
        QCOMPARE(CardStatus(), QStringLiteral("Present"));
        QCOMPARE(CardData(), holder.record());
    }

    void aReadThatGoesWrongGivesNothing_data()
    {
        QTest::addColumn<ThaiIdCardDouble>("card");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("commandsBeforePull"); // -1: the card stays in
        using P = ThaiIdCardDouble::Protocol;
        using F = ThaiIdCardDouble::Fault;
        const auto answering = [](P protocol, F fault, int atRead) {
            ThaiIdCardDouble card = cardAnswering(protocol, QByteArray::fromHex("3B6800000073C84013009000"),
                                                  QByteArray::fromHex(protocol == P::T0 ? "610A" : "9000"));
            card.fault = fault;
            card.faultAtRead = atRead;
            return card;
        };
        QTest::newRow("pulled out before SELECT") << ThaiIdCardDouble() << CardCommand::CardData << 0;
        QTest::newRow("pulled out in the address") << ThaiIdCardDouble() << CardCommand::CardData << 19;
        QTest::newRow("pulled out in the photo") << ThaiIdCardDouble() << CardCommand::CardPhoto << 20;
        // The record reads the areas in order (the address is the ninth read); the photo from its
        // first block.
        QTest::newRow("T=0, a short answer in the photo") << answering(P::T0, F::Short, 3) << CardCommand::CardPhoto << -1;
        QTest::newRow("T=1, a short answer in the photo") << answering(P::T1, F::Short, 3) << CardCommand::CardPhoto << -1;
        QTest::newRow("T=0, a short answer in the address") << answering(P::T0, F::Short, 8) << CardCommand::CardData << -1;
        QTest::newRow("T=1, a long answer in the Thai name") << answering(P::T1, F::Long, 1) << CardCommand::CardData << -1;
        QTest::newRow("T=0, a warning in place of 90 00") << answering(P::T0, F::Warning, 2) << CardCommand::CardPhoto << -1;
    }
    // A read that goes wrong gives nothing, never part of a card: a card pulled out (the reader
    // is then empty), or an answer that is not exactly what was asked or does not end in 90 00
    // (the rest of the photo or record is never shifted or taken from a damaged read).
    void aReadThatGoesWrongGivesNothing()
    {
        QFETCH(ThaiIdCardDouble, card);
        QFETCH(int, command);
        QFETCH(int, commandsBeforePull);
        MessengerGuard messages;
        insert(card, Holder(), {Contact}, 0);
        QCOMPARE(CardStatus(), QStringLiteral("Present"));
        pcsc.readers[0].commandsBeforePull = commandsBeforePull;
        if (command == CardCommand::CardData) {
            QCOMPARE(CardData(), QString());
        } else {
            QImage photo;
            QCOMPARE(CardPhoto(photo), QString());
            QVERIFY(photo.isNull());
        }
        QCOMPARE(CardStatus(), commandsBeforePull < 0 ? QStringLiteral("Present") : QStringLiteral("Empty"));
        QVERIFY(messages->shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(CardLibraryPcscTest)
#include "tst_cardlibrarypcsc.moc"
