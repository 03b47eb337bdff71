#include "common/report/documentbuilder.h"
#include "common/report/reportdefinition.h"
#include "common/report/reportfiles.h"
#include "common/report/reportrenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace vonu::report;

namespace {

// A page of the PDF's resolution.
QImage pdfMetrics()
{
    QImage metrics(1, 1, QImage::Format_RGB32);
    metrics.setDotsPerMeterX(qRound(300 / 0.0254));
    metrics.setDotsPerMeterY(qRound(300 / 0.0254));
    return metrics;
}

double printableWidth(const ReportDocument &doc)
{
    return (ReportRenderer(doc).pageSizeMm().width() - 2 * doc.margin) * 300 / 25.4;
}

// The longest value of each column the shipped reports print, by column name (lower case), as
// the demo of 20,000 customers and 20,000 contracts holds it: the widest printed (Loma 9 pt)
// where the text varies, the largest where it is an amount. Dates print alike whatever the day.
const QHash<QString, QVariant> &longestValues()
{
    static const QString name = u"นางสาวใจกฤษเกียรติเกียรติศักดิ์ รุ่งกฤษเกียรติเกียรติศักดิ์"_qs;
    static const QString date = u"2026-10-07"_qs;
    static const QHash<QString, QVariant> values = {
        // Contracts and their cards.
        {u"policy_no"_qs, u"68-12-03-0100"_qs},
        {u"ku_name"_qs, name},
        {u"k1_name"_qs, u"นางสาวใจกฤษเกียรติมงคลศักดิ์ รุ่งกฤษเกียรติมงคลศักดิ์"_qs},
        {u"recv_no"_qs, u"RC2-100000"_qs},
        {u"en_recv"_qs, u"admin"_qs},
        {u"en_followup"_qs, u"admin"_qs},
        {u"period_pay"_qs, u"สัปดาห์"_qs},
        {u"interes_cal"_qs, u"4"_qs},
        {u"pay_no"_qs, 360},
        {u"amount"_qs, 101500.0},
        {u"ppp"_qs, 13489.0},
        {u"total_payback"_qs, 1001544.0},
        {u"balance"_qs, 108181.0},
        {u"yodyokma"_qs, 108181.0},
        {u"balance2"_qs, 1289509.0},
        {u"deduc"_qs, 10819.0},
        {u"interest"_qs, 1230.0},
        {u"fee"_qs, 1200.0},
        {u"net_pay"_qs, 13489.0},
        {u"plub"_qs, 400.0},
        {u"discount"_qs, 0.0},
        {u"ton_yokma"_qs, 0.0},
        {u"int_yokma"_qs, 0.0},
        {u"fee_yokma"_qs, 0.0},
        {u"plub_yokma"_qs, 0.0},
        {u"follow_yokma"_qs, 0.0},
        {u"plan_date"_qs, date}, // the oldest instalment unpaid: 70 days overdue
        {u"last_pay"_qs, u"2026-09-07"_qs},
        {u"pay_date"_qs, date},
        {u"policy_date"_qs, date},
        {u"end_date"_qs, date},
        {u"last_cal_after_pay"_qs, date},
        {u"last_int_cal"_qs, date},
        {u"ku_id"_qs, u"1000000000181"_qs},
        {u"k2_name"_qs, u"นางสาวใจกฤษดารามงคลศักดิ์ รุ่งกฤษดารามงคลศักดิ์"_qs},
        {u"wordsay"_qs, u"หนึ่งหมื่นสามพันหนึ่งร้อยแปดสิบแปดบาทถ้วน"_qs},
        {u"int_periodly"_qs, 1230.0},
        {u"fee_periodly"_qs, 1200.0},
        {u"interest_rate"_qs, 15.0},
        {u"ect2"_qs, 108181.0}, // a top-up, which the demo has none of: a balance and an amount lent
        {u"ect3"_qs, 101500.0},
        {u"first_pay_date"_qs, date},
        // The lender's details and the contract's witnesses, as every contract of the demo holds them.
        {u"company_name"_qs, u"บริษัท วนุ ลิสซิ่ง จำกัด"_qs},
        {u"address1"_qs, u"99/9 ถนนห้วยแก้ว ตำบลสุเทพ"_qs},
        {u"address2"_qs, u"อำเภอเมืองเชียงใหม่ จังหวัดเชียงใหม่ 50200"_qs},
        {u"payan1"_qs, u"นางสาวมาลี ศรีสุข"_qs},
        {u"payan2"_qs, u"นายวิชัย ทองคำ"_qs},
        {u"payan3"_qs, u"นางสาวสุดา แก้วมณี"_qs},
        {u"ect3_detail"_qs, u"นายสมศักดิ์ วงศ์ใหญ่"_qs},
        // Customers.
        {u"c_code"_qs, u"20000"_qs},
        {u"c_prename"_qs, u"นางสาว"_qs},
        {u"c_name"_qs, u"จันทร์สุวรรณการค้า จำกัด"_qs},
        {u"c_sname"_qs, u"รุ่งกฤษเกียรติเกียรติศักดิ์"_qs},
        {u"spare2"_qs, name},
        {u"c_id"_qs, u"1000000000181"_qs},
        {u"birthday"_qs, date},
        {u"c_address"_qs, u"240/30 หมู่ 12"_qs},
        {u"c_road"_qs, u"ราษฎร์อุทิศ 200 ปี"_qs},
        {u"c_tumbol"_qs, u"สันทรายหลวง"_qs},
        {u"c_ampor"_qs, u"เมืองเชียงใหม่"_qs},
        {u"c_province"_qs, u"กรุงเทพมหานคร"_qs},
        {u"zip"_qs, u"40000"_qs},
        {u"c_mp"_qs, u"080-000-1736"_qs},
        {u"c_hp"_qs, u"059-507-0406"_qs},
        {u"c_fax"_qs, u"059-507-0406"_qs}, // none in the demo: as long as a telephone number
        {u"email"_qs, u"customer10000@example.com"_qs},
        {u"class"_qs, u"พนักงานบริษัท"_qs},
        {u"sex"_qs, u"หญิง"_qs},
        {u"user4"_qs, 1289509.0},
        {u"user5"_qs, date},
        // The audit log and a customer's service history, as the program writes them.
        {u"when"_qs, u"2026-12-16 17:45:59"_qs},
        {u"what"_qs, u"ยกเลิกการชำระเงินสัญญาเลขที่ 68-12-03-0100"_qs},
        {u"where"_qs, u"ใบเสร็จเลขที่ RC2-100000 ลว. 16/12/2026"_qs},
        {u"who"_qs, u"admin"_qs},
        {u"s_date"_qs, date},
        {u"tt_price"_qs, 1289509.0},
    };
    return values;
}

// Columns of text the clerk types freely (an audit reason, a service's description, the
// customer's own columns): the demo holds none; they stay inside their columns, cut short where
// they must be.
const QStringList FreeText = {u"note"_qs,     u"description"_qs, u"s_group"_qs, u"s_group2"_qs,
                              u"employee"_qs, u"user1"_qs,       u"user2"_qs,   u"user3"_qs};

// The report `def` of one row: the longest value of each field in `needed` (a field there without
// one fails the test), the longest value or nothing for the others.
ReportDocument longestRow(const ReportDefinition &def, const std::function<bool(const FieldRef &)> &needed)
{
    QVariantList row;
    for (const FieldRef &field : def.fields()) {
        const QString key = field.column.toLower();
        if (needed(field) && !longestValues().contains(key) && !FreeText.contains(key, Qt::CaseInsensitive))
            qFatal("no longest value for %s", qPrintable(field.text()));
        row.append(longestValues().value(key));
    }
    QHash<QString, QString> formulas;
    for (const FormulaField &f : def.formulas)
        formulas.insert(f.name.toLower(), f.defaultValue);
    formulas.insert(u"as_of"_qs, u"2026-12-16"_qs); // the demo's day
    return buildDocument(def, {row}, formulas, QDate(2026, 12, 16));
}

QString inMm(double dots)
{
    return QString::number(dots * 25.4 / 300, 'f', 1);
}

} // namespace

