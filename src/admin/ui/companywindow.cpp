/*
 * Builds the company details window and moves one record between its boxes and CompanyDetails. The
 * constructor lays out the boxes and pairs each one with its position in CompanyDetails::columns()
 * in m_boxes. It then calls load, which reads both copies into m_read and m_shown and fills the
 * boxes; any differences between the copies wait in m_untold until the window is visible. save
 * lays the typed boxes over m_shown through typedValues and hands them to CompanyDetails::store
 * with the stamp of the last read. showKind switches the name caption and the representative row
 * between juristic and individual.
 */
#include "companywindow.h"

#include "toolright.h"


#include "common/actionboundary.h"
#include "common/storedflag.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace vonu {

namespace {

// Maps a null value to an empty QString, so a column with no stored value shows as an empty box
// and is quoted as an empty pair of quotes in differenceText.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The box has no parent until a layout places it in the window, which then owns it.
QLineEdit *lineBox(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1StringView(name));
    return box;
}

} // namespace

CompanyWindow::CompanyWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Company"));
    setWindowTitle(QStringLiteral("ชื่อ - ที่อยู่บริษัท"));

    QLineEdit *name = lineBox("Text1");
    QLineEdit *address1 = lineBox("Text2");
    QLineEdit *address2 = lineBox("Text3");
    QLineEdit *tel = lineBox("Text7");
    QLineEdit *fax = lineBox("Text8");
    QLineEdit *taxNo = lineBox("Text5");
    m_representative = lineBox("Text9");
    m_nameLabel = formwidgets::captionLabel(QStringLiteral("ชื่อบริษัท"), nullptr, QStringLiteral("Label2"));
    m_representativeLabel = formwidgets::captionLabel(QStringLiteral("ผู้รับมอบอำนาจ"), nullptr, QStringLiteral("Label1"));
    m_juristic = new QRadioButton(QStringLiteral("นิติบุคคล"));
    m_juristic->setObjectName(QStringLiteral("Option1"));
    m_individual = new QRadioButton(QStringLiteral("บุคคล"));
    m_individual->setObjectName(QStringLiteral("Option2"));
    // The group keeps the two kind buttons exclusive; parented to the window, it lives as long as
    // the buttons.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_juristic);
    kinds->addButton(m_individual);
    auto *save = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"));

    auto *grid = new QGridLayout(this);
    QLabel *addressLabel = formwidgets::captionLabel(QStringLiteral("ที่อยู่"), nullptr, QStringLiteral("Label7"));
    // Each tuple gives a grid row, its caption and its box. Row 2 is left free for the second
    // address line, which has no caption of its own and is placed after the loop.
    const QList<std::tuple<int, QLabel *, QLineEdit *>> rows = {
        {0, m_nameLabel, name},
        {1, addressLabel, address1},
        {3, formwidgets::captionLabel(QStringLiteral("โทรศัพท์"), nullptr, QStringLiteral("Label5")), tel},
        {4, formwidgets::captionLabel(QStringLiteral("โทรสาร"), nullptr, QStringLiteral("Label6")), fax},
        {5, formwidgets::captionLabel(QStringLiteral("เลขประจำตัวผู้เสียภาษี"), nullptr, QStringLiteral("Label3")), taxNo},
        {6, m_representativeLabel, m_representative}};
    for (const auto &[row, label, box] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        formwidgets::nameBoxByLabel(label, box);
    }
    grid->addWidget(address2, 2, 1);
    setTabOrder(address1, address2); // placed after the labelled rows, it reads right after the first line
    // The second address line has no caption, so its accessible name is the address caption plus a
    // suffix; differenceText uses this name when that line differs.
    address2->setAccessibleName(formwidgets::spokenCaption(addressLabel->text()) + QStringLiteral(" บรรทัด 2"));
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(m_juristic);
    kindRow->addWidget(m_individual);
    kindRow->addStretch();
    grid->addLayout(kindRow, 7, 1);
    grid->addWidget(save, 8, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    // Only the name and the two address lines pass the focus on with Enter.
    connect(name, &QLineEdit::returnPressed, address1, [address1] { address1->setFocus(); });
    connect(address1, &QLineEdit::returnPressed, address2, [address2] { address2->setFocus(); });
    connect(address2, &QLineEdit::returnPressed, tel, [tel] { tel->setFocus(); });
    // Only the button that turns on calls showKind, so one change of kind runs it once rather than
    // for both buttons.
    connect(m_juristic, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showKind(true);
    });
    connect(m_individual, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showKind(false);
    });
    connect(save, &QPushButton::clicked, this, &CompanyWindow::save);
    WindowKeys::closeOnEscape(this); // no exit button: Escape closes it as its close box does
    offerChangesByToolRight({save});

    const QStringList &columns = CompanyDetails::columns();
    // load, typedValues and differenceText index the value lists by these positions, so a box and
    // its column stay tied through reading, showing and storing.
    m_boxes = {{m_representative, int(columns.indexOf(u"ect3_detail"))}, {name, int(columns.indexOf(u"company_name"))},
               {address1, int(columns.indexOf(u"address1"))},         {address2, int(columns.indexOf(u"address2"))},
               {tel, int(columns.indexOf(u"Tel"))},                   {fax, int(columns.indexOf(u"Fax"))},
               {taxNo, int(columns.indexOf(u"Tax_no"))}};
    // A kind is ticked before load, so a read that fails still leaves a kind ticked and the
    // representative row hidden.
    m_individual->setChecked(true);
    showKind(false);
    // A read that fails is reported by runTrapped and leaves m_shown empty; save takes that as the
    // cue to read again before storing.
    runTrapped([this] { load(); });

    // The window is never narrower than 620 pixels, whatever its layout asks for.
    resize(std::max(sizeHint().width(), 620), sizeHint().height());
    centreOnScreen(this);
}

