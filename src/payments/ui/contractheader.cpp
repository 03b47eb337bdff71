/*
 * Builds the read-only contract header and fills it from a ContractDisplay. The widgets are
 * fifteen line edits, two date boxes, a summary label, a red closed-account frame that starts
 * hidden, and two buttons whose clicks are passed on as the rates and memo signals. They are laid
 * out in four horizontal lines. showContract copies each display field into its box and shows an
 * invalid date as blank. setClosedMarker shows or hides the red frame, and policyNo and periodWord
 * read back what showContract last wrote.
 */
#include "contractheader.h"

#include "common/ui/formwidgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

namespace {

QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Read only, with no arrows and no focus, so the box can show a date but never change it.
    d->setReadOnly(true);
    d->setButtonSymbols(QAbstractSpinBox::NoButtons);
    d->setFocusPolicy(Qt::NoFocus);
    d->setSpecialValueText(QStringLiteral(" ")); // the minimum date stands for "no date"
    return d;
}

// A caption followed by its boxes on one line of the header; a box of `chars` characters
// keeps that width, one of 0 takes what the line leaves. The caption names its box; a caption
// of two boxes ("ดบ.ต่อวัน/ธน.ต่อวัน") gives each its part.
void addField(QHBoxLayout *line, const QString &caption, std::initializer_list<QWidget *> boxes, int chars = 0)
{
    // With an empty caption no label is made and the boxes keep any accessible name set
    // beforehand, as the period box does.
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption);
        line->addWidget(label);
        // The whole caption names the first box. The loop below may then replace that name part by
        // part.
        formwidgets::nameBoxByLabel(label, *boxes.begin());
        const QStringList parts = caption.split(u'/');
        // Parts are handed out only when there are several boxes and as many slash-separated
        // parts. For example, "จน.เดือน/จน.งวด" with two boxes gives "จน.เดือน" to the first and
        // "จน.งวด" to the second. A single box keeps the full caption even if it contains a slash.
        if (boxes.size() > 1 && qsizetype(boxes.size()) == parts.size())
            for (qsizetype i = 0; i < parts.size(); ++i)
                boxes.begin()[i]->setAccessibleName(parts[i]);
    }
    for (QWidget *b : boxes) {
        // The width is the advance of `chars` zeros plus 12 pixels of margin. With chars 10, that
        // is the width of "0000000000" plus 12. Such a box gets stretch 0, while a box with chars
        // 0 gets stretch 1 and shares the free space of the line.
        if (chars > 0)
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 12);
        line->addWidget(b, chars > 0 ? 0 : 1);
    }
    // Keeps 8 pixels between this field and the next on the same line.
    line->addSpacing(8);
}

} // namespace

