/*
 * Tests how report definition text is parsed into a ReportDefinition and how buildDocument turns
 * rows, formula values and a date into a ReportDocument of header, body and footer lines. Each
 * test parses a definition with parseReportDefinition, whose file name argument is what fault
 * messages quote. It then passes rows whose values follow the order of def.fields(), and compares
 * the text that comes out. The fault test needs each bad definition to throw a ReportError whose
 * message names the file and, where one line is at fault, that line.
 */
#include "common/report/documentbuilder.h"
#include "common/report/formulaerror.h"
#include "common/report/reportdefinition.h"
#include "common/report/reportfiles.h"

#include <QTest>

using namespace vonu::report;

// The definition format, the shipped definitions, and the document of rows, groups and totals.
class TestReportDefinition : public QObject
{
    Q_OBJECT

private slots:
    // Every shipped definition must parse, and each must have exactly one of a column layout or a
    // record layout.
    void shippedDefinitionsRead()
    {
        QVERIFY(shippedReportNames().contains("PolicySum.rpt"));
        QVERIFY(shippedReportNames().contains("Log.rpt"));
        for (const QString &name : shippedReportNames()) {
            const ReportDefinition def = parseReportDefinition(shippedReportText(name), name);
            // Comparing the two isEmpty results with != is an exclusive or: it passes only when
            // one layout is empty and the other is not, so a definition with both or with neither
            // fails and its name is reported.
            QVERIFY2(def.columns.isEmpty() != def.record.elements.isEmpty(), qPrintable(name));
        }
        const ReportDefinition log = parseReportDefinition(shippedReportText("Log.rpt"), "Log.rpt");
        QCOMPARE(log.from, QString("Log"));
        // Log.rpt is the column report that the audit log test in the engine tests prints, with
        // five cells per detail row.
        QCOMPARE(log.columns.size(), 5);
    }

