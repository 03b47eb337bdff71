#include "payments/passbookrun.h"
#include "payments/paymentmessages.h"
#include "payments/paymentreports.h"

#include <QTest>

using namespace vonu;

Q_DECLARE_METATYPE(DebtorCard)

// What the payment window prints: which report files, selections and formulas; the passbook
// lines and where they stand.
class TestPaymentReports : public QObject
{
    Q_OBJECT

    static constexpr int OnePage = 84; // lines on a page (the passbook's A4 at 8 points)

    static CardRow row(int payNo, const QString &pointConfig)
    {
        CardRow r;
        r.ID = 100 + payNo;
        r.pay_no = payNo;
        r.point_config = pointConfig;
        r.plan_date = QDate(2024, 1, 15).addDays(30 * payNo);
        r.pay_date = r.plan_date;
        r.recv_no = QStringLiteral("RC%1").arg(payNo);
        r.Net_pay = 6350;
        r.deduc = 5000;
        r.Interest = 750;
        r.Fee = 600;
        r.plub = 0;
        r.plub_fwd = 0;
        r.int_fwd = 0;
        r.fee_fwd = -10;
        r.ton_fwd = 0;
        r.follow_fwd = 0;
        r.Balance = 45000;
        return r;
    }

private slots:
    void receiptFilesBySettings_data()
    {
        QTest::addColumn<QString>("recvCfg");
        QTest::addColumn<bool>("amountOnly");
        QTest::addColumn<bool>("topUpCheck");
        QTest::addColumn<QString>("recvNo");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("1") << "1" << false << false << "RC5" << QStringList{"\\recvform.rpt"};
        QTest::newRow("1, amount only") << "1" << true << false << "RC5" << QStringList{"\\recvform_ttOnly.rpt"};
        QTest::newRow("2") << "2" << false << false << "RC5" << QStringList{"\\recvform_both.rpt"};
        QTest::newRow("2, amount only") << "2" << true << false << "RC5" << QStringList{"\\recvform_both_ttOnly.rpt"};
        QTest::newRow("3") << "3" << false << false << "RC5" << QStringList{"\\recvform.rpt", "\\recvform_copy.rpt"};
        QTest::newRow("empty, amount only") << "" << true << false << "RC5"
                                            << QStringList{"\\recvform_ttOnly.rpt", "\\recvform_copy.rpt"};
        QTest::newRow("top-up row") << "3" << false << true << "กู้เพิ่ม" << QStringList{"\\LoanMore.rpt"};
        QTest::newRow("top-up row, not checked") << "1" << false << false << "กู้เพิ่ม" << QStringList{"\\recvform.rpt"};
    }
    void receiptFilesBySettings()
    {
        QFETCH(QString, recvCfg);
        QFETCH(bool, amountOnly);
        QFETCH(bool, topUpCheck);
        QFETCH(QString, recvNo);
        const ReportRun run = ReceiptPrint({.policyNo = "03-6701001",
                                            .payNo = 12,
                                            .topUpCheck = topUpCheck,
                                            .rowRecvNo = recvNo,
                                            .formula0 = NextPayFormula("15/07/2024"),
                                            .recv_cfg = recvCfg,
                                            .recvTTOnly = amountOnly});
        QTEST(run.files, "files");
        QCOMPARE(run.selection, "{Card.Policy_no} = '03-6701001' and {Card.pay_no} = 12");
        QCOMPARE(run.formula0, "next_pay = '15/07/2024'");
    }

