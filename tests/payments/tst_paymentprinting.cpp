#include "windowdriver.h"

#include "payments/passbookrun.h"
#include "payments/ui/paymentprinter.h"

#include "common/report/reportrenderer.h"
#include "common/thaitext.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

// Issuing a receipt from the confirm panel and the window's printing: receipts, debtor cards,
// the passbook head and passbook lines.
class TestPaymentPrinting : public PaymentWindowTest
{
    Q_OBJECT

    template<std::size_t N>
    int number(const char (&sql)[N], const QVariantList &values = {})
    {
        return scalarSql(db(), SqlStatement(sql), values)->toInt();
    }

    const report::ReportDocument &document() const { return m_window->printer().engine().lastDocument(); }

    // Whether the first page draws anything below its printable area (where the paper has ended).
    static bool drawsBelowThePage(const report::ReportDocument &doc)
    {
        const report::ReportRenderer renderer(doc);
        constexpr double Dpi = 100;
        const QSizeF mm = renderer.pageSizeMm() - QSizeF(2 * doc.margin, 2 * doc.margin);
        const QSize page(qRound(mm.width() / 25.4 * Dpi), qRound(mm.height() / 25.4 * Dpi));
        QImage image(page.width(), 2 * page.height(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(Dpi / 0.0254));
        image.setDotsPerMeterY(qRound(Dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        const QSizeF size(page);
        renderer.paintPage(painter, image, size, renderer.paginate(image, size), 0);
        painter.end();
        for (int y = page.height(); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
    QString blockText() const { return document().blockTexts().value(0).join(u'\n'); }

    // Everything due paid: the total and what is carried forward worked out, cash.
    void issue(const QString &policyNo, const QString &principal = {})
    {
        showAndPay(policyNo);
        if (!principal.isEmpty())
            find<QLineEdit>("Text13")->setText(principal);
        settleAndIssue();
    }

    // A refused receipt leaves the instalment unpaid, takes no snapshot and no receipt number.
    void expectNothingPosted(const QString &policyNo, int counter)
    {
        QVERIFY(PaymentStore(db()).cards(policyNo).back().isUnpaid());
        QCOMPARE(number("SELECT COUNT(*) FROM LatestPayment WHERE Policy_no = ?", {policyNo}), 0);
        QCOMPARE(number("SELECT Run_Recv FROM config_setting"), counter);
    }

    void printFromPanel(const char *option)
    {
        find<QPushButton>("Command18")->click();
        find<QRadioButton>(option)->click();
        find<QPushButton>("Command26")->click();
    }

private slots:
    void initTestCase()
    {
        setUpData();
        execSql(db(), "UPDATE config_setting SET recv_cfg = '1', recv_TTonly = 0, Policy_use = '1', Run_VAT = 40");
    }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { tearDownData(); }

    void issuingPostsThenPrintsTheReceipt()
    {
        const int counter = number("SELECT Run_Recv FROM config_setting");
        issue("T-0-M");
        QVERIFY2(m_messages->get().shown.isEmpty(), qPrintable(m_messages->get().lastText()));
        const std::vector<CardRow> cards = PaymentStore(db()).cards("T-0-M");
        QCOMPARE(cards.size(), std::size_t(2));
        const QString receiptNo = "RC" + QString::number(counter);
        QCOMPARE(cards[0].recv_no, receiptNo);
        QVERIFY(cards[1].isUnpaid());
        QCOMPARE(number("SELECT Run_Recv FROM config_setting"), counter + 1);
        QCOMPARE(number("SELECT COUNT(*) FROM LatestPayment WHERE Policy_no = 'T-0-M'"), 1);
        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 2);
        QVERIFY(!find("Frame2")->isVisible() && !find("Frame8")->isVisible());
        QVERIFY(find("Frame4")->isVisible());

        QCOMPARE(m_window->printer().lastFiles(), QStringList{"\\recvform.rpt"});
        QVERIFY(blockText().contains("เลขที่ " + receiptNo));
        QVERIFY(blockText().contains(BahtText(cards[0].Net_pay.value())));
        QVERIFY(blockText().contains("กำหนดชำระงวดหน้า " + ShortDate(cards[1].plan_date)));
        QVERIFY(QFile::exists(m_window->printer().engine().lastPdfPath()));
    }

    void totalsThatDisagreePostNothing()
    {
        showAndPay("T-0-D");
        find<QLineEdit>("Text15")->setText("100"); // not the sum of the parts
        find<QPushButton>("Command30")->click();
        find<QPushButton>("Command15")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::TotalsDisagree);
        QCOMPARE(m_messages->get().shown.last().title, InfoTitle);
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        QVERIFY(PaymentStore(db()).cards("T-0-D").back().isUnpaid());
        QCOMPARE(number("SELECT COUNT(*) FROM LatestPayment WHERE Policy_no = 'T-0-D'"), 0);
        QVERIFY(find("Frame8")->isVisible()); // back to the panel with "เปลี่ยน"
        QVERIFY(find<QPushButton>("Command15")->isEnabled());
    }

    // A box that is not one number was read as its leading number ("10,000" as 10, "๑๐๐" as 0) and
    // posted so. Now every action that reads it names the box, keeps the typing and posts nothing.
    void amountThatIsNotOneNumberIsRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("grouping comma") << "Text13" << "10,000" << "ชำระคืนเงินต้น";
        QTest::newRow("Thai digits") << "Text7" << "๑๐๐" << "ดอกเบี้ย";
        QTest::newRow("letters") << "Text47" << "5 บาท" << "ส่วนลด";
        QTest::newRow("carried forward") << "Text10" << "1.2.3" << "ดบ ยกไปงวดหน้า";
    }
    void amountThatIsNotOneNumberIsRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        const int counter = number("SELECT Run_Recv FROM config_setting");
        showAndPay("T-1-M");
        find<QPushButton>("Command10")->click();
        for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
            find<QPushButton>(carry)->click();
        const QString total = text("Text15");
        find<QLineEdit>(qPrintable(box))->setText(typed);
        const QString refusal = "กรุณาใส่ตัวเลขในช่อง " + caption;
        for (const char *button : {"Command10", "Command12", "Command33"}) {
            if (box == "Text13" && button == QLatin1String("Command12"))
                continue; // works the principal out anew: what it holds is not read
            m_messages->get().shown.clear();
            find<QPushButton>(button)->click();
            QCOMPARE(m_messages->get().lastText(), refusal);
            QCOMPARE(text("Text15"), total);
            QCOMPARE(text(qPrintable(box)), typed);
        }

        find<QPushButton>("Command30")->click();
        find<QPushButton>("Command15")->click();
        QCOMPARE(m_messages->get().lastText(), refusal);
        QCOMPARE(m_messages->get().shown.last().title, ErrorTitle);
        expectNothingPosted("T-1-M", counter);
        // Back on the panel, in the box, with what was typed.
        QVERIFY(!find("Frame8")->isVisible());
        QVERIFY(find("Frame2")->isEnabled());
        QCOMPARE(text(qPrintable(box)), typed);
        QCOMPARE(find<QLineEdit>(qPrintable(box))->selectedText(), typed);
    }

    // A negative principal was posted as a negative repayment that raised the debt, a discount
    // alone as a negative payment. The check and the issue refuse them even when the totals
    // agree, name the box, put the cashier in it with the typing kept, and post nothing.
    void negativeAmountIsRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusedBox");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("principal") << "Text13" << "-500" << "Text13"
                                   << "กรุณาใส่จำนวนตั้งแต่ 0 ขึ้นไปในช่อง ชำระคืนเงินต้น";
        QTest::newRow("discount alone") << "Text47" << " 100 " << "Text15" << PaymentText::NegativeTotal;
    }
    void negativeAmountIsRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusedBox);
        QFETCH(QString, refusal);
        const int counter = number("SELECT Run_Recv FROM config_setting");
        showAndPay("T-1-W");
        if (box == "Text47")
            for (const char *paid : {"Text13", "Text7", "Text1", "Text6", "Text34", "Text35", "Text14", "Text36", "Text37"})
                find<QLineEdit>(paid)->setText("0");
        find<QLineEdit>(qPrintable(box))->setText(typed);
        // The total and the carried amounts as the panel's arithmetic makes them: the totals agree.
        PaymentPanel p = shownPanel();
        CarryForward(p);
        p.total = TotalText(p);
        const std::pair<const char *, QString> settled[] = {
            {"Text15", p.total}, {"Text10", p.intFwd}, {"Text3", p.feeFwd}, {"Text31", p.plubFwd}, {"Text32", p.followFwd}};
        for (const auto &[name, value] : settled)
            find<QLineEdit>(name)->setText(value);
        QVERIFY(TotalsAgree(shownPanel()));
        const QString shown = text(qPrintable(refusedBox));

        find<QPushButton>("Command33")->click();
        QCOMPARE(m_messages->get().lastText(), refusal);
        find<QPushButton>("Command30")->click();
        find<QPushButton>("Command15")->click();
        QCOMPARE(m_messages->get().lastText(), refusal);
        QCOMPARE(m_messages->get().shown.last().title, ErrorTitle);
        expectNothingPosted("T-1-W", counter);
        QVERIFY(!find("Frame8")->isVisible());
        QCOMPARE(text(qPrintable(box)), typed);
        QCOMPARE(find<QLineEdit>(qPrintable(refusedBox))->selectedText(), shown);
    }

    // The protected boxes (receipt number, operator, receipt date, the hidden due copies) are
    // disabled or hidden for a clerk, yet a program (a screen reader's bus) can set them. The
    // posting takes the operator from the session, and the other boxes only from a supervisor's.
    void protectedBoxesPostOnlyWhatTheSessionAllows_data()
    {
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<QString>("typed");
        QTest::newRow("clerk") << "T-2-M" << false << "BUS-999";
        QTest::newRow("supervisor") << "T-2-W" << true << "S-77";
    }
    void protectedBoxesPostOnlyWhatTheSessionAllows()
    {
        QFETCH(QString, policyNo);
        QFETCH(bool, supervisor);
        QFETCH(QString, typed);
        Session::login().isSupervisor = supervisor;
        const int counter = number("SELECT Run_Recv FROM config_setting");
        showAndPay(policyNo);
        const double interestDue = LeadingNumber(text("Text38"));
        QVERIFY(interestDue > 0);
        find<QLineEdit>("Text19")->setText(typed);
        find<QLineEdit>("Text4")->setText("admin");
        find<DatePicker>("DTPicker6")->setDate(Today.addDays(-5));
        find<QLineEdit>("Text38")->setText("0"); // no interest due: nothing to carry forward
        find<QLineEdit>("Text7")->setText("0");
        settleAndIssue();
        QVERIFY2(!find("Frame2")->isVisible(), qPrintable(m_messages->get().lastText()));
        const std::vector<CardRow> cards = PaymentStore(db()).cards(policyNo);
        const CardRow &paid = cards[cards.size() - 2];
        QCOMPARE(paid.recv_no, supervisor ? typed : "RC" + QString::number(counter));
        QCOMPARE(paid.EN_recv, "E01");
        QCOMPARE(paid.pay_date, supervisor ? Today.addDays(-5) : Today);
        QCOMPARE(paid.int_fwd.value(), supervisor ? 0.0 : interestDue);
        QCOMPARE(number("SELECT Run_Recv FROM config_setting"), counter + 1);
    }

    // Blanks around a number and an emptied box are read as before.
    void blanksAroundANumberPost()
    {
        showAndPay("T-1-D");
        find<QLineEdit>("Text47")->setText("");
        find<QLineEdit>("Text13")->setText(" 100 ");
        find<QPushButton>("Command10")->click();
        for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
            find<QPushButton>(carry)->click();
        find<QPushButton>("Command30")->click();
        find<QPushButton>("Command15")->click();
        QVERIFY2(!find("Frame2")->isVisible(), qPrintable(m_messages->get().lastText()));
        const std::vector<CardRow> cards = PaymentStore(db()).cards("T-1-D");
        QCOMPARE(cards[cards.size() - 2].deduc.value(), 100.0);
    }

    // Paying more interest than was due carries a credit to the next instalment (int_yokma -10).
    // The next payment filled its box with -10 and every button refused it ("กรุณาใส่จำนวนตั้งแต่ 0
    // ขึ้นไปในช่อง ดบ ยกมา"): the contract could not be paid until the credit was typed away. Now the
    // next payment, a week on and posted as the panel fills it, uses the credit whole.
    void creditCarriedForwardIsUsedAtTheNextPayment()
    {
        showAndPay("T-3-W");
        find<QLineEdit>("Text7")->setText(NumberText(LeadingNumber(text("Text38")) + 10));
        settleAndIssue();
        QVERIFY2(!find("Frame2")->isVisible(), qPrintable(m_messages->get().lastText()));
        QCOMPARE(PaymentStore(db()).cards("T-3-W").back().int_yokma, -10.0);

        const auto restoreClock = qScopeGuard([] { Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); }); });
        Clock::setNowSource([] { return QDateTime(Today.addDays(7), QTime(10, 0)); });
        closeWindow();
        openWindow();
        showAndPay("T-3-W");
        QCOMPARE(text("Text35"), "-10"); // interest on arrears is ticked: a credit earns none
        // Below the credit is refused, naming it.
        find<QLineEdit>("Text35")->setText("-20");
        find<QPushButton>("Command10")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::BelowCredit("-10", "10", "ดบ ยกมา"));
        find<QLineEdit>("Text35")->setText("-10");
        m_messages->get().shown.clear();

        const double interestDue = LeadingNumber(text("Text38"));
        settleAndIssue();
        QVERIFY2(m_messages->get().shown.isEmpty(), qPrintable(m_messages->get().lastText()));
        const std::vector<CardRow> cards = PaymentStore(db()).cards("T-3-W");
        const CardRow &paid = cards[cards.size() - 2];
        QCOMPARE(paid.int_yokma, -10.0);
        QCOMPARE(paid.Interest, interestDue);
        QCOMPARE(cards.back().int_yokma, 0.0); // used whole: nothing carried on
    }

    void payingOffClosesTheContract()
    {
        issue("T-3-M", "10000");
        QVERIFY(find("Frame6")->isVisible());
        QCOMPARE(number("SELECT P_status FROM Policy WHERE Policy_no = 'T-3-M'"), 0);
        QVERIFY(blockText().contains(PaymentText::ContractPaidOff));
        // A closed contract takes no further payment.
        find<QPushButton>("Command1")->click();
        QCOMPARE(m_messages->get().lastText(), PaymentText::ContractClosed);
    }

    void vatContractIsPostedWithoutAReceipt()
    {
        execSql(db(), "UPDATE Policy SET TAX_Type = '3' WHERE Policy_no = 'T-0-W'");
        issue("T-0-W");
        QCOMPARE(m_messages->get().lastText(), PaymentText::VatNotAvailable);
        QCOMPARE(PaymentStore(db()).cards("T-0-W").front().recv_no, PaymentStore(db()).settings().pre_VAT + "40");
        QCOMPARE(number("SELECT Run_VAT FROM config_setting"), 41);
        QVERIFY(m_window->printer().lastFiles().isEmpty());
    }

    void everyReceiptVariantRenders_data()
    {
        QTest::addColumn<QString>("recvCfg");
        QTest::addColumn<int>("amountOnly");
        QTest::addColumn<QString>("recvNo");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("receipt") << "1" << 0 << "RC9" << QStringList{"\\recvform.rpt"};
        QTest::newRow("amount only") << "1" << 1 << "RC9" << QStringList{"\\recvform_ttOnly.rpt"};
        QTest::newRow("with its copy") << "2" << 0 << "RC9" << QStringList{"\\recvform_both.rpt"};
        QTest::newRow("amount only with its copy") << "2" << 1 << "RC9" << QStringList{"\\recvform_both_ttOnly.rpt"};
        QTest::newRow("then its copy") << "3" << 0 << "RC9" << QStringList{"\\recvform.rpt", "\\recvform_copy.rpt"};
        QTest::newRow("top-up") << "1" << 0 << "กู้เพิ่ม" << QStringList{"\\LoanMore.rpt"};
    }
    void everyReceiptVariantRenders()
    {
        QFETCH(QString, recvCfg);
        QFETCH(int, amountOnly);
        QFETCH(QString, recvNo);
        execSql(db(), "UPDATE config_setting SET recv_cfg = ?, recv_TTonly = ?", {recvCfg, amountOnly});
        execSql(db(),
                "UPDATE card SET recv_no = ?, pay_date = ?, Net_pay = 3550, wordsay = ?, ect2 = 4000, ect3 = 2000"
                " WHERE Policy_no = 'T-4-D' AND pay_no = 1",
                {recvNo, IsoDate(Today.addDays(-40)), BahtText(3550.0)});
        // A lender's address on two lines and a cheque, as receipts usually carry them.
        execSql(db(),
                "UPDATE Policy SET address1 = '99/9 ถนนห้วยแก้ว ตำบลสุเทพ อำเภอเมืองเชียงใหม่',"
                " address2 = 'จังหวัดเชียงใหม่ 50200' WHERE Policy_no = 'T-4-D'");
        execSql(db(),
                "UPDATE card SET pay_type = 'เช็ค', bank = 'กรุงไทย', cheq_no = '1234567', C_Note = 'ชำระที่สาขา'"
                " WHERE Policy_no = 'T-4-D' AND pay_no = 1");
        search(0, "T-4-D"); // a contract shown stands on its first instalment
        printFromPanel("Option2");
        QVERIFY2(m_messages->get().shown.isEmpty(), qPrintable(m_messages->get().lastText()));
        QTEST(m_window->printer().lastFiles(), "files");
        QCOMPARE(document().recordCount, 1);
        QVERIFY(blockText().contains("T-4-D"));
        QVERIFY(blockText().contains(recvNo == "RC9" ? BahtText(3550.0) : QString("2,000.00")));
        QVERIFY(QFile::exists(m_window->printer().engine().lastPdfPath()));
        QVERIFY2(!drawsBelowThePage(document()), "the receipt runs off its sheet");
        QCOMPARE(Session::handOver().callerTag, "Payment");
        execSql(db(), "UPDATE config_setting SET recv_cfg = '1', recv_TTonly = 0");
    }

    // A receipt printed again, from the print panel or the paid-row view, reads as the one printed
    // when it was issued, its next due date or the paid-off text included.
    void reprintShowsWhatTheOriginalShowed()
    {
        const auto reprinted = [this](int row, bool fromPaidRowView) -> QString {
            find<QTableView>("DataGrid1")->selectRow(row);
            if (fromPaidRowView)
                find<QPushButton>("Command43")->click();
            else
                printFromPanel("Option2");
            find<QPushButton>("Command27")->click();
            return m_messages->get().shown.isEmpty() ? blockText() : m_messages->get().lastText();
        };
        issue("T-2-D");
        const QString first = blockText();
        const QDate next = PaymentStore(db()).cards("T-2-D")[1].plan_date;
        QVERIFY2(first.contains("กำหนดชำระงวดหน้า " + ShortDate(next)), qPrintable(first));
        QVERIFY2(!first.contains("หมายเหตุ"), qPrintable(first)); // no note was typed
        QCOMPARE(reprinted(0, false), first);
        QCOMPARE(reprinted(0, true), first);

        issue("T-1-W", "10000");
        const QString last = blockText();
        QVERIFY2(last.contains(PaymentText::ContractPaidOff), qPrintable(last));
        QCOMPARE(reprinted(0, false), last);
    }

    void noReceiptForAnUnpaidInstalment()
    {
        search(0, "T-4-M");
        find<QTableView>("DataGrid1")->selectRow(2);
        printFromPanel("Option2");
        QCOMPARE(m_messages->get().lastText(), "งวดนี้ยังไม่ได้ชำระ จึงไม่มีใบเสร็จ");
        QVERIFY(m_window->printer().lastFiles().isEmpty());
    }

    void debtorCardsAndPassbookHead_data()
    {
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::newRow("card 1") << "T-0-D" << "Option1" << "\\Cardform.rpt";
        QTest::newRow("card 2, tax type 1") << "T-4-M" << "Option8" << "\\Cardform2.rpt";
        QTest::newRow("card 2, another tax type") << "T-4-W" << "Option8" << "\\Cardform2_2.rpt";
        QTest::newRow("passbook head") << "T-0-D" << "Option7" << "\\Cardform_Head_only.rpt";
    }
    void debtorCardsAndPassbookHead()
    {
        QFETCH(QString, policyNo);
        QFETCH(QString, option);
        QFETCH(QString, file);
        execSql(db(), "UPDATE Policy SET TAX_Type = '2' WHERE Policy_no = 'T-4-W'");
        search(0, policyNo);
        find<QPushButton>("Command18")->click();
        QVERIFY(find("Frame9")->isVisible());
        QVERIFY(find<QRadioButton>("Option1")->isChecked());
        QCOMPARE(find("Option8")->isVisibleTo(find("Frame9")), policyNo.startsWith("T-4"));
        QVERIFY(!find("Command1")->isEnabled());
        find<QRadioButton>(qPrintable(option))->click();
        find<QPushButton>("Command26")->click();
        QVERIFY2(m_messages->get().shown.isEmpty(), qPrintable(m_messages->get().lastText()));
        QCOMPARE(m_window->printer().lastFiles(), QStringList{file});
        const report::ReportDocument &doc = document();
        // The test contracts name no guarantor: no bare "ผู้ค้ำ 1   ผู้ค้ำ 2" line.
        QStringList texts = doc.blockTexts().value(0);
        for (const report::ReportDocument::Row &row : doc.body)
            texts << row.line.text;
        QVERIFY2(!texts.join(u'\n').contains("ผู้ค้ำ"), qPrintable(texts.join(u'\n')));
        if (option == "Option7") {
            QVERIFY(blockText().contains("สัญญาเลขที่ " + policyNo));
        } else {
            QCOMPARE(doc.detailRows().size(), int(PaymentStore(db()).cards(policyNo).size()));
            QCOMPARE(doc.body.first().line.text.left(14 + policyNo.size()), "สัญญาเลขที่ " + policyNo + "  ");
        }
        QVERIFY(QFile::exists(m_window->printer().engine().lastPdfPath()));
        find<QPushButton>("Command27")->click();
        QVERIFY(!find("Frame9")->isVisible());
        QVERIFY(find("Command1")->isEnabled());
    }

    void passbookLinesAreMarkedOnlyOncePrinted()
    {
        const QString pdf = m_dir.filePath("passbook.pdf");
        m_window->setPassbookPdf(pdf);
        execSql(db(), "UPDATE card SET point_config = '0' WHERE Policy_no = 'T-4-M' AND pay_no = 1");
        const auto waiting = [this] {
            return number("SELECT COUNT(*) FROM card WHERE Policy_no = 'T-4-M' AND point_config = '0'");
        };
        search(0, "T-4-M");

        // Cancelled at the prompt: nothing printed, nothing marked.
        m_messages->get().answers.push_back(Answer::Cancel);
        printFromPanel("Option6");
        QCOMPARE(m_messages->get().shown.last().title, "Check Printer");
        QCOMPARE(m_messages->get().shown.last().buttons, Message::Buttons::OkCancel);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(waiting(), 1);
        QCOMPARE(Session::handOver().callerTag, "Payment");

        // A printer that takes nothing: reported, nothing marked.
        m_window->setPassbookPdf(m_dir.filePath("no/such/folder/passbook.pdf"));
        find<QPushButton>("Command26")->click();
        QCOMPARE(m_messages->get().shown.last().icon, Message::Icon::Critical);
        QCOMPARE(waiting(), 1);

        m_window->setPassbookPdf(pdf);
        find<QPushButton>("Command26")->click();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(waiting(), 0);
    }

    // Fields stand at character columns: the font is fixed-pitch, so a field at column 11 starts
    // where ten characters of any kind end.
    void passbookFieldsStandAtTheirColumns()
    {
        QPdfWriter writer(m_dir.filePath("columns.pdf"));
        writer.setResolution(1200);
        QFont font("Tlwg Mono");
        font.setPointSizeF(8);
        const QFontMetricsF metrics(font, &writer);
        QCOMPARE(metrics.horizontalAdvance("0123456789"), 10 * metrics.horizontalAdvance(u'0'));
        QCOMPARE(metrics.horizontalAdvance("RC2-1/,. -"), 10 * metrics.horizontalAdvance(u'0'));
    }
};

QTEST_MAIN(TestPaymentPrinting)
#include "tst_paymentprinting.moc"
