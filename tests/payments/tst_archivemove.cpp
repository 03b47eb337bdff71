#include "payments/store/archivemove.h"

#include "archivesample.h"
#include "common/sqlquery.h"
#include "common/schema/loanschema.h"
#include "support/injectedfailure.h"
#include "support/newloandb.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vonu;
using Direction = ArchiveMove::Direction;

// Moving contracts to the archive and back: every column kept, a contract never half in each
// database, whatever fails.
class TestArchiveMove : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_next = 0;
    QString m_loanPath, m_archivePath;
    QSqlDatabase m_loan, m_archive;
    std::optional<ServerSettings> m_server; // the schemas when the tests run on the server

    ArchiveMove mover() const { return m_server ? ArchiveMove(*m_server) : ArchiveMove(m_loanPath, m_archivePath); }
    // A helper process that moves every contract one way (see archivemover.cpp).
    void startMover(QProcess &process, bool back = false) const
    {
        QStringList args = m_server ? QStringList{serverArgument(*m_server), "-"} : QStringList{m_loanPath, m_archivePath};
        if (back)
            args << "back";
        if (m_server)
            process.setProcessEnvironment(helperEnvironment(*m_server));
        process.start(QStringLiteral(ARCHIVE_MOVER), args);
    }
    QSqlDatabase reopen(const QString &connection, bool archive) const
    {
        if (m_server)
            return Database::openPrivateServer(connection, *m_server, archive ? m_server->archiveSchema : m_server->loanSchema);
        return Database::openPrivate(connection, archive ? m_archivePath : m_loanPath);
    }

    static QList<QVariantList> rows(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {})
    {
        SqlQuery q(db, sql, values);
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.at(i);
            out << row;
        }
        return out;
    }
    // Everything a move may touch, every column.
    static QList<QVariantList> contents(const QSqlDatabase &db)
    {
        return rows(db, "SELECT * FROM Policy ORDER BY PID") + rows(db, "SELECT * FROM card ORDER BY ID");
    }
    static int count(const QSqlDatabase &db, const SqlStatement &sql, const QString &number)
    {
        return scalarSql(db, sql, {number})->toInt();
    }
    // Where a contract of `cards` card rows is: "loan", "archive", or what is wrong.
    QString whereIs(const QString &number, int cards) const
    {
        const int loan = count(m_loan, "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", number) * 1000
            + count(m_loan, "SELECT COUNT(*) FROM card WHERE Policy_no = ?", number);
        const int archive = count(m_archive, "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", number) * 1000
            + count(m_archive, "SELECT COUNT(*) FROM card WHERE Policy_no = ?", number);
        if (loan == 1000 + cards && archive == 0)
            return "loan";
        if (archive == 1000 + cards && loan == 0)
            return "archive";
        return QString("%1: loan %2, archive %3").arg(number).arg(loan).arg(archive);
    }
    static QStringList numbers(int n)
    {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QString("C%1").arg(i, 4, 10, QChar('0'));
        return list;
    }