// Every text box of the header comes from here: read only, and focusable by a click but not by
// Tab.
QLineEdit *ContractHeader::box(const QString &name)
{
    auto *b = new QLineEdit(this);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

ContractHeader::ContractHeader(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame5"));
    setFrameShape(QFrame::StyledPanel);

    m_policyNo = box(QStringLiteral("T(0)"));
    m_refNo = box(QStringLiteral("T(9)"));
    m_amount = box(QStringLiteral("T(4)"));
    // The loan amount is right-aligned so its digits line up at the end of the box.
    m_amount->setAlignment(Qt::AlignRight);
    m_totalMonth = box(QStringLiteral("Text30"));
    m_intDaily = box(QStringLiteral("Text25"));
    m_feeDaily = box(QStringLiteral("Text27"));
    m_intPeriodly = box(QStringLiteral("Text28"));
    m_feePeriodly = box(QStringLiteral("Text29"));
    m_instalment = box(QStringLiteral("T(5)"));
    m_period = box(QStringLiteral("Combo2"));
    m_instalments = box(QStringLiteral("T(6)"));
    m_followUp = box(QStringLiteral("T(8)"));
    m_borrower = box(QStringLiteral("T(1)"));
    m_guarantor1 = box(QStringLiteral("T(2)"));
    m_guarantor2 = box(QStringLiteral("T(3)"));
    m_endDate = dateBox(QStringLiteral("DTPicker2"), this);
    m_policyDate = dateBox(QStringLiteral("DTPicker3"), this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Label22"));

    // The closed-account marker stays hidden until setClosedMarker(true) is called.
    m_closed = new QFrame(this);
    m_closed->setObjectName(QStringLiteral("Frame6"));
    m_closed->setStyleSheet(QStringLiteral("#Frame6 { background: #b00020; border-radius: 4px; }"));
    auto *closedLabel = formwidgets::captionLabel(QStringLiteral("บัญชีปิด"), m_closed, QStringLiteral("Label6"));
    closedLabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    (new QHBoxLayout(m_closed))->addWidget(closedLabel);
    m_closed->hide();

    auto *rates = formwidgets::namedButton(QStringLiteral("Command28"), QStringLiteral("ดอกเบี้ย/ค่าปรับ"), this);
    auto *memo = formwidgets::namedButton(QStringLiteral("Command29"), QStringLiteral("บันทึกเพิ่มเติม"), this);
    // The buttons hold no state here: each click only re-emits a signal for the window to act on.
    connect(rates, &QPushButton::clicked, this, &ContractHeader::ratesToggled);
    connect(memo, &QPushButton::clicked, this, &ContractHeader::memoToggled);

    auto *rows = new QVBoxLayout(this);
    auto *first = new QHBoxLayout;
    auto *second = new QHBoxLayout;
    auto *third = new QHBoxLayout;
    auto *fourth = new QHBoxLayout;
    for (QHBoxLayout *line : {first, second, third, fourth})
        rows->addLayout(line);
    addField(first, QStringLiteral("เลขที่สัญญา"), {m_policyNo}, 14);
    addField(first, QStringLiteral("เลขที่สัญญากำหนดเอง"), {m_refNo}, 14);
    addField(first, QStringLiteral("วงเงินกู้"), {m_amount}, 12);
    addField(first, QStringLiteral("วันที่ทำสัญญา"), {m_policyDate}, 10);
    addField(first, QStringLiteral("วันที่สิ้นสุดสัญญา"), {m_endDate}, 10);
    // The marker comes after the first line's fields, and the stretch keeps them all to the left.
    first->addWidget(m_closed);
    first->addStretch();
    addField(second, QStringLiteral("ชื่อ-สกุล ผู้กู้"), {m_borrower});
    addField(second, QStringLiteral("ผู้ค้ำ 1"), {m_guarantor1});
    addField(second, QStringLiteral("ผู้ค้ำ 2"), {m_guarantor2});
    // Beside the names, so the rates' line fits a screen 1280 pixels wide.
    addField(second, QStringLiteral("รหัสผู้ติดตามสัญญา"), {m_followUp}, 8);
    addField(third, QStringLiteral("ชำระคืนงวดละ"), {m_instalment}, 10);
    // The period box has no caption of its own, so it is named here, before addField, which leaves
    // it alone when the caption is empty.
    m_period->setAccessibleName(QStringLiteral("ระยะงวด"));
    addField(third, {}, {m_period}, 7);
    addField(third, QStringLiteral("จน.เดือน/จน.งวด"), {m_totalMonth, m_instalments}, 5);
    addField(third, QStringLiteral("ดบ.ต่อวัน/ธน.ต่อวัน"), {m_intDaily, m_feeDaily}, 11);
    addField(third, QStringLiteral("ตบ.ต่องวด/ธน.ต่องวด"), {m_intPeriodly, m_feePeriodly}, 11);
    third->addStretch();
    // The summary takes the spare width of the last line, which keeps the two buttons at its right
    // end.
    fourth->addWidget(m_summary, 1);
    fourth->addWidget(rates);
    fourth->addWidget(memo);
}

void ContractHeader::showContract(const ContractDisplay &c)
{
    m_policyNo->setText(c.policyNo);
    m_refNo->setText(c.refNo);
    m_amount->setText(c.amount);
    m_totalMonth->setText(c.totalMonth);
    m_intDaily->setText(c.intDaily);
    m_feeDaily->setText(c.feeDaily);
    m_intPeriodly->setText(c.intPeriodly);
    m_feePeriodly->setText(c.feePeriodly);
    m_instalment->setText(c.instalment);
    m_period->setText(c.periodWord);
    m_instalments->setText(c.instalments);
    // An invalid date becomes the box's minimum date, which the special value text of a space
    // shows as blank.
    m_endDate->setDate(c.endDate.isValid() ? c.endDate : m_endDate->minimumDate());
    m_policyDate->setDate(c.policyDate.isValid() ? c.policyDate : m_policyDate->minimumDate());
    m_followUp->setText(c.followUp);
    m_borrower->setText(c.borrower);
    m_guarantor1->setText(c.guarantor1);
    m_guarantor2->setText(c.guarantor2);
    m_summary->setText(c.summary);
    // setText leaves the cursor at the end. Putting it back at 0 shows the start of texts longer
    // than their boxes.
    for (QLineEdit *b : findChildren<QLineEdit *>())
        b->setCursorPosition(0);
}

void ContractHeader::setClosedMarker(bool closed)
{
    m_closed->setVisible(closed);
}

// Returns the text showContract last put in the box, or an empty string before any contract is
// shown.
QString ContractHeader::policyNo() const
{
    return m_policyNo->text();
}

QString ContractHeader::periodWord() const
{
    return m_period->text();
}

} // namespace vonu
