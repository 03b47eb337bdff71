#include "contractwindowdriver.h"
#include "storedcontracts.h"

#include "common/messagetitles.h"
#include "common/report/reportfiles.h"
#include "contracts/store/contractdeletion.h"
#include "contracts/store/contractreader.h"
#include "contracts/ui/contractdeletepanel.h"
#include "contracts/ui/contractprintpanel.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vonu;
using namespace driver;

namespace {

int count(const SqlStatement &sql, const QVariantList &values = {})
{
    return scalarSql(Database::loan(), sql, values)->toInt();
}

// Every record block's lines and every group line.
QString allText(const report::ReportDocument &doc)
{
    QStringList lines;
    for (const QStringList &block : doc.blockTexts())
        lines << block;
    for (const report::ReportDocument::Row &row : doc.body)
        if (row.kind == report::ReportDocument::Row::Kind::Text)
            lines << row.line.text;
    return lines.join(u'\n');
}

} // namespace

// Printing the documents of a stored contract from the contract window, and deleting it.
class TestContractDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowTestBed> m_bed;
    QString m_number;

    RecordingMessenger &messages() { return m_bed->messages(); }
    QString folder() const { return QFileInfo(Database::loan().databaseName()).absolutePath(); }

    ContractWindow *opened() { return openForEditing(m_number); }

