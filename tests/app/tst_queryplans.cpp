#include "app/datafolder.h"
#include "app/democontracts.h"
#include "app/demodata.h"
#include "common/scopedconnection.h"

#include "common/dates.h"
#include "common/sqlquery.h"
#include "contracts/store/contractsearchstore.h"
#include "customers/customersearch.h"
#include "customers/store/customerlist.h"
#include "customers/store/lookupstore.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/contractfinder.h"
#include "payments/store/paymentcancel.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"
#include "payments/store/receiptposting.h"
#include "payments/store/topupposting.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace vonu;

// The daily actions (find a contract, open its payment panel, post a receipt, save a contract,
// find and pick a customer) run through their stores on a demo folder; every statement they run
// is collected as it runs and read back with EXPLAIN QUERY PLAN (those on the archive on the
// archive file). None may read the whole card, Policy, Customer or Log table, nor a range of their
// rows by key (a count of keys reads an index), but for the few reads listed in wholeReadReason().
class TestQueryPlans : public QObject
{
    Q_OBJECT

    struct Statement
    {
        QString action;
        QString connection;
        QString sql;
        QVariantList values;
    };

    QTemporaryDir m_dir;
    std::unique_ptr<ScopedConnection> m_loan;
    std::unique_ptr<ScopedConnection> m_cust;
    std::unique_ptr<ScopedConnection> m_archive; // explains what the stores read on their own archive connections
    QString m_archivePath;
    QList<Statement> m_seen;

    void collect(const QString &action, const std::function<void()> &run)
    {
        SqlTrace::setObserver([&](const QSqlDatabase &db, const QString &sql, const QVariantList &values) {
            m_seen.append({action, db.connectionName(), sql, values});
        });
        run();
        SqlTrace::setObserver({});
    }

    // Reads that are whole by nature, with the reason they stay fast at a real lender's scale.
    static QString wholeReadReason(const QString &sql)
    {
        if (sql.startsWith(u"SELECT \"Customer\".\"ID\" AS c0") && !sql.contains(u" WHERE "))
            return u"the unfiltered customer list: the keys only, from the code index"_qs;
        if (sql.startsWith(u"SELECT DISTINCT") && sql.contains(u"FROM Policy WHERE P_status"))
            return u"a contract search key's values: each contract once (20,000, not their cards)"_qs;
        if (sql.contains(u"FROM Policy WHERE P_status") && sql.contains(u"LIKE ? ESCAPE"))
            return u"a contract name search: contracts in number order up to the first hit"_qs;
        return {};
    }

