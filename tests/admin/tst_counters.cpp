/*
 * Runs two copies of a helper program at once against one fresh loan database. Each copy takes
 * 1000 receipt numbers from the Run_Recv counter and prints one per line. The test then checks
 * that the 2000 numbers are distinct and run on without a gap from the seeded 500. It also checks
 * that the counter is left one past the last number taken.
 */
#include "admin/settingsrow.h"

#include "common/sqlquery.h"
#include "support/newloandb.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;

class TestCounters : public QObject
{
    Q_OBJECT

private slots:
    void twoWorkstationsNeverGetTheSameReceiptNumber()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("koo.mdb");
        QSqlDatabase db = newLoanDatabase(path, "loan");
        // On a server the helper is given the schema name; otherwise it is given the database file
        // path.
        const QString where = testsOnServer() ? scalarSql(db, "SELECT current_schema()")->toString() : path;
        execSql(db, "UPDATE config_setting SET Run_Recv = 500");
        constexpr int PerProcess = 1000;

        QProcess first, second;
        for (QProcess *p : {&first, &second})
            p->start(QStringLiteral(COUNTER_TAKER), {where, QString::number(PerProcess)});
        QSet<qint64> numbers;
        for (QProcess *p : {&first, &second}) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
            int taken = 0;
            for (const QByteArray &line : lines) {
                if (line.isEmpty())
                    continue;
                numbers.insert(line.toLongLong());
                ++taken;
            }
            QCOMPARE(taken, PerProcess);
        }
        QCOMPARE(numbers.size(), 2 * PerProcess);
        QCOMPARE(*std::min_element(numbers.cbegin(), numbers.cend()), 500);
        // Being distinct, with a minimum of 500 and a maximum of 2499, means every number from 500
        // to 2499 was handed out exactly once.
        QCOMPARE(*std::max_element(numbers.cbegin(), numbers.cend()), 500 + 2 * PerProcess - 1);
        QCOMPARE(scalarSql(db, "SELECT Run_Recv FROM config_setting")->toLongLong(), 500 + 2 * PerProcess);
        // The handle is dropped before closeAll so that no handle to the connection outlives it.
        db = QSqlDatabase();
        Database::closeAll();
    }
};

QTEST_GUILESS_MAIN(TestCounters)
#include "tst_counters.moc"
