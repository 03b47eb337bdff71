/*
 * Builds one contract party's group box of entry boxes and buttons, and gives the window access to
 * the boxes by index. The constructor names every widget from a per-party table so each can be
 * found by objectName. It lays the widgets out on a four-column grid and adds the borrower's find
 * buttons, first-name list and hidden name boxes. Reads and writes go through box(), which returns
 * an empty FormBox for indices a panel lacks, so text and setText skip those indices without
 * error. keepKeys and restoreKey carry the code and citizen ID from one fill to a later lookup
 * that fails.
 */
#include "partypanel.h"

#include "common/ui/formwidgets.h"
#include "customers/partydetails.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace vonu {

namespace {

// Object names for the frame, the box prefix and the pick, card and detail buttons, plus the
// title; card is null for a party that has no card button.
struct PartyNames
{
    const char16_t *frame, *title, *boxes, *pick, *card, *detail;
};

PartyNames namesOf(PartyPanel::Party party)
{
    // Guarantor2 breaks out to the return below, which also covers any value outside the enum, so
    // every path returns a table.
    switch (party) {
    case PartyPanel::Party::Borrower:
        return {u"Frame2", u"ข้อมูลผู้ขายฝาก", u"T1_", u"Command48", u"Command44", u"Command32"};
    case PartyPanel::Party::Guarantor1:
        return {u"Frame3", u"ข้อมูลผู้ค้ำประกัน1", u"T2_", u"Command13", u"Command45", u"Command33"};
    case PartyPanel::Party::Guarantor2:
        break;
    }
    return {u"Frame6", u"ข้อมูลผู้ค้ำประกัน2", u"T3_", u"Command23", nullptr, u"Command34"};
}

} // namespace

