#include "common/schema/columns.h"
#include "payments/cardrow.h"
#include "payments/store/paymentstore.h"
#include "payments/store/receiptposting.h"
#include "support/newloandb.h"
#include "testcontracts.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using namespace vonu;

namespace {

const QDate Today(2024, 6, 15);
constexpr int Workstations = 4, ReceiptsEach = 2500, Contracts = 100, FirstReceipt = 1;
// Contracts whose instalment can be paid again and again on one day (a flat one and another).
const QStringList Methods{"0", "3"};

// A loan schema on the server with the receipt counter at FirstReceipt and the penalty steps.
QSqlDatabase newBook(const QString &connection, ServerSettings *server)
{
    *server = newTestServerSchemas();
    QSqlDatabase db = Database::openPrivateServer(connection, *server, server->loanSchema);
    LoanSchema::ensure(db);
    execSql(db, "UPDATE config_setting SET Pre_Recv1 = 'RC', Run_Recv = ?, Ect2_rate = 3, Cal_Int_Follow = 1", {FirstReceipt});
    for (const QString &table : Columns::penaltyTables())
        execSql(db,
                SqlStatement::withName("INSERT INTO {name} (duration, fee) VALUES (30, 15), (60, 18)", table,
                                       Columns::penaltyTables()));
    return db;
}

// testcontracts' contract of that method, under another number.
void addContract(const QSqlDatabase &db, const QString &method, const QString &number)
{
    const QString made = "T-" + method + "-M";
    testcontracts::addContract(db, method, QStringLiteral("เดือน"), Today);
    execSql(db, "UPDATE Policy SET Policy_no = ? WHERE Policy_no = ?", {number, made});
    execSql(db, "UPDATE card SET Policy_no = ? WHERE Policy_no = ?", {number, made});
}

// A contract's card rows, every column but those that name the row, its contract or its receipt.
QStringList cardContents(const QSqlDatabase &db, const QString &number)
{
    QStringList rows;
    for (const CardRow &r : PaymentStore(db).cards(number)) {
        QStringList values;
        for (const QString &c : CardColumns())
            if (c != u"ID" && c != u"Policy_no" && c != u"recv_no")
                values << StoredValue(CardValue(r, c)).toString();
        rows << values.join(u'|');
    }
    return rows;
}

QString contractNumber(int i)
{
    return QStringLiteral("K%1").arg(i, 3, 10, QChar(u'0'));
}

} // namespace

// Several workstations posting receipts on the server at the same time.
class TestContention : public QObject
{
    Q_OBJECT

private slots:
    // Four processes post 2,500 receipts each into 100 contracts, each process going round all
    // of them: the receipt numbers are 10,000 distinct consecutive ones, and every card is what
    // posting its receipts one after another makes.
    void fourWorkstationsPostAtOnce()
    {
        try {
            run();
        } catch (const Failure &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

private:
    void run()
    {
        if (!testsOnServer())
            QSKIP("a server test (VONU_TEST_ENGINE=postgres)");
        ServerSettings server, reference;
        QSqlDatabase db = newBook("contention", &server);
        QSqlDatabase expected = newBook("reference", &reference);
        constexpr int PerContract = Workstations * ReceiptsEach / Contracts;
        {
            Transaction adding(db);
            for (int i = 0; i < Contracts; ++i)
                addContract(db, Methods[i % Methods.size()], contractNumber(i));
            adding.commit();
        }
        for (const QString &method : Methods) {
            addContract(expected, method, "R" + method);
            for (int n = 0; n < PerContract; ++n) {
                const testcontracts::Payment pay = testcontracts::planPayment(expected, "R" + method, Today);
                if (!pay.plan)
                    QFAIL(qPrintable(method + ' ' + QString::number(n) + ' ' + pay.refused->message));
                QVERIFY(PostReceipt(expected, *pay.plan, pay.due.panel.receiptNo));
            }
        }

        std::vector<std::unique_ptr<QProcess>> posters;
        for (int w = 0; w < Workstations; ++w) {
            posters.push_back(std::make_unique<QProcess>());
            posters.back()->setProcessEnvironment(helperEnvironment(server));
            posters.back()->start(QStringLiteral(CONTENTION_POSTER),
                                  {serverArgument(server), QString::number(w * Contracts / Workstations),
                                   QString::number(Contracts), QString::number(ReceiptsEach), Today.toString(Qt::ISODate)});
        }
        QStringList receipts;
        int retried = 0, replanned = 0;
        for (auto &p : posters) {
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            for (const QString &line : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
                if (line.startsWith(QStringLiteral("# retried ")))
                    retried += line.section(u' ', 2).toInt();
                else if (line.startsWith(QStringLiteral("# replanned ")))
                    replanned += line.section(u' ', 2).toInt();
                else
                    receipts << line;
            }
        }
        qInfo("%d writes retried after a lock timeout or deadlock, %d receipts planned again", retried, replanned);

        QCOMPARE(receipts.size(), Workstations * ReceiptsEach);
        QSet<QString> distinct(receipts.begin(), receipts.end());
        QCOMPARE(distinct.size(), receipts.size());
        for (int n = FirstReceipt; n < FirstReceipt + Workstations * ReceiptsEach; ++n)
            QVERIFY2(distinct.contains("RC" + QString::number(n)), qPrintable(QString::number(n)));
        QCOMPARE(scalarSql(db, "SELECT Run_Recv FROM config_setting")->toInt(), FirstReceipt + Workstations * ReceiptsEach);
        // Every receipt is on one paid row, and every card as if its receipts came one at a time.
        QCOMPARE(scalarSql(db, "SELECT COUNT(DISTINCT recv_no) FROM card WHERE recv_no LIKE 'RC%'")->toInt(), receipts.size());
        QStringList cards[2];
        for (int m = 0; m < Methods.size(); ++m)
            cards[m] = cardContents(expected, "R" + Methods[m]);
        for (int i = 0; i < Contracts; ++i)
            QCOMPARE(cardContents(db, contractNumber(i)), cards[i % Methods.size()]);
    }
};

QTEST_GUILESS_MAIN(TestContention)
#include "tst_contention.moc"