    // Each row holds a faulty definition and the place its message must name. Faults tied to one
    // line expect "X.rpt, line N". Faults of the definition as a whole, such as a missing or
    // conflicting section, an undeclared formula or a group without a key, expect "X.rpt: " with
    // no line.
    void faultsNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");
        const QString head = "[report]\nfrom = T\n[columns]\ncolumn = A | T.a | 10 | left | text\n";
        QTest::newRow("no report") << "[columns]\ncolumn = A | T.a | 10 | left | text\n" << "X.rpt: ";
        QTest::newRow("unknown section") << head + "[pictures]\n" << "X.rpt, line 5";
        QTest::newRow("bad column") << head + "column = A | T.a | 10\n" << "X.rpt, line 5";
        QTest::newRow("bad width") << head + "column = A | T.a | wide | left | text\n" << "X.rpt, line 5";
        QTest::newRow("bad format") << head + "column = A | T.a | 10 | left | colour\n" << "X.rpt, line 5";
        QTest::newRow("total of text") << head + "column = A | T.a | 10 | left | text | total\n" << "X.rpt, line 5";
        QTest::newRow("undeclared formula") << head + "[page header]\nline = {@s_date}\n" << "X.rpt: ";
        QTest::newRow("unknown placeholder") << head + "[page footer]\nline = {Page}\n" << "X.rpt, line 6";
        QTest::newRow("field outside a group") << head + "[page header]\nline = {T.a}\n" << "X.rpt, line 6";
        QTest::newRow("no key") << head + "[report footer]\njust text\n" << "X.rpt, line 6";
        QTest::newRow("bad join") << "[report]\nfrom = T\njoin = U\n" << "X.rpt, line 3";
        QTest::newRow("group without by") << head + "[group]\nheader = x\n" << "X.rpt: ";
        const QString blocks = "[report]\nfrom = T\n[record]\nline = {T.a}\n";
        QTest::newRow("columns and a record") << head + "[record]\nline = x\n" << "X.rpt: ";
        QTest::newRow("neither columns nor record") << "[report]\nfrom = T\n" << "X.rpt: ";
        QTest::newRow("unknown record entry") << blocks + "picture = x\n" << "X.rpt, line 5";
        QTest::newRow("not code 39") << blocks + "barcode = qr | {T.a}\n" << "X.rpt, line 5";
        QTest::newRow("barcode option") << blocks + "barcode = code39 | {T.a} | wide\n" << "X.rpt, line 5";
        QTest::newRow("unknown field format") << blocks + "line = {T.a:colour}\n" << "X.rpt, line 5";
        QTest::newRow("words as a column format") << head.left(head.size() - 5) + "words\n" << "X.rpt, line 4";
        QTest::newRow("labels across only") << blocks + "[labels]\nacross = 2\n" << "X.rpt: ";
        QTest::newRow("labels of columns") << head + "[labels]\nacross = 2\ndown = 8\n" << "X.rpt: ";
        QTest::newRow("bad paper") << "[report]\nfrom = T\npaper = b4\n" << "X.rpt, line 3";
        QTest::newRow("when without @") << blocks + "when = Show_rate\n" << "X.rpt, line 5";
        QTest::newRow("when of an undeclared formula") << blocks + "when = @Show_rate\n" << "X.rpt, line 5";
        // "total per" with no field after it is refused on the column's own line.
        QTest::newRow("total per no field") << head.left(head.size() - 5) + "money | total per\n" << "X.rpt, line 4";
        QTest::newRow("days to no formula") << head.left(head.size() - 5) + "days to\n" << "X.rpt, line 4";
        // A days column (days to @d) cannot take a total.
        QTest::newRow("total of days") << head.left(head.size() - 5) + "days to @d | total\n" << "X.rpt, line 4";
        QTest::newRow("thaidate as a column format") << head.left(head.size() - 5) + "thaidate\n" << "X.rpt, line 4";
        QTest::newRow("unless of nothing") << blocks + "unless =\n" << "X.rpt, line 5";
        QTest::newRow("when of no condition") << blocks + "when = {T.a} +\n" << "X.rpt, line 5";
        QTest::newRow("where of no condition") << "[report]\nfrom = T\nwhere = {T.a}\n" << "X.rpt, line 3";
        QTest::newRow("keep outside a record") << head + "[page header]\nline = keep | x\n" << "X.rpt, line 6";
    }
    // Passes only when parsing throws a ReportError whose message holds the expected place; a
    // definition that parses without error fails the row through QFAIL.
    void faultsNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, where);
        try {
            parseReportDefinition(text, "X.rpt");
            QFAIL("no error");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(where), qPrintable(e.message()));
        }
    }

    void groupsTotalsAndFormulaFields()
    {
        const ReportDefinition def = parseReportDefinition(
            "[report]\nfrom = card\n[formulas]\ns_date = \nmin_pay = 0\n"
            "[page header]\nline = center bold 14 | ใบแจ้งหนี้ ตั้งแต่{@s_date}\n"
            "[group]\nby = card.Policy_no\nheader = bold | สัญญา {card.Policy_no} ({Count} งวด)\nfooter = right | ขั้นต่ำ {@min_pay}%\n"
            "[columns]\ncolumn = งวด | card.pay_no | 5 | right | integer\ncolumn = ยอด | card.net_pay | 10 | right | money | total\n"
            "[report footer]\nline = รวม {Count} งวด\n[page footer]\nline = หน้า {PageNumber}/{PageCount}\n",
            "Statement.rpt");
        // The three fields are pay_no, net_pay and Policy_no. The rows below give values in that
        // order, as the expected cells show, even though the group key appears first in the text.
        QCOMPARE(def.fields().size(), 3);
        const QList<QVariantList> rows = {{1, 1000.5, "01-0001"}, {2, 1000.25, "01-0001"}, {1, 1234567.125, "03-0002"}};
        // Formula values are put in as given; the leading space of s_date is what separates it
        // from the word before {@s_date}.
        const QHash<QString, QString> formulas = {{"s_date", " 17 มีนาคม 2557"}, {"min_pay", "2.5"}};
        const ReportDocument doc = buildDocument(def, rows, formulas, QDate(2014, 3, 20));
        QCOMPARE(doc.pageHeader.first().text, QString("ใบแจ้งหนี้ ตั้งแต่ 17 มีนาคม 2557"));
        QCOMPARE(doc.pageHeader.first().align, Align::Center);
        QVERIFY(doc.pageHeader.first().bold);
        // The page footer keeps {PageNumber} and {PageCount} as written in the document, while
        // {Count} in group and report lines is replaced by a row count.
        QCOMPARE(doc.pageFooter.first().text, QString("หน้า {PageNumber}/{PageCount}"));
        QStringList lines;
        for (const auto &r : doc.body)
            lines.append(r.kind == ReportDocument::Row::Kind::Text ? r.line.text : r.cells.join(u';'));
        // Group 01-0001 has two rows, so Count is 2, and its money total is 1000.5 + 1000.25 =
        // 2,000.75. Group 03-0002 shows 1234567.125 as 1,234,567.12. The report total is
        // 1,236,567.88 (the sum 1236567.875), printed before the report footer "รวม 3 งวด". The
        // integer column has no total, so its total cell is empty.
        QCOMPARE(
            lines,
            (QStringList{"สัญญา 01-0001 (2 งวด)", "1;1,000.50", "2;1,000.25", ";2,000.75", "ขั้นต่ำ 2.5%", "สัญญา 03-0002 (1 งวด)",
                         "1;1,234,567.12", ";1,234,567.12", "ขั้นต่ำ 2.5%", ";1,236,567.88", "รวม 3 งวด"}));
    }

    // An amount owed per contract is totalled once however many of its instalments are listed,
    // from its first row, in every group and in the report; a days column counts to its formula's
    // date and is empty without a date.
    void totalPerKeyAndDaysTo()
    {
        const ReportDefinition def = parseReportDefinition(
            "[report]\nfrom = q\n[formulas]\nas_of =\n[group]\nby = q.kind\n"
            "[columns]\ncolumn = สัญญา | q.no | 8 | left | text\ncolumn = วันที่ | q.due | 8 | left | date\n"
            "column = เลยกำหนด | q.due | 5 | right | days to @as_of\n"
            "column = คงเหลือ | q.owed | 10 | right | money | total per q.no\n"
            "column = งวดละ | q.ppp | 10 | right | money | total\n",
            "F.rpt");
        // The fields are q.no, q.due, q.owed, q.ppp and the group key q.kind. q.due counts once
        // even though two columns use it.
        QCOMPARE(def.fields().size(), 5);
        // Fields: no, due, owed, ppp, kind. Contract A has three instalments listed, B two, C one.
        const QList<QVariantList> rows = {{"A", "2026-12-15", 900.0, 100.0, "d"}, {"B", "2026-12-16", 500.0, 50.0, "d"},
                                          {"A", "2026-12-16", 800.0, 100.0, "d"}, {"A", "2026-12-17", 700.0, 100.0, "d"},
                                          {"B", "2026-12-18", 450.0, 50.0, "d"},  {"C", QVariant(), 2000.0, 300.0, "m"}};
        // With as_of 2026-12-20, a due date of 15/12 is 5 days before it, 16/12 is 4, 17/12 is 3
        // and 18/12 is 2. Row C has no due date, so its date and days cells are empty.
        const ReportDocument doc = buildDocument(def, rows, {{"as_of", "2026-12-20"}}, QDate(2026, 12, 15));
        QStringList lines;
        for (const auto &r : doc.body)
            lines.append(r.cells.join(u';'));
        // In group d, "total per q.no" adds owed only from the first row of each contract: A 900 +
        // B 500 = 1,400. The plain total of ppp adds every row: 3×100 + 2×50 = 400. Group m gives
        // 2,000 and 300. The report totals are 3,400 and 700.
        QCOMPARE(lines, (QStringList{"A;15/12/2026;5;900.00;100.00", "B;16/12/2026;4;500.00;50.00", "A;16/12/2026;4;800.00;100.00",
                                     "A;17/12/2026;3;700.00;100.00", "B;18/12/2026;2;450.00;50.00", ";;;1,400.00;400.00",
                                     "C;;;2,000.00;300.00", ";;;2,000.00;300.00", ";;;3,400.00;700.00"}));
    }

    // A [record] prints a block per row: fields anywhere in a line, in the format asked for.
    void recordBlocks()
    {
        const ReportDefinition def = parseReportDefinition(
            "[report]\nfrom = Customer\npaper = dl\nmargin = 5\norientation = landscape\n[formulas]\nbranch = \n"
            "[record]\npage = each\nbox = yes\nline = bold 14 | {Customer.Spare2} ({Customer.C_code})\n"
            "line = เกิด {Customer.birthday:date} รายได้ {Customer.user4:money} บาท ({Customer.user4:words})\n"
            "rule = 1\nspace = 3\nbarcode = code39 | {Customer.C_code} | height 10 | text\nline = สาขา{@branch}\n",
            "envelop.rpt");
        // "paper = dl" is read as Paper::EnvelopeDL; margin, page = each and box = yes are read
        // into the definition the same way.
        QCOMPARE(def.paper, Paper::EnvelopeDL);
        QCOMPARE(def.margin, 5.0);
        QVERIFY(def.record.pagePerRecord && def.record.box);
        // The six elements are line, line, rule, space, barcode and line, which puts the barcode
        // at index 4, with "height 10" as its size and "text" setting humanReadable.
        QCOMPARE(def.record.elements.size(), 6);
        QCOMPARE(def.record.elements[4].kind, RecordElement::Kind::Barcode);
        QCOMPARE(def.record.elements[4].size, 10.0);
        QVERIFY(def.record.elements[4].humanReadable);
        QCOMPARE(def.fields().size(), 4); // Spare2, C_code, birthday, user4
        // The second row has no birthday or income. Each formatted field is left empty, so that
        // line keeps only its fixed words and spaces.
        const QList<QVariantList> rows = {{"นายสมชาย ใจดี", "12", "1980-05-17", 1500.5}, {"บริษัท ก", "9", QVariant(), QVariant()}};
        const ReportDocument doc = buildDocument(def, rows, {{"branch", "เชียงใหม่"}}, QDate(2024, 1, 1));
        // Per block, blockTexts yields each line's text and the barcode's value ("12"); the rule
        // and the space add nothing.
        QCOMPARE(doc.blockTexts(),
                 (QList<QStringList>{
                     {"นายสมชาย ใจดี (12)", "เกิด 17/05/1980 รายได้ 1,500.50 บาท (หนึ่งพันห้าร้อยบาทห้าสิบสตางค์)", "12", "สาขาเชียงใหม่"},
                     {"บริษัท ก (9)", "เกิด  รายได้  บาท ()", "9", "สาขาเชียงใหม่"}}));
        QVERIFY(doc.pagePerBlock && doc.boxedBlocks);
        QCOMPARE(doc.paper, Paper::EnvelopeDL);
        QVERIFY(doc.columns.isEmpty());

        const ReportDefinition labels = parseReportDefinition(
            "[report]\nfrom = Customer\n[labels]\nacross = 3\ndown = 8\ngap = 2\n[record]\nline = {Customer.C_name}\n",
            "label3.rpt");
        // The [labels] section fills across, down and gap. The faults test shows across alone, or
        // labels over a column report, is refused.
        QCOMPARE(labels.labels.across, 3);
        QCOMPARE(labels.labels.down, 8);
        QCOMPARE(labels.labels.gap, 2.0);
    }

    void cellsSideBySide()
    {
        const ReportDefinition def =
            parseReportDefinition("[report]\nfrom = Card\n[formulas]\nnext_pay = \n[record]\n"
                                  "cells = 65 left, 35 right bold 12 | ดอกเบี้ย งวด {Card.pay_no} | {Card.Interest:money}\n"
                                  "cells = 1 left, 1 center, 1 right | {@next_pay} | | {Card.Net_pay:words}\n",
                                  "recvform.rpt");
        const RecordElement &e = def.record.elements[0];
        QCOMPARE(e.kind, RecordElement::Kind::Cells);
        // Widths are kept as written (65, 35). Style words such as bold and a point size apply
        // only to the cell spec they follow.
        QCOMPARE(e.cellWidths, (QList<double>{65, 35}));
        QCOMPARE(e.cells[1].align, Align::Right);
        QVERIFY(e.cells[1].bold && !e.cells[0].bold);
        QCOMPARE(e.cells[1].pointSize, 12);
        QCOMPARE(def.fields().size(), 3); // pay_no, Interest, Net_pay
        const ReportDocument doc = buildDocument(def, {{5, 1250.5, 1500}}, {{"next_pay", "15/07/2024"}}, QDate(2024, 1, 1));
        // Cells are joined with " | " in blockTexts. The empty middle cell gives " |  | ", and
        // 1500 written in words has no satang part.
        QCOMPARE(doc.blockTexts(), (QList<QStringList>{{"ดอกเบี้ย งวด 5 | 1,250.50", "15/07/2024 |  | หนึ่งพันห้าร้อยบาทถ้วน"}}));

        // Refused in turn: one cell spec for two texts, a spec without a width, an unknown
        // alignment, a zero width, and specs with no texts at all.
        for (const char *wrong : {"cells = 50 left | a | b\n", "cells = left | a\n", "cells = 50 middle | a\n",
                                  "cells = 0 left | a\n", "cells = 50 left\n"})
            QVERIFY_THROWS_EXCEPTION(ReportError,
                                     parseReportDefinition(QString("[report]\nfrom = Card\n[record]\n") + wrong, "x.rpt"));
    }

    // "when = @formula" prints the elements after it only while the formula reads true; a date
    // field may be written out in Thai.
    void elementsUnderAFormula()
    {
        // "when =" with nothing after it ends the condition, so "ท้ายสัญญา" prints whatever
        // Show_rate reads. The rule after the conditional line is also under the condition, yet it
        // adds no text.
        const ReportDefinition def = parseReportDefinition(
            "[report]\nfrom = Policy\n[formulas]\nShow_rate = False\n[record]\n"
            "line = วันที่ {Policy.Policy_date:thaidate}\nwhen = @Show_rate\nline = ร้อยละ {Policy.Interest_rate} ต่อปี\n"
            "rule = 1\nwhen =\nline = ท้ายสัญญา\n",
            "kuform.rpt");
        const QList<QVariantList> rows = {{"2014-11-15", 12}};
        // The value is given under "show_rate" while the formula is declared as Show_rate, and it
        // still applies. The declared default "False" is replaced by "true", which shows the rate
        // line.
        QCOMPARE(buildDocument(def, rows, {{"show_rate", "true"}}, QDate(2024, 1, 1)).blockTexts(),
                 (QList<QStringList>{{"วันที่ 15 พฤศจิกายน 2557", "ร้อยละ 12 ต่อปี", "ท้ายสัญญา"}}));
        // "False", an empty value and "1" all leave the rate line out.
        for (const char *value : {"False", "", "1"})
            QCOMPARE(buildDocument(def, rows, {{"show_rate", value}}, QDate(2024, 1, 1)).blockTexts(),
                     (QList<QStringList>{{"วันที่ 15 พฤศจิกายน 2557", "ท้ายสัญญา"}}));
    }

    // What is empty is left out: a bracketed part whose fields are all empty, and a line it leaves
    // blank; brackets without a field print as written. "when"/"unless" with a condition on the
    // row choose record elements and group lines (a missing value makes a condition unknown).
    void emptyPartsAndRowConditions_data()
    {
        // Test rows list values as k1, k2, note, owed, percent; the test body reorders them to the
        // field order.
        QTest::addColumn<QVariantList>("row"); // k1, k2, note, owed, percent
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QStringList>("block");
        QTest::newRow("two guarantors, a note, an amount")
            << QVariantList{"ก", "ข", "ค่างวด", 5.0, 0} << QStringList{"ผู้ค้ำ 1 ก   ผู้ค้ำ 2 ข", "ค่าปรับ 100 บาท ต่อวัน"}
            << QStringList{"สอง ก | ข", "หมายเหตุ ค่างวด", "ยกมา | 5.00", "[ร่าง]"};
        // pct 1 counts as TRUE, so the percent penalty line replaces the per-day one. owed 0.0
        // fails "<> 0", which drops the carried-over cells.
        QTest::newRow("one guarantor, a percent penalty")
            << QVariantList{"ก", QVariant(), "", 0.0, 1} << QStringList{"ผู้ค้ำ 1 ก", "ค่าปรับ 100 % ต่อปี"}
            << QStringList{"หนึ่ง ก", "[ร่าง]"};
        // A note of spaces only counts as empty, so the note line and the note cells are both left
        // out. A missing owed makes "<> 0" unknown, which leaves its cells out as well.
        QTest::newRow("the second guarantor alone, a blank note")
            << QVariantList{QVariant(), "ข", "  ", QVariant(), 0} << QStringList{"   ผู้ค้ำ 2 ข", "ค่าปรับ 100 บาท ต่อวัน"}
            << QStringList{"สอง  | ข", "[ร่าง]"};
        // With every value missing, both bracketed guarantor parts drop and their blank header
        // line goes with them. The unknown pct hides the "when" line but shows the "unless" line,
        // and k2 does the same for the record, giving "หนึ่ง " with an empty k1.
        QTest::newRow("nothing") << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}
                                 << QStringList{"ค่าปรับ 100 บาท ต่อวัน"} << QStringList{"หนึ่ง ", "[ร่าง]"};
    }
    void emptyPartsAndRowConditions()
    {
        const ReportDefinition def = parseReportDefinition(
            "[report]\nfrom = P\n[group]\nby = P.k1\n"
            "header = [ผู้ค้ำ 1 {P.k1}][   ผู้ค้ำ 2 {P.k2}]\n"
            "unless = {P.pct} = TRUE\nheader = ค่าปรับ 100 บาท ต่อวัน\n"
            "when = {P.pct} = TRUE\nheader = ค่าปรับ 100 % ต่อปี\n"
            "[record]\nwhen = {P.k2} <> ''\ncells = 1 left, 1 left | สอง {P.k1} | {P.k2}\n"
            "unless = {P.k2} <> ''\nline = หนึ่ง {P.k1}\nwhen =\n"
            "line = [หมายเหตุ {P.note}]\n"
            "when = {P.owed} <> 0\ncells = 1 left, 1 right | ยกมา | {P.owed:money}\nwhen =\n"
            "cells = 1 left, 1 left | [ค้าง {P.note}] | [{P.note}]\n"
            "line = [ร่าง]\n",
            "X.rpt");
        QCOMPARE(def.fields().size(), 5); // k1, k2, pct, note, owed
        QFETCH(QVariantList, row);
        // def.fields() orders them k1, k2, pct, note, owed, so the row is rearranged to match
        // before it is built.
        const QVariantList ordered = {row[0], row[1], row[4], row[2], row[3]};
        const ReportDocument doc = buildDocument(def, {ordered}, {}, QDate(2024, 1, 1));
        QStringList group;
        for (const ReportDocument::Row &r : doc.body)
            if (r.kind == ReportDocument::Row::Kind::Text)
                group << r.line.text;
        QTEST(group, "group");
        QStringList block = doc.blockTexts().value(0);
        // This cells line appears only when the note is not empty. It is removed so one expected
        // list fits rows with a note and rows without.
        block.removeAll("ค้าง ค่างวด | ค่างวด"); // the cells of a note, when there is one
        QTEST(block, "block");
    }

    void emptyReportHasHeadersOnly()
    {
        const ReportDefinition def = parseReportDefinition(shippedReportText("PolicySum.rpt"), "PolicySum.rpt");
        // The shipped summary is built with no rows: the count is zero, there are no detail rows,
        // and the report footer is still the last body line.
        const ReportDocument doc = buildDocument(def, {}, {}, QDate(2014, 3, 20));
        QCOMPARE(doc.recordCount, 0);
        QVERIFY(doc.detailRows().isEmpty());
        QCOMPARE(doc.body.last().line.text, QString("รวมทั้งสิ้น 0 สัญญา"));
    }
};

QTEST_GUILESS_MAIN(TestReportDefinition)
#include "tst_reportdefinition.moc"
