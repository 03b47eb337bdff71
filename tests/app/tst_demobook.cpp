#include "app/datafolder.h"
#include "app/demodata.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/scopedconnection.h"
#include "common/sqlquery.h"
#include "payments/amountsdue.h"
#include "payments/paymenttotals.h"
#include "payments/receiptplan.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"
#include "payments/store/receiptposting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

struct Book
{
    QSqlDatabase db;
    QDate today;
};

std::vector<PolicyRow> everyContract(const QSqlDatabase &db)
{
    std::vector<PolicyRow> list;
    SqlQuery q(db, "SELECT Policy_no FROM Policy ORDER BY PID");
    while (q.next())
        list.push_back(*PaymentStore(db).contract(q.value("Policy_no").toString()));
    return list;
}

std::vector<CardRow> paidRows(const std::vector<CardRow> &card)
{
    std::vector<CardRow> paid;
    for (const CardRow &row : card)
        if (!row.isUnpaid())
            paid.push_back(row);
    return paid;
}

// The contract as it stood before its first receipt, from its payment snapshots: each paid row as
// it was before its payment, the rows the payments added gone, the contract open.
void rewind(const QSqlDatabase &db, const PolicyRow &policy, const std::vector<CardRow> &card)
{
    const int opening = policy.interes_cal == u"4" ? policy.pay_no : 1;
    std::vector<CardRow> before;
    for (const CardRow &row : card) {
        if (row.pay_no > opening)
            continue;
        before.push_back(row.isUnpaid() ? row : PaymentSnapshots::find(db, policy.Policy_no, row.ID)->row);
    }
    execSql(db, "DELETE FROM card WHERE Policy_no = ?", {policy.Policy_no});
    execSql(db, "DELETE FROM LatestPayment WHERE Policy_no = ?", {policy.Policy_no});
    for (const CardRow &row : before)
        PaymentStore::insertCardRow(db, {row, CardColumns()});
    execSql(db, "UPDATE Policy SET P_status = 1, Close_date = NULL WHERE Policy_no = ?", {policy.Policy_no});
}

// The receipt the payment window posts on `day` for the instalment due, the borrower paying
// `principal` of it.
void postAsTheWindowDoes(const QSqlDatabase &db, const QString &policyNo, const QDate &day, double principal)
{
    const PaymentStore store(db);
    const PolicyRow policy = *store.contract(policyNo);
    const std::vector<CardRow> cards = store.cards(policyNo);
    AmountsDueInput input;
    input.policy = policy;
    input.cards = cards;
    input.settings = store.settings();
    if (policy.Plub_percent && policy.PlubAsTable)
        input.penaltySteps = store.penaltySteps(policy.interes_cal, policy.period_pay);
    input.cutOffDate = input.receiptDate = input.shownDueDate = input.shownNextDueDate = day;
    input.operatorCode = QStringLiteral("admin");
    const Result<AmountsDue> due = ComputeAmountsDue(input);
    QVERIFY2(due, qPrintable(policyNo + u' ' + (due ? QString() : due.refusal().message)));
    PaymentPanel panel = due->panel;
    panel.principal = NumberText(principal);
    panel.total = TotalText(panel);
    const Result<ReceiptPlan> plan = PlanReceipt({.policy = policy,
                                                  .cards = cards,
                                                  .paidIndex = due->rowIndex,
                                                  .panel = panel,
                                                  .today = day,
                                                  .operatorCode = QStringLiteral("admin"),
                                                  .supervisor = false});
    QVERIFY2(plan, qPrintable(policyNo + u' ' + (plan ? QString() : plan.refusal().message)));
    const Result<PostedReceipt> posted = PostReceipt(db, *plan, due->panel.receiptNo);
    QVERIFY2(posted, qPrintable(policyNo + u' ' + (posted ? QString() : posted.refusal().message)));
}

void sameRows(const std::vector<CardRow> &posted, const std::vector<CardRow> &demo, const QString &policyNo)
{
    QCOMPARE(posted.size(), demo.size());
    for (std::size_t i = 0; i < demo.size(); ++i)
        for (const QString &column : CardColumns()) {
            if (column == u"ID" || column == u"recv_no")
                continue;
            QVERIFY2(CardValue(posted[i], column) == CardValue(demo[i], column),
                     qPrintable(policyNo + u' ' + QString::number(demo[i].pay_no) + u' ' + column));
        }
}

// Every file and folder under `dir`, hidden ones included.
QStringList listing(const QString &dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

} // namespace

// Demo books of a few sizes and days, read back: every receipt is the one the payment window
// posts, on a day its borrower could have come.
class TestDemoBook : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void setToday(const QDate &today)
    {
        Clock::setNowSource([today] { return QDateTime(today, QTime(9, 0)); });
    }