    // A receipt printed again gives the next due date its payment stored, or the paid-off text
    // when that payment closed the contract: the contract is closed and no later row holds a
    // receipt (the unpaid row the closing payment leaves does not count).
    void reprintNextPay_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("laterRecvNo");
        QTest::addColumn<int>("reprinted"); // the row printed again
        QTest::addColumn<QString>("text");
        QTest::newRow("open contract") << true << "-" << 1 << "15/03/2024";
        QTest::newRow("closed by this payment") << false << "-" << 2 << QString(PaymentText::ContractPaidOff);
        QTest::newRow("an earlier payment of a closed contract") << false << "-" << 1 << "15/03/2024";
        QTest::newRow("closed by a later payment") << false << "RC3" << 2 << "15/04/2024";
        QTest::newRow("no date stored") << true << "RC3" << 3 << "";
    }
    void reprintNextPay()
    {
        QFETCH(bool, open);
        QFETCH(QString, laterRecvNo);
        QFETCH(int, reprinted);
        std::vector<CardRow> cards = {row(1, "1"), row(2, "1"), row(3, "1")};
        cards[0].Next_Pay = QDate(2024, 3, 15);
        cards[1].Next_Pay = QDate(2024, 4, 15);
        cards[2].recv_no = laterRecvNo;
        QTEST(ReprintNextPayText(cards[std::size_t(reprinted - 1)], cards, open), "text");
    }

    void aQuoteInTheContractNumberStaysInsideTheText()
    {
        const ReportRun run = ReceiptPrint({.policyNo = "03-67'01", .payNo = 1, .recv_cfg = "1"});
        QCOMPARE(run.selection, "{Card.Policy_no} = '03-67''01' and {Card.pay_no} = 1");
        QCOMPARE(DebtorCardPrint(DebtorCard::Type1, "03-67'01", "R'1", 1, "2").formula0, "Policy = 'R''1'");
    }

    void debtorCards_data()
    {
        QTest::addColumn<DebtorCard>("card");
        QTest::addColumn<int>("taxType");
        QTest::addColumn<QString>("policyUse");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula0");
        QTest::newRow("type 1, contract number") << DebtorCard::Type1 << 2 << "1" << "\\Cardform.rpt" << "Policy = '03-6701001'";
        QTest::newRow("type 2, tax type 1") << DebtorCard::Type2 << 1 << "2" << "\\Cardform2.rpt" << "Policy = 'R-7'";
        QTest::newRow("type 2, other tax type") << DebtorCard::Type2 << 3 << "" << "\\Cardform2_2.rpt" << "Policy = 'R-7'";
        QTest::newRow("passbook head") << DebtorCard::PassbookHead << 1 << "1" << "\\Cardform_Head_only.rpt"
                                       << "Policy = '03-6701001'";
    }
    void debtorCards()
    {
        QFETCH(DebtorCard, card);
        QFETCH(int, taxType);
        QFETCH(QString, policyUse);
        const ReportRun run = DebtorCardPrint(card, "03-6701001", "R-7", taxType, policyUse);
        QFETCH(QString, file);
        QCOMPARE(run.files, QStringList{file});
        QTEST(run.formula0, "formula0");
        QCOMPARE(run.selection, "{Policy.Policy_no} = '03-6701001'");
    }

    void passbookPrintsOnlyWhatWaits()
    {
        std::vector<CardRow> rows = {row(1, "1"), row(2, "1"), row(3, "1"), row(4, "0"), row(5, "0"), row(6, "1")};
        rows[5].recv_no = CardRow::UnpaidMark;
        const PassbookRun page = PassbookLayout(rows, OnePage);
        QCOMPARE(page.lines.size(), 2);
        QCOMPARE(page.lines[0].line, 18); // lines 15 to 17 stay empty for rows 1 to 3
        QCOMPARE(page.lines[1].line, 19);
        QCOMPARE(page.lines[0].cardId, 104);
        QStringList placed;
        for (const PassbookField &f : page.lines[0].fields)
            placed << QStringLiteral("%1:%2").arg(f.column).arg(f.text);
        QCOMPARE(placed,
                 (QStringList{"2: 4", "6:14/05/2024", "17:14/05/2024", "28:RC4", "34:6,350", "42:5,000", "50:750", "58:600",
                              "68:", "76:", "82: 0", "90:-10", "98: 0", "105: 0", "111:45,000"}));

        // Printed and marked: nothing waits, an empty page.
        for (CardRow &r : rows)
            r.point_config = "1";
        QVERIFY(PassbookLayout(rows, OnePage).lines.isEmpty());
        // Never written, empty or not a number: not printed.
        rows[0].point_config = "";
        rows[1].point_config = "x";
        QVERIFY(PassbookLayout(rows, OnePage).lines.isEmpty());
    }

    // Lines past the page's last go on at line 15 of the next page, each row keeping its page and
    // line from run to run: a card of 90 paid instalments printed 73 to 90 below the page's end.
    void passbookLinesPastThePageGoOnTheNext()
    {
        std::vector<CardRow> rows;
        for (int i = 1; i <= 92; ++i)
            rows.push_back(row(i, i <= 90 ? "0" : "1"));
        const QList<PassbookLine> lines = PassbookLayout(rows, OnePage).lines;
        QCOMPARE(lines.size(), 90);
        QCOMPARE(QList<int>({lines[0].page, lines[0].line, lines[69].page, lines[69].line}), QList<int>({0, 15, 0, 84}));
        QCOMPARE(QList<int>({lines[70].page, lines[70].line, lines[89].page, lines[89].line}), QList<int>({1, 15, 1, 34}));
        QCOMPARE(lines[89].cardId, 190);

        // The next run, after instalment 91 was paid: its line alone, on the second page.
        for (CardRow &r : rows)
            r.point_config = r.pay_no == 91 ? "0" : "1";
        const QList<PassbookLine> next = PassbookLayout(rows, OnePage).lines;
        QCOMPARE(next.size(), 1);
        QCOMPARE(QList<int>({next[0].page, next[0].line}), QList<int>({1, 35}));
    }

    // Every field keeps at least one blank before the next: "4216/12/202616/12/2026PB-42" had a
    // two-digit instalment number run into the due date and the two dates touch. The columns
    // make room for a two-digit number and the dates; a longer field moves what follows it on
    // its line just far enough, and the fields after return to their columns where they can.
    void passbookFieldsStandApart_data()
    {
        QTest::addColumn<int>("payNo");
        QTest::addColumn<QString>("receiptNo");
        QTest::addColumn<double>("amount"); // every amount of the line
        QTest::addColumn<QStringList>("placed");
        QTest::newRow("one digit") << 4 << "PB-4" << 6350.0
                                   << QStringList{"2: 4", "6:16/12/2026", "17:16/12/2026", "28:PB-4", "34:6,350", "42:6,350"};
        QTest::newRow("two digits") << 42 << "PB-42" << 6350.0
                                    << QStringList{"2: 42", "6:16/12/2026", "17:16/12/2026", "28:PB-42", "34:6,350", "42:6,350"};
        QTest::newRow("three digits") << 365 << "PB-42" << 6350.0
                                      << QStringList{"2: 365", "7:16/12/2026", "18:16/12/2026", "29:PB-42", "35:6,350", "42:6,350"};
        QTest::newRow("long receipt number")
            << 12 << "RC-2024-000123" << 6350.0
            << QStringList{"2: 12", "6:16/12/2026", "17:16/12/2026", "28:RC-2024-000123", "43:6,350", "49:6,350"};
        QTest::newRow("amounts of six digits")
            << 42 << "RC2-12345" << 987654.0
            << QStringList{"2: 42", "6:16/12/2026", "17:16/12/2026", "28:RC2-12345", "38:987,654", "46:987,654"};
    }
    void passbookFieldsStandApart()
    {
        QFETCH(int, payNo);
        QFETCH(QString, receiptNo);
        QFETCH(double, amount);
        CardRow r = row(payNo, "0");
        r.recv_no = receiptNo;
        r.plan_date = r.pay_date = QDate(2026, 12, 16);
        for (std::optional<double> *a : {&r.Net_pay, &r.deduc, &r.Interest, &r.Fee, &r.plub, &r.plub_fwd, &r.int_fwd, &r.fee_fwd,
                                         &r.ton_fwd, &r.follow_fwd, &r.Balance})
            *a = amount;
        const QList<PassbookField> fields = PassbookLayout(std::vector<CardRow>{r}, OnePage).lines.value(0).fields;
        QCOMPARE(fields.size(), 15);
        QStringList placed;
        int end = 0; // the last column the fields before hold
        for (const PassbookField &f : fields) {
            QVERIFY2(f.column > end + 1, qPrintable(QStringLiteral("\"%1\" at %2 touches the field before").arg(f.text).arg(f.column)));
            end = f.column + int(f.text.size()) - 1;
            if (placed.size() < 6)
                placed << QStringLiteral("%1:%2").arg(f.column).arg(f.text);
        }
        QTEST(placed, "placed");
    }
};

QTEST_GUILESS_MAIN(TestPaymentReports)
#include "tst_paymentreports.moc"
