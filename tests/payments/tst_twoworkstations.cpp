/*
 * Plays races between two connections to the same loan and customer databases, standing for
 * workstations A and B. Each race from race() has three steps. B reads what its window would show
 * and keeps it in the m_ members; A writes and commits; then B writes from what it kept.
 * secondWriteRefused expects B's write to be refused with a given code and message. It also
 * expects a dump of every table either side can touch, the archive included, to match the dump
 * taken just after A's write. writeOnWhatWasReadIsDone runs B's read and write with no write from
 * A in between and expects the write to succeed.
 */
#include "common/schema/archiveschema.h"
#include "common/schema/columns.h"
#include "common/scopedconnection.h"
#include "contracts/store/contractdeletion.h"
#include "contracts/store/contractreader.h"
#include "contracts/store/contractstore.h"
#include "contracts/store/contractwhereabouts.h"
#include "customers/store/customerlist.h"
#include "customers/store/customerstore.h"
#include "customers/store/customertransfer.h"
#include "payments/store/archivemove.h"
#include "payments/store/interestrunstore.h"
#include "payments/store/paymentcancel.h"
#include "payments/store/receiptposting.h"
#include "payments/store/topupposting.h"
#include "support/otherworkstation.h"
#include "support/shareddatabases.h"
#include "tabledump.h"
#include "testcontracts.h"

#include <QTest>

#include <functional>

using namespace vonu;

namespace {

const QDate Today(2024, 6, 15);
const QDateTime Now(Today, QTime(16, 30));
// The rights pair and supervisor flag that B uses for its top-up and its cancel.
const PaymentActor Supervisor{QStringLiteral("อนุญาต"), QStringLiteral("อนุญาต"), true};

// One race: workstation B's window reads, A writes and commits, then B writes what its window
// showed. The outcome of B's write: nothing for a write that was done.
struct Race
{
    std::function<void()> bReads;
    std::function<void()> aWrites;
    // Returns the refusal when B's write is refused, and empty when the write was done.
    std::function<std::optional<Refusal>()> bWrites;
};

template<typename T>
std::optional<Refusal> refusalOf(const Result<T> &result)
{
    // Turns any Result into the same optional type, so every race's write step can share one
    // signature.
    return result ? std::nullopt : std::optional<Refusal>(result.refusal());
}

} // namespace

