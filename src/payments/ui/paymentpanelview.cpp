/*
 * Builds the payment panel's frame: a top row of day counts and the balance, then five columns of
 * dates, charges, arrears brought in, amounts carried forward and receipt details, plus hidden
 * disabled boxes that hold the due copies, the balance brought in and the total in words. Each box
 * gets an object name, which the desk matches to a refusal's code through findChild to put the
 * cashier back in the faulty box. The table m_textBoxes pairs each PaymentPanel string field with
 * its box, so panel() reads the whole panel and setPanel() writes it in one pass. setPanel()
 * blocks the boxes' signals, so filling does not trigger the desk's handlers; the desk sets the
 * total in words itself before filling.
 */
#include "paymentpanelview.h"

#include "common/ui/formwidgets.h"
#include "common/ui/datepicker.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vonu {

namespace {

// Right-aligned amount box, wide enough for "000000.00" in its own font plus 12 pixels. Its object
// name is what a refusal's code is matched against.
QLineEdit *amountBox(const char *name, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setAlignment(Qt::AlignRight);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 12);
    return b;
}

// Disabled and hidden: the cashier never sees or types these, but they stay in m_textBoxes, so
// panel() reads and setPanel() writes them like any other box.
QLineEdit *hiddenBox(const char *name, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setEnabled(false);
    b->hide();
    return b;
}

// As narrow as its caption allows, so the panel fits a screen 1280 pixels wide.
QPushButton *narrowButton(const char *name, const QString &caption, QWidget *parent)
{
    // The minimum width is the caption's advance in the button's font plus 20 pixels for the
    // frame.
    QPushButton *b = formwidgets::namedButton(QLatin1StringView(name), caption, parent);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 20);
    return b;
}

DatePicker *picker(const char *name, QWidget *parent)
{
    auto *d = new DatePicker(parent);
    d->setObjectName(QLatin1StringView(name));
    return d;
}

// Signals are blocked, so a handler on textChanged (the desk's total-in-words, for one) does not
// run while the panel is filled. The cursor goes to 0 so a box narrower than its text shows the
// start of it.
void setText(QLineEdit *box, const QString &text)
{
    const QSignalBlocker block(box);
    box->setText(text);
    box->setCursorPosition(0);
}

// Blocked like setText, so no signal of the switch fires while the panel is filled.
void setTicked(QCheckBox *box, bool ticked)
{
    const QSignalBlocker block(box);
    box->setChecked(ticked);
}

// Shown beside the interest-ahead switch only while it is wide.
const QString InterestAheadCaption = QStringLiteral("จ่ายดอกล่วงหน้า");

} // namespace