// Juristic changes the name caption and shows the representative row; individual hides that row.
void CompanyWindow::showKind(bool juristic)
{
    m_nameLabel->setText(juristic ? QStringLiteral("ชื่อบริษัท / ร้าน") : QStringLiteral("ชื่อ - สกุล "));
    // The accessible name is rebuilt from the new caption because differenceText names a differing
    // box by its accessible name.
    m_nameLabel->buddy()->setAccessibleName(formwidgets::spokenCaption(m_nameLabel->text()));
    m_representativeLabel->setVisible(juristic);
    m_representative->setVisible(juristic);
}

void CompanyWindow::load()
{
    m_read = CompanyDetails::read();
    m_shown = m_read.shown();
    for (const auto &[box, column] : std::as_const(m_boxes))
        box->setText(textOf(m_shown[column]));
    // StoredFlag turns the stored kind value into a bool; that bool ticks one button and sets the
    // caption and row through showKind.
    const bool juristic = StoredFlag(m_shown[CompanyDetails::KindColumn]);
    (juristic ? m_juristic : m_individual)->setChecked(true);
    showKind(juristic);
    // The difference is said at once only if the window is already on screen; otherwise showEvent
    // says it. std::exchange empties m_untold, so it is said only once.
    m_untold = differenceText();
    if (isVisible() && !m_untold.isEmpty())
        showMessage(std::exchange(m_untold, {}), InfoTitle, Message::Icon::Warning);
}

