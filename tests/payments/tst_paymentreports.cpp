#include "payments/passbookpage.h"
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
        const PassbookPage page = PassbookLayout(rows);
        QCOMPARE(page.lines.size(), 2);
        QCOMPARE(page.lines[0].line, 18); // lines 15 to 17 stay empty for rows 1 to 3
        QCOMPARE(page.lines[1].line, 19);
        QCOMPARE(page.lines[0].cardId, 104);
        QStringList placed;
        for (const PassbookField &f : page.lines[0].fields)
            placed << QStringLiteral("%1:%2").arg(f.column).arg(f.text);
        QCOMPARE(placed,
                 (QStringList{"2: 4", "5:14/05/2024", "15:14/05/2024", "25:RC4", "34:6,350", "42:5,000", "50:750", "58:600",
                              "68:", "76:", "82: 0", "90:-10", "98: 0", "105: 0", "111:45,000"}));

        // Printed and marked: nothing waits, an empty page.
        for (CardRow &r : rows)
            r.point_config = "1";
        QVERIFY(PassbookLayout(rows).lines.isEmpty());
        // Never written, empty or not a number: not printed.
        rows[0].point_config = "";
        rows[1].point_config = "x";
        QVERIFY(PassbookLayout(rows).lines.isEmpty());
    }

    void passbookFieldsNeverRunIntoEachOther()
    {
        CardRow r = row(12, "0");
        r.recv_no = "RC-2024-000123"; // longer than its nine columns
        const PassbookPage page = PassbookLayout(std::vector<CardRow>{r});
        const QList<PassbookField> &f = page.lines[0].fields;
        QCOMPARE(f[0].text, " 12"); // two digits and the sign's blank end just before the due date
        QCOMPARE(f[1].column, 5);
        QCOMPARE(f[3].column, 25);
        QCOMPARE(f[4].column, 25 + 14); // the total moves past the long number
        QCOMPARE(f[5].column, 39 + 5);  // and the principal past the total
        QCOMPARE(f[6].column, 50);      // the rest stand at their columns
    }
};

QTEST_GUILESS_MAIN(TestPaymentReports)
#include "tst_paymentreports.moc"