PaymentPanelView::PaymentPanelView(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::StyledPanel);

    // Created in the order the Tab key goes through them.
    daysSince = formwidgets::captionLabel({}, this, QStringLiteral("Label25"));
    daysSince->setToolTip(QStringLiteral("จำนวนวันจากการชำระครั้งก่อน = ตัดดอกถึง - จ่ายดอกแล้วถึงวันที่"));
    balance = formwidgets::captionLabel({}, this, QStringLiteral("Label5"));
    daysLate = formwidgets::captionLabel({}, this, QStringLiteral("Label4"));
    daysLate->setToolTip(QStringLiteral("จำนวนวันล่าช้า = วันที่ออกใบเสร็จ - กำหนดชำระ"));
    // Hidden until the desk's applyPenalty finds a late payment to show.
    daysLate->hide();

    auto *instalment = new QWidget(this);
    previousPay = formwidgets::captionLabel({}, instalment, QStringLiteral("Label29"));
    dueDate = picker("DTPicker4", instalment);
    cutOff = picker("DTPicker1", instalment);
    payNo = amountBox("Text5", instalment);
    // Read-only: the instalment number is never typed, and the desk's panel() takes it from what
    // it filled in any case.
    payNo->setReadOnly(true);
    paidToCaption = formwidgets::captionLabel(QStringLiteral("จ่ายดอกแล้วถึงวันที่"), instalment);
    paidTo = formwidgets::captionLabel({}, instalment, QStringLiteral("Label36"));
    interestAhead = new QCheckBox(instalment);
    interestAhead->setObjectName(QStringLiteral("Check6"));
    interestAhead->setToolTip(QStringLiteral("Click เพื่อจ่ายดอกล่วงหน้า"));
    note = new QLineEdit(instalment);
    note->setObjectName(QStringLiteral("Text2"));
    auto *a = new QGridLayout(instalment);
    a->addWidget(formwidgets::captionLabel(QStringLiteral("ชำระงวดที่ผ่านมา"), instalment), 0, 0);
    a->addWidget(previousPay, 0, 1);
    a->addWidget(formwidgets::captionLabel(QStringLiteral("กำหนดชำระ"), instalment), 1, 0);
    a->addWidget(dueDate, 1, 1);
    a->addWidget(formwidgets::captionLabel(QStringLiteral("ตัดดอกถึง"), instalment), 2, 0);
    a->addWidget(cutOff, 2, 1);
    a->addWidget(formwidgets::captionLabel(QStringLiteral("เพื่อชำระงวดที่"), instalment), 3, 0);
    a->addWidget(payNo, 3, 1);
    a->addWidget(paidToCaption, 4, 0);
    a->addWidget(paidTo, 4, 1);
    a->addWidget(interestAhead, 5, 0, 1, 2);
    a->addWidget(formwidgets::captionLabel(QStringLiteral("หมายเหตุ"), instalment), 6, 0);
    a->addWidget(note, 6, 1);

    auto *charges = new QWidget(this);
    principal = amountBox("Text13", charges);
    principalFromTotal = narrowButton("Command12", QStringLiteral("Cal"), charges);
    interest = amountBox("Text7", charges);
    fee = amountBox("Text1", charges);
    penaltyCaption = formwidgets::captionLabel(QStringLiteral("ค่าปรับ"), charges, QStringLiteral("Label2(0)"));
    penalty = amountBox("Text6", charges);
    discount = amountBox("Text47", charges);
    // Starts at zero until setPanel writes the discount the rules computed.
    discount->setText(QStringLiteral("0"));
    total = amountBox("Text15", charges);
    computeTotal = narrowButton("Command10", QStringLiteral("Cal"), charges);
    auto *b = new QGridLayout(charges);
    b->addWidget(formwidgets::captionLabel(QStringLiteral("ชำระคืนเงินต้น"), charges), 0, 0);
    b->addWidget(principal, 0, 1);
    b->addWidget(principalFromTotal, 0, 2);
    interestCaption = formwidgets::captionLabel(QStringLiteral("ดอกเบี้ย"), charges, QStringLiteral("Label2(15)"));
    b->addWidget(interestCaption, 1, 0);
    b->addWidget(interest, 1, 1);
    b->addWidget(formwidgets::captionLabel(QStringLiteral("ค่าธรรมเนียมใช้วงเงิน"), charges), 2, 0);
    b->addWidget(fee, 2, 1);
    b->addWidget(penaltyCaption, 3, 0);
    b->addWidget(penalty, 3, 1);
    b->addWidget(formwidgets::captionLabel(QStringLiteral("ส่วนลด"), charges), 4, 0);
    b->addWidget(discount, 4, 1);
    b->addWidget(formwidgets::captionLabel(QStringLiteral("รวมชำระครั้งนี้"), charges), 5, 0);
    b->addWidget(total, 5, 1);
    b->addWidget(computeTotal, 5, 2);

    auto *brought = new QWidget(this);
    tonYokma = amountBox("Text34", brought);
    // The four arrays share one order: interest, fee, penalty, follow-up. It matches the arrears
    // entries in m_textBoxes and the desk's arrears dues, which the desk indexes with the same i.
    const char *arrearsNames[4] = {"Text35", "Text14", "Text36", "Text37"};
    const char *checkNames[4] = {"Check1", "Check2", "Check3", "Check4"};
    const char16_t *arrearsCaptions[4] = {u"ดบ ยกมา", u"ธน ยกมา", u"ปรับ ยกมา", u"ติดตามยกมา"};
    auto *c = new QGridLayout(brought);
    c->addWidget(formwidgets::captionLabel(QStringLiteral("เงินต้นยกมา"), brought), 0, 0);
    c->addWidget(tonYokma, 0, 1);
    for (int i = 0; i < 4; ++i) {
        arrears[i] = amountBox(arrearsNames[i], brought);
        bearsInterest[i] = new QCheckBox(QStringLiteral("มี ดบ."), brought);
        bearsInterest[i]->setObjectName(QLatin1StringView(checkNames[i]));
        QLabel *caption = formwidgets::captionLabel(QString::fromUtf16(arrearsCaptions[i]), brought);
        // Only the interest caption is named and kept as arrearsCaption; the other three captions
        // are not kept.
        if (i == 0) {
            caption->setObjectName(QStringLiteral("Label2(41)"));
            arrearsCaption = caption;
        }
        c->addWidget(caption, i + 1, 0);
        c->addWidget(arrears[i], i + 1, 1);
        c->addWidget(bearsInterest[i], i + 1, 2);
    }

    // The forward group has carry buttons where the other columns have captions, so its boxes are
    // named for accessibility below from the group title plus the caption.
    auto *forward = new QGroupBox(QStringLiteral("ยกไปงวดหน้า"), this);
    tonFwd = amountBox("Text33", forward);
    const char *carriedNames[4] = {"Text10", "Text3", "Text31", "Text32"};
    const char *carryNames[4] = {"Command34", "Command35", "Command36", "Command37"};
    const char16_t *carryCaptions[4] = {u"ดบ", u"ธน", u"ค่าปรับ", u"ติดตาม"};
    auto *d = new QGridLayout(forward);
    d->addWidget(formwidgets::captionLabel(QStringLiteral("เงินต้น"), forward), 0, 0);
    d->addWidget(tonFwd, 0, 1);
    for (int i = 0; i < 4; ++i) {
        carried[i] = amountBox(carriedNames[i], forward);
        carry[i] = narrowButton(carryNames[i], QString::fromUtf16(carryCaptions[i]), forward);
        d->addWidget(carry[i], i + 1, 0);
        d->addWidget(carried[i], i + 1, 1);
    }
    // For example, the principal box is named "ยกไปงวดหน้า เงินต้น".
    tonFwd->setAccessibleName(forward->title() + QStringLiteral(" เงินต้น"));
    for (int i = 0; i < 4; ++i)
        carried[i]->setAccessibleName(forward->title() + QLatin1Char(' ') + carry[i]->text());
    // Check sits under the carried boxes in the forward group, in row 5 below the fourth carry
    // row.
    check = narrowButton("Command33", QStringLiteral("Check"), forward);
    d->addWidget(check, 5, 1);

    auto *receipt = new QWidget(this);
    operatorCode = new QLineEdit(receipt);
    operatorCode->setObjectName(QStringLiteral("Text4"));
    // The operator, receipt number and receipt date are disabled here. For anyone not unlocked,
    // the desk's panel() replaces what these boxes hold with its own values.
    operatorCode->setEnabled(false);
    receiptNo = new QLineEdit(receipt);
    receiptNo->setObjectName(QStringLiteral("Text19"));
    receiptNo->setEnabled(false);
    receiptDate = picker("DTPicker6", receipt);
    receiptDate->setToolTip(QStringLiteral("วันออกใบเสร็จ ในรายงานจะใช้วันนี้เป็นวันรับเงิน"));
    receiptDate->setEnabled(false);
    nextDue = picker("DTPicker5", receipt);
    fromToday = narrowButton("Command38", QStringLiteral("นับจากวันนี้"), receipt);
    topUp = narrowButton("Command40", QStringLiteral("กู้เพิ่ม"), receipt);
    issue = narrowButton("Command30", QStringLiteral("ออกใบเสร็จ"), receipt);
    leave = narrowButton("Command19", QStringLiteral("ออก"), receipt);
    auto *e = new QGridLayout(receipt);
    operatorCaption = formwidgets::captionLabel(QStringLiteral("ผู้ทำรายการ"), receipt, QStringLiteral("Label2(46)"));
    e->addWidget(operatorCaption, 0, 0);
    e->addWidget(operatorCode, 0, 1);
    receiptNoCaption = formwidgets::captionLabel(QStringLiteral("ใบเสร็จเลขที่"), receipt, QStringLiteral("Label2(47)"));
    e->addWidget(receiptNoCaption, 1, 0);
    e->addWidget(receiptNo, 1, 1);
    receiptDateCaption = formwidgets::captionLabel(QStringLiteral("วันที่ออกใบเสร็จ"), receipt, QStringLiteral("Label2(48)"));
    e->addWidget(receiptDateCaption, 2, 0);
    e->addWidget(receiptDate, 2, 1);
    e->addWidget(formwidgets::captionLabel(QStringLiteral("กำหนดชำระงวดหน้า"), receipt), 3, 0);
    e->addWidget(nextDue, 3, 1);
    e->addWidget(fromToday, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(topUp);
    buttons->addStretch();
    buttons->addWidget(issue);
    buttons->addWidget(leave);
    e->addLayout(buttons, 6, 0, 1, 2);
    // Row 5 is left empty and takes the spare height, which pushes the button row in row 6 to the
    // bottom of the column.
    e->setRowStretch(5, 1);
    for (QGridLayout *grid : {a, b, c, d, e})
        formwidgets::nameBoxesByRows(grid);
    // Escape presses Leave, which the desk connects to close().
    WindowKeys::pressOnEscape(this, leave);

    // These hidden copies are created after the visible boxes, so they come after them in the Tab
    // order and, being disabled, take no focus.
    interestDue = hiddenBox("Text38", this);
    feeDue = hiddenBox("Text39", this);
    penaltyDue = hiddenBox("Text40", this);
    const char *dueNames[4] = {"Text41", "Text42", "Text43", "Text44"};
    for (int i = 0; i < 4; ++i)
        arrearsDue[i] = hiddenBox(dueNames[i], this);
    balanceIn = hiddenBox("Text20", this);
    totalWords = hiddenBox("Text21", this);

    using P = PaymentPanel;
    // Every string field the panel reads and writes through a box. Dates, the two caption labels
    // and the switches are handled separately in panel() and setPanel(). A new PaymentPanel string
    // field needs an entry here, or it is neither read nor shown.
    m_textBoxes = {{&P::payNo, payNo},
                   {&P::balanceIn, balanceIn},
                   {&P::note, note},
                   {&P::principal, principal},
                   {&P::interest, interest},
                   {&P::fee, fee},
                   {&P::penalty, penalty},
                   {&P::discount, discount},
                   {&P::tonYokma, tonYokma},
                   {&P::intYokma, arrears[0]},
                   {&P::feeYokma, arrears[1]},
                   {&P::plubYokma, arrears[2]},
                   {&P::followYokma, arrears[3]},
                   {&P::interestDue, interestDue},
                   {&P::feeDue, feeDue},
                   {&P::penaltyDue, penaltyDue},
                   {&P::intYokmaDue, arrearsDue[0]},
                   {&P::feeYokmaDue, arrearsDue[1]},
                   {&P::plubYokmaDue, arrearsDue[2]},
                   {&P::followYokmaDue, arrearsDue[3]},
                   {&P::tonFwd, tonFwd},
                   {&P::intFwd, carried[0]},
                   {&P::feeFwd, carried[1]},
                   {&P::plubFwd, carried[2]},
                   {&P::followFwd, carried[3]},
                   {&P::total, total},
                   {&P::totalWords, totalWords},
                   {&P::operatorCode, operatorCode},
                   {&P::receiptNo, receiptNo}};

    auto *top = new QHBoxLayout;
    top->addWidget(daysSince);
    top->addStretch();
    top->addWidget(balance);
    top->addStretch();
    top->addWidget(daysLate);
    auto *columns = new QHBoxLayout;
    // The cast gives the initializer list one element type; forward is a QGroupBox pointer and the
    // others are QWidget pointers.
    for (QWidget *w : {instalment, charges, brought, static_cast<QWidget *>(forward), receipt})
        columns->addWidget(w, 0, Qt::AlignTop);
    columns->addStretch();
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(columns);
    // The switch starts narrow, with no caption.
    setInterestAheadWide(false);
}