// Returns an empty string when the copies agree. The kind has no box, so it is named by the radio
// buttons' texts; every other column is named by its box's accessible name. Example: a conflict in
// the kind and the telephone column gives the heading, then one line for the kind, one for the
// telephone box, and then the closing advice.
QString CompanyWindow::differenceText() const
{
    const QList<int> conflicting = m_read.conflicting();
    if (conflicting.isEmpty())
        return {};
    const auto quoted = [](const QVariant &value) -> QString { return u'"' + textOf(value) + u'"'; };
    QString text = QStringLiteral("ชื่อ-ที่อยู่บริษัทในฐานข้อมูลลูกค้าและในฐานข้อมูลเงินกู้ไม่ตรงกัน"
                                  " (การจัดเก็บครั้งก่อนอาจเก็บไว้เพียงฐานข้อมูลเดียว):");
    for (const int column : conflicting) {
        const QVariant customer = m_read.customerCopy[column], loan = m_read.loanCopy[column];
        if (column == CompanyDetails::KindColumn) {
            const auto kind = [this](const QVariant &v) { return (StoredFlag(v) ? m_juristic : m_individual)->text(); };
            text += QStringLiteral("\n- ประเภท: ฐานข้อมูลลูกค้า ") + kind(customer) + QStringLiteral(" / ฐานข้อมูลเงินกู้ ") + kind(loan);
            continue;
        }
        // This relies on every conflicting column other than the kind having its box in m_boxes.
        const auto box = std::find_if(m_boxes.cbegin(), m_boxes.cend(), [column](const auto &b) { return b.second == column; });
        text += QStringLiteral("\n- ") + box->first->accessibleName() + QStringLiteral(": ฐานข้อมูลลูกค้า ")
            + quoted(customer) + QStringLiteral(" / ฐานข้อมูลเงินกู้ ") + quoted(loan);
    }
    return text
        + QStringLiteral("\nหน้าจอนี้แสดงข้อมูลของฐานข้อมูลลูกค้า ตรวจและแก้ให้ถูกต้อง แล้วกด \"จัดเก็บ\" เพื่อจัดเก็บข้อมูลที่แสดงลงทั้งสองฐานข้อมูลให้ตรงกัน");
}

// Example: if the user empties the fax box, values keeps the fax from m_shown, so saving cannot
// clear a column. Columns without a box also keep their shown values, and the kind is written as 1
// or 0 from the ticked button.
QVariantList CompanyWindow::typedValues() const
{
    // A box left empty keeps what the window showed.
    QVariantList values = m_shown;
    for (const auto &[box, column] : m_boxes)
        if (!box->text().isEmpty())
            values[column] = box->text();
    values[CompanyDetails::KindColumn] = m_juristic->isChecked() ? 1 : 0;
    return values;
}

// Returns false when the tools right forbids changes, when reading or storing throws (runTrapped
// reports it), or when store refuses. Only a store that gives no refusal closes the window.
bool CompanyWindow::save()
{
    if (!toolRightAllowsChanges())
        return false;
    std::optional<Refusal> refused;
    if (!runTrapped([&] {
            // Details that could not be read when the window opened are read now, under the typing.
            if (m_shown.isEmpty()) {
                m_read = CompanyDetails::read();
                m_shown = m_read.shown();
            }
            // The stamp from the last read ties the store to the details the typing stands on. A
            // change made elsewhere since then comes back as a refusal instead of being
            // overwritten.
            refused = CompanyDetails::store(typedValues(), m_read.stamp, m_unsettled);
        }))
        return false;
    if (refused) {
        // The boxes keep what was typed, unless the user takes the details as stored now.
        if (askYesNo(refused->message
                         + QStringLiteral("\n\nต้องการเปิดชื่อ-ที่อยู่บริษัทล่าสุดหรือไม่ (ตอบ Yes ข้อมูลที่แก้ไขไว้บนหน้าจอจะหายไป"
                                          " ตอบ No เพื่อเก็บข้อมูลที่พิมพ์ไว้บนหน้าจอ จดไว้ แล้วจึงเปิดใหม่)"),
                     refused->title, Message::Icon::Warning))
            runTrapped([this] { load(); });
        // A refused save returns false whether or not the details were read again, and the window
        // stays open.
        return false;
    }
    close();
    return true;
}

// Says, once, a difference found by a load that ran while the window was hidden; std::exchange
// empties m_untold as it hands the text over.
void CompanyWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_untold.isEmpty())
        showMessage(std::exchange(m_untold, {}), InfoTitle, Message::Icon::Warning);
}

// Every show goes through here, so a tools right that does not let the window open turns a show
// into a hide.
void CompanyWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible && toolRightLetsOpen(this));
}

} // namespace vonu