    // The plan lines of `s` that read a whole card, Policy or Customer table, or a range of its rows.
    QStringList wholeReads(const Statement &s)
    {
        static const QRegularExpression wholeRead(QStringLiteral("^(SCAN (card|Policy|Customer|Log)\\b"
                                                                 "|SEARCH (card|Policy|Customer|Log) USING INTEGER PRIMARY KEY \\(rowid[<>])"));
        QSqlQuery plan(s.connection.startsWith(u"archive-read") ? m_archive->db() : QSqlDatabase::database(s.connection));
        if (!plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql))
            return {};
        for (const QVariant &v : s.values)
            plan.addBindValue(BindableValue(v));
        if (!plan.exec())
            return {QStringLiteral("cannot explain: ") + s.sql};
        QStringList found;
        while (plan.next())
            if (wholeRead.match(plan.value(3).toString()).hasMatch())
                found.append(plan.value(3).toString());
        return found;
    }

    // Each statement that reads a whole table and is not listed, with its action.
    QStringList offenders()
    {
        QStringList out;
        QSet<QString> done;
        for (const Statement &s : std::as_const(m_seen)) {
            if (done.contains(s.sql) || !wholeReadReason(s.sql).isEmpty())
                continue;
            done.insert(s.sql);
            const QStringList reads = wholeReads(s);
            if (!reads.isEmpty())
                out.append(s.action + u": " + reads.join(u"; ") + u" in " + s.sql);
        }
        return out;
    }

    void runDailyActions()
    {
        const QSqlDatabase loan = m_loan->db();
        const QSqlDatabase cust = m_cust->db();
        const QString policyNo =
            scalarSql(loan, "SELECT MIN(Policy_no) FROM Policy WHERE P_status <> 0 AND interes_cal = '3'")->toString();
        const ContractFinder finder(loan);
        const PaymentStore store(loan);
        collect(u"find"_qs, [&] {
            const std::optional<PolicyRow> contract = store.contract(policyNo);
            QVERIFY(contract);
            const QString values[] = {policyNo, contract->Ku_ID, contract->Ku_Fname, contract->Ku_Lname, contract->Ref_no};
            for (int key = 0; key < 5; ++key) {
                finder.keyValues(SearchKey(key), true);
                QVERIFY2(finder.find(SearchKey(key), values[key], true), qPrintable(values[key]));
            }
        });
        collect(u"contract search"_qs, [&] {
            const std::optional<PolicyRow> contract = store.contract(policyNo);
            QVERIFY(contract);
            const ContractSearchStore search(loan);
            const QString values[] = {policyNo, contract->Ku_ID, contract->Ku_Fname, contract->Ku_Lname, contract->Ref_no};
            for (int key = 0; key < 5; ++key) {
                const std::optional<ContractSearchStore::Hit> hit = search.find(ContractSearchKey(key), values[key]);
                QVERIFY2(hit, qPrintable(values[key]));
                search.find(ContractSearchKey(key), values[key], hit->pid); // Find Next
            }
        });
        std::vector<CardRow> cards;
        AmountsDueInput in;
        collect(u"panel"_qs, [&] {
            in.policy = *store.contract(policyNo);
            cards = store.cards(policyNo);
            in.cards = cards;
            in.settings = store.settings();
            store.penaltySteps(in.policy.interes_cal, in.policy.period_pay);
        });
        const auto post = [&loan, this](const AmountsDueInput &read, const std::vector<CardRow> &rows, bool scheduled) {
            AmountsDueInput due = read;
            due.cutOffDate = due.receiptDate = Clock::today();
            due.operatorCode = u"admin"_qs;
            const Result<AmountsDue> amounts = ComputeAmountsDue(due);
            QVERIFY(amounts);
            PaymentPanel panel = amounts->panel;
            CarryForward(panel);
            panel.total = TotalText(panel);
            const Result<ReceiptPlan> plan = PlanReceipt({due.policy, rows, amounts->rowIndex, panel, Clock::today()});
            QVERIFY(plan);
            QCOMPARE(plan->laterRows.size() > 1, scheduled);
            QVERIFY(PostReceipt(loan, *plan, panel.receiptNo, ArchiveSite::file(m_archivePath)));
        };
        collect(u"posting"_qs, [&] { post(in, cards, false); });
        // A scheduled contract's receipt also checks and writes every row after the one it pays.
        const QString longest =
            scalarSql(loan, "SELECT card.Policy_no FROM card INNER JOIN Policy ON Policy.Policy_no = card.Policy_no"
                            " WHERE card.recv_no = '-' AND Policy.P_status <> 0 GROUP BY card.Policy_no"
                            " ORDER BY COUNT(*) DESC LIMIT 1")
                ->toString();
        collect(u"posting on a schedule"_qs, [&] {
            AmountsDueInput scheduled;
            scheduled.policy = *store.contract(longest);
            const std::vector<CardRow> rows = store.cards(longest);
            scheduled.cards = rows;
            scheduled.settings = store.settings();
            post(scheduled, rows, true);
        });
        collect(u"cancel"_qs, [&] {
            const std::vector<CardRow> now = store.cards(policyNo);
            QVERIFY(PaymentSnapshots::find(loan, policyNo, now[now.size() - 2].ID));
            const CardRow &paid = now[now.size() - 2];
            QVERIFY(CancelNewestPayment(
                loan, {policyNo, {u"อนุญาต"_qs, u"อนุญาต"_qs, true}, u"ทดสอบ"_qs, u"admin"_qs, Clock::now(), paid.ID, paid.recv_no}));
        });
        collect(u"top-up"_qs, [&] {
            const Result<TopUpOpening> opening = OpenTopUp(*store.contract(policyNo), store.cards(policyNo), PaymentPanel());
            QVERIFY(opening);
            QVERIFY(PostTopUp(loan, {policyNo, *opening, u"1000"_qs, {}, u"admin"_qs, Clock::today(), {u"อนุญาต"_qs, u"อนุญาต"_qs}}));
        });
        collect(u"save"_qs, [&] {
            Transaction transaction(loan);
            DemoContracts::addContracts(loan, cust, 100, 13); // the thirteenth is a whole schedule
        });
        // More customers than a find checks first, so each find goes on to the database's rows.
        execSql(cust, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                      " INSERT INTO Customer (C_code, C_name) SELECT 'Z' || i, 'other' FROM n");
        collect(u"customer pick"_qs, [&] {
            CustomerList list(cust);
            list.select({});
            const QString samples[] = {u"123"_qs, u"สมชาย"_qs, u"ทองคำ"_qs, u"0000000012"_qs, u"-234-"_qs,  u"abc"_qs,
                                       u"abc"_qs, u"abc"_qs,   u"5"_qs,     u"01/02/2020"_qs, u"example"_qs};
            for (int key = 0; key < 11; ++key)
                list.find(*CustomerSearch::criterion(key, samples[key]), 0);
            // Find by a code typed whole: short codes that many codes hold, and a longer one.
            for (const QString &code : {u"1"_qs, u"12"_qs, u"z1"_qs, u"Z150"_qs})
                list.find(CustomerSearch::codeEquals(code), 0);
            list.row(0);
            LookupStore(cust).customerSuggestions(u"C_name"_qs, u"สมช"_qs, 20);
        });
    }