private slots:
    void cleanup() { Clock::setNowSource({}); }

    void bookIsOneThePaymentWindowWrites_data()
    {
        QTest::addColumn<int>("customers");
        QTest::addColumn<int>("contracts");
        QTest::addColumn<QDate>("today");
        QTest::newRow("the small demo") << 40 << -1 << QDate(2024, 6, 15);
        QTest::newRow("500 customers, 300 contracts") << 500 << 300 << QDate(2025, 3, 1);
        QTest::newRow("on a leap day") << 100 << 40 << QDate(2024, 2, 29);
    }

    void bookIsOneThePaymentWindowWrites()
    {
        QFETCH(int, customers);
        QFETCH(int, contracts);
        QFETCH(QDate, today);
        setToday(today);
        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(DemoData::make(folder, customers, contracts), QString());
        ScopedConnection demo(QStringLiteral("demo"), QDir(folder).filePath(DataFolder::LoanFile));
        const QSqlDatabase db = demo.db();
        const auto count = [&db](const SqlStatement &sql, const QVariantList &values = {}) {
            return scalarSql(db, sql, values)->toInt();
        };

        QCOMPARE(count("SELECT count(DISTINCT Ref_no) FROM Policy"), count("SELECT count(*) FROM Policy"));
        QCOMPARE(count("SELECT count(*) FROM card WHERE recv_no <> '-' AND (pay_date > ? OR pay_date < plan_date - 1"
                       " OR pay_date IS NULL OR TodayIs <> pay_date OR SystemDateIs <> pay_date)",
                       {IsoDate(today)}),
                 0);
        QCOMPARE(count("SELECT count(*) FROM card c JOIN Policy p USING (Policy_no) WHERE recv_no <> '-'"
                       " AND c.pay_date < p.Policy_date"),
                 0);
        // A borrower is at most ten days late: a daily one catches up a dozen instalments at once,
        // never hundreds.
        QVERIFY(count("SELECT coalesce(max(n), 0) FROM (SELECT count(*) AS n FROM card WHERE recv_no <> '-'"
                      " GROUP BY Policy_no, pay_date)")
                <= 12);
        // Borrowers of the contracts the window takes payments on without an interest run have
        // paid what fell due, but for a week's lateness.
        QCOMPARE(count("SELECT count(*) FROM card c JOIN Policy p USING (Policy_no) WHERE recv_no = '-'"
                       " AND interes_cal IN ('0', '3', '4') AND P_status <> 0 AND plan_date < ?",
                       {IsoDate(today.addDays(-11))}),
                 0);

        // Closed contracts were paid off by their receipts, the last one closing them.
        QVERIFY(count("SELECT count(*) FROM Policy WHERE P_status = 0") >= 1);
        QCOMPARE(count("SELECT count(*) FROM Policy p WHERE P_status = 0 AND (Close_date IS NULL OR Close_date <>"
                       " (SELECT max(pay_date) FROM card c WHERE c.Policy_no = p.Policy_no AND recv_no <> '-')"
                       " OR EXISTS (SELECT 1 FROM card c WHERE c.Policy_no = p.Policy_no AND recv_no = '-'"
                       " AND YodYokMa > 0.005))"),
                 0);

        // Receipt numbers: each once, handed out by their series' counter in the order of their days.
        QMap<QString, QMap<qint64, QDate>> series;
        SqlQuery receipts(db, "SELECT recv_no, pay_date FROM card WHERE recv_no <> '-'");
        const QRegularExpression number(QStringLiteral("^(.*\\D)(\\d+)$"));
        int paid = 0;
        while (receipts.next()) {
            const QRegularExpressionMatch m = number.match(receipts.value("recv_no").toString());
            QVERIFY2(m.hasMatch(), qPrintable(receipts.value("recv_no").toString()));
            QVERIFY2(!series[m.captured(1)].contains(m.captured(2).toLongLong()), qPrintable(receipts.value("recv_no").toString()));
            series[m.captured(1)].insert(m.captured(2).toLongLong(), ParseStoredDate(receipts.value("pay_date").toString()));
            ++paid;
        }
        QVERIFY(paid > 50);
        const QMap<QString, QString> counters = {{"RC1-", "run_recv"}, {"RC2-", "run_recv2"}, {"TAX-", "run_VAT"}};
        for (auto it = series.cbegin(); it != series.cend(); ++it) {
            QCOMPARE(it->firstKey(), 1);
            QCOMPARE(it->lastKey(), qint64(it->size()));
            QVERIFY(std::is_sorted(it->cbegin(), it->cend()));
            QCOMPARE(count(SqlStatement::withName("SELECT {name} FROM config_setting", counters.value(it.key()),
                                                  {"run_recv", "run_recv2", "run_VAT"})),
                     it->size() + 1);
        }

        // Every receipt reads its amount in words and its next due date, as a reprint shows them.
        for (const PolicyRow &policy : everyContract(db))
            for (const CardRow &row : paidRows(PaymentStore(db).cards(policy.Policy_no))) {
                QCOMPARE(row.wordsay, TotalWords(NumberText(*row.Net_pay)));
                QVERIFY(!row.wordsay.isEmpty() && row.Next_Pay.isValid());
            }

        // Replayed through the payment window's posting on a copy of the book, from each
        // contract's state before its first receipt, every receipt writes what the demo wrote.
        const QString copy = QDir(folder).filePath("replay.mdb");
        QVERIFY(QFile::copy(QDir(folder).filePath(DataFolder::LoanFile), copy));
        ScopedConnection replay(QStringLiteral("replay"), copy);
        execSql(replay.db(), "PRAGMA synchronous = OFF"); // a scratch copy: no waiting for the disk
        // Two contracts of each method, period and state: enough to meet every rule that posts.
        QMap<QString, int> replayed;
        for (const PolicyRow &policy : everyContract(db)) {
            const std::vector<CardRow> card = PaymentStore(db).cards(policy.Policy_no);
            const std::vector<CardRow> paidHere = paidRows(card);
            const QString kind = policy.interes_cal + u' ' + policy.period_pay + (policy.P_status ? u" open" : u" closed");
            // A contract keeps the snapshots of its last hundred payments: older ones cannot be rewound.
            if (paidHere.empty() || paidHere.size() > std::size_t(PaymentSnapshots::MostPerContract) || replayed.value(kind) >= 2)
                continue;
            rewind(replay.db(), policy, card);
            for (const CardRow &receipt : paidHere) {
                postAsTheWindowDoes(replay.db(), policy.Policy_no, receipt.pay_date, *receipt.deduc);
                if (QTest::currentTestFailed())
                    return;
            }
            sameRows(PaymentStore(replay.db()).cards(policy.Policy_no), card, policy.Policy_no);
            const PolicyRow posted = *PaymentStore(replay.db()).contract(policy.Policy_no);
            for (const QString &column : QStringList{"P_status", "Close_date", "last_pay", "SystemDate"})
                QVERIFY2(PolicyValue(posted, column) == PolicyValue(policy, column), qPrintable(policy.Policy_no + u' ' + column));
            QCOMPARE(PaymentSnapshots::count(replay.db(), policy.Policy_no), int(paidHere.size()));
            ++replayed[kind];
        }
        const QStringList kinds = replayed.keys();
        QVERIFY2(kinds.size() >= 4 && !kinds.filter("closed").isEmpty(), qPrintable(kinds.join(", ")));
    }

    // A demo that fails part-way (here: contracts whose schedules would end after the year 9999)
    // leaves the folder as it was, whether it did not exist, was empty or held a file of its own.
    void failedDemoLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("holds");
        QTest::newRow("a new folder") << "new/demo" << QStringList{};
        QTest::newRow("an empty folder") << "empty" << QStringList{""};
        QTest::newRow("a folder with a note") << "noted" << QStringList{"note.txt"};
    }

    void failedDemoLeavesTheFolderAsItWas()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, holds);
        QTemporaryDir root;
        const QString target = QDir(root.path()).filePath(folder);
        for (const QString &file : holds) {
            QVERIFY(QDir().mkpath(target));
            if (!file.isEmpty()) {
                QFile note(QDir(target).filePath(file));
                QVERIFY(note.open(QIODevice::WriteOnly));
                note.write("mine");
            }
        }
        const QStringList before = listing(root.path());
        setToday(QDate(9999, 6, 1));
        const QString error = DemoData::make(target, 40);
        QVERIFY(error.contains(QStringLiteral("วันที่ต้องอยู่ระหว่างปี")));
        QCOMPARE(listing(root.path()), before);

        // Put in place, the folder keeps what it held.
        setToday(QDate(2024, 6, 15));
        QCOMPARE(DemoData::make(target, 5), QString());
        for (const QString &file : holds)
            QVERIFY(QFileInfo::exists(QDir(target).filePath(file)));
        QVERIFY(QFileInfo::exists(QDir(target).filePath("vonu.ini")));
        QCOMPARE(listing(root.path()).filter("/.").size(), 0); // nothing of the making left
    }

    // A folder that holds what the demo would write is refused before anything is built (a book
    // of the year 9999 would fail in the building), and left as it was.
    void folderHoldingTheDemosFilesIsRefused_data()
    {
        QTest::addColumn<QString>("held");
        QTest::newRow("a loan database") << "koo.mdb";
        QTest::newRow("a settings file") << "vonu.ini";
        QTest::newRow("a file named as a working folder") << "Images";
        QTest::newRow("a report definition") << "PolicySum.rpt";
    }

    void folderHoldingTheDemosFilesIsRefused()
    {
        QFETCH(QString, held);
        QTemporaryDir root;
        QFile file(root.filePath(held));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        const QStringList before = listing(root.path());
        setToday(QDate(9999, 6, 1));
        const QString error = DemoData::make(root.path(), 40);
        QVERIFY2(error.contains(held), qPrintable(error));
        QCOMPARE(listing(root.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestDemoBook)
#include "tst_demobook.moc"
