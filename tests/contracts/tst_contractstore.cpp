/*
 * Exercises ContractStore against a temporary loan database and customer register. It covers
 * creating contracts with their card rows and taking contract and own numbers from the per-kind
 * counters in config_setting. It also covers refusing duplicates, missing numbers and parties that
 * do not match their customer code, editing under a row stamp, and rolling back when a write
 * fails. init seeds the counters at 123, 5 and 12 and registers the sample's parties; counters()
 * renders the three as one string, so each test can see which counter moved. The last test runs
 * two saver processes at once against the same files.
 */
#include "contractsample.h"
#include "support/archivebeside.h"
#include "support/injectedfailure.h"
#include "support/newcustomerdb.h"
#include "support/newloandb.h"
#include "support/otherworkstation.h"

#include "common/dates.h"
#include "common/sqlquery.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class TestContractStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QSqlDatabase m_customers;
    // A fresh store over the test's two connections on each call, built without the archive site
    // that one test passes.
    ContractStore store() const { return ContractStore(m_db, m_customers); }

    // An edit of the contract as stored now, as a window that has just read it saves; its refusal.
    std::optional<Refusal> edit(const QString &number, const PolicyValues &values, const QString &shared = {})
    {
        ContractStore store = this->store();
        // The stamp is read just before the update, so it matches the stored row and only the
        // values and the shared own number decide the outcome. The Result is folded into an
        // optional refusal that is empty on success.
        const Result<RowStamp> written = store.update(number, values, StampOf(*store.find(number)), shared);
        return written ? std::nullopt : std::optional<Refusal>(written.refusal());
    }

    // Reads the first column of the first row as an int; meant for count(*) queries.
    int count(const SqlStatement &sql, const QVariantList &values = {}) { return scalarSql(m_db, sql, values)->toInt(); }
    QString counters()
    {
        // Reads the first row of config_setting; after init this renders as "123 5 12", the
        // counters of the 01-, 02- and 03- kinds.
        SqlQuery q(m_db, "SELECT Run_Policy, Run_Policy2, Run_Policy3 FROM config_setting");
        q.next();
        return QStringLiteral("%1 %2 %3")
            .arg(q.value("Run_Policy").toInt())
            .arg(q.value("Run_Policy2").toInt())
            .arg(q.value("Run_Policy3").toInt());
    }

    // Every written column holds what the save prepared.
    void compareRow(const PolicyValues &written, const QString &number)
    {
        SqlQuery row(m_db, "SELECT * FROM Policy WHERE Policy_no = ?", {number});
        QVERIFY(row.next());
        for (qsizetype i = 0; i < written.columns.size(); ++i) {
            const QString &column = written.columns.at(i);
            const QVariant &expected = written.values.at(i);
            const QVariant stored = row.value(column);
            // The numbers are skipped because the save may replace them (the counter taken at save
            // time, or a held number skipped). Tests check them against the numbers create
            // returns.
            if (column == "Policy_no" || column == "Ref_no")
                continue;
            // Numbers are compared as doubles, so an int written and a double read back still
            // match; everything else is compared as text.
            if (expected.typeId() == QMetaType::Double || expected.typeId() == QMetaType::Int)
                QVERIFY2(stored.toDouble() == expected.toDouble(), qPrintable(column));
            else
                QVERIFY2(stored.toString() == expected.toString(), qPrintable(column));
        }
    }

