/*
 * Checks the pure builders behind the summary-report window. SummaryReport::of maps an Input
 * (option, start and end dates, two day-count texts and the calIntFollow flag) to a report file,
 * five formula slots and a selection formula. datesShown says which date boxes an option uses. The
 * helpers dateArgument and dayThreshold are tested on their own, and so is
 * ArchiveLists::moveSelectedItems, which moves chosen entries from one string list to another.
 * Each slot builds its Input fresh from the input helper, so no state passes between slots.
 */
#include "payments/archivelists.h"
#include "payments/summaryreport.h"

#include "common/failure.h"

#include <QTest>

using namespace vonu;
using Option = SummaryReport::Option;

// Both enums are QTest data columns, which need metatype registration before addColumn and QFETCH
// can use them.
Q_DECLARE_METATYPE(SummaryReport::Option)
Q_DECLARE_METATYPE(SummaryReport::Dates)

// What the summary-report window hands the report engine for each option, and the archive
// windows' list moves.
class TestSummaryReport : public QObject
{
    Q_OBJECT

    static SummaryReport::Input input(Option option)
    {
        // Fixed January 2014 range. The interest box has words after its number, so the Option8
        // row also shows dayThreshold keeping only the leading 15.
        SummaryReport::Input in;
        in.option = option;
        in.start = QDate(2014, 1, 1);
        in.end = QDate(2014, 1, 31);
        in.overdueDaysText = "30";
        in.interestDaysText = "15 days";
        return in;
    }

private slots:
    void everyOption_data()
    {
        QTest::addColumn<Option>("option");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("slot2");
        QTest::addColumn<QString>("slot3");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<SummaryReport::Dates>("dates");
        // Rows with no slot2 or slot3 expect an empty string in that position. The formula list
        // therefore always has five entries, and slot 3 stays the place where the overdue reports
        // put IntYokMa.
        const auto both = SummaryReport::Dates::StartAndEnd;
        // Date arguments have no zero padding, so 1 January 2014 prints as 'Date (2014, 1,1)',
        // followed by a trailing space.
        QTest::newRow("Option1") << Option::PaymentsByPayDate << "Report1.rpt" << "Head = 'การชำระเงินประจำวัน ตามวันที่ชำระ'" << ""
                                 << "{card.pay_date} in Date (2014, 1,1) to Date (2014, 1,31) " << both;
        QTest::newRow("Option2") << Option::PaymentsByEntryDate << "Report1.rpt"
                                 << "Head = 'การชำระเงินประจำวัน ตามวันที่ทำรายการ'" << ""
                                 << "{card.SystemDateIs} in Date (2014, 1,1) to Date (2014, 1,31) " << both;
        QTest::newRow("Option9") << Option::PaymentsByContract << "Report1S.rpt" << "" << ""
                                 << "{card.pay_date} in Date (2014, 1,1) to Date (2014, 1,31) " << both;
        // Repayments uses no dates at all: its selection has no Date range, and datesShown is
        // None.
        QTest::newRow("Option3") << Option::Repayments << "Report4_new.rpt" << "" << ""
                                 << "{Query2.recv_no} <> '-'  and {Query2.P_Status} = TRUE" << SummaryReport::Dates::None;
        QTest::newRow("Option4") << Option::ClosedAccounts << "Report5_new.rpt" << "" << ""
                                 << "{query2.Close_date} in Date (2014, 1,1) to Date (2014, 1,31) and {query2.P_Status} = FALSE "
                                 << both;
        QTest::newRow("Option5") << Option::Forecast << "Report6_new.rpt" << "header = 'รายงานประมาณการ การชำระเงิน'" << ""
                                 << "{query2.plan_date} in Date (2014, 1,1) to Date (2014, 1,31) and {query2.recv_no} = '-'  and "
                                    "{query2.P_Status} = TRUE"
                                 << both;
        QTest::newRow("Option6") << Option::ContractsIssued << "Report2.rpt" << "" << ""
                                 << "{policy.policy_date} in Date (2014, 1,1) to Date (2014, 1,31) " << both;
        // The overdue selections count days from the start date: to plan_date here with
        // overdueDaysText 30, and to last_pay in Option8 with interestDaysText 15. IntYokMa is
        // FALSE because input leaves calIntFollow unset.
        QTest::newRow("Option7") << Option::OverdueInstalments << "Report7_new.rpt" << "header = 'รายงานลูกหนี้เลยกำหนดชำระ'"
                                 << "IntYokMa = 'FALSE'"
                                 << "DateDiff ('d', {Query2.plan_date}, date(2014, 1,1)) >= 30  and {query2.recv_no} = '-' and "
                                    "{query2.Interes_cal} <> '4' and {query2.P_Status} = TRUE"
                                 << SummaryReport::Dates::StartOnly;
        // Option8's selection differs from Option7's in its spacing as well as its field, and both
        // strings are pinned exactly.
        QTest::newRow("Option8") << Option::OverdueInterest << "Report7_new.rpt" << "header = 'รายงานลูกหนี้ค้างชำระดอกเบี้ย'"
                                 << "IntYokMa = 'FALSE'"
                                 << "DateDiff ('d', {Query2.last_pay}, date(2014, 1,1)) >= 15  and {query2.recv_no} = '-' and "
                                    "{query2.Interes_cal} <> '4'  and {query2.P_Status} = TRUE"
                                 << SummaryReport::Dates::StartOnly;
    }
    // Every report gets both Thai dates, also where its selection does not use them, and the
    // start date as the day the overdue reports count their days to.
    void everyOption()
    {
        QFETCH(Option, option);
        QFETCH(QString, file);
        QFETCH(QString, slot2);
        QFETCH(QString, slot3);
        QFETCH(QString, selection);
        QFETCH(SummaryReport::Dates, dates);
        const SummaryReport r = SummaryReport::of(input(option));
        QCOMPARE(r.reportFileName, file);
        QCOMPARE(r.formulas,
                 (QStringList{"s_date = ' 1 มกราคม 2557'", "e_date = ' 31 มกราคม 2557'", slot2, slot3, "as_of = '2014-01-01'"}));
        QCOMPARE(r.selectionFormula, selection);
        QCOMPARE(SummaryReport::datesShown(option), dates);
    }