private slots:
    void init()
    {
        m_bed = std::make_unique<WindowTestBed>();
        report::installReportDefinitions(folder());
        Session::login().drivePath = folder() + u'/';
        Session::login().currentEN = QStringLiteral("clerk7");
        m_number = storeContract(55,
                                 {{"Ref_no", "A'55"},
                                  {"K1_name", u"นางสมใจ รักดี"_qs},
                                  {"K2_name", u"นายมานพ ใจกล้า"_qs},
                                  {"Payan2", u"สมหญิง ใจงาม"_qs},
                                  {"Ect3_detail", u"นายมานะ รับมอบ"_qs}});
    }
    void cleanup() { m_bed.reset(); }

    // Each choice hands the report engine the file, the two formula values and the selection of
    // the table, by the lender's kind, the collateral tick, the tax option and Policy_use.
    void printHandsTheReportItsCall_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("comKon");
        QTest::addColumn<bool>("collateral");
        QTest::addColumn<QString>("taxOption");
        QTest::addColumn<QString>("policyUse");
        QTest::addColumn<QVariant>("showRate");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("byNumber"); // formula Policy names the contract number, else the own number
        QTest::addColumn<QString>("formula1");
        QTest::newRow("loan, juristic") << "Option1" << true << false << "Option6" << "1" << QVariant(1) << "kuform.rpt" << true
                                        << "Show_rate = 'True'";
        QTest::newRow("loan, individual") << "Option1" << false << false << "Option6" << "2" << QVariant(0) << "kuform_Kon.rpt"
                                          << false << "Show_rate = 'False'";
        QTest::newRow("loan with collateral")
            << "Option1" << true << true << "Option6" << "1" << QVariant() << "kuform2.rpt" << true << "Show_rate = ''";
        QTest::newRow("loan with collateral, individual")
            << "Option1" << false << true << "Option6" << "" << QVariant(1) << "kuform2_Kon.rpt" << false << "Show_rate = 'True'";
        QTest::newRow("guarantee") << "Option2" << true << true << "Option6" << "1" << QVariant(1) << "kumform.rpt" << true << "";
        QTest::newRow("guarantee, individual")
            << "Option2" << false << true << "Option6" << "1" << QVariant(1) << "kumform_Kon.rpt" << true << "";
        QTest::newRow("agreement") << "Option3" << true << false << "Option6" << "1" << QVariant(1) << "nabform.rpt" << true
                                   << "";
        QTest::newRow("agreement, individual")
            << "Option3" << false << false << "Option6" << "3" << QVariant(1) << "nabform_Kon.rpt" << false << "";
        QTest::newRow("debtor card 1") << "Option4" << false << false << "Option6" << "1" << QVariant(1) << "Cardform.rpt" << true
                                       << "";
        QTest::newRow("debtor card 2, tax type 1")
            << "Option5" << false << false << "Option6" << "1" << QVariant(1) << "Cardform2.rpt" << true << "";
        QTest::newRow("debtor card 2, VAT") << "Option5" << true << false << "Option8" << "1" << QVariant(1) << "Cardform2_2.rpt"
                                            << true << "";
    }
    void printHandsTheReportItsCall()
    {
        QFETCH(QString, option);
        QFETCH(bool, comKon);
        QFETCH(bool, collateral);
        QFETCH(QString, taxOption);
        QFETCH(QString, policyUse);
        QFETCH(QVariant, showRate);
        QFETCH(QString, file);
        QFETCH(bool, byNumber);
        QFETCH(QString, formula1);
        execSql(Database::loan(), "UPDATE config_setting SET com_kon = ?, Policy_use = ?, show_rate = ?",
                {comKon ? 1 : 0, policyUse, showRate});
        ContractWindow *w = opened();
        setTicked(w, "Check1", collateral);
        setTicked(w, taxOption, true);
        set(w, "Text6", "4");
        click(w, "Command18");
        ContractPrintPanel *panel = w->printPanel();
        QVERIFY(panel->isVisible());
        control<QRadioButton>(w, option)->click();
        report::ReportEngine &engine = panel->engine();
        // Printing the loan contract first shows that slot 1 is emptied for the other documents.
        control<QRadioButton>(w, "Option1")->click();
        click(w, "Command19");
        control<QRadioButton>(w, option)->click();
        click(w, "Command19");
        QVERIFY2(messages().shown.isEmpty(), qPrintable(messages().lastText()));

        QCOMPARE(engine.reportFile(), QDir(folder()).filePath(file));
        const QString number = byNumber ? m_number : u"A''55"_qs;
        QCOMPARE(engine.formulas().slotTexts().value(0), u"Policy = '"_qs + number + u'\'');
        QCOMPARE(engine.formulas().slotTexts().value(1), formula1);
        QCOMPARE(engine.selectionFormula(), u"{Policy.Policy_no} = '"_qs + m_number + u'\'');
        QCOMPARE(engine.connect(), u";pwd= "_qs + Session::login().dbPwd);
        QCOMPARE(engine.lastDocument().recordCount, 1);
        QVERIFY(QFileInfo(engine.lastPdfPath()).size() > 0);
        QVERIFY(panel->isVisible()); // printing leaves the choice open
    }

    // The second debtor card chosen for a mode-4 contract, then the mode changed: the option is
    // hidden and disabled, and a print of the choice it kept is refused.
    void secondDebtorCardOnlyForMode4()
    {
        ContractWindow *w = opened();
        set(w, "Text6", "4");
        click(w, "Command18");
        control<QRadioButton>(w, "Option5")->click();
        set(w, "Text6", "1");
        click(w, "Command18");
        auto *option = control<QRadioButton>(w, "Option5");
        QVERIFY(option->isHidden());
        QVERIFY(!option->isEnabled());
        click(w, "Command19");
        QCOMPARE(messages().lastText(), u"การ์ดลูกหนี้ แบบที่2 ใช้กับสัญญาแบบ 4 เท่านั้น กรุณาเลือกเอกสารอื่น แล้วกดพิมพ์"_qs);
        QCOMPARE(w->printPanel()->engine().reportFile(), QString());
    }

    // The loan contract reads as a contract: the parties, the amount in figures and in words, the
    // rates only when the settings say so, the collateral in its own layout, the signatures.
    void loanContractReadsAsAContract()
    {
        execSql(Database::loan(), "UPDATE config_setting SET com_kon = 1, Policy_use = '1', show_rate = 0");
        ContractWindow *w = opened();
        click(w, "Command18");
        control<QRadioButton>(w, "Option1")->click();
        setTicked(w, "Check1", true);
        click(w, "Command19");
        const QString text = allText(w->printPanel()->engine().lastDocument());
        for (const QString &expected : QStringList{u"สัญญาเลขที่ "_qs + m_number, u"นายสมศักดิ์ รักดี"_qs, u"บริษัท เงินดี จำกัด"_qs,
                                                   u"10,250.00 บาท (หนึ่งหมื่นสองร้อยห้าสิบบาทถ้วน)"_qs, u"วันที่ 1 มีนาคม 2567"_qs,
                                                   u"รถจักรยานยนต์ ฮอนด้า"_qs, u"นายมานะ รับมอบ"_qs, u"ผู้กู้"_qs, u"(สมหญิง ใจงาม)"_qs})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY(!text.contains(u"ร้อยละ 12"_qs));

        execSql(Database::loan(), "UPDATE config_setting SET show_rate = 1");
        click(w, "Command19");
        QVERIFY(allText(w->printPanel()->engine().lastDocument()).contains(u"ร้อยละ 12 ต่อปี"_qs));
    }

    // The agreement and the second debtor card state the per-instalment interest and fee in the
    // contract's own unit: a percent of the balance for the reducing-balance modes 2 and 3, else
    // baht. (The contract window offers the second debtor card for mode 4 only.)
    void documentsStateTheContractsUnit_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("unit");
        const QString percent = u"% ของเงินต้นคงเหลือ"_qs;
        const QString baht = u"บาท"_qs;
        QTest::newRow("agreement, mode 3") << "Option3" << "3" << percent;
        QTest::newRow("agreement, mode 2") << "Option3" << "2" << percent;
        QTest::newRow("agreement, mode 1") << "Option3" << "1" << baht;
        QTest::newRow("debtor card 2, mode 4") << "Option5" << "4" << baht;
    }
    void documentsStateTheContractsUnit()
    {
        QFETCH(QString, option);
        QFETCH(QString, mode);
        QFETCH(QString, unit);
        const QString number = storeContract(60, {{"interes_cal", mode}, {"Int_Periodly", 1.25}, {"Fee_periodly", 0.75}});
        ContractWindow *w = openForEditing(number);
        click(w, "Command18");
        control<QRadioButton>(w, option)->click();
        click(w, "Command19");
        QVERIFY2(messages().shown.isEmpty(), qPrintable(messages().lastText()));
        const QString text = allText(w->printPanel()->engine().lastDocument());
        QVERIFY2(text.contains(QString(u"1.25 "_qs + unit)), qPrintable(text));
        QVERIFY2(text.contains(QString(u"0.75 "_qs + unit)), qPrintable(text));
        const QString other = unit == u"บาท" ? u"%"_qs : u"1.25 บาท"_qs;
        QVERIFY2(!text.contains(other), qPrintable(text));
    }

    // The guarantee contract names the guarantors the contract has: two as (1) and (2), one alone
    // with no blank "(2)" line and no empty signature; with none it is not offered: the panel
    // says why and a choice kept from another contract is refused.
    void guaranteeContractNamesItsGuarantors()
    {
        const auto printed = [](const QString &number) {
            closeWindow();
            ContractWindow *w = openForEditing(number);
            click(w, "Command18");
            control<QRadioButton>(w, "Option2")->click();
            click(w, "Command19");
            return allText(w->printPanel()->engine().lastDocument());
        };
        const QString both = printed(m_number);
        QVERIFY2(both.contains(u"ข้าพเจ้า (1) นางสมใจ รักดี"_qs) && both.contains(u"และ (2) นายมานพ ใจกล้า"_qs), qPrintable(both));
        QVERIFY(both.contains(u"(นางสมใจ รักดี) | (นายมานพ ใจกล้า)"_qs));
        QVERIFY2(!both.contains(u"โทรศัพท์"_qs), qPrintable(both)); // neither has a phone: no bare caption

        const QString one = printed(storeContract(62, {{"K1_MP", u"081-234-5678"_qs}}));
        QVERIFY2(one.contains(u"ข้าพเจ้า นางสมใจ รักดี อายุ"_qs) && one.contains(u"โทรศัพท์ 081-234-5678"_qs), qPrintable(one));
        for (const QString &blank : {u"(2)"_qs, u"(1)"_qs})
            QVERIFY2(!one.contains(blank), qPrintable(blank));
        QCOMPARE(one.count(u".......ผู้ค้ำประกัน"_qs), 1);
        QVERIFY(one.contains(u"(นางสมใจ รักดี)"_qs));
        QVERIFY2(messages().shown.isEmpty(), qPrintable(messages().lastText()));

        closeWindow();
        ContractWindow *w = openForEditing(storeContract(63, {{"K1_code", QString()}, {"K1_name", QString()}}));
        click(w, "Command18");
        auto *guarantee = control<QRadioButton>(w, "Option2");
        QVERIFY(!guarantee->isEnabled());
        QVERIFY(control(w, "LabelNoGuarantor")->isVisible());
        guarantee->setChecked(true); // a choice kept from a contract shown before
        click(w, "Command19");
        QCOMPARE(messages().lastText(), u"สัญญานี้ไม่มีผู้ค้ำประกัน จึงไม่มีสัญญาค้ำประกันให้พิมพ์ กรุณาเลือกเอกสารอื่น แล้วกดพิมพ์"_qs);
        QCOMPARE(w->printPanel()->engine().reportFile(), QString());
    }

    // Every amount carries its unit and its base as the contract's mode and penalty kind give
    // them: the penalty in baht a day, a percent a year or by the step table; the loan contract's
    // rates of the principal lent, or of the principal still owed for modes 2 and 3, as the
    // agreement says.
    void amountsCarryTheirUnitAndBase_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("asTable");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("base");
        const QString lent = u"ต่อเดือน ของต้นเงินกู้"_qs;
        const QString owed = u"ต่อเดือน ของเงินต้นคงเหลือ"_qs;
        QTest::newRow("mode 1, baht a day") << "1" << 0 << 0 << u"ค่าปรับ 10 บาท ต่อวัน"_qs << lent;
        QTest::newRow("mode 3, percent a year") << "3" << 1 << 0 << u"ค่าปรับในอัตราร้อยละ 10 ต่อปีของยอดที่ค้างชำระ"_qs << owed;
        QTest::newRow("mode 2, step table") << "2" << 1 << 1 << u"ตามตารางอัตราค่าปรับของผู้ให้กู้"_qs << owed;
        // Charged its flat rate: the table holds percentages.
        QTest::newRow("mode 1, table tick alone") << "1" << 0 << 1 << u"ค่าปรับ 10 บาท ต่อวัน"_qs << lent;
    }
    void amountsCarryTheirUnitAndBase()
    {
        QFETCH(QString, mode);
        QFETCH(int, percent);
        QFETCH(int, asTable);
        QFETCH(QString, penalty);
        QFETCH(QString, base);
        execSql(Database::loan(), "UPDATE config_setting SET com_kon = 1, show_rate = 1");
        const QString number = storeContract(64, {{"interes_cal", mode}, {"Plub_percent", percent}, {"PlubAsTable", asTable}});
        ContractWindow *w = openForEditing(number);
        click(w, "Command18");
        QStringList texts;
        for (const char *option : {"Option1", "Option3", "Option4"}) {
            control<QRadioButton>(w, option)->click();
            click(w, "Command19");
            texts << allText(w->printPanel()->engine().lastDocument());
        }
        QVERIFY2(messages().shown.isEmpty(), qPrintable(messages().lastText()));
        const QString &loan = texts[0], &agreement = texts[1], &card = texts[2];
        QVERIFY2(loan.contains(penalty) && agreement.contains(penalty), qPrintable(loan + agreement));
        QVERIFY2(loan.contains(base), qPrintable(loan));
        QVERIFY2(card.contains(base.mid(base.indexOf(u' ') + 1)), qPrintable(card));
        QVERIFY(card.contains(percent ? u"ค่าปรับ"_qs : u"ค่าปรับ 10 บาท ต่อวัน"_qs));
        for (const QString &text : texts)
            QVERIFY2(!text.contains(u"ค่าปรับ 10 ต่อวัน"_qs), qPrintable(text));
        if (mode != u"1")
            QVERIFY2(!loan.contains(u"ของต้นเงินกู้"_qs), qPrintable(loan));
    }

    // The print choice follows the mode of the contract loaded, not the settings' mode the window
    // opened with: only a mode-4 contract offers the second debtor card.
    void documentChoiceFollowsTheLoadedContract_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::newRow("mode 4, settings 1") << "4" << "1";
        QTest::newRow("mode 1, settings 4") << "1" << "4";
    }
    void documentChoiceFollowsTheLoadedContract()
    {
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        execSql(Database::loan(), "UPDATE config_setting SET Int_Cal_Monthly = ?", {settings});
        ContractWindow *w = openForEditing(storeContract(61, {{"interes_cal", stored}}));
        click(w, "Command18");
        QCOMPARE(control(w, "Option5")->isVisible(), stored == u"4");
        QCOMPARE(w->calculationMode(), stored);
    }

    // A report file that is missing is reported; the window and its panel stay.
    void missingReportIsReported()
    {
        QVERIFY(QFile::remove(QDir(folder()).filePath("kumform_Kon.rpt"))); // the settings' lender is a private person
        ContractWindow *w = opened();
        click(w, "Command18");
        control<QRadioButton>(w, "Option2")->click();
        click(w, "Command19");
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().shown.first().title, ErrorTitle);
        QVERIFY(w->isVisible());
        QVERIFY(w->printPanel()->isVisible());
    }

    // "ใช่" deletes the contract with every card row, paid or not, adds one audit row and closes
    // the window; the main buttons are off while the panel is open.
    void deleteRemovesContractAndCardAndLogs()
    {
        const QString other = storeContract(56);
        // Its first instalment paid, the second one due.
        execSql(Database::loan(), "UPDATE card SET recv_no = 'A1', Net_pay = 900 WHERE Policy_no = ? AND pay_no = 1", {m_number});
        execSql(Database::loan(), "INSERT INTO card (Policy_no, pay_no, recv_no) VALUES (?, 2, '-')", {m_number});
        ContractWindow *w = opened();
        QPointer<ContractWindow> window = w;
        click(w, "Command2");
        for (const char *button : {"Command2", "Command3", "Command5", "Command6", "Command18"})
            QVERIFY2(!control(w, QLatin1StringView(button))->isEnabled(), button);
        set(w, "Text7", u"ลูกค้าขอยกเลิก"_qs);
        click(w, "Command8");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QCOMPARE(count("SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM card WHERE Policy_no = ?", {m_number}), 0);
        QVERIFY(count("SELECT COUNT(*) FROM card WHERE Policy_no = ?", {other}) > 0);
        SqlQuery log(Database::loan(), "SELECT What, \"Where\", \"When\", Who, Note FROM Log");
        QVERIFY(log.next());
        QCOMPARE(log.at(0).toString(), u"ลบสัญญาเลขที่ "_qs + m_number);
        QCOMPARE(log.at(1).toString(), u"เมนูเปิดสัญญา"_qs);
        QCOMPARE(log.at(2).toString(), u"2014-11-13 10:00:00"_qs);
        QCOMPARE(log.at(3).toString(), u"clerk7"_qs);
        QCOMPARE(log.at(4).toString(), u"ลูกค้าขอยกเลิก"_qs);
        QVERIFY(!log.next());
    }

    // Deleted on another workstation while this window showed it: "ใช่" says by whom and when, and
    // records no second deletion.
    void deleteOfAContractDeletedMeanwhile()
    {
        ContractWindow *w = opened();
        QVERIFY(!DeleteContract(Database::loan(), {m_number, u"ซ้ำ"_qs, u"clerk9"_qs, QDateTime(WindowTestBed::Today, QTime(9, 30)),
                                                    *ReadContract(Database::loan(), m_number)}));
        click(w, "Command2");
        click(w, "Command8");
        QCOMPARE(messages().shown.size(), 1);
        QVERIFY2(messages().lastText().startsWith(u"สัญญาเลขที่ "_qs + m_number + u" ถูกลบแล้ว เมื่อ 13/11/2014 09:30 โดย clerk9"_qs),
                 qPrintable(messages().lastText()));
        QCOMPARE(count("SELECT COUNT(*) FROM Log"), 1);
        QVERIFY(w->isVisible());
        QVERIFY(!w->deletePanel()->isVisible());
    }

    // Paid on another workstation between "ลบ" and "ใช่": nothing is deleted, and the message says
    // which receipt was taken. Nothing typed, it asks nothing and the window takes the contract as
    // stored, so "ลบ" and "ใช่" again delete it; typing on the screen is offered to be dropped.
    void deleteOfAContractPaidMeanwhile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("a note typed") << u"นัดชำระทุกวันศุกร์"_qs;
    }
    void deleteOfAContractPaidMeanwhile()
    {
        QFETCH(QString, typed);
        ContractWindow *w = opened();
        QPointer<ContractWindow> window = w;
        const QString note = typed.isEmpty() ? text(w, "Text2") : typed;
        if (!typed.isEmpty())
            set(w, "Text2", typed);
        click(w, "Command2");
        execSql(Database::loan(), "UPDATE card SET recv_no = 'RC7' WHERE Policy_no = ? AND pay_no = 1", {m_number});
        execSql(Database::loan(), "UPDATE Policy SET last_pay = '2014-11-13' WHERE Policy_no = ?", {m_number});
        messages().answers = {Answer::No};
        click(w, "Command8");
        QCOMPARE(messages().shown.size(), 1);
        const Message &refused = messages().shown.first();
        QVERIFY2(refused.text.startsWith(u"สัญญาเลขที่ "_qs + m_number
                                         + u" ถูกเปลี่ยนหลังจากที่หน้าจอนี้อ่านข้อมูลไว้ (รับชำระงวดที่ 1 ใบเสร็จเลขที่ RC7)"
                                           u" จึงยังไม่ได้ลบสัญญานี้"_qs),
                 qPrintable(refused.text));
        QCOMPARE(refused.buttons, typed.isEmpty() ? Message::Buttons::Ok : Message::Buttons::YesNo);
        QCOMPARE(refused.text.contains(u"ข้อมูลที่แก้ไขไว้บนหน้าจอจะหายไป"_qs), !typed.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no = 'RC7'", {m_number}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Log"), 0);
        QVERIFY(w->isVisible());
        QVERIFY(!w->deletePanel()->isVisible());
        QCOMPARE(text(w, "Text2"), note);
        if (!typed.isEmpty())
            return;

        click(w, "Command2");
        click(w, "Command8");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QCOMPARE(count("SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Log"), 1);
    }

    // A failure while deleting (here the audit row is refused) changes nothing: the contract, its
    // card and the log stay as they were, the panel stays open and the window with it.
    void failedDeleteChangesNothing()
    {
        const int cardRows = count("SELECT COUNT(*) FROM card WHERE Policy_no = ?", {m_number});
        execSql(Database::loan(),
                "CREATE TEMP TRIGGER refuse_log BEFORE INSERT ON Log BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        ContractWindow *w = opened();
        click(w, "Command2");
        click(w, "Command8");
        QCOMPARE(messages().shown.size(), 1);
        QVERIFY(messages().lastText().contains(u"disk full"_qs));
        QVERIFY(w->isVisible());
        QVERIFY(w->deletePanel()->isVisible());
        QCOMPARE(count("SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM card WHERE Policy_no = ?", {m_number}), cardRows);
        QCOMPARE(count("SELECT COUNT(*) FROM Log"), 0);
        // "ไม่ใช่" still closes the panel and gives the buttons back.
        click(w, "Command7");
        QVERIFY(!w->deletePanel()->isVisible());
        QVERIFY(control(w, "Command2")->isEnabled());
        QVERIFY(control(w, "Command18")->isEnabled());
    }

    // A contract opened without the right to change it is never deleted, whatever the buttons
    // show; the reason typed stays for the next opening.
    void deleteWithoutTheRightIsRefused()
    {
        ContractWindow *w = opened();
        click(w, "Command2");
        set(w, "Text7", u"ทดสอบ"_qs);
        w->setPanelsEditable(false);
        click(w, "Command8");
        QVERIFY(messages().lastText().contains(u"ไม่มีสิทธิลบสัญญา"_qs));
        QCOMPARE(count("SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Log"), 0);
        click(w, "Command7");
        QVERIFY(!control(w, "Command2")->isEnabled()); // the right's state, not the panel's
        QCOMPARE(text(w, "Text7"), u"ทดสอบ"_qs);
    }

    // "ลบ" off by the rule (a read-only Policy right hides it, a failed load disables it) and
    // pressed anyway, with the hidden "ใช่" too (disabled as hidden, enabled by force): nothing
    // is deleted, nothing logged.
    void deleteRefusedAtTheAction_data()
    {
        QTest::addColumn<QString>("policyRight");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only contracts") << u"อ่านอย่างเดียว"_qs << "" << u"ไม่มีสิทธิลบสัญญา"_qs;
        QTest::newRow("a failed load") << u"อนุญาต"_qs << "UPDATE Policy SET Ku_address = NULL" << u"แสดงไม่ครบ"_qs;
    }
    void deleteRefusedAtTheAction()
    {
        QFETCH(QString, policyRight);
        QFETCH(QString, change);
        QFETCH(QString, message);
        logIn(true, policyRight);
        if (!change.isEmpty())
            QVERIFY(QSqlQuery(Database::loan()).exec(change));
        ContractWindow *w = opened();
        auto *remove = control<QPushButton>(w, "Command2");
        QVERIFY(!remove->isEnabled());
        remove->setEnabled(true);
        remove->click();
        QVERIFY2(messages().lastText().contains(message), qPrintable(messages().lastText()));
        QVERIFY(!w->deletePanel()->isVisible());
        const qsizetype shown = messages().shown.size();
        auto *yes = control<QPushButton>(w, "Command8");
        QVERIFY(!yes->isEnabled());
        w->deletePanel()->setEnabled(true);
        yes->click();
        QCOMPARE(messages().shown.size(), shown + 1);
        QVERIFY(messages().lastText().contains(message));
        QCOMPARE(count("SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {m_number}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Log"), 0);
    }
};

QTEST_MAIN(TestContractDocuments)
#include "tst_contractdocuments.moc"