// Two workstations on one book, through the stores the windows call: a write applies to what its
// window read, or is refused in Thai and changes nothing; the other workstation's write stands.
// On the server two connections; on the files two connections to one shared folder.
class TestTwoWorkstations : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;
    QString m_folder;
    QSqlDatabase m_a, m_b, m_aCustomers, m_bCustomers;
    // What B's window read, kept between its read and its write.
    testcontracts::Payment m_panel;
    // Optional because only openPanel fills it; topUp dereferences it, so it may only run after
    // openPanel.
    std::optional<TopUpOpening> m_topUp;
    CardRow m_viewed;
    // Shared by the customer races and the contract race; each race sets it in its read step
    // before its write step uses it.
    RowStamp m_read;
    ContractReading m_contract;
    CustomerRow m_customer;

    // Used only when the tests run on files; on the server the archive lives in a schema instead.
    QString archivePath() const { return m_folder + QStringLiteral("/ClosedPolicy.mdb"); }

    void pay(const QString &policyNo, const QString &principal)
    {
        const testcontracts::Payment p = testcontracts::planPayment(m_a, policyNo, Today, principal);
        // A QVERIFY failure here returns only from pay, not from the test; secondWriteRefused
        // checks currentTestFailed after A's step for this reason.
        QVERIFY2(p.plan, p.refused ? qPrintable(p.refused->message) : "");
        // The receipt is posted under the number shown on the planned panel; init's settings start
        // that numbering at RC125.
        QVERIFY(PostReceipt(m_a, *p.plan, p.due.panel.receiptNo));
    }

    // B opens the payment panel, and the top-up over it.
    void openPanel(const QString &policyNo)
    {
        // Plans a payment without naming a principal, so the panel holds only what is due; the
        // top-up opens over that panel.
        m_panel = testcontracts::planPayment(m_b, policyNo, Today);
        QVERIFY(m_panel.plan);
        m_topUp = *OpenTopUp(m_panel.policy, m_panel.cards, m_panel.due.panel);
    }

    std::optional<Refusal> topUp()
    {
        // A top-up of 1000 on T-3-M, posted by B01 with the supervisor's rights, over the opening
        // B read earlier.
        return refusalOf(PostTopUp(m_b, {"T-3-M", *m_topUp, "1000", {}, "B01", Today, Supervisor}));
    }

    // B views the newest paid row, as the paid-instalment view shows it.
    void viewNewest()
    {
        const std::vector<CardRow> cards = PaymentStore(m_b).cards("T-3-M");
        // The row before the last is taken, the last one being the open row. This needs at least
        // two rows, which init's payment RC125 provides.
        m_viewed = cards[cards.size() - 2];
    }

    std::optional<Refusal> cancelViewed()
    {
        // The viewed row's ID and receipt number are passed along, so the store can check that
        // this row is still the newest payment.
        return refusalOf(CancelNewestPayment(m_b, {"T-3-M", Supervisor, "ใส่ยอดผิด", "B01", Now, m_viewed.ID, m_viewed.recv_no}));
    }

    void openCustomer()
    {
        m_customer = *readCustomer(m_bCustomers, 1);
        // The stamp is taken from the values as read, and later handed to save so it can detect a
        // change made since.
        m_read = RowStamp::of(m_customer.values());
    }

    std::optional<Refusal> saveNote()
    {
        // Only the Note changes on a copy of what was read; the stamp still describes the original
        // read.
        CustomerRow typed = m_customer;
        typed.set(u"Note", QStringLiteral("ย้ายไปอยู่ลำปาง"));
        return CustomerStore(m_bCustomers).save(typed, m_read);
    }

    Race race(const QString &name)
    {
        if (name == u"top-up, a receipt meanwhile")
            return {[this] { openPanel("T-3-M"); }, [this] { pay("T-3-M", "5000"); }, [this] { return topUp(); }};
        if (name == u"cancel, another receipt meanwhile")
            return {[this] { viewNewest(); }, [this] { pay("T-3-M", "1000"); }, [this] { return cancelViewed(); }};
        if (name == u"receipt, an interest run meanwhile")
            return {[this] { openPanel("T-1-M"); },
                    [this] { QCOMPARE(InterestRunStore(m_a).run({Today, "A01", {}})->changed, 1); },
                    [this] { return refusalOf(PostReceipt(m_b, *m_panel.plan, m_panel.due.panel.receiptNo)); }};
        if (name == u"customer, another save meanwhile")
            return {[this] { openCustomer(); },
                    [this] {
                        CustomerRow row = *readCustomer(m_aCustomers, 1);
                        const RowStamp read = RowStamp::of(row.values());
                        row.set(u"C_MP", QStringLiteral("0891234567"));
                        QVERIFY(!CustomerStore(m_aCustomers).save(row, read));
                    },
                    [this] { return saveNote(); }};
        if (name == u"customer, an import meanwhile")
            return {[this] { openCustomer(); },
                    [this] {
                        // The import row starts with every column empty and then fills only the
                        // customer code and the phone number.
                        CustomerSheet::ImportRow row{2, QList<std::optional<QVariant>>(CustomerRow::columns().size())};
                        row.values[CustomerRow::indexOf(u"C_code")] = QStringLiteral("K1");
                        row.values[CustomerRow::indexOf(u"C_MP")] = QStringLiteral("0891234567");
                        QCOMPARE(CustomerTransfer(m_aCustomers).import({row}, Today).stored, 1);
                    },
                    [this] { return saveNote(); }};
        if (name == u"contract save, paid off meanwhile")
            return {[this] { m_read = StampOf(*ContractStore(m_b, m_bCustomers).find("T-3-M")); },
                    [this] { pay("T-3-M", "9000"); },
                    [this] {
                        // The window writes its boxes and the contract open.
                        const PolicyValues values{{"Policy_no", "P_note", "P_status"}, {"T-3-M", "โทรนัดแล้ว", 1}};
                        return refusalOf(ContractStore(m_b, m_bCustomers).update("T-3-M", values, m_read));
                    }};
        if (name == u"cancel, moved to the archive meanwhile")
            return {[this] {
                        // init left a balance of 9000, so paying 9000 settles the contract, and a
                        // settled contract is one the archive move takes.
                        pay("T-3-M", "9000"); // paid off: closed, so the archive move takes it
                        viewNewest();
                    },
                    [this] {
                        // On the server the move targets the archive schema; on files it moves
                        // from the loan file into ClosedPolicy.mdb.
                        const ArchiveMove move = testsOnServer() ? ArchiveMove(*Database::currentServer())
                                                                 : ArchiveMove(Database::loan().databaseName(), archivePath());
                        QCOMPARE(move.run(ArchiveMove::Direction::ToArchive, {"T-3-M"}).moved, QStringList{"T-3-M"});
                    },
                    [this] { return cancelViewed(); }};
        if (name == u"top-up, deleted meanwhile")
            return {[this] { openPanel("T-3-M"); },
                    [this] { QVERIFY(!DeleteContract(m_a, {"T-3-M", "ทำสัญญาซ้ำ", "A01", Now, *ReadContract(m_a, "T-3-M")})); },
                    [this] { return topUp(); }};
        if (name == u"delete, a receipt meanwhile")
            return {[this] { m_contract = *ReadContract(m_b, "T-3-M"); },
                    [this] { pay("T-3-M", "500"); },
                    [this] { return DeleteContract(m_b, {"T-3-M", "ทำสัญญาซ้ำ", "B01", Now, m_contract}); }};
        // An unknown race name stops the run instead of returning an empty Race.
        qFatal("no such race");
    }

    // Every row either workstation's write may touch, as text.
    QStringList book() const
    {
        // Covers every table that any race's write may touch, so a refused write that still
        // changed something shows up as a difference.
        QStringList rows = dumpRows(m_a, {"SELECT * FROM card ORDER BY ID", "SELECT * FROM Policy ORDER BY PID",
                                          "SELECT * FROM LatestPayment ORDER BY ID", "SELECT * FROM Log ORDER BY ID",
                                          "SELECT * FROM config_setting"})
            + dumpRows(m_aCustomers, {"SELECT * FROM Customer ORDER BY ID"});
        if (testsOnServer()) {
            const ServerSettings server = *Database::currentServer();
            // The archive is read through its own short-lived connection, from the server schema
            // or from the file, matching where init created it.
            rows += dumpRows(ScopedConnection("archive-dump", server, server.archiveSchema).db(),
                             {"SELECT * FROM Policy ORDER BY PID", "SELECT * FROM card ORDER BY ID"});
        } else {
            rows += dumpRows(ScopedConnection("archive-dump", archivePath()).db(),
                             {"SELECT * FROM Policy ORDER BY PID", "SELECT * FROM card ORDER BY ID"});
        }
        return rows;
    }