// A printed column's text stays inside its column, and the shipped reports print the longest
// values of a large book whole.
class TestReportColumns : public QObject
{
    Q_OBJECT

private slots:
    // Captions and cells, left, right and centred, of text that fits, that fits smaller, and
    // that does not fit even so: each stays inside its column, a gap before the next.
    void textStaysInItsColumn()
    {
        ReportDocument doc;
        doc.fontFamily = QStringLiteral("Loma");
        doc.landscape = true;
        doc.columns = {{u"เลขที่สัญญา"_qs, 2, Align::Left}, {u"ชื่อผู้กู้"_qs, 2, Align::Left}, {u"ยอดปล่อยกู้"_qs, 1, Align::Right},
                       {u"กำหนดชำระ"_qs, 3, Align::Center}, {u"ผู้ติดตาม"_qs, 22, Align::Left}};
        const QString number = u"69-09-03-0101"_qs;
        const QString name = u"นางสาวอรุณีรัตนาภรณ์ วงศ์สวัสดิ์มณีรัตน์"_qs;
        ReportDocument::Row row;
        row.cells = {number, name, u"1,234,567,890.25"_qs, u"15/11/2014"_qs, u"E07"_qs};
        const QImage metrics = pdfMetrics();
        const ReportRenderer renderer(doc);
        const double width = printableWidth(doc);
        const QList<ReportRenderer::FittedCell> captions = renderer.fittedCaptions(metrics, width);
        const QList<ReportRenderer::FittedCell> cells = renderer.fittedCells(metrics, width, row);
        for (const auto *line : {&captions, &cells}) {
            QCOMPARE(line->size(), doc.columns.size());
            for (qsizetype c = 0; c < line->size(); ++c) {
                const ReportRenderer::FittedCell &cell = line->at(c);
                QVERIFY2(cell.left >= cell.column.left() - 0.01 && cell.left + cell.width <= cell.column.right() + 0.01,
                         qPrintable(cell.text));
                QVERIFY(cell.scale >= 0.7 && cell.scale <= 1);
                if (c + 1 < line->size())
                    QVERIFY(line->at(c + 1).column.left() - cell.column.right() > 5); // a gap of a few dots at least
            }
        }
        // Whole where it fits; smaller where that is enough; cut short with "…" beyond.
        QCOMPARE(cells[4].text, u"E07"_qs);
        QCOMPARE(cells[4].scale, 1.0);
        QCOMPARE(cells[3].text, u"15/11/2014"_qs);
        QVERIFY(cells[0].text == number && cells[0].scale < 1);
        QVERIFY2(cells[1].text.endsWith(u'…') && name.startsWith(cells[1].text.chopped(1)), qPrintable(cells[1].text));
        QCOMPARE(cells[1].scale, 0.7);
        QVERIFY(cells[2].text.endsWith(u'…'));
        QVERIFY(captions[0].text == doc.columns[0].caption);
        // Right-aligned text ends at its column's right, centred text sits in the middle.
        QCOMPARE(cells[2].left + cells[2].width, cells[2].column.right());
        QVERIFY(qAbs((cells[3].left - cells[3].column.left()) - (cells[3].column.right() - cells[3].left - cells[3].width)) < 0.5);
    }