private slots:
    void init()
    {
        m_db = newLoanDatabase(m_dir.filePath("koo.mdb"), "store");
        m_customers = newCustomerDatabase(m_dir.filePath("QXcustomer.mdb"), "store-customers");
        // A monthly sample built only to register its parties in the customer register; each test
        // builds its own samples.
        NewContract sample = sampleContract("03-", "1", 12);
        registerParties(sample.write.policy, m_customers);
        // Counter 123 belongs to prefix 01-, 5 to 02- and 12 to 03-, as the data of
        // newContractOfEachKindAndMode shows.
        execSql(m_db,
                "UPDATE config_setting SET Run_Policy = 123, Run_Policy2 = 5, Run_Policy3 = 12,"
                " company_name = 'บริษัท เงินดี จำกัด', address1 = '1 ถนนนิมมาน', address2 = 'เชียงใหม่'");
    }
    void cleanup()
    {
        // Handles are released before closeAll, so both files can be deleted.
        m_db = QSqlDatabase();
        m_customers = QSqlDatabase();
        Database::closeAll();
        QFile::remove(m_dir.filePath("koo.mdb"));
        QFile::remove(m_dir.filePath("QXcustomer.mdb"));
    }

    void newContractOfEachKindAndMode_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("counters"); // after the save
        // Each kind raises only its own counter, by one, whatever the mode: 01- the first, 02- the
        // second, 03- the third.
        QTest::newRow("daily 0") << "01-" << "0" << 123LL << "124 5 12";
        QTest::newRow("daily 4") << "01-" << "4" << 123LL << "124 5 12";
        QTest::newRow("weekly 2") << "02-" << "2" << 5LL << "123 6 12";
        QTest::newRow("weekly 4") << "02-" << "4" << 5LL << "123 6 12";
        QTest::newRow("monthly 1") << "03-" << "1" << 12LL << "123 5 13";
        QTest::newRow("monthly 3") << "03-" << "3" << 12LL << "123 5 13";
        QTest::newRow("monthly 4") << "03-" << "4" << 12LL << "123 5 13";
    }
    void newContractOfEachKindAndMode()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, mode);
        QFETCH(qint64, counter);
        // The sample's counter equals the kind's counter in config_setting, so the number shown is
        // the number the save takes.
        const NewContract contract = sampleContract(prefix, mode, counter);
        const Result<StoredNumbers> stored = store().create(contract);
        QVERIFY(stored);
        QCOMPARE(stored->policy_no, contract.shown->policy_no);
        QCOMPARE(stored->ref_no, contract.shown->ref_no);
        QFETCH(QString, counters);
        QCOMPARE(this->counters(), counters);

        compareRow(contract.write.policy, stored->policy_no);
        SqlQuery row(m_db, "SELECT * FROM Policy WHERE Policy_no = ?", {stored->policy_no});
        QVERIFY(row.next());
        QCOMPARE(row.value("Ref_no").toString(), stored->ref_no);
        QCOMPARE(row.value("Company_name").toString(), u"บริษัท เงินดี จำกัด"_qs);
        QCOMPARE(row.value("address2").toString(), u"เชียงใหม่"_qs);
        // The three running dates of a new contract are stored as the same day.
        for (const char *date : {"last_pay", "last_int_cal", "last_cal_after_pay"})
            QCOMPARE(row.value(QLatin1StringView(date)).toString(), QStringLiteral("2024-02-28"));
        QCOMPARE(row.value("P_status").toInt(), 1);
        QCOMPARE(row.value("TAX_Type").toString(), QStringLiteral("1"));
        QVERIFY(row.value("Close_date").isNull());
        QCOMPARE(row.value("K2_name"), QVariant(QStringLiteral(""))); // empty, not Null: the edit load needs a value

        // The card rows are the rules' rows, stored as they are.
        const std::vector<NewCardRow> &rows = contract.write.cardRows;
        // Mode "4" writes the sample's 12 instalment rows; every other mode in the table writes
        // one row.
        QCOMPARE(rows.size(), mode == "4" ? 12u : 1u);
        SqlQuery card(m_db, "SELECT * FROM card WHERE Policy_no = ? ORDER BY pay_no", {stored->policy_no});
        for (const NewCardRow &expected : rows) {
            QVERIFY(card.next());
            QCOMPARE(card.value("pay_no").toInt(), expected.pay_no);
            QCOMPARE(card.value("plan_date").toString(), IsoDate(expected.plan_date));
            // Every card row stores the same calculation and latest-payment date, 2024-03-01,
            // whatever its plan date.
            QCOMPARE(card.value("last_cal_after_pay").toString(), QStringLiteral("2024-03-01"));
            QCOMPARE(card.value("Lastest_PayDate").toString(), QStringLiteral("2024-03-01"));
            QCOMPARE(card.value("YodYokMa").toDouble(), expected.YodYokMa);
            QCOMPARE(card.value("YodYokMa2").toDouble(), expected.YodYokMa2);
            QCOMPARE(card.value("Balance").toDouble(), expected.Balance);
            QCOMPARE(card.value("balance2").toDouble(), expected.balance2);
            // Net_pay is null exactly when the rules left it unset; interest and deduction are
            // compared only when it is set.
            QCOMPARE(card.value("Net_pay").isNull(), !expected.Net_pay);
            if (expected.Net_pay) {
                QCOMPARE(card.value("Net_pay").toDouble(), *expected.Net_pay);
                QCOMPARE(card.value("Interest").toDouble(), *expected.Interest);
                QCOMPARE(card.value("deduc").toDouble(), *expected.deduc);
            }
            // New rows are unpaid: receipt "-" and every payment field null.
            QCOMPARE(card.value("recv_no").toString(), QStringLiteral("-"));
            for (const char *later : {"pay_date", "TodayIs", "plub", "ton_yokma", "EN_recv", "point_config"})
                QVERIFY2(card.value(QLatin1StringView(later)).isNull(), later);
        }
        QVERIFY(!card.next());
        if (mode != "4")
            QCOMPARE(rows.front().plan_date, QDate(2024, 3, 1).addDays(PeriodStepDays(*PeriodFromPrefix(prefix))));
    }

    // Another workstation stored contracts of the kind since this one was set up: the save takes
    // the counter as it now stands, for the number and the own number the window made.
    void theNumberComesFromTheCounterTakenAtTheSave()
    {
        // The counter moves to 14 behind a window that was built with 12.
        execSql(m_db, "UPDATE config_setting SET Run_Policy3 = 14");
        const Result<StoredNumbers> stored = store().create(sampleContract("03-", "1", 12));
        // Both numbers follow the counter as it stands at the save (14), and the counter moves on
        // to 15.
        QCOMPARE(stored->policy_no, QStringLiteral("57-11-03-014"));
        QCOMPARE(stored->ref_no, QStringLiteral("A014"));
        QCOMPARE(count("SELECT count(*) FROM card WHERE Policy_no = '57-11-03-014'"), 1);
        QCOMPARE(counters(), QStringLiteral("123 5 15"));

        // A number typed over the shown one is kept.
        NewContract typed = sampleContract("03-", "1", 15);
        // Only the written Policy_no is replaced; shown still holds the counted number, yet the
        // typed one is stored.
        typed.write.policy.values[typed.write.policy.columns.indexOf("Policy_no")] = QStringLiteral("MY-001");
        QCOMPARE(store().create(typed)->policy_no, QStringLiteral("MY-001"));
    }

    void aDuplicateNumberChangesNothing()
    {
        ContractStore store = this->store();
        NewContract contract = sampleContract("02-", "2", 5);
        // With no shown numbers the written Policy_no is taken as typed, so the second create hits
        // the same number.
        contract.shown.reset(); // as typed by the user
        QVERIFY(store.create(contract));
        const Result<StoredNumbers> again = store.create(contract);
        QVERIFY(!again);
        QCOMPARE(again.refusal().message, u"หมายเลขสัญญาซ้ำ"_qs);
        QCOMPARE(again.refusal().title, u"พบข้อผิดพลาด"_qs);
        // The duplicate is refused before the counter is written: it stays at 6 from the first
        // save rather than reaching 7.
        QCOMPARE(counters(), QStringLiteral("123 6 12")); // not burnt
        QCOMPARE(count("SELECT count(*) FROM Policy"), 1);
        QCOMPARE(count("SELECT count(*) FROM card"), 1);
    }

    // A contract without a number is refused whoever calls the store (a window not started, a
    // number emptied), and nothing changes: no row, no card, the counter as it was.
    void aContractWithoutANumberIsRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("shown");
        QTest::newRow("never made") << "" << false;
        QTest::newRow("blanks typed") << "   " << false;
        QTest::newRow("made empty") << "" << true;
    }
    void aContractWithoutANumberIsRefused()
    {
        QFETCH(QString, number);
        QFETCH(bool, shown);
        NewContract contract = sampleContract("03-", "1", 12);
        // The written number is set to the row's value; shown is either given the same value or
        // dropped, so both paths to an empty number are covered.
        contract.write.policy.values[contract.write.policy.columns.indexOf("Policy_no")] = number;
        if (shown)
            contract.shown->policy_no = number;
        else
            contract.shown.reset();
        const Result<StoredNumbers> refused = store().create(contract);
        QVERIFY(!refused);
        // The refusal's code names the Policy_no field, for the window to focus.
        QCOMPARE(refused.refusal().code, QStringLiteral("Policy_no"));
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(count("SELECT count(*) FROM card"), 0);
        QCOMPARE(counters(), QStringLiteral("123 5 12"));
    }

    // The kind's counter set back below numbers already given: the numbers shown skip to the
    // first value no contract holds, and the save takes that number (also for a window that
    // showed the counter's own) and moves the counter past it.
    void aCounterSetBackNeverGivesAHeldNumber()
    {
        // Stores 03-012 and 03-013, which leaves the monthly counter at 14, and then sets it back
        // to 12.
        QVERIFY(store().create(sampleContract("03-", "1", 12)));
        QVERIFY(store().create(sampleContract("03-", "1", 13)));
        execSql(m_db, "UPDATE config_setting SET Run_Policy3 = 12");
        // From counter 12 the proposal passes the held 012 and 013 and lands on 014, for the
        // contract number and the own number alike.
        const ShownNumbers shown = store().unheldNumbers("57-11-03-012", "A012", 12);
        QCOMPARE(shown.policy_no, QStringLiteral("57-11-03-014"));
        QCOMPARE(shown.ref_no, QStringLiteral("A014"));
        NewContract contract = sampleContract("03-", "1", 14);
        contract.shown = shown;
        const Result<StoredNumbers> stored = store().create(contract);
        QVERIFY(stored);
        QCOMPARE(stored->policy_no, QStringLiteral("57-11-03-014"));
        QCOMPARE(counters(), QStringLiteral("123 5 15"));

        execSql(m_db, "UPDATE config_setting SET Run_Policy3 = 12");
        // A window still showing 012 from the reset counter: 012, 013 and 014 are now held, so the
        // save stores 015 and sets the counter to 16.
        const Result<StoredNumbers> asCounted = store().create(sampleContract("03-", "1", 12));
        QVERIFY(asCounted);
        QCOMPARE(asCounted->policy_no, QStringLiteral("57-11-03-015"));
        QCOMPARE(asCounted->ref_no, QStringLiteral("A015"));
        QCOMPARE(counters(), QStringLiteral("123 5 16"));
    }

    // A closed contract moved to the archive keeps its numbers: the next contract of its kind
    // skips its contract number, the own numbers skip one an archived contract of another kind
    // holds, and one typed is asked about naming the archived contract; its number typed is a
    // duplicate.
    void anArchivedContractsNumbersStayHeld()
    {
        const ArchiveBeside archive = newArchiveBeside(m_db, m_dir.filePath("ClosedPolicy.mdb"), "store-archive");
        // The archive holds weekly 02-05 with own number A05 and daily 01-06 with A06.
        for (const auto &[number, own] : {std::pair{"57-11-02-05", "A05"}, std::pair{"57-11-01-06", "A06"}})
            execSql(archive.db, "INSERT INTO Policy (Policy_no, Ref_no, Ku_name) VALUES (?, ?, 'นายเก่า ปิดแล้ว')",
                    {QString::fromLatin1(number), QString::fromLatin1(own)});
        const ContractStore store(m_db, m_customers, archive.site);
        // The weekly proposal skips the archived 02-05 to 06, and the own number skips A05 and A06
        // to A07.
        const ShownNumbers shown = store.unheldNumbers("57-11-02-05", "A05", 5);
        QCOMPARE(shown.policy_no, QStringLiteral("57-11-02-06"));
        QCOMPARE(shown.ref_no, QStringLiteral("A07"));
        QCOMPARE(store.unheldOwnNumber("A05", 5, 5).text, QStringLiteral("A07"));

        ContractStore saving(m_db, m_customers, archive.site);
        const Result<StoredNumbers> stored = saving.create(sampleContract("02-", "2", 5));
        QVERIFY(stored);
        QCOMPARE(stored->policy_no, QStringLiteral("57-11-02-06"));
        QCOMPARE(stored->ref_no, QStringLiteral("A07"));
        // Only the weekly counter moves, from 5 past the number 6 it gave, to 7.
        QCOMPARE(counters(), QStringLiteral("123 7 12"));

        NewContract typedOwn = sampleContract("03-", "1", 12);
        // A typed own number held in the archive is put to the user as a question naming the
        // archived contract and its holder, not skipped.
        typedOwn.write.policy.values[typedOwn.write.policy.columns.indexOf("Ref_no")] = QStringLiteral("A05");
        const Result<StoredNumbers> asked = saving.create(typedOwn);
        QVERIFY(!asked);
        QCOMPARE(asked.refusal().code, ContractStore::HeldOwnNumber);
        QVERIFY(asked.refusal().message.startsWith(u"เลขสัญญากำหนดเอง A05 มีอยู่แล้วในสัญญาเลขที่ 57-11-02-05 (นายเก่า ปิดแล้ว)"
                                                   u" ซึ่งปิดบัญชีและย้ายไปเก็บที่ฐานข้อมูลรองแล้ว"_qs));
        NewContract typedNumber = sampleContract("01-", "1", 123);
        typedNumber.shown.reset();
        // A typed contract number that the archive holds is a plain duplicate, and no counter
        // moves.
        typedNumber.write.policy.values[typedNumber.write.policy.columns.indexOf("Policy_no")] = QStringLiteral("57-11-01-06");
        const Result<StoredNumbers> duplicate = saving.create(typedNumber);
        QVERIFY(!duplicate);
        QCOMPARE(duplicate.refusal().message, u"หมายเลขสัญญาซ้ำ"_qs);
        QCOMPARE(counters(), QStringLiteral("123 7 12"));
    }

    // A failure at any write leaves the database as it was, the counter included.
    void aFailureAtAnyWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        // Each trigger fails one write: the counter update, the contract row, the first card row,
        // or the third card row after two have gone in.
        QTest::newRow("counter") << "BEFORE UPDATE ON config_setting";
        QTest::newRow("contract row") << "BEFORE INSERT ON Policy";
        QTest::newRow("first card row") << "BEFORE INSERT ON card";
        QTest::newRow("third card row") << "BEFORE INSERT ON card WHEN NEW.pay_no = 3";
    }
    void aFailureAtAnyWriteLeavesNothing()
    {
        QFETCH(QString, trigger);
        injectFailure(m_db, "injected", trigger, "injected");
        // Mode "4" gives twelve card rows, so the third-row trigger fires in the middle of the
        // inserts.
        QVERIFY_THROWS_EXCEPTION(DbFailure, store().create(sampleContract("03-", "4", 12)));
        QCOMPARE(counters(), QStringLiteral("123 5 12"));
        QCOMPARE(count("SELECT count(*) FROM Policy"), 0);
        QCOMPARE(count("SELECT count(*) FROM card"), 0);
        // The connection is usable again: the transaction was rolled back.
        removeInjectedFailure(m_db, "injected", trigger.section(" ON ", 1).section(u' ', 0, 0));
        QVERIFY(store().create(sampleContract("03-", "4", 12)));
    }

    void anEditRewritesTheContractOnly()
    {
        ContractStore store = this->store();
        const NewContract contract = sampleContract("03-", "1", 12);
        const QString number = store.create(contract)->policy_no;
        // The contract is closed and the company name changed before the read, so the test can see
        // that the edit reopens it and keeps the stored company.
        execSql(m_db, "UPDATE Policy SET P_status = 0 WHERE Policy_no = ?", {number});
        execSql(m_db, "UPDATE config_setting SET company_name = 'อื่น'");
        const RowStamp asRead = StampOf(*store.find(number)); // the closed contract, as a window opens it

        // The extra argument 24 comes back below as the stored pay_no.
        NewContract edited = sampleContract("03-", "1", 12, 24);
        PolicyValues &values = edited.write.policy;
        const auto set = [&values](const char *column, const QVariant &value) {
            values.values[values.columns.indexOf(QLatin1StringView(column))] = value;
        };
        set("Amount", 20000.0);
        set("P_note", u"เลื่อนนัด"_qs);
        // Empty fee boxes and no tax option write nothing.
        for (const char *column : {"fee_one_value", "TAX_Type"}) {
            const qsizetype i = values.columns.indexOf(QLatin1StringView(column));
            values.columns.removeAt(i);
            values.values.removeAt(i);
        }
        QVERIFY(store.update(number, values, asRead));
        compareRow(values, number);
        SqlQuery row(m_db, "SELECT * FROM Policy WHERE Policy_no = ?", {number});
        QVERIFY(row.next());
        QCOMPARE(row.value("Amount").toDouble(), 20000.0);
        QCOMPARE(row.value("pay_no").toInt(), 24);
        QCOMPARE(row.value("fee_one_value").toDouble(), 250.0);
        QCOMPARE(row.value("TAX_Type").toString(), QStringLiteral("1"));
        // The edit sets P_status back to 1 from the 0 set above.
        QCOMPARE(row.value("P_status").toInt(), 1); // open again
        QCOMPARE(row.value("Company_name").toString(), u"บริษัท เงินดี จำกัด"_qs);
        QCOMPARE(row.value("last_pay").toString(), QStringLiteral("2024-02-28"));
        // An edit writes no card rows and moves no counter: the 13 is left from the create.
        QCOMPARE(count("SELECT count(*) FROM card"), 1);
        QCOMPARE(counters(), QStringLiteral("123 5 13"));

        // Another number would leave the card without its contract; a contract that is gone is reported.
        set("Policy_no", QStringLiteral("57-11-03-099"));
        // Renaming the contract would leave its card rows without a contract, so the edit is
        // refused and no row appears under the new number.
        QCOMPARE(store.update(number, values, asRead).refusal().title, u"พบข้อผิดพลาด"_qs);
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE Policy_no = '57-11-03-099'"), 0);
        execSql(m_db, "DELETE FROM Policy");
        set("Policy_no", number);
        // With the Policy row deleted, the update reports contract-gone instead of writing a new
        // row.
        QCOMPARE(store.update(number, values, asRead).refusal().code, u"contract-gone"_qs);
    }

    // A party that carries a customer code is that customer: a code of nobody, or another
    // person's names or citizen ID under it, is refused in Thai naming the party, and nothing is
    // written; the register holds 17 (นายสมศักดิ์ รักดี) and 18 (นางสมใจ รักดี).
    void aPartyIsTheCustomerItsCodeNames_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<QString>("focus");
        const QString nobody = u"ไม่มีลูกค้ารหัส 99999 ในทะเบียนลูกค้า จึงจัดเก็บเป็น"_qs;
        QTest::newRow("borrower: a code of nobody") << "Ku_code" << "99999" << nobody + u"ผู้กู้ไม่ได้"_qs << "Ku_code";
        // Code "017" does not reach customer 17: codes are matched as written.
        QTest::newRow("borrower: a code written otherwise") << "Ku_code" << "017" << u"ไม่มีลูกค้ารหัส 017"_qs << "Ku_code";
        QTest::newRow("borrower: another's name") << "Ku_name" << u"นางสุดา สุขสวัสดิ์"_qs
                                                  << u"ชื่อหรือเลขบัตรประชาชนของผู้กู้ ไม่ใช่ของลูกค้ารหัส 17 (นายสมศักดิ์ รักดี)"_qs
                                                  << "Ku_code";
        QTest::newRow("borrower: another's citizen ID") << "Ku_ID" << "3100000000018"
                                                        << u"ชื่อหรือเลขบัตรประชาชนของผู้กู้ ไม่ใช่ของลูกค้ารหัส 17"_qs << "Ku_code";
        QTest::newRow("borrower: another's hidden first name") << "Ku_Fname" << u"สุดา"_qs
                                                               << u"ชื่อหรือเลขบัตรประชาชนของผู้กู้ ไม่ใช่"_qs << "Ku_code";
        // Extra spaces in the name line still match the customer's name.
        QTest::newRow("borrower: the name line as a card writes it") << "Ku_name" << u"นาย สมศักดิ์  รักดี"_qs << "" << "";
        QTest::newRow("guarantor 1: a code of nobody") << "K1_code" << "99999" << nobody + u"ผู้ค้ำประกัน1ไม่ได้"_qs << "K1_code";
        QTest::newRow("guarantor 1: another's name") << "K1_name" << u"นายสมศักดิ์ รักดี"_qs
                                                     << u"ชื่อหรือเลขบัตรประชาชนของผู้ค้ำประกัน1 ไม่ใช่ของลูกค้ารหัส 18"_qs
                                                     << "K1_code";
        // An empty guarantor code skips the register check, so a guarantor typed without a code is
        // stored.
        QTest::newRow("guarantor 1 typed without a code") << "K1_code" << "" << "" << "";
        QTest::newRow("guarantor 2: a code of nobody") << "K2_code" << "99999" << nobody + u"ผู้ค้ำประกัน2ไม่ได้"_qs << "K2_code";
        QTest::newRow("guarantor 2: the borrower's code with no name") << "K2_code" << "17"
                                                                      << u"ของผู้ค้ำประกัน2 ไม่ใช่ของลูกค้ารหัส 17"_qs << "K2_code";
    }
    void aPartyIsTheCustomerItsCodeNames()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        NewContract contract = sampleContract("03-", "1", 12);
        PolicyValues &p = contract.write.policy;
        // Each row changes one column of the sample, whose borrower is customer 17 and first
        // guarantor customer 18.
        p.values[p.columns.indexOf(column)] = value;
        const Result<StoredNumbers> stored = store().create(contract);
        QCOMPARE(stored.ok(), refusal.isEmpty());
        if (!stored) {
            QVERIFY2(stored.refusal().message.contains(refusal), qPrintable(stored.refusal().message));
            QCOMPARE(stored.refusal().code, focus);
            QCOMPARE(stored.refusal().title, u"พบข้อผิดพลาด"_qs);
        }
        // A refusal writes no row and leaves the monthly counter at 12; a success stores one row
        // and moves the counter to 13.
        QCOMPARE(count("SELECT count(*) FROM Policy"), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(counters(), refusal.isEmpty() ? QStringLiteral("123 5 13") : QStringLiteral("123 5 12"));
    }

    // An edit checks a party it changes; one left as stored passes, whatever the register says
    // of that person now (a customer renamed since keeps his contracts editable).
    void anEditChecksTheChangedParties()
    {
        ContractStore store = this->store();
        NewContract contract = sampleContract("03-", "1", 12);
        const QString number = store.create(contract)->policy_no;
        // Customer 17 is renamed in the register after the save; the unchanged borrower must still
        // pass an edit.
        execSql(m_customers, "UPDATE Customer SET C_Sname = 'สุขใจ' WHERE C_code = '17'");
        PolicyValues values = contract.write.policy;
        values.values[values.columns.indexOf("Policy_no")] = number;
        values.values[values.columns.indexOf("P_note")] = u"เลื่อนนัด"_qs;
        // Only P_note changes, so no party is checked and the edit is stored.
        QVERIFY(!edit(number, values));
        // Changing K1_code to an unknown code is refused, and nothing of that edit is written: the
        // stored 18 and the note from the first edit remain.
        values.values[values.columns.indexOf("K1_code")] = QStringLiteral("99999");
        const std::optional<Refusal> refused = edit(number, values);
        QVERIFY(refused);
        QCOMPARE(refused->code, QStringLiteral("K1_code"));
        QCOMPARE(scalarSql(m_db, "SELECT K1_code FROM Policy")->toString(), QStringLiteral("18"));
        QCOMPARE(scalarSql(m_db, "SELECT P_note FROM Policy")->toString(), u"เลื่อนนัด"_qs);
    }

    // Three kinds numbered with one receipt prefix from counters of their own: each proposal
    // skips the own numbers other contracts hold, so no two documents print one number unasked.
    void ownNumberProposalsSkipNumbersHeld()
    {
        // With all three counters at 1, the kinds take A01, A02 and A03 from the one shared
        // prefix, each skipping what the earlier saves hold.
        execSql(m_db, "UPDATE config_setting SET Run_Policy = 1, Run_Policy2 = 1, Run_Policy3 = 1");
        QStringList stored;
        for (const char *prefix : {"01-", "02-", "03-"})
            stored << store().create(sampleContract(QLatin1StringView(prefix), "1", 1))->ref_no;
        QCOMPARE(stored, (QStringList{"A01", "A02", "A03"}));
        // Given counter 2, the proposal passes the held A02 and A03, lands on A04 and reports
        // counter 4; the stored counters stay as they were.
        const OwnNumber next = store().unheldOwnNumber("A01", 1, 2);
        QCOMPARE(next.text, QStringLiteral("A04"));
        QCOMPARE(next.counter, 4);
        QCOMPARE(counters(), QStringLiteral("2 2 2"));
    }

    // A large book holds a long run of own numbers, across the widths the counter text takes
    // ("A09", "A099", "A0999", "A1000"): the proposal passes the whole run, and the save keeps
    // what was proposed instead of searching the run again.
    void ownNumberProposalsPassAnyRunOfNumbersHeld()
    {
        // Rows A + CounterText(1..1200) cover every width CounterText produces across that range.
        for (int held = 1; held <= 1200; ++held)
            execSql(m_db, "INSERT INTO Policy (Policy_no, Ref_no) VALUES (?, ?)",
                    {QStringLiteral("held-%1").arg(held), QString(u'A' + CounterText(held))});
        // Starting from 123, the proposal walks past the whole run up to A1201.
        const OwnNumber proposed = store().unheldOwnNumber("A0123", 123, 123);
        QCOMPARE(proposed.text, QStringLiteral("A1201"));
        QCOMPARE(proposed.counter, 1201);

        NewContract contract = sampleContract("01-", "1", 123);
        // The shown and the written own number both carry the proposal, so the save takes it as it
        // is.
        contract.shown->ref_no = proposed.text;
        contract.shown->refCounter = proposed.counter;
        PolicyValues &p = contract.write.policy;
        p.values[p.columns.indexOf("Ref_no")] = proposed.text;
        QCOMPARE(store().create(contract)->ref_no, QStringLiteral("A1201"));
        // Proposed again and taken meanwhile by another contract: the next one.
        p.values[p.columns.indexOf("Policy_no")] = contract.shown->policy_no = ContractNumber(QDate(2014, 11, 13), "01-", 124);
        contract.shown->counter = 124;
        QCOMPARE(store().create(contract)->ref_no, QStringLiteral("A1202"));
    }

    // An own number another contract holds is stored only when the user agreed to it: the
    // refusal is the question, naming that contract; an edit that keeps its number is not asked.
    void anOwnNumberHeldIsStoredOnlyWhenAgreed()
    {
        ContractStore store = this->store();
        NewContract first = sampleContract("01-", "1", 123);
        const QString held = store.create(first)->policy_no;
        NewContract second = sampleContract("03-", "1", 12);
        PolicyValues &p = second.write.policy;
        // A0123 is the own number the first save took from daily counter 123.
        p.values[p.columns.indexOf("Ref_no")] = QStringLiteral("A0123");
        const Result<StoredNumbers> refused = store.create(second);
        QVERIFY(!refused);
        QCOMPARE(refused.refusal().code, ContractStore::HeldOwnNumber);
        QCOMPARE(refused.refusal().message, u"เลขสัญญากำหนดเอง A0123 มีอยู่แล้วในสัญญาเลขที่ "_qs + held
                                                + u" (นายสมศักดิ์ รักดี) เอกสารของสองสัญญาจะพิมพ์เลขเดียวกัน ต้องการจัดเก็บเลขนี้ซ้ำหรือไม่ (ตอบ No เพื่อกลับไปแก้เลข)"_qs);
        // The refused save leaves the monthly counter at 12; only the first save's daily counter
        // moved.
        QCOMPARE(counters(), QStringLiteral("124 5 12"));
        // Agreeing means passing the held own number as sharedOwnNumber; the same create then
        // stores a second A0123.
        second.sharedOwnNumber = QStringLiteral("A0123");
        const QString number = store.create(second)->policy_no;
        QCOMPARE(count("SELECT count(*) FROM Policy WHERE Ref_no = 'A0123'"), 2);

        // An edit: kept as it is, not asked; changed to a number held, asked.
        p.values[p.columns.indexOf("Policy_no")] = number;
        // The number is kept as stored, so no question is asked even though another contract holds
        // A0123.
        QVERIFY(!edit(number, p));
        p.values[p.columns.indexOf("Ref_no")] = QStringLiteral("A9");
        // Changing to A9, which no other contract holds, is stored without a question.
        QVERIFY(!edit(number, p));
        p.values[p.columns.indexOf("Ref_no")] = QStringLiteral("A0123");
        // Changing back to A0123 is refused and A9 stays; passing A0123 as the shared number lets
        // the edit through.
        QCOMPARE(edit(number, p)->code, ContractStore::HeldOwnNumber);
        QCOMPARE(scalarSql(m_db, "SELECT Ref_no FROM Policy WHERE Policy_no = ?", {number})->toString(), QStringLiteral("A9"));
        QVERIFY(!edit(number, p, QStringLiteral("A0123")));
    }

    void twoWorkstationsSavingAtOnceStoreDifferentNumbers()
    {
        // Two processes each save 40 contracts to the same files at once. All 80 numbers must come
        // back distinct, each with card rows, and the weekly counter must end at 5 + 80.
        constexpr int PerProcess = 40;
        const QString place = databasePlace(m_db);
        QProcess first, second;
        for (QProcess *p : {&first, &second})
            p->start(QStringLiteral(CONTRACT_SAVER), {place, databasePlace(m_customers), QString::number(PerProcess)});
        QSet<QString> numbers;
        for (QProcess *p : {&first, &second}) {
            // Waits up to two minutes for each process.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            for (const QByteArray &line : p->readAllStandardOutput().split('\n'))
                if (!line.isEmpty())
                    numbers.insert(QString::fromUtf8(line));
        }
        QCOMPARE(numbers.size(), 2 * PerProcess);
        QCOMPARE(count("SELECT count(*) FROM Policy"), 2 * PerProcess);
        QCOMPARE(count("SELECT count(DISTINCT Policy_no) FROM card"), 2 * PerProcess);
        QCOMPARE(counters(), QStringLiteral("123 %1 12").arg(5 + 2 * PerProcess));
    }
};

QTEST_GUILESS_MAIN(TestContractStore)
#include "tst_contractstore.moc"