    void overdueReportsFollowTheSetting()
    {
        SummaryReport::Input in = input(Option::OverdueInstalments);
        in.calIntFollow = true;
        // formulas[3] is the fourth slot; with calIntFollow set, both overdue options switch it to
        // TRUE.
        QCOMPARE(SummaryReport::of(in).formulas[3], "IntYokMa = 'TRUE'");
        in.option = Option::OverdueInterest;
        QCOMPARE(SummaryReport::of(in).formulas[3], "IntYokMa = 'TRUE'");
    }

    void dateArgument_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // Month and day carry no leading zeros and there is no blank after the second comma, so 5
        // January gives '2014, 1,5'.
        QTest::newRow("5 January") << QDate(2014, 1, 5) << "2014, 1,5";
        QTest::newRow("31 December") << QDate(2014, 12, 31) << "2014, 12,31";
        QTest::newRow("year 2000") << QDate(2000, 2, 29) << "2000, 2,29";
    }
    void dateArgument()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(SummaryReport::dateArgument(date), text);
    }

    void dayThreshold_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("days");
        QTest::newRow("whole") << "30" << "30";
        QTest::newRow("fraction") << "1.5" << "1.5";
        // Leading blanks are skipped and only the leading number is kept, with fractions as
        // written. Anything unreadable, the empty box included, becomes 0.
        QTest::newRow("words after") << "15 days" << "15";
        QTest::newRow("not a number") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("leading blanks") << "  7" << "7";
    }
    void dayThreshold()
    {
        QFETCH(QString, box);
        QFETCH(QString, days);
        QCOMPARE(SummaryReport::dayThreshold(box), days);
    }

    void dayCountBeyondRangeFails()
    {
        SummaryReport::Input in = input(Option::OverdueInstalments);
        // 1e999 overflows a double; of throws Failure for it even though the other fields are
        // valid.
        in.overdueDaysText = "1e999";
        QVERIFY_THROWS_EXCEPTION(Failure, SummaryReport::of(in));
    }

    // The same start and end select one day.
    void singleDay()
    {
        SummaryReport::Input in = input(Option::PaymentsByPayDate);
        in.start = in.end = QDate(2014, 1, 5);
        // The expected selection keeps the trailing space that every card date range carries.
        QCOMPARE(SummaryReport::of(in).selectionFormula, "{card.pay_date} in Date (2014, 1,5) to Date (2014, 1,5) ");
    }

    void listMoves_data()
    {
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("fromAfter");
        QTest::addColumn<QStringList>("toAfter");
        const QStringList five = {"A", "B", "C", "D", "E"};
        // Indices may arrive unordered: {4, 2} still appends C and then E, in ascending index
        // order, after the X already in the target. The source keeps the order of what remains.
        QTest::newRow("third and fifth") << five << QList<int>{4, 2} << QStringList{"X"} << QStringList{"A", "B", "D"}
                                         << QStringList{"X", "C", "E"};
        // An empty selection leaves both lists as they were.
        QTest::newRow("none selected") << five << QList<int>{} << QStringList{} << five << QStringList{};
        // Moving every entry empties the source. A value already in the target is added again, not
        // merged.
        QTest::newRow("all, duplicates kept")
            << QStringList{"B", "A"} << QList<int>{0, 1} << QStringList{"B"} << QStringList{} << QStringList{"B", "B", "A"};
    }
    void listMoves()
    {
        QFETCH(QStringList, from);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, to);
        QFETCH(QStringList, fromAfter);
        QFETCH(QStringList, toAfter);
        const ArchiveLists lists = ArchiveLists::moveSelectedItems(from, selected, to);
        QCOMPARE(lists.from, fromAfter);
        QCOMPARE(lists.to, toAfter);
    }
};

QTEST_GUILESS_MAIN(TestSummaryReport)
#include "tst_summaryreport.moc"