    // Every shipped report of columns, with a line of the demo's longest values: each caption and
    // each cell prints whole, at its full size.
    void longestValuesPrintWhole_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : shippedReportNames())
            if (!parseReportDefinition(shippedReportText(file), file).columns.isEmpty())
                QTest::newRow(qPrintable(file)) << file;
    }
    void longestValuesPrintWhole()
    {
        QFETCH(QString, file);
        const ReportDefinition def = parseReportDefinition(shippedReportText(file), file);
        const ReportDocument doc = longestRow(def, [&def](const FieldRef &field) {
            return std::any_of(def.columns.cbegin(), def.columns.cend(), [&field](const ColumnSpec &c) { return c.field.sameAs(field); });
        });
        const ReportDocument::Row *detail = nullptr;
        for (const ReportDocument::Row &r : doc.body)
            if (r.kind == ReportDocument::Row::Kind::Detail)
                detail = &r;
        QVERIFY(detail);
        const QImage metrics = pdfMetrics();
        const ReportRenderer renderer(doc);
        const double width = printableWidth(doc);
        const QList<ReportRenderer::FittedCell> captions = renderer.fittedCaptions(metrics, width);
        const QList<ReportRenderer::FittedCell> cells = renderer.fittedCells(metrics, width, *detail);
        // What does not fit says how much room its column has and how much more it needs, in mm.
        const auto room = [&](const ReportRenderer::FittedCell &cell, const QString &text, bool bold) -> QString {
            QFont font(doc.fontFamily);
            font.setPointSizeF(doc.pointSize);
            font.setBold(bold);
            return u" in "_qs + inMm(cell.column.width()) + u" mm needs "_qs + inMm(QFontMetricsF(font, &metrics).horizontalAdvance(text));
        };
        QStringList misfits;
        for (qsizetype c = 0; c < def.columns.size(); ++c) {
            const QString column = def.columns[c].field.text();
            if (captions[c].scale != 1 || captions[c].text != doc.columns[c].caption)
                misfits << column + u": caption "_qs + doc.columns[c].caption + room(captions[c], doc.columns[c].caption, true);
            if (FreeText.contains(def.columns[c].field.column, Qt::CaseInsensitive))
                continue;
            if (cells[c].scale != 1 || cells[c].text != detail->cells[c])
                misfits << column + u": "_qs + detail->cells[c] + room(cells[c], detail->cells[c], false);
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"\n"_qs)));
    }

    // Every shipped document whose lines hold cells side by side (receipts, contracts, the
    // statement), with the demo's longest values: each cell's text wraps within its own cell.
    void documentCellsWrapWithinTheirCells_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : shippedReportNames()) {
            const ReportDefinition def = parseReportDefinition(shippedReportText(file), file);
            if (std::any_of(def.record.elements.cbegin(), def.record.elements.cend(),
                            [](const RecordElement &e) { return e.kind == RecordElement::Kind::Cells; }))
                QTest::newRow(qPrintable(file)) << file;
        }
    }
    void documentCellsWrapWithinTheirCells()
    {
        QFETCH(QString, file);
        const ReportDefinition def = parseReportDefinition(shippedReportText(file), file);
        QList<FieldRef> inCells;
        for (const RecordElement &e : def.record.elements)
            for (const TextLine &cell : e.cells)
                inCells << fieldsInText(cell.text);
        const ReportDocument doc = longestRow(def, [&inCells](const FieldRef &field) {
            return std::any_of(inCells.cbegin(), inCells.cend(), [&field](const FieldRef &f) { return f.sameAs(field); });
        });
        const QImage metrics = pdfMetrics();
        const double mm = 300 / 25.4;
        // The block's width as the renderer lays it out: the page less the indent and a frame's padding.
        const double width = printableWidth(doc) - (doc.blockIndent + (doc.boxedBlocks ? 3 : 0)) * mm;
        QStringList misfits;
        int cells = 0;
        for (const ReportDocument::Row &row : doc.body) {
            for (const ReportDocument::Element &e : row.elements) {
                double total = 0;
                for (double w : e.cellWidths)
                    total += w;
                for (qsizetype i = 0; i < e.cells.size(); ++i) {
                    const TextLine &cell = e.cells[i];
                    QFont font(doc.fontFamily);
                    font.setPointSizeF(cell.pointSize > 0 ? cell.pointSize : doc.pointSize);
                    font.setBold(cell.bold);
                    const double room = width * e.cellWidths[i] / total;
                    const double wrapped =
                        QFontMetricsF(font, &metrics).boundingRect(QRectF(0, 0, room, 1e9), Qt::TextWordWrap, cell.text).width();
                    if (wrapped > room + 0.5)
                        misfits << cell.text + u" in "_qs + inMm(room) + u" mm takes "_qs + inMm(wrapped);
                    ++cells;
                }
            }
        }
        QVERIFY(cells > 0);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"\n"_qs)));
    }
};

QTEST_MAIN(TestReportColumns)
#include "tst_reportcolumns.moc"
