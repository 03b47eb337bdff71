/*
 * Checks that the demo's bulk card writer leaves the same card and LatestPayment rows as the
 * payment store's one-row-at-a-time writes. Two fresh loan databases get the same rows: one
 * through PaymentStore::insertCardRow and PaymentSnapshots::save per row, the other through one
 * DemoCardWriter inside a single committed transaction. Both are then dumped with each column's
 * name, stored type and value, and compared. A receipt number set afterwards is applied to each
 * database in its own way and compared again.
 */
#include "app/democardwriter.h"
#include "app/demoreceipts.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"
#include "contracts/cardrows.h"
#include "payments/store/paymentsnapshots.h"
#include "payments/store/paymentstore.h"
#include "support/newloandb.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

namespace {

// Every column of every row of `table` with its stored type, in ID order.
QStringList dump(const QSqlDatabase &db, const QString &table)
{
    QStringList rows;
    // The table name is passed along with the only names it may take, so dump serves card and
    // LatestPayment alone.
    SqlQuery q(db, SqlStatement::withName("SELECT * FROM {name} ORDER BY ID", table, {"card", "LatestPayment"}));
    while (q.next()) {
        const QSqlRecord record = q.record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            const QStringList tables = {"card", "LatestPayment"};
            // The stored type is asked for separately, with pg_typeof on a server and SQLite's
            // typeof otherwise, so a value kept as text where the store keeps a number differs
            // even when both read back as the same string.
            const SqlStatement typeOf =
                SqlDialect::onServer(db)
                ? SqlStatement::withTableColumns("SELECT CAST(pg_typeof({names}) AS TEXT) FROM {name} WHERE ID = ?", table,
                                                 tables, {name}, {name})
                : SqlStatement::withTableColumns("SELECT typeof({names}) FROM {name} WHERE ID = ?", table, tables, {name}, {name});
            // One extra query per cell, picked by the current row's ID.
            const QString type = scalarSql(db, typeOf, {q.value("ID")})->toString();
            // A cell reads like recv_no=text:RC2-41 under SQLite, and a row joins its cells with
            // '|'.
            columns << name + u'=' + type + u':' + record.value(i).toString();
        }
        rows << columns.join(u'|');
    }
    return rows;
}

// A paid row holding a value in every column, and an unpaid one holding the fewest.
std::vector<CardRow> rows()
{
    // The fractional amounts (10000.5, 950.25, 100.125, 16.5) would show in the dump if either
    // writer rounded them or stored them as integers.
    const auto made = NewContractCardRows({.Policy_no = QStringLiteral("03-6701/0001"),
                                           .Amount = 10000.5,
                                           .ppp = 950.25,
                                           .pay_no = 3,
                                           .total_payback = 11403,
                                           .Int_Periodly = 100.125,
                                           .Fee_periodly = 16.5,
                                           .Policy_date = QDate(2024, 3, 10),
                                           .First_pay_date = QDate(2024, 4, 10),
                                           .period = ContractPeriod::Monthly,
                                           .mode = InterestMethod::FlatFixedAtOpening});
    std::vector<CardRow> list = DemoCardRows(*made, QStringLiteral("03-6701/0001"), 7);
    // Only the first row is turned into a paid one; the others stay as the new contract made them.
    CardRow &paid = list[0];
    // The three dates are kept equal, as every demo receipt has them.
    paid.pay_date = paid.TodayIs = paid.SystemDateIs = QDate(2024, 4, 11);
    paid.Next_Pay = QDate(2024, 5, 10);
    paid.Previus_Pay = QStringLiteral("10/03/2567");
    // Each optional amount is set to zero rather than left empty, so a writer that wrote NULL for
    // a zero would differ from the store; plub alone then gets a non-zero value.
    for (std::optional<double> CardRow::*amount :
         {&CardRow::plub, &CardRow::discount, &CardRow::ton_yokma, &CardRow::int_yokma, &CardRow::fee_yokma, &CardRow::plub_yokma,
          &CardRow::follow_yokma, &CardRow::ton_fwd, &CardRow::int_fwd, &CardRow::fee_fwd, &CardRow::plub_fwd,
          &CardRow::follow_fwd, &CardRow::ect2, &CardRow::ect3})
        paid.*amount = 0;
    paid.plub = 12.5;
    paid.recv_no = QStringLiteral("RC2-41");
    paid.EN_recv = QStringLiteral("admin");
    paid.C_Note = QStringLiteral("หมายเหตุ");
    paid.wordsay = QStringLiteral("หนึ่งพันบาทถ้วน");
    paid.pay_type = QStringLiteral("เงินสด");
    paid.bank = QStringLiteral("กรุงไทย");
    paid.cheq_no = QStringLiteral("0012");
    paid.point_config = QStringLiteral("0");
    return list;
}

} // namespace

// The demo's writer leaves exactly the rows the stores write through the data layer.
class TestDemoCardWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void writesTheRowsTheStoresWrite()
    {
        const QSqlDatabase byStore = newLoanDatabase(m_dir.filePath("store.db"), "store");
        const QSqlDatabase direct = newLoanDatabase(m_dir.filePath("direct.db"), "direct");
        const std::vector<CardRow> card = rows();
        for (const CardRow &row : card) {
            PaymentStore::insertCardRow(byStore, {row, CardColumns()});
            PaymentSnapshots::save(byStore, row);
        }
        {
            // The writer's rows and snapshots go in under one transaction, committed before the
            // dumps read them; the braces end the Transaction once it has committed.
            Transaction transaction(direct);
            DemoCardWriter writer(direct);
            writer.writeRows(card);
            writer.writeSnapshots(card);
            transaction.commit();
        }
        QCOMPARE(dump(direct, "card"), dump(byStore, "card"));
        QCOMPARE(dump(direct, "LatestPayment"), dump(byStore, "LatestPayment"));

        // A receipt number given later lands in its row only.
        execSql(byStore, "UPDATE card SET recv_no = 'RC2-42' WHERE ID = 8");
        // ID 8 names the same row in both databases only because both were filled with the same
        // rows in the same order.
        DemoCardWriter(direct).setReceiptNumber(8, QStringLiteral("RC2-42"));
        QCOMPARE(dump(direct, "card"), dump(byStore, "card"));
    }
};

QTEST_GUILESS_MAIN(TestDemoCardWriter)
#include "tst_democardwriter.moc"