void PaymentPanelView::setInterestAheadWide(bool wide)
{
    // Wide shows the caption beside the box; narrow clears it and leaves the bare switch.
    interestAhead->setText(wide ? InterestAheadCaption : QString());
}

// Reads the panel fresh from the widgets on each call: dates from the pickers, the two captions,
// the five switches, then every box in m_textBoxes. Protected boxes are read as they stand;
// overriding them is left to the desk.
PaymentPanel PaymentPanelView::panel() const
{
    PaymentPanel p;
    p.dueDate = dueDate->date();
    p.cutOffDate = cutOff->date();
    p.receiptDate = receiptDate->date();
    p.nextDueDate = nextDue->date();
    p.previousPay = previousPay->text();
    p.paidTo = paidTo->text();
    p.interestAhead = interestAhead->isChecked();
    for (int i = 0; i < 4; ++i)
        p.bearsInterest[std::size_t(i)] = bearsInterest[i]->isChecked();
    for (const auto &[field, box] : m_textBoxes)
        p.*field = box->text();
    return p;
}

void PaymentPanelView::setPanel(const PaymentPanel &p)
{
    // Dates are set with setDateQuietly, as the desk itself does for the next due date, so filling
    // is kept apart from the userChanged signal that the desk's date handlers are connected to.
    dueDate->setDateQuietly(p.dueDate);
    cutOff->setDateQuietly(p.cutOffDate);
    receiptDate->setDateQuietly(p.receiptDate);
    nextDue->setDateQuietly(p.nextDueDate);
    previousPay->setText(p.previousPay);
    paidTo->setText(p.paidTo);
    setTicked(interestAhead, p.interestAhead);
    for (int i = 0; i < 4; ++i)
        setTicked(bearsInterest[i], p.bearsInterest[std::size_t(i)]);
    for (const auto &[field, box] : m_textBoxes)
        setText(box, p.*field);
}

} // namespace vonu
