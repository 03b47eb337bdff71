#include "capture/cardlibrary.h"
#include "capture/cardlibraryfake.h"
#include "capture/idcardhandback.h"
#include "idcard/idcardpanel.h"
#include "idcard/idcardwindow.h"
#include "customers/partydetails.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/partyboxes.h"

#include "common/dates.h"

#include "customers/customerfixture.h"
#include "capture/idcardsample.h"
#include "support/fulldisk.h"
#include "support/injectedfailure.h"
#include "support/recordingmessenger.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace vonu;

namespace {

const QString ReadDone = QStringLiteral("อ่านเรียบร้อย ถอดการ์ดได้");
const QString StoreQuestion = QStringLiteral("ไม่พบข้อมูลในฐานข้อมูล ต้องการจัดเก็บหรือไม่");
const QString Citizen = QStringLiteral("3100600123455");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PartyBoxesDouble : public PartyBoxes
{
public:
    void fillBorrower(const PartyDetails &party) override { borrower.append(party); }
    void fillGuarantor(int guarantor, const PartyDetails &party) override { guarantors.append({guarantor, party}); }
    QString borrowerCode() const override { return {}; }
    QString borrowerCitizenId() const override { return {}; }
    QString borrowerName() const override { return {}; }
    QString guarantorCode(int) const override { return {}; }
    QList<PartyDetails> borrower;
    QList<std::pair<int, PartyDetails>> guarantors;
};

class ContractListDouble : public BorrowerContracts
{
public:
    bool showFirstContractOf(const QString &citizenId) override
    {
        asked.append(citizenId);
        return found;
    }
    QStringList asked;
    bool found = true;
};

// A messenger that runs `during` while its box is "open", as the event loop of a real box would
// deliver a timer tick.
class ReentrantMessenger : public RecordingMessenger
{
public:
    Answer show(const Message &message) override
    {
        if (during)
            during();
        return RecordingMessenger::show(message);
    }
    std::function<void()> during;
};

// Code 39 read along a column of `image` from the bottom upward: bars are dark runs, three of
// the nine elements of a character are wide.
QString readCode39Upward(const QImage &image)
{
    static const QHash<QString, QChar> patterns = {{"000110100", u'0'}, {"100100001", u'1'}, {"001100001", u'2'},
                                                   {"101100000", u'3'}, {"000110001", u'4'}, {"100110000", u'5'},
                                                   {"001110000", u'6'}, {"000100101", u'7'}, {"100100100", u'8'},
                                                   {"001100100", u'9'}, {"010010100", u'*'}};
    const int x = image.width() / 2;
    QList<std::pair<bool, int>> runs; // dark?, length
    for (int y = image.height() - 1; y >= 0; --y) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        if (!runs.isEmpty() && runs.last().first == dark)
            ++runs.last().second;
        else
            runs.append({dark, 1});
    }
    while (!runs.isEmpty() && !runs.first().first)
        runs.removeFirst();
    while (!runs.isEmpty() && !runs.last().first)
        runs.removeLast();
    int narrow = INT_MAX;
    int wide = 0;
    for (const auto &[dark, length] : runs) {
        narrow = std::min(narrow, length);
        wide = std::max(wide, length);
    }
    const double threshold = (narrow + wide) / 2.0;
    QString text;
    // Nine elements a character, then one narrow gap.
    for (qsizetype i = 0; i + 9 <= runs.size(); i += 10) {
        QString bits;
        for (qsizetype k = i; k < i + 9; ++k)
            bits += runs.at(k).second > threshold ? u'1' : u'0';
        text += patterns.value(bits, u'?');
    }
    return text;
}