PartyPanel::PartyPanel(Party party, QWidget *parent) : QGroupBox(parent), m_party(party)
{
    const PartyNames names = namesOf(party);
    // For example, the prefix "T2_" gives the first guarantor's boxes the names T2_1 to T2_7.
    const QString prefix = QString::fromUtf16(names.boxes);
    setObjectName(QString::fromUtf16(names.frame));
    setTitle(QString::fromUtf16(names.title));

    auto *grid = new QGridLayout(this);
    auto *top = new QHBoxLayout;
    // Only the second guarantor's table has no card name, so its panel gets no card button and
    // cardButton() stays null.
    if (names.card) {
        m_card = formwidgets::namedButton(QString::fromUtf16(names.card), QStringLiteral("สแกนจากบัตร"), this);
        top->addWidget(m_card);
    }
    top->addStretch();
    m_pick = formwidgets::namedButton(QString::fromUtf16(names.pick), QStringLiteral("ค้นหาเพื่อมาใส่"), this);
    top->addWidget(m_pick);
    grid->addLayout(top, 0, 0, 1, 4);

    auto *detail = new QToolButton(this);
    detail->setObjectName(QString::fromUtf16(names.detail));
    detail->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    detail->setToolTip(QStringLiteral("ข้อมูลลูกค้า"));
    detail->setAccessibleName(detail->toolTip());
    m_detail = detail;
    grid->addWidget(detail, 1, 0);

    // The guarantors' panels repeat the borrower's captions.
    static const char16_t *const captions[] = {u"รหัสลูกค้า", u"ชื่อผู้กู้", u"อายุ", u"บัตรประชาชน", u"โทรศัพท์"};
    // Boxes 1 to 5 are single-line boxes on grid rows 1 to 5, box i taking caption captions[i -
    // 1].
    for (int i = 1; i <= 5; ++i) {
        auto *line = new QLineEdit(this);
        line->setObjectName(prefix + QString::number(i));
        formwidgets::labelledRow(grid, i, QString::fromUtf16(captions[i - 1]), line, 1);
        m_boxes[i] = line;
    }
    // Only the borrower gets find buttons, a name list and boxes 0 and 8; for guarantors m_find
    // and m_nameList stay null, and findButton, showNameList and the drop-down methods allow for
    // that.
    if (party == Party::Borrower) {
        static const char16_t *const finds[] = {u"Command35", u"Command36", u"Command37"};
        // The find buttons go in column 3 of rows 1, 2 and 4, beside the code, name and citizen ID
        // boxes.
        static const int rows[] = {1, 2, 4};
        for (int k = 0; k < 3; ++k) {
            m_find[k] = formwidgets::namedButton(QString::fromUtf16(finds[k]), QStringLiteral("หา"), this);
            // The width is the caption's text width plus 32 pixels.
            m_find[k]->setMaximumWidth(m_find[k]->fontMetrics().horizontalAdvance(QStringLiteral("หา")) + 32);
            grid->addWidget(m_find[k], rows[k], 3);
        }
        // The first-name list lies over the name box; shown only while a name is looked up.
        m_nameList = new QComboBox(this);
        m_nameList->setObjectName(QStringLiteral("Combo3"));
        m_nameList->setEditable(true);
        // Typing a name filters and picks; it never adds the typed text as a new item.
        m_nameList->setInsertPolicy(QComboBox::NoInsert);
        // A typed name drops down every customer it begins, namesakes told apart, rather than
        // completing to the first of them.
        m_nameList->completer()->setCompletionMode(QCompleter::PopupCompletion);
        // Sized by the box, not by its items: the list holds every customer's first name.
        m_nameList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_nameList->setAccessibleName(formwidgets::spokenCaption(QString::fromUtf16(captions[1])));
        m_nameList->hide();
        // Placed on row 2, the name box's row; showNameList decides which of the two is visible.
        grid->addWidget(m_nameList, 2, 2);
        // Boxes 0 and 8 (T1_0, T1_8) hold the first and last name; fill writes them and they are
        // never shown.
        for (int i : {0, 8}) {
            auto *hidden = new QLineEdit(this);
            hidden->setObjectName(prefix + QString::number(i));
            hidden->hide();
            m_boxes[i] = hidden;
        }
    }
    // Boxes 6 and 7 each take two rows, a caption row then the text row, so rows 6 to 9.
    int row = 6;
    static const char16_t *const longCaptions[] = {u"ที่อยู่", u"รายละเอียดอื่นๆ"};
    for (int i = 6; i <= 7; ++i) {
        QLabel *caption = formwidgets::captionLabel(QString::fromUtf16(longCaptions[i - 6]), this);
        grid->addWidget(caption, row++, 1, 1, 3);
        auto *lines = new QPlainTextEdit(this);
        lines->setObjectName(prefix + QString::number(i));
        lines->setTabChangesFocus(true);
        // Room for the address's three lines, the details' two, and a margin.
        lines->setMaximumHeight(lines->fontMetrics().lineSpacing() * (i == 6 ? 4 : 3) + 12);
        grid->addWidget(lines, row++, 0, 1, 4);
        formwidgets::nameBoxByLabel(caption, lines);
        m_boxes[i] = lines;
    }
    // Column 2 takes any extra width.
    grid->setColumnStretch(2, 1);

    // Tab goes down the boxes, each "หา" right after its box.
    const auto w = [this](int index) { return widgetOf(m_boxes[index]); };
    // For the borrower, Tab goes code, find by code, name list, name box, find by name, age, ID,
    // find by ID; for a guarantor it goes 1 to 4. Both then go on to 5, 6 and 7, each pair chained
    // by setTabOrder.
    QList<QWidget *> order{w(1)};
    if (m_find[0])
        order << m_find[0] << m_nameList << w(2) << m_find[1] << w(3) << w(4) << m_find[2];
    else
        order << w(2) << w(3) << w(4);
    order << w(5) << w(6) << w(7);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

FormBox PartyPanel::box(int index) const
{
    // An index outside 0 to 8 gives the empty box; so do 0 and 8 on a guarantor panel, whose slots
    // were never set.
    return index >= 0 && index < 9 ? m_boxes[index] : FormBox{};
}

QString PartyPanel::text(int index) const
{
    const FormBox b = box(index);
    // The null check covers both kinds of missing box before textOf is called.
    return widgetOf(b) ? textOf(b) : QString();
}

void PartyPanel::setText(int index, const QString &text)
{
    if (const FormBox b = box(index); widgetOf(b))
        setTextOf(b, text);
}

void PartyPanel::clear()
{
    // Boxes 0 and 8 are not in this range, so they keep their text.
    for (int i = 1; i <= 7; ++i)
        setText(i, QString());
}

void PartyPanel::fill(const PartyDetails &party)
{
    // texts[i] goes to box i: name to 0, code to 1, full name to 2 and so on, up to address to 6.
    // Box 7 is left alone, and on a guarantor panel the writes to 0 and 8 do nothing.
    const QString texts[] = {party.name,      party.code,   party.fullName, party.age,
                             party.citizenId, party.phones, party.address};
    for (int i = 0; i <= 6; ++i)
        setText(i, texts[i]);
    setText(8, party.surname);
    // The keys are kept after the fill, so a later failed lookup brings back this person's code
    // and ID.
    keepKeys();
}

void PartyPanel::keepKeys()
{
    // Only slots 1 and 4 of m_heldKeys are ever written or read.
    for (int i : {1, 4})
        m_heldKeys[i] = text(i);
}

void PartyPanel::restoreKey(int index)
{
    // Any other index does nothing, including the -1 a first-name lookup passes.
    if (index == 1 || index == 4)
        setText(index, m_heldKeys[index]);
}

void PartyPanel::emptyAllBut(int keep)
{
    // Box 7 is never emptied. With keep = 1 the code stays and the other seven listed boxes are
    // emptied; with -1 all eight are.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8})
        if (i != keep)
            setText(i, QString());
}

void PartyPanel::showNameList(bool shown)
{
    if (!m_nameList)
        return;
    // The drop-downs are closed first, so no popup stays open over a list being hidden.
    if (!shown)
        closeNameDropDowns();
    m_nameList->setVisible(shown);
    // The name box (2) and the list always show the other way round from each other.
    widgetOf(m_boxes[2])->setVisible(!shown);
}

void PartyPanel::closeNameDropDowns()
{
    if (!m_nameList)
        return;
    m_nameList->hidePopup();
    // The completer's popup is separate from the combo's own list, so both are hidden.
    if (QCompleter *completer = m_nameList->completer(); completer && completer->popup())
        completer->popup()->hide();
}

void PartyPanel::fitNameDropDowns()
{
    if (!m_nameList)
        return;
    QAbstractItemView *list = m_nameList->view();
    // For example, a widest item of 300 pixels, a 16-pixel scroll bar and a 1-pixel frame give 300
    // + 16 + 2 = 318.
    const int width = list->sizeHintForColumn(0) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                      + 2 * list->frameWidth();
    list->setMinimumWidth(width);
    if (QCompleter *completer = m_nameList->completer())
        completer->popup()->setMinimumWidth(width);
}

QAbstractButton *PartyPanel::findButton(int index) const
{
    // Gives null outside 0 to 2, and also on guarantor panels, whose m_find entries stay null.
    return index >= 0 && index < 3 ? m_find[index] : nullptr;
}

} // namespace vonu