private slots:
    void init()
    {
        m_folder = m_folders.open();
        m_a = Database::loan();
        m_aCustomers = Database::customers();
        // B opens separate connections at the same place as A's, so each side commits on its own
        // connection.
        m_b = openDatabaseAt(QStringLiteral("b-loan"), databasePlace(m_a));
        m_bCustomers = openDatabaseAt(QStringLiteral("b-customers"), databasePlace(m_aCustomers));
        if (testsOnServer()) {
            const ServerSettings server = *Database::currentServer();
            ArchiveSchema::ensure(ScopedConnection("archive-schema", server, server.archiveSchema).db());
        } else {
            QVERIFY(!Database::createFile(archivePath()));
            ArchiveSchema::ensure(ScopedConnection("archive-schema", archivePath()).db());
        }
        // A receipt prefix of RC with run number 125 makes the first receipt RC125 and the next
        // RC126, which the delete race's expected message names.
        execSql(m_a, "UPDATE config_setting SET Pre_Recv1 = 'RC', Run_Recv = 125, Cal_Int_Follow = 1");
        // Fills each penalty table with two steps: 15 at a duration of 30 and 18 at 60.
        for (const QString &table : Columns::penaltyTables())
            execSql(m_a, SqlStatement::withName("INSERT INTO {name} (duration, fee) VALUES (30, 15), (60, 18)", table,
                                                Columns::penaltyTables()));
        // Adds two monthly contracts, with methods 1 and 3; the races use T-1-M and T-3-M.
        for (const char *method : {"1", "3"})
            testcontracts::addContract(m_a, QString::fromLatin1(method), QStringLiteral("เดือน"), Today);
        execSql(m_a, "UPDATE Policy SET last_int_cal = last_pay"); // the interest run counts from it
        // A payment of 1000 on T-3-M leaves a balance of 9000 and gives it a paid row for the
        // cancel races to view.
        pay("T-3-M", "1000");                                          // RC125, balance 9,000
        execSql(m_aCustomers, "INSERT INTO Customer (ID, C_code, C_name, C_MP, Note, city_call)"
                              " VALUES (1, 'K1', 'สมชาย', '0811111111', 'ลูกค้าเก่า', 'False')");
    }

    void cleanup()
    {
        m_a = m_b = m_aCustomers = m_bCustomers = QSqlDatabase();
        Database::closeAll();
    }

    void secondWriteRefused_data()
    {
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("says"); // what the message tells the clerk
        QTest::newRow("top-up") << "top-up, a receipt meanwhile" << "changed-elsewhere" << "กรุณาค้นหาสัญญาใหม่";
        QTest::newRow("cancel") << "cancel, another receipt meanwhile" << "not-newest" << "ใบเสร็จเลขที่ RC125";
        QTest::newRow("interest run") << "receipt, an interest run meanwhile" << "changed-elsewhere" << "กรุณาค้นหาสัญญาใหม่";
        QTest::newRow("customer") << "customer, another save meanwhile" << "changed-elsewhere" << "ยังไม่ได้จัดเก็บการแก้ไขนี้";
        QTest::newRow("import") << "customer, an import meanwhile" << "changed-elsewhere" << "ยังไม่ได้จัดเก็บการแก้ไขนี้";
        QTest::newRow("contract") << "contract save, paid off meanwhile" << "changed-elsewhere" << "ยังไม่ได้จัดเก็บการแก้ไขนี้";
        QTest::newRow("archived") << "cancel, moved to the archive meanwhile" << "contract-gone"
                                  << "เมนู เครื่องมือ > เอาสัญญาที่ปิดแล้วกลับมา";
        QTest::newRow("deleted") << "top-up, deleted meanwhile" << "contract-gone" << "โดย A01";
        QTest::newRow("delete") << "delete, a receipt meanwhile" << "changed-elsewhere" << "(รับชำระงวดที่ 2 ใบเสร็จเลขที่ RC126)";
    }
    void secondWriteRefused()
    {
        QFETCH(QString, race);
        QFETCH(QString, code);
        QFETCH(QString, says);
        const Race r = this->race(race);
        r.bReads();
        r.aWrites();
        // A failed check inside A's step only returns from its lambda, so the test stops here
        // rather than judge B's write on a broken setup.
        if (QTest::currentTestFailed())
            return;
        // The baseline is taken after A's write: B's refused write must leave everything exactly
        // as A left it.
        const QStringList afterA = book();
        const std::optional<Refusal> refused = r.bWrites();
        QVERIFY2(refused, "B's write was done over what A wrote");
        // As the window shows it: a contract gone says where it went.
        const Refusal shown = ExplainGoneContract(*refused, m_b, archivePath(), "T-3-M");
        QCOMPARE(shown.code, code);
        // The check is for a containing fragment rather than the whole message; on failure, the
        // full message is printed.
        QVERIFY2(shown.message.contains(says), qPrintable(shown.message));
        QCOMPARE(book(), afterA);
    }

    // Without a write in between, each of B's writes is done: the check refuses only a change.
    void writeOnWhatWasReadIsDone_data()
    {
        QTest::addColumn<QString>("race");
        for (const char *race : {"top-up, a receipt meanwhile", "cancel, another receipt meanwhile",
                                 "receipt, an interest run meanwhile", "customer, another save meanwhile",
                                 "contract save, paid off meanwhile", "delete, a receipt meanwhile"})
            QTest::newRow(race) << race;
    }
    void writeOnWhatWasReadIsDone()
    {
        QFETCH(QString, race);
        const Race r = this->race(race);
        r.bReads();
        const std::optional<Refusal> refused = r.bWrites();
        // The refusal message is printed when a write that should have been done was refused.
        QVERIFY2(!refused, refused ? qPrintable(refused->message) : "");
    }
};

QTEST_GUILESS_MAIN(TestTwoWorkstations)
#include "tst_twoworkstations.moc"