private slots:
    void initTestCase()
    {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 6, 15), QTime(9, 0)); });
        const QString folder = m_dir.filePath("demo");
        QCOMPARE(DemoData::make(folder, 100), QString());
        m_loan = std::make_unique<ScopedConnection>("plans:loan", QDir(folder).filePath(DataFolder::LoanFile));
        m_cust = std::make_unique<ScopedConnection>("plans:cust", QDir(folder).filePath(DataFolder::CustomerFile));
        m_archivePath = QDir(folder).filePath(DataFolder::ArchiveFile);
        m_archive = std::make_unique<ScopedConnection>("plans:archive", m_archivePath);
        runDailyActions();
    }

    void cleanupTestCase()
    {
        m_loan.reset();
        m_cust.reset();
        m_archive.reset();
        Clock::setNowSource({});
    }

    void everyActionWasSeen()
    {
        for (const char *action : {"find", "contract search", "panel", "posting", "posting on a schedule", "cancel", "top-up", "save", "customer pick"}) {
            bool seen = false;
            for (const Statement &s : std::as_const(m_seen))
                seen = seen || s.action == QLatin1StringView(action);
            QVERIFY2(seen, action);
        }
    }

    void noDailyStatementReadsAWholeTable()
    {
        const QStringList found = offenders();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n")));
    }

    // The check itself: without the receipt-number index the posting's check reads all cards.
    void aMissingIndexIsCaught()
    {
        execSql(m_loan->db(), "DROP INDEX card_recv_no");
        const QStringList found = offenders();
        execSql(m_loan->db(), "CREATE INDEX card_recv_no ON card (recv_no)");
        QVERIFY(!found.isEmpty());
        QVERIFY2(found.first().startsWith(u"posting: SCAN card"), qPrintable(found.first()));
    }
};

QTEST_GUILESS_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