private slots:
    void init()
    {
        ++m_next;
        m_loanPath = m_dir.filePath(QString("koo%1.mdb").arg(m_next));
        m_archivePath = m_dir.filePath(QString("ClosedPolicy%1.mdb").arg(m_next));
        if (testsOnServer()) {
            m_server = newTestServerSchemas();
            m_loan = reopen(QString("loan%1").arg(m_next), false);
            LoanSchema::ensure(m_loan);
            m_archive = archivesample::newArchiveSchema(*m_server, QString("archive%1").arg(m_next));
            return;
        }
        m_loan = newLoanDatabase(m_loanPath, QString("loan%1").arg(m_next));
        archivesample::newArchive(m_archivePath, "making");
        m_archive = Database::openPrivate(QString("archive%1").arg(m_next), m_archivePath);
    }
    void cleanup()
    {
        m_loan.close();
        m_archive.close();
    }

    // Out and back: both databases as before, every column (PID and the card rows' IDs included);
    // only the contracts asked for move; the payment snapshots stay in the loan database.
    void roundTrip()
    {
        for (const char *number : {"A", "B", "C"})
            archivesample::addContract(m_loan, QString::fromLatin1(number), 4);
        archivesample::addContract(m_loan, "D", 2, true);
        // A gap in PID and in the card IDs.
        execSql(m_loan, "DELETE FROM Policy WHERE Policy_no = 'B'");
        execSql(m_loan, "DELETE FROM card WHERE Policy_no = 'B'");
        archivesample::addContract(m_loan, "B", 3);
        execSql(m_loan, "INSERT INTO LatestPayment (Policy_no, pay_no, PayId) VALUES ('A', 1, 1)");
        const QList<QVariantList> loanBefore = contents(m_loan);
        const QList<QVariantList> archiveBefore = contents(m_archive);
        QCOMPARE(ArchiveMove::closedContracts(m_loan), (QStringList{"A", "B", "C"}));

        ArchiveMoveOutcome out = mover().run(Direction::ToArchive, {"C", "A"});
        QCOMPARE(out.error, QString());
        QCOMPARE(out.moved, (QStringList{"C", "A"}));
        QCOMPARE(whereIs("A", 4), "archive");
        QCOMPARE(whereIs("C", 4), "archive");
        QCOMPARE(whereIs("B", 3), "loan");
        QCOMPARE(ArchiveMove::closedContracts(m_loan), QStringList{"B"});
        QCOMPARE(ArchiveMove::archivedContracts(m_archive), (QStringList{"A", "C"})); // in PID order
        QCOMPARE(rows(m_archive, "SELECT * FROM Policy WHERE Policy_no = 'A'"), QList<QVariantList>{loanBefore[0]}); // PID kept
        QCOMPARE(scalarSql(m_loan, "SELECT COUNT(*) FROM LatestPayment WHERE Policy_no = 'A'")->toInt(), 1);

        out = mover().run(Direction::FromArchive, {"A", "C"});
        QCOMPARE(out.error, QString());
        QCOMPARE(out.moved, (QStringList{"A", "C"}));
        QCOMPARE(contents(m_loan), loanBefore);
        QCOMPARE(contents(m_archive), archiveBefore);
    }

    // Contracts that cannot move stay where they are and are reported; the others move.
    void leftOversAreReported()
    {
        for (const char *number : {"A", "B"})
            archivesample::addContract(m_loan, QString::fromLatin1(number), 2);
        archivesample::addContract(m_loan, "OPEN", 2, true);
        archivesample::addContract(m_archive, "A", 1);                             // already archived
        archivesample::addContract(m_archive, "ARC", 2);                           // to come back
        execSql(m_loan, "INSERT INTO card (Policy_no, pay_no) VALUES ('ARC', 1)"); // a card row of that number
        const QList<QVariantList> archiveA = rows(m_archive, "SELECT * FROM card WHERE Policy_no = 'A'");

        archivesample::addContract(m_loan, "C", 1);
        ArchiveMoveOutcome out = mover().run(Direction::ToArchive, {"A", "GONE", "OPEN", "B", "C"});
        QCOMPARE(out.error, QString());
        QCOMPARE(out.moved, QStringList{"C"});
        QCOMPARE(out.pidInUse, QStringList{"B"});
        QCOMPARE(out.alreadyInTarget, QStringList{"A"});
        QCOMPARE(out.notInSource, QStringList{"GONE"});
        QCOMPARE(out.stillOpen, QStringList{"OPEN"});
        QCOMPARE(whereIs("OPEN", 2), "loan");
        QCOMPARE(count(m_loan, "SELECT COUNT(*) FROM card WHERE Policy_no = ?", "A"), 2);
        QCOMPARE(rows(m_archive, "SELECT * FROM card WHERE Policy_no = 'A'"), archiveA);

        // Back, an open contract moves too; a card row of the number in the target is enough to refuse.
        out = mover().run(Direction::FromArchive, {"ARC", "C"});
        QCOMPARE(out.moved, QStringList{"C"});
        QCOMPARE(out.alreadyInTarget, QStringList{"ARC"});
        QCOMPARE(count(m_archive, "SELECT COUNT(*) FROM card WHERE Policy_no = ?", "ARC"), 2);
    }

    // A target that already uses a card row's ID gives the copies new ones; the rest is kept.
    void cardIdInUseInTheTarget()
    {
        archivesample::addContract(m_loan, "A", 3);
        const int firstId = scalarSql(m_loan, "SELECT MIN(ID) FROM card")->toInt();
        execSql(m_archive, "INSERT INTO card (ID, Policy_no, pay_no) VALUES (?, 'OTHER', 1)", {firstId});
        const QList<QVariantList> before = rows(m_loan, "SELECT pay_no, plan_date, point_config FROM card ORDER BY ID");
        QCOMPARE(mover().run(Direction::ToArchive, {"A"}).moved, QStringList{"A"});
        QCOMPARE(rows(m_archive, "SELECT pay_no, plan_date, point_config FROM card WHERE Policy_no = 'A' ORDER BY ID"), before);
        QCOMPARE(count(m_archive, "SELECT COUNT(*) FROM card WHERE ID = ?", QString::number(firstId)), 1);
    }

    // A write refused part way through a contract: that contract and the others of its
    // transaction stay whole in the loan database; what was committed before is whole in the archive.
    void failureMidMove()
    {
        const QStringList all = numbers(450);
        Transaction adding(m_loan);
        for (const QString &n : all)
            archivesample::addContract(m_loan, n, 5);
        adding.commit();
        injectFailure(m_archive, "refuse", "BEFORE INSERT ON card WHEN NEW.Policy_no = 'C0430' AND NEW.pay_no = 3", "disk full");
        int reported = 0;
        const ArchiveMoveOutcome out = mover().run(Direction::ToArchive, all, [&](int done, int total) {
            QCOMPARE(total, 450);
            reported = done;
        });
        QVERIFY(out.error.contains("disk full"));
        QCOMPARE(reported, 429); // the contracts before the one refused
        QVERIFY(!out.moved.isEmpty());
        QCOMPARE(out.moved, all.mid(0, out.moved.size()));
        QVERIFY(!out.moved.contains("C0430"));
        for (const QString &n : all)
            QCOMPARE(whereIs(n, 5), out.moved.contains(n) ? "archive" : "loan");
    }

    // The move killed at any moment: the engine's recovery leaves each contract whole in one
    // database, and a new move takes up the rest.
    void killedMidMove_data()
    {
        QTest::addColumn<int>("killAfter");
        QTest::newRow("first transaction") << 5;
        QTest::newRow("later") << 150;
        QTest::newRow("near the end") << 290;
    }
    void killedMidMove()
    {
        QFETCH(int, killAfter);
        const QStringList all = numbers(300);
        {
            Transaction t(m_loan);
            for (const QString &n : all)
                archivesample::addContract(m_loan, n, 10);
            t.commit();
        }
        QProcess mover;
        startMover(mover);
        QVERIFY(mover.waitForStarted());
        int done = 0;
        while (done < killAfter && mover.state() == QProcess::Running) {
            mover.waitForReadyRead(100);
            while (mover.canReadLine())
                done = mover.readLine().trimmed().toInt();
        }
        mover.kill();
        mover.waitForFinished();
        QVERIFY2(done >= killAfter, mover.readAllStandardError().constData());

        // New connections roll back what the killed process left unfinished (the server does so
        // when the connection drops).
        cleanup();
        m_loan = reopen(QString("loan-after%1").arg(m_next), false);
        m_archive = reopen(QString("archive-after%1").arg(m_next), true);
        QStringList inArchive;
        for (const QString &n : all) {
            const QString where = whereIs(n, 10);
            QVERIFY2(where == "loan" || where == "archive", qPrintable(where));
            if (where == "archive")
                inArchive << n;
        }
        QCOMPARE(inArchive, all.mid(0, inArchive.size()));
        const ArchiveMoveOutcome rest = this->mover().run(Direction::ToArchive, ArchiveMove::closedContracts(m_loan));
        QCOMPARE(rest.error, QString());
        QCOMPARE(rest.moved, all.mid(inArchive.size()));
        QCOMPARE(rest.alreadyInTarget, QStringList());
        QCOMPARE(ArchiveMove::archivedContracts(m_archive), all);
    }

    // The archive is never created by a move.
    void missingArchive()
    {
        archivesample::addContract(m_loan, "A", 1);
        m_archive.close();
        if (m_server) {
            execSql(m_loan, SqlStatement("DROP SCHEMA {to} CASCADE").withSchemas(m_server->loanSchema, m_server->archiveSchema));
            const ArchiveMoveOutcome out = mover().run(Direction::ToArchive, {"A"});
            QVERIFY2(out.error.contains("Could not find schema"), qPrintable(out.error));
            QVERIFY(!scalarSql(m_loan, "SELECT 1 FROM pg_namespace WHERE nspname = ?", {m_server->archiveSchema}));
        } else {
            QVERIFY(QFile::remove(m_archivePath));
            const ArchiveMoveOutcome out = mover().run(Direction::ToArchive, {"A"});
            QVERIFY(out.error.contains("Could not find file"));
            QVERIFY(!QFile::exists(m_archivePath));
        }
        QCOMPARE(count(m_loan, "SELECT COUNT(*) FROM card WHERE Policy_no = ?", "A"), 1);
    }

    // Two workstations moving at once, one to the archive and one back: both take the two
    // databases' locks in the same order, so neither waits for the other for ever; every
    // contract ends whole in one database.
    void twoMovesAtOnce()
    {
        const QStringList all = numbers(400);
        {
            Transaction t(m_loan);
            for (const QString &n : all.mid(0, 200))
                archivesample::addContract(m_loan, n, 5);
            t.commit();
        }
        {
            Transaction t(m_archive);
            for (const QString &n : all.mid(200))
                archivesample::addContract(m_archive, n, 5);
            t.commit();
        }
        QProcess out, back;
        startMover(out);
        startMover(back, true);
        for (QProcess *p : {&out, &back}) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        for (const QString &n : all) {
            const QString where = whereIs(n, 5);
            QVERIFY2(where == "loan" || where == "archive", qPrintable(where));
        }
    }
};

QTEST_GUILESS_MAIN(TestArchiveMove)
#include "tst_archivemove.moc"
