#include "windowdriver.h"

#include "common/report/reportengine.h"
#include "common/report/reportpreview.h"
#include "payments/statementprint.h"
#include "support/testprintserver.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

// Printing to a real print queue, a scheduler of the test's own: what the queue printed (its
// pages and their paper), and what the program marks and says when the queue takes a job,
// refuses it or is paused.
class TestPrintQueue : public PaymentWindowTest
{
    Q_OBJECT

    std::unique_ptr<TestPrintServer> m_server;

    int waiting(const QString &policyNo)
    {
        return scalarSql(db(), SqlStatement("SELECT COUNT(*) FROM card WHERE Policy_no = ? AND point_config = '0'"), {policyNo})
            ->toInt();
    }

    // "การ์ดแบบ PASSBOOK" → "พิมพ์" → OK.
    void printPassbook()
    {
        find<QPushButton>("Command18")->click();
        find<QRadioButton>("Option6")->click();
        find<QPushButton>("Command26")->click();
        QCOMPARE(m_messages->get().shown.first().title, "Check Printer");
    }

    // The message after the "Check Printer" prompt: the print's own.
    QList<Message> saidAfterPrompt() const { return m_messages->get().shown.mid(1); }

    // The print dialog that opens next is answered "Print" as it stands.
    static void acceptNextPrintDialog()
    {
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                timer->deleteLater();
                timer->stop();
                dialog->accept();
            }
        });
        timer->start(10);
    }

    struct Word
    {
        int page = 0; // from 1
        QRectF box;   // in points
        QString text;
    };
    struct Printed
    {
        QList<QSizeF> pages; // in points
        QList<Word> words;
        const Word *find(const QString &text) const
        {
            for (const Word &w : words)
                if (w.text == text)
                    return &w;
            return nullptr;
        }
        // Whether the word lies whole on its page.
        bool onPage(const Word &w) const
        {
            return QRectF(QPointF(0, 0), pages.value(w.page - 1)).contains(w.box);
        }
    };

    // The pages of a printed PDF and every word on them, where it stands (poppler-utils).
    Printed read(const QByteArray &pdf)
    {
        Printed out;
        const QString path = m_dir.filePath("printed.pdf");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return out;
        file.close();
        QProcess p;
        p.start("pdftotext", {"-bbox", path, "-"});
        p.waitForFinished(20000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        QFile::remove(path);
        static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
        static const QRegularExpression word(
            R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
        for (const QString &part : html.split("</page>")) {
            const QRegularExpressionMatch m = page.match(part);
            if (!m.hasMatch())
                continue;
            out.pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            for (auto it = word.globalMatch(part); it.hasNext();) {
                const QRegularExpressionMatch w = it.next();
                out.words.append({int(out.pages.size()),
                                  QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                         QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                                  w.captured(5)});
            }
        }
        return out;
    }

    // A document through the report window's "พิมพ์" and the print dialog, on the default printer.
    void printFromPreview(const report::ReportDocument &doc)
    {
        report::ReportPreview preview(doc, {});
        acceptNextPrintDialog();
        preview.findChild<QAction *>("previewPrint")->trigger();
    }

    report::ReportDocument receipt()
    {
        report::ReportEngine engine;
        engine.setReportFile(Session::login().drivePath + "\\recvform.rpt");
        engine.setSelectionFormula("{Card.Policy_no} = 'T-4-M' and {Card.pay_no} = 1");
        return engine.prepare();
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestPrintServer>();
        if (!m_server->error().isEmpty())
            QSKIP(qPrintable("no print scheduler could start here: " + m_server->error()));
        setUpData();
    }
    void init()
    {
        // Whatever a test before left it at: taking jobs and printing.
        QVERIFY(m_server->setQueue("cupsaccept") && m_server->setQueue("cupsenable"));
        openWindow();
        m_window->setPassbookPdf({}); // the system's default printer
    }
    void cleanup() { closeWindow(); }
    void cleanupTestCase()
    {
        if (m_messages)
            tearDownData();
        m_server.reset();
    }

    // Qt's printing said a job was printed whatever the queue answered, and every waiting line
    // was marked printed: lines a refusing queue never printed could never be printed again.
    void passbookMarksOnlyWhatTheQueueTook()
    {
        execSql(db(), "UPDATE card SET point_config = '0' WHERE Policy_no = 'T-4-M' AND pay_no = 1");
        search(0, "T-4-M");
        for (const char *state : {"cupsreject", "cupsdisable"}) {
            QVERIFY(m_server->setQueue(state));
            const qsizetype jobs = m_server->finishedJobs().size();
            m_messages->get().shown.clear();
            printPassbook();
            const QList<Message> said = saidAfterPrompt();
            QCOMPARE(said.size(), 1);
            QVERIFY2(said.first().text.contains(TestPrintServer::Queue), qPrintable(said.first().text));
            QCOMPARE(said.first().icon, Message::Icon::Critical);
            QCOMPARE(waiting("T-4-M"), 1);
            QCOMPARE(m_server->finishedJobs().size(), jobs);
            QVERIFY(m_server->setQueue(state == QByteArray("cupsreject") ? "cupsaccept" : "cupsenable"));
        }

        m_messages->get().shown.clear();
        printPassbook();
        QVERIFY2(saidAfterPrompt().isEmpty(), qPrintable(m_messages->get().lastText()));
        QCOMPARE(waiting("T-4-M"), 0);
        const QList<TestPrintServer::Job> jobs = m_server->finishedJobs();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.last().state, IPP_JSTATE_COMPLETED);
        const Printed printed = read(m_server->takeOutput());
        const Word *line = printed.find("RC9");
        QVERIFY(line && printed.onPage(*line));
    }

    // A card of 90 paid instalments was drawn on one page: the page showed instalment 72 cut in
    // half, 73 to 90 never printed, and all 90 were marked printed. Lines past the page go on to
    // the next page, each on the line a fed passbook gives it, and each marked line is on paper.
    void longCardContinuesOnTheNextPage()
    {
        execSql(db(), "DELETE FROM Policy WHERE Policy_no = 'T-4-D'");
        const QString policy = testcontracts::addDailySchedule(db(), 92, Today);
        for (int i = 1; i <= 90; ++i)
            execSql(db(),
                    "UPDATE card SET recv_no = ?, pay_date = plan_date, Net_pay = 1015, point_config = '0'"
                    " WHERE Policy_no = ? AND pay_no = ?",
                    {QString("RC2-%1").arg(1000 + i), policy, i});
        search(0, policy);
        printPassbook();
        QVERIFY2(saidAfterPrompt().isEmpty(), qPrintable(m_messages->get().lastText()));
        QCOMPARE(waiting(policy), 0);
        Printed printed = read(m_server->takeOutput());
        QCOMPARE(printed.pages.size(), 2);
        QList<const Word *> lines;
        for (int i = 1; i <= 90; ++i) {
            const Word *w = printed.find(QString("RC2-%1").arg(1000 + i));
            QVERIFY2(w, qPrintable(QString("instalment %1 is not on paper").arg(i)));
            QVERIFY2(printed.onPage(*w), qPrintable(QString("instalment %1 is not whole on its page").arg(i)));
            lines << w;
        }
        // The second page goes on where the first began: at line 15, under the card's head.
        const double spacing = lines[1]->box.top() - lines[0]->box.top();
        QVERIFY(spacing > 0);
        int firstOnSecond = 0;
        while (lines[firstOnSecond]->page == 1)
            ++firstOnSecond;
        QCOMPARE(lines[firstOnSecond]->page, 2);
        QCOMPARE(lines[firstOnSecond]->box.top(), lines[0]->box.top());
        for (int i = firstOnSecond; i < 90; ++i)
            QCOMPARE(lines[i]->page, 2);

        // Instalment 91 paid: the next run prints its line alone, where the passbook has room for
        // it, on the second page.
        execSql(db(), "UPDATE card SET recv_no = 'RC2-1091', pay_date = plan_date, Net_pay = 1015, point_config = '0'"
                      " WHERE Policy_no = ? AND pay_no = 91",
                {policy});
        m_messages->get().shown.clear();
        printPassbook();
        QVERIFY2(saidAfterPrompt().isEmpty(), qPrintable(m_messages->get().lastText()));
        QCOMPARE(waiting(policy), 0);
        printed = read(m_server->takeOutput());
        const Word *next = printed.find("RC2-1091");
        QVERIFY(next && printed.onPage(*next));
        QCOMPARE(printed.find("RC2-1090"), nullptr);
        QVERIFY(qAbs(next->box.top() - (lines[0]->box.top() + (90 - firstOnSecond) * spacing)) < 0.5);
    }

    // The print dialog put the printer's default paper (A4) in place of the document's: an A5
    // receipt or statement came out laid out across an A4 sheet. A landscape card goes on its A4
    // sheet turned.
    void documentsPrintOnTheirOwnPaper_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QSizeF>("sheet"); // in points
        QTest::newRow("receipt") << "receipt" << QSizeF(420, 595);
        QTest::newRow("statement") << "statement" << QSizeF(420, 595);
        QTest::newRow("debtor card") << "card" << QSizeF(595, 842);
    }
    void documentsPrintOnTheirOwnPaper()
    {
        QFETCH(QString, document);
        QFETCH(QSizeF, sheet);
        report::ReportEngine engine;
        if (document == "receipt") {
            engine.setReportFile(Session::login().drivePath + "\\recvform.rpt");
            engine.setSelectionFormula("{Card.Policy_no} = 'T-4-M' and {Card.pay_no} = 1");
        } else if (document == "card") {
            engine.setReportFile(Session::login().drivePath + "\\Cardform.rpt");
            engine.setFormula(0, "Policy = 'T-4-M'");
            engine.setSelectionFormula("{Policy.Policy_no} = 'T-4-M'");
        } else {
            const StatementPrint print = StatementPrint::of(StatementPrint::Kind::Statements, Today.addDays(-30), Today, "10");
            for (int i = 0; i < print.formulas.size(); ++i)
                engine.setFormula(i, print.formulas[i]);
            engine.setSelectionFormula(print.selectionFormula);
            engine.setReportFile(Session::login().drivePath + print.reportFileName);
        }
        const report::ReportDocument doc = engine.prepare();
        QVERIFY(!doc.body.isEmpty());
        m_messages->get().shown.clear();
        printFromPreview(doc);
        QVERIFY2(m_messages->get().shown.isEmpty(), qPrintable(m_messages->get().lastText()));
        const Printed printed = read(m_server->takeOutput());
        QVERIFY(!printed.pages.isEmpty());
        for (const QSizeF &page : printed.pages)
            QVERIFY2(qAbs(page.width() - sheet.width()) < 2 && qAbs(page.height() - sheet.height()) < 2,
                     qPrintable(QString("printed on %1 x %2 pt").arg(page.width()).arg(page.height())));
        static const QRegularExpression amount("^[0-9][0-9,.]*$");
        for (const Word &w : printed.words)
            if (amount.match(w.text).hasMatch())
                QVERIFY2(printed.onPage(w), qPrintable(w.text + " is off its sheet"));
    }

    // A report sent to a queue that refuses jobs was said to nobody.
    void documentToARefusingQueueIsSaid()
    {
        QVERIFY(m_server->setQueue("cupsreject"));
        const qsizetype jobs = m_server->finishedJobs().size();
        m_messages->get().shown.clear();
        printFromPreview(receipt());
        QVERIFY(m_server->setQueue("cupsaccept"));
        QCOMPARE(m_messages->get().shown.size(), 1);
        QVERIFY2(m_messages->get().lastText().contains(TestPrintServer::Queue), qPrintable(m_messages->get().lastText()));
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        QCOMPARE(m_server->finishedJobs().size(), jobs);
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
