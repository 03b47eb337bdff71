#include "app/democardwriter.h"

#include "common/dates.h"
#include "common/sqlquery.h"
#include "contracts/cardrows.h"
#include "support/newloandb.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// The card rows as the contract store writes them through Qt, then paid by one statement: the
// demo's writer must leave exactly these rows.
void writeThroughQt(const QSqlDatabase &db, const QString &policyNo, const std::vector<NewCardRow> &rows,
                    const DemoPayment *payment)
{
    const auto optional = [](const std::optional<double> &value) { return value ? QVariant(*value) : QVariant(); };
    for (const NewCardRow &row : rows)
        execSql(db,
                "INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay, Lastest_PayDate, YodYokMa,"
                " YodYokMa2, deduc, Interest, Fee, Net_pay, Balance, balance2, recv_no)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {policyNo, row.pay_no, IsoDate(row.plan_date), IsoDate(row.last_cal_after_pay), IsoDate(row.Lastest_PayDate),
                 row.YodYokMa, row.YodYokMa2, optional(row.deduc), optional(row.Interest), optional(row.Fee),
                 optional(row.Net_pay), row.Balance, row.balance2, row.recv_no});
    if (payment)
        execSql(db,
                "UPDATE card SET pay_date = MIN(plan_date, ?), TodayIs = MIN(plan_date, ?),"
                " SystemDateIs = MIN(plan_date, ?), recv_no = ? || CAST(? + pay_no AS TEXT),"
                " EN_recv = 'admin', pay_type = 'เงินสด' WHERE Policy_no = ? AND (? OR plan_date < ?)",
                {payment->today, payment->today, payment->today, payment->prefix, payment->counter - 1, policyNo, payment->closed,
                 payment->today});
}

// Every column of every card row with its stored type, in row order.
QStringList cardDump(const QSqlDatabase &db)
{
    QStringList rows;
    SqlQuery q(db, "SELECT * FROM card ORDER BY ID");
    while (q.next()) {
        const QSqlRecord record = q.record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            const QString type =
                scalarSql(db, SqlStatement::withName("SELECT typeof({name}) FROM card WHERE ID = ?", name, QStringList{name}),
                          {q.value("ID")})
                    ->toString();
            columns << name + u'=' + type + u':' + record.value(i).toString();
        }
        rows << columns.join(u'|');
    }
    return rows;
}

} // namespace

class TestDemoCardWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void writesTheRowsTheStoreAndThePaymentWould_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("closed");
        QTest::newRow("schedule, due rows paid")
            << int(InterestMethod::FlatFixedAtOpening) << int(ContractPeriod::Weekly) << true << false;
        QTest::newRow("schedule, paid off") << int(InterestMethod::FlatFixedAtOpening) << int(ContractPeriod::Monthly) << true
                                            << true;
        QTest::newRow("schedule, unpaid") << int(InterestMethod::FlatFixedAtOpening) << int(ContractPeriod::Daily) << false
                                          << false;
        QTest::newRow("opening row") << int(InterestMethod::ReducingWhenPaid) << int(ContractPeriod::Monthly) << false << false;
    }

    void writesTheRowsTheStoreAndThePaymentWould()
    {
        QFETCH(int, mode);
        QFETCH(int, period);
        QFETCH(bool, paid);
        QFETCH(bool, closed);
        const QString policyNo = QStringLiteral("03-6701/0001");
        const auto rows = NewContractCardRows({.Policy_no = policyNo,
                                               .Amount = 10000.5,
                                               .ppp = 950.25,
                                               .pay_no = 12,
                                               .total_payback = 11403,
                                               .Int_Periodly = 100.125,
                                               .Fee_periodly = 16.5,
                                               .Policy_date = QDate(2024, 3, 10),
                                               .First_pay_date = QDate(2024, 4, 10),
                                               .period = ContractPeriod(period),
                                               .mode = InterestMethod(mode)});
        QVERIFY(rows);
        const DemoPayment payment{
            .today = QStringLiteral("2024-04-20"), .closed = closed, .prefix = QStringLiteral("RC1-"), .counter = 41};
        const DemoPayment *const pays = paid ? &payment : nullptr;

        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u',');
        const QSqlDatabase byQt = newLoanDatabase(m_dir.filePath(tag + "-qt.db"), tag + "-qt");
        const QSqlDatabase direct = newLoanDatabase(m_dir.filePath(tag + "-direct.db"), tag + "-direct");
        writeThroughQt(byQt, policyNo, *rows, pays);
        DemoCardWriter writer(direct);
        const DemoPaid result = writer.write(policyNo, *rows, pays);

        QCOMPARE(cardDump(direct), cardDump(byQt));
        const int paidRows = scalarSql(byQt, "SELECT count(*) FROM card WHERE recv_no <> '-'")->toInt();
        QCOMPARE(result.rows, paidRows);
        QCOMPARE(result.lastPayDate,
                 scalarSql(byQt, "SELECT coalesce(MAX(pay_date), '') FROM card WHERE recv_no <> '-'")->toString());
        if (paid)
            QVERIFY(paidRows > 0 && (closed ? paidRows == int(rows->size()) : paidRows < int(rows->size())));
    }
};

QTEST_GUILESS_MAIN(TestDemoCardWriter)
#include "tst_democardwriter.moc"