// The window shown and in front, where it reads the card; the test ticks it itself.
bool inFront(QWidget &w)
{
    if (auto *idCard = qobject_cast<IdCardWindow *>(&w))
        idCard->timer().stop();
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

class IdCardWindowTest : public QObject
{
    Q_OBJECT

    struct Reader
    {
        CustomerFixture data;
        FakeCardLibrary *fake;
        PartyBoxesDouble contract;
        Reader()
        {
            auto library = std::make_unique<FakeCardLibrary>();
            fake = library.get();
            CardLibrary::install(std::move(library));
            PartyBoxes::setContractWindowFinder([this] { return &contract; });
            Clock::setNowSource([] { return QDateTime(QDate(2024, 1, 4), QTime(10, 0)); });
        }
        ~Reader()
        {
            PartyBoxes::setContractWindowFinder({});
            BorrowerContracts::setPaymentWindowFinder({});
            CardLibrary::install(nullptr);
            Clock::setNowSource({});
        }
        void insert(const QString &record = sampleCardRecord())
        {
            fake->card = FakeCardLibrary::Card{record, samplePhotoBytes("JPG")};
        }
    };

private slots:
    void presentCardIsShownLikeTheCard()
    {
        Reader reader;
        MessengerGuard messages;
        messages->answers = {Answer::Ok, Answer::No};
        IdCardWindow w;
        QVERIFY(inFront(w));
        QCOMPARE(w.readers()->currentText(), QStringLiteral("Vonu fake card reader"));
        QVERIFY(!w.storeButton()->isEnabled()); // offered once a card has been read whole

        w.tick(); // no card yet
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(w.progress()->isHidden());

        reader.insert();
        w.tick();
        const IdCardPanel *p = w.panel();
        QCOMPARE(p->nationalId->text(), QStringLiteral("3 1006 00123 45 5"));
        QCOMPARE(p->thaiName->text(), QStringLiteral("นาย สมชาย  ใจดี"));
        QCOMPARE(p->englishTitle->text(), QStringLiteral("Mr."));
        QCOMPARE(p->englishFirst->text(), QStringLiteral("Somchai"));
        QCOMPARE(p->englishLast->text(), QStringLiteral("Jaidee"));
        QCOMPARE(p->birthThai->text(), QStringLiteral(" 5 ม.ค. 2530"));
        QCOMPARE(p->birthEnglish->text(), QStringLiteral(" 5 Jan.  1987"));
        QCOMPARE(p->issueThai->text(), QStringLiteral(" 1 ม.ค. 2560"));
        QCOMPARE(p->issueEnglish->text(), QStringLiteral(" 1 Jan.  2017"));
        QCOMPARE(p->expiryThai->text(), QStringLiteral(" 31 ธ.ค. 2569"));
        QCOMPARE(p->expiryEnglish->text(), QStringLiteral(" 31 Dec.  2026"));
        QCOMPARE(p->address->text(), QStringLiteral("          99/1 หมู่ที่ 4 ซอย สุขใจ ถนนห้วยแก้ว ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่"));
        QCOMPARE(p->sex->text(), QStringLiteral("ชาย"));
        QCOMPARE(p->age->text(), QStringLiteral("37"));
        QCOMPARE(p->issuePlace->text(), QStringLiteral("อำเภอเมืองเชียงใหม่"));
        QCOMPARE(p->requestNo->text(), QStringLiteral("123-45-67890123"));
        QCOMPARE(p->barcodeText->text(), QStringLiteral("*3100600123455*"));
        QVERIFY(!p->photo->pixmap().isNull());
        QCOMPARE(w.progress()->value(), 100);

        // The snapshot of the card panel is a real JPEG file.
        QVERIFY(fileBytes(reader.data.path() + QStringLiteral("/Images/Temp.jpg")).startsWith("\xFF\xD8"));

        // Not a customer yet: asked; No stores nothing and takes the store button away.
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown.at(0).text, ReadDone);
        QCOMPARE(messages->shown.at(1).text, StoreQuestion);
        QCOMPARE(messages->shown.at(1).buttons, Message::Buttons::YesNo);
        QCOMPARE(messages->shown.at(1).title, QString());
        QCOMPARE(reader.data.count(), 0);
        QVERIFY(!w.storeButton()->isEnabled());
        QVERIFY(reader.contract.borrower.isEmpty());
    }

    void noReaderAttached()
    {
        Reader reader;
        MessengerGuard messages;
        reader.fake->readers.clear();
        IdCardWindow w;
        QVERIFY(inFront(w));
        QCOMPARE(w.readers()->currentText(), QStringLiteral("<ต่อเครื่องอ่านบัตร>"));
        QVERIFY(!w.storeButton()->isEnabled());
        QVERIFY(w.timer().interval() == 1500);
    }

    // Yes stores the holder with every column from the card and hands the row to the contract window.
    void newHolderIsStored()
    {
        Reader reader;
        MessengerGuard messages;
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();
        w.tick();
        QCOMPARE(messages->lastText(), QStringLiteral("Data Saved"));
        QCOMPARE(reader.data.count(), 1);
        const qint64 id = scalarSql(reader.data.customers(), "SELECT ID FROM Customer")->toLongLong();
        const auto stored = [&](const char *column) { return reader.data.stored(id, QLatin1StringView(column)).toString(); };
        const QString picture = reader.data.path() + QStringLiteral("/Images/สมชาย_ใจดี.jpg");
        const QList<std::pair<const char *, QString>> expected = {
            {"C_code", QString::number(id)},
            {"C_ID", Citizen},
            {"C_prename", "นาย"},
            {"C_name", "สมชาย"},
            {"C_Sname", "ใจดี"},
            {"birthday", "1987-01-05"},
            {"C_age", "37"},
            {"month_birth", "มกราคม"},
            {"sex", "ชาย"},
            {"C_address", "99/1"},
            {"C_moo", "หมู่ที่ 4"},
            {"C_soi", "ซอย สุขใจ"},
            {"C_road", "ห้วยแก้ว"},
            {"C_tumbol", "สุเทพ"},
            {"C_Ampor", "เมืองเชียงใหม่"},
            {"C_Province", "เชียงใหม่"},
            {"city_call", "False"},
            {"Spare1", "99/1 หมู่ที่ 4 ซอย สุขใจ ถนนห้วยแก้ว ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่"},
            {"zip", "50200"},
            {"image1", "Images/สมชาย_ใจดี.jpg"}, // inside the data folder: relative to it
            {"dt_im1", "รูปจากบัตรประชาชน"},
            {"Spare2", "นายสมชาย ใจดี"},
        };
        for (const auto &[column, value] : expected)
            QCOMPARE(stored(column), value);
        // The address lines are those the customer window composes.
        QVERIFY(stored("Full_address1").contains(QStringLiteral("99/1")));
        QVERIFY(stored("Full_address2").contains(QStringLiteral("สุเทพ")));
        QVERIFY(stored("Spare3").contains(QStringLiteral("50200")));
        QCOMPARE(fileBytes(picture), fileBytes(reader.data.path() + QStringLiteral("/Images/Temp.jpg")));

        QCOMPARE(reader.contract.borrower.size(), 1);
        const PartyDetails &party = reader.contract.borrower.first();
        QCOMPARE(party.code, QString::number(id));
        QCOMPARE(party.citizenId, Citizen);
        QCOMPARE(party.age, QStringLiteral("37"));
        QVERIFY(party.address.contains(QStringLiteral("50200")));

        // With the card still in, the next tick reads nothing again.
        messages->shown.clear();
        w.tick();
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(reader.contract.borrower.size(), 1);
        // Taken out and put in again, the card finds the holder: not asked, not added again.
        reader.fake->card.reset();
        w.tick();
        reader.insert();
        w.tick();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(reader.data.count(), 1);
        QCOMPARE(reader.contract.borrower.size(), 2);
    }

    // A new holder whose key another customer holds as his code (typed for him) is given the
    // next number nobody holds as a code, and handed over with it.
    void aNewHolderNeverTakesAHeldCode()
    {
        Reader reader;
        MessengerGuard messages;
        const qint64 other = reader.data.addCustomer("สมหญิง");
        execSql(reader.data.customers(), "UPDATE Customer SET C_code = ? WHERE ID = ?", {QString::number(other + 1), other});
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();
        w.tick();
        QCOMPARE(messages->lastText(), QStringLiteral("Data Saved"));
        const qint64 id = scalarSql(reader.data.customers(), "SELECT max(ID) FROM Customer")->toLongLong();
        QCOMPARE(id, other + 1);
        QCOMPARE(reader.data.stored(id, "C_code").toString(), QString::number(other + 2));
        QCOMPARE(reader.data.stored(other, "C_code").toString(), QString::number(other + 1));
        QCOMPARE(reader.contract.borrower.size(), 1);
        QCOMPARE(reader.contract.borrower.first().code, QString::number(other + 2));
    }

    // A known holder goes to the party the card button asked for.
    void knownHolderIsHandedOver()
    {
        Reader reader;
        MessengerGuard messages;
        reader.data.addCustomer("อื่น"); // listed first
        const qint64 id = reader.data.addCustomer(
            "สมชาย",
            {{"C_ID", Citizen}, {"C_prename", "นาย"}, {"C_Sname", "ใจดี"}, {"C_age", 40}, {"C_MP", "081"}, {"C_HP", "02"}});
        CustomerWindow customers;
        customers.show();
        QCOMPARE(customers.position(), 0);
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();
        w.tick();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(reader.data.count(), 2);
        QCOMPARE(customers.list().idAt(customers.position()), id); // the customer window moved to the holder
        QCOMPARE(reader.contract.borrower.size(), 1);
        const PartyDetails &party = reader.contract.borrower.first();
        QCOMPARE(party.code, QString::number(id));
        QCOMPARE(party.fullName, QStringLiteral("นายสมชาย ใจดี"));
        QCOMPARE(party.age, QStringLiteral("40"));
        QCOMPARE(party.phones, QStringLiteral("02  081"));

        w.handTo(CardParty::FirstGuarantor);
        w.tick();
        QCOMPARE(reader.contract.borrower.size(), 1);
        QCOMPARE(reader.contract.guarantors.size(), 1);
        QCOMPARE(reader.contract.guarantors.first().first, 1);
        QCOMPARE(reader.contract.guarantors.first().second.code, QString::number(id));
    }

    // While the caller tag is "Payment" the read goes to the payment window's contract list.
    void paymentFindsTheContract()
    {
        Reader reader;
        MessengerGuard messages;
        ContractListDouble payment;
        BorrowerContracts::setPaymentWindowFinder([&payment] { return &payment; });
        Session::handOver().callerTag = QStringLiteral("Payment");
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();

        w.tick(); // not a customer: no question, no contract
        QCOMPARE(messages->lastText(), QStringLiteral("ไม่พบสัญญา"));
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(reader.data.count(), 0);

        reader.data.addCustomer("สมชาย", {{"C_ID", Citizen}});
        messages->shown.clear();
        reader.fake->card.reset(); // taken out and put in again
        w.tick();
        reader.insert();
        w.tick();
        QCOMPARE(payment.asked, QStringList({Citizen}));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(reader.contract.borrower.isEmpty());

        payment.found = false;
        reader.fake->card.reset();
        w.tick();
        reader.insert();
        w.tick();
        QCOMPARE(messages->lastText(), QStringLiteral("ไม่พบสัญญา"));
    }

    // A card service that cannot be reached is said once per opening, in Thai with what to do;
    // the window stays open and goes on polling quietly.
    void unreachableServiceIsSaidOnce()
    {
        Reader reader;
        MessengerGuard messages;
        reader.fake->loadError = 126;
        {
            IdCardWindow w;
            QVERIFY(inFront(w));
            for (int tick = 0; tick < 8; ++tick)
                w.tick();
            QCOMPARE(messages->shown.size(), 1);
            QVERIFY(messages->lastText().startsWith(
                QStringLiteral("ติดต่อเครื่องอ่านบัตรประชาชนไม่ได้ (The specified module could not be found.)\nติดตั้งบริการอ่านบัตร PC/SC")));
            QVERIFY(messages->lastText().contains(QStringLiteral("IDCardReader = False")));
            QCOMPARE(w.readers()->currentText(), QStringLiteral("<ต่อเครื่องอ่านบัตร>"));
        }
        IdCardWindow again;
        QVERIFY(inFront(again));
        again.tick();
        QCOMPARE(messages->shown.size(), 2);
    }

    // A message box open during a tick keeps later ticks from starting.
    void noSecondTickWhileABoxIsOpen()
    {
        Reader reader;
        auto owned = std::make_unique<ReentrantMessenger>();
        ReentrantMessenger &messages = *owned;
        Messenger::install(std::move(owned));
        messages.answers = {Answer::Ok, Answer::No};
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();
        messages.during = [&w] { w.tick(); };
        const int runsBefore = reader.fake->runs;
        w.tick();
        QCOMPARE(reader.fake->runs - runsBefore, 3); // status, record, photo: once
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown.at(1).text, StoreQuestion);
        messages.during = nullptr;
        Messenger::install(nullptr);
    }

    // Without the customer right "อนุญาต" a holder is looked up and handed over, never stored.
    void readOnlyRightStoresNothing()
    {
        Reader reader;
        MessengerGuard messages;
        Session::login().rights.bk = QStringLiteral("อ่านอย่างเดียว");
        IdCardWindow w;
        QVERIFY(inFront(w));
        QVERIFY(!w.storeButton()->isEnabled());
        reader.insert();
        w.tick();
        for (const Message &m : std::as_const(messages->shown))
            QVERIFY(m.buttons != Message::Buttons::YesNo);
        QCOMPARE(reader.data.count(), 0);
        w.storeCardHolder();
        QCOMPARE(reader.data.count(), 0);
        QVERIFY(!w.storeButton()->isEnabled());
    }

    // Another customer's picture of the same name is never replaced; the holder's own is.
    void pictureNeverReplacesAnother()
    {
        Reader reader;
        MessengerGuard messages;
        const QString images = reader.data.path() + QStringLiteral("/Images/");
        QDir().mkpath(images);
        QFile other(images + QStringLiteral("สมชาย_ใจดี.jpg"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("other");
        other.close();
        reader.data.addCustomer("สมชาย", {{"C_ID", "1111111111119"}, {"image1", other.fileName()}});
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();
        w.tick();
        const qint64 id = scalarSql(reader.data.customers(), "SELECT ID FROM Customer WHERE C_ID = ?", {Citizen})->toLongLong();
        QCOMPARE(reader.data.stored(id, "image1").toString(), QStringLiteral("Images/สมชาย_ใจดี_2.jpg"));
        QCOMPARE(fileBytes(other.fileName()), QByteArray("other"));
        // Stored again, the holder keeps the picture file that is already theirs.
        w.storeCardHolder();
        QCOMPARE(reader.data.stored(id, "image1").toString(), QStringLiteral("Images/สมชาย_ใจดี_2.jpg"));
        QCOMPARE(QDir(images).entryList({"*.jpg"}).size(), 3); // Temp, the other's, the holder's
    }

    // On a full disk the card's snapshot cannot be written: the read says so (never "อ่านเรียบร้อย")
    // and offers no store. A store whose row cannot be written leaves the holder's card picture as
    // it was; the picture is replaced only once the new one is whole and the row is stored.
    void cardPictureIsReplacedOnlyWhole()
    {
        Reader reader;
        MessengerGuard messages;
        FullDisk disk(reader.data.path() + QStringLiteral("/Images"));
        const QString picture = disk.path() + QStringLiteral("/สมชาย_ใจดี.jpg");
        const QByteArray good = samplePhotoBytes("JPG");
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(good) == good.size());
        }
        const qint64 id = reader.data.addCustomer("สมชาย", {{"C_ID", Citizen}, {"image1", "Images/สมชาย_ใจดี.jpg"}});
        const auto leftInImages = [&] {
            QStringList names = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
            names.removeAll(QStringLiteral(".filler"));
            return names;
        };
        IdCardWindow window;
        QVERIFY(inFront(window));
        const auto cardInAgain = [&] {
            reader.fake->card.reset();
            window.tick();
            reader.insert();
            window.tick();
        };

        QVERIFY(disk.fill());
        cardInAgain();
        QCOMPARE(messages->shown.size(), 1);
        const QString said = messages->lastText();
        QVERIFY2(said.contains(disk.path() + QStringLiteral("/Temp.jpg")) && !said.contains(ReadDone), qPrintable(said));
        if (disk.isReal())
            QVERIFY2(said.contains(QStringLiteral("พื้นที่ในดิสก์เต็ม")), qPrintable(said));
        QVERIFY(!window.storeButton()->isEnabled());
        QVERIFY(reader.contract.borrower.isEmpty());
        QCOMPARE(fileBytes(picture), good);
        QCOMPARE(leftInImages(), QStringList{QStringLiteral("สมชาย_ใจดี.jpg")});

        // Room again: the card reads; the store's row write fails, the picture stays.
        disk.free();
        messages->shown.clear();
        cardInAgain();
        QCOMPARE(messages->lastText(), ReadDone);
        QVERIFY(window.storeButton()->isEnabled());
        injectFailure(reader.data.customers(), QStringLiteral("full"), QStringLiteral("BEFORE UPDATE ON Customer"),
                      QStringLiteral("database or disk is full"));
        window.storeCardHolder();
        QVERIFY(messages->lastText().contains(QStringLiteral("database or disk is full")));
        QCOMPARE(fileBytes(picture), good);
        QCOMPARE(leftInImages(), QStringList({QStringLiteral("Temp.jpg"), QStringLiteral("สมชาย_ใจดี.jpg")}));

        // Stored: the picture is this card's snapshot, whole.
        removeInjectedFailure(reader.data.customers(), QStringLiteral("full"), QStringLiteral("Customer"));
        window.storeCardHolder();
        QCOMPARE(messages->lastText(), QStringLiteral("Data Saved"));
        QCOMPARE(fileBytes(picture), fileBytes(disk.path() + QStringLiteral("/Temp.jpg")));
        QVERIFY(!QImage(picture).isNull());
        QCOMPARE(reader.data.stored(id, "image1").toString(), QStringLiteral("Images/สมชาย_ใจดี.jpg"));
    }

    // The card is read from the reader picked in the list; until one is picked, from whichever
    // reader holds it (here the second, as behind a contactless slot listed first).
    void readsTheReaderPicked()
    {
        Reader reader;
        MessengerGuard messages;
        messages->answers = {Answer::Ok, Answer::No, Answer::Ok, Answer::No};
        reader.fake->readers = {QStringLiteral("Contactless"), QStringLiteral("Contact")};
        reader.fake->cardReader = QStringLiteral("Contact");
        reader.insert();
        IdCardWindow w;
        QVERIFY(inFront(w));
        QCOMPARE(w.readers()->currentText(), QStringLiteral("Contactless"));
        w.tick();
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown.at(0).text, ReadDone);

        // Picking the empty reader: no card there.
        w.readers()->setCurrentIndex(0);
        emit w.readers()->activated(0);
        w.tick();
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY(w.progress()->isHidden());

        w.readers()->setCurrentIndex(1);
        emit w.readers()->activated(1);
        w.tick();
        QCOMPARE(messages->shown.size(), 4);
        QCOMPARE(messages->shown.at(2).text, ReadDone);
    }

    void aReadThatFailsLeavesNothing_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("photo");
        QTest::addColumn<int>("pulledAt");
        QTest::addColumn<QString>("reason");
        const QString d = sampleCardRecord(QStringLiteral("1101700203451"), true);
        const QByteArray photo = samplePhotoBytes("JPG");
        QTest::newRow("pulled out during the photo") << d << photo << CardCommand::CardPhoto << QString();
        QTest::newRow("pulled out during the record") << d << photo << CardCommand::CardData << QString();
        QTest::newRow("an empty record") << QString() << photo << 0 << QString();
        QTest::newRow("a photo that is no picture") << d << QByteArray("not a picture") << 0 << u"อ่านรูปจากบัตรไม่ได้"_qs;
        QTest::newRow("a record of too few fields") << u"1101700203451#นาย"_qs << photo << 0 << u"26"_qs;
    }
    // Card C read whole, then card D whose read fails in some part: nothing of D or of C stays on
    // the panel or can be stored; the window says to put the card in again, once.
    void aReadThatFailsLeavesNothing()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, photo);
        QFETCH(int, pulledAt);
        QFETCH(QString, reason);
        Reader reader;
        MessengerGuard messages;
        messages->answers = {Answer::Ok, Answer::No};
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert(); // card C
        w.tick();
        QCOMPARE(w.panel()->barcodeText->text(), u'*' + Citizen + u'*');
        QVERIFY(!w.panel()->photo->pixmap().isNull());
        reader.fake->card.reset();
        w.tick();

        messages->shown.clear();
        reader.fake->card = FakeCardLibrary::Card{record, photo}; // card D
        reader.fake->pulledAt = pulledAt;
        w.tick();
        const IdCardPanel *p = w.panel();
        for (const QLabel *shown : {p->nationalId, p->thaiName, p->englishFirst, p->birthThai, p->address, p->barcodeText})
            QVERIFY2(shown->text().isEmpty(), qPrintable(shown->objectName() + u": " + shown->text()));
        QVERIFY(p->photo->pixmap().isNull());
        QVERIFY(p->barcode->pixmap().isNull());
        QVERIFY(!w.storeButton()->isEnabled());
        QVERIFY(w.progress()->isHidden());
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().contains(u"เสียบใหม่อีกครั้ง"_qs), qPrintable(messages->lastText()));
        QVERIFY(messages->lastText().contains(reason));
        w.storeCardHolder();
        QCOMPARE(reader.data.count(), 0);
        w.tick(); // still in the reader: said once
        QCOMPARE(messages->shown.size(), 2); // the store's "no card yet"
    }

    // Only the window in front reads the card: the ID-card window behind another one leaves the
    // card alone, and reads it once it is in front again.
    void onlyTheWindowInFrontReads()
    {
        Reader reader;
        MessengerGuard messages;
        messages->answers = {Answer::Ok, Answer::No};
        IdCardWindow w;
        QVERIFY(inFront(w));
        QWidget other;
        QVERIFY(inFront(other));
        reader.insert();
        const int runsBefore = reader.fake->runs;
        w.tick();
        QCOMPARE(reader.fake->runs, runsBefore);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(inFront(w));
        w.tick();
        QCOMPARE(messages->shown.first().text, ReadDone);
    }

    // A card holder whose Thai name passes what a file name holds is stored all the same: the
    // picture's name is cut by bytes, the numbered one too.
    void longThaiNameIsStored()
    {
        Reader reader;
        MessengerGuard messages;
        QStringList f = sampleCardRecord().split(u'#');
        f[2] = QStringLiteral("ประภาพรรณวดีศรีสวัสดิ์").repeated(3);
        f[4] = QStringLiteral("ณ อยุธยาวงศ์สกุลไทย").repeated(3);
        QVERIFY((f[2] + f[4]).toUtf8().size() > 255);
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert(f.join(u'#'));
        w.tick();
        QCOMPARE(messages->lastText(), QStringLiteral("Data Saved"));
        const QString picture = reader.data.path() + u'/' + reader.data.stored(1, "image1").toString();
        QVERIFY2(QFileInfo(picture).fileName().toUtf8().size() <= 255, qPrintable(picture));
        QVERIFY(QFileInfo(picture).fileName().startsWith(f[2]));
        QVERIFY(fileBytes(picture).startsWith("\xFF\xD8"));

        // Another holder of the same name gets a numbered picture, within the limit too.
        f[0] = QStringLiteral("1101700203451");
        reader.fake->card.reset();
        w.tick();
        reader.insert(f.join(u'#'));
        w.tick();
        QCOMPARE(reader.data.count(), 2);
        const QString second = reader.data.path() + u'/' + reader.data.stored(2, "image1").toString();
        QVERIFY2(QFileInfo(second).fileName().endsWith(u"_2.jpg"_qs), qPrintable(second));
        QVERIFY(QFileInfo(second).fileName().toUtf8().size() <= 255);
        QVERIFY(QFile::exists(second));
    }

    // The customer window's tools menu opens the window while the card reader is switched on.
    void openedFromTheCustomerWindow()
    {
        Reader reader;
        MessengerGuard messages;
        {
            CustomerWindow off;
            QVERIFY(!off.findChild<QAction *>("mnu_IDCard")->isVisible());
        }
        Session::login().useIdCardReader = true;
        CustomerWindow customers;
        QAction *item = customers.findChild<QAction *>("mnu_IDCard");
        QVERIFY(item->isVisible());
        QCOMPARE(item->text(), QStringLiteral("อ่านบัตรประชาชน"));
        item->trigger();
        QCOMPARE(messages->lastText(), QStringLiteral("โปรแกรมประกอบไม่ครบ: ไม่มีหน้าจออ่านบัตรประชาชน (IdCardOpener) ติดตั้งโปรแกรมใหม่ หรือแจ้งผู้ดูแลระบบ"));

        IdCardWindowOpener opener;
        CustomerWindow::setIdCardOpener(&opener);
        item->trigger();
        CustomerWindow::setIdCardOpener(nullptr);
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"IDcard" && w->isVisible())
                window = w;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("ID Card Reader"));
        QCOMPARE(static_cast<IdCardWindow *>(window)->party(), CardParty::Borrower);
        window->close();
        Session::login().useIdCardReader = false;
    }

    // The barcode reads back as the citizen ID, from the bottom upward.
    void barcodeRunsUpward()
    {
        Reader reader;
        MessengerGuard messages;
        messages->answers = {Answer::Ok, Answer::No};
        IdCardWindow w;
        QVERIFY(inFront(w));
        reader.insert();
        w.tick();
        const QImage barcode = w.panel()->barcode->pixmap().toImage();
        QVERIFY(barcode.height() > 3 * barcode.width());
        QCOMPARE(readCode39Upward(barcode), u'*' + Citizen + u'*');
    }
};

QTEST_MAIN(IdCardWindowTest)
#include "tst_idcardwindow.moc"
