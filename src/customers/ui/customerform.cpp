/*
 * Builds the customer record form: a two-column grid of captioned boxes, a spouse panel that its
 * button shows and hides, and hidden line boxes that hold stored columns with no visible box. Each
 * bound box is paired with a column name in m_bound. showRow fills the boxes from a CustomerRow,
 * read copies their text back over the row last shown, and isChanged compares the two; the
 * birthday and user5 dates are kept outside these bindings. m_displaying is raised while the form
 * writes its own boxes, so the picker and province handlers do not take those writes for the
 * clerk's edits. Picking a province or district refills the next combo from LookupStore and
 * remembers how, so that refillLists can redo it. Enter and Tab both walk enterOrder.
 */
#include "customerform.h"

#include "doubleclicklabel.h"
#include "valuebox.h"

#include "customers/citizenid.h"
#include "customers/customersave.h"
#include "customers/store/lookupstore.h"
#include "customers/thaiaddress.h"

#include "admin/settingsrow.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/numbers.h"
#include "common/thaitext.h"
#include "common/ui/datepicker.h"
#include "common/ui/formwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace vonu {

namespace {

// The education combo gets these five levels, in this order, after the lookup lists are filled.
const QString EducationLevels[] = {QStringLiteral("ประถม"), QStringLiteral("มัธยม"), QStringLiteral("ป. ตรี"),
                                   QStringLiteral("ป. โท"), QStringLiteral("ป. เอก")};

// The objectName of element `index` of the control array `array`: T(8) is "T_8".
QString arrayName(const char *array, int index)
{
    return QString::fromLatin1(array) + u'_' + QString::number(index);
}

} // namespace

// m_db is kept for every later LookupStore query made by the pickers and refills.
CustomerForm::CustomerForm(const QSqlDatabase &customers, QWidget *parent) : QWidget(parent), m_db(customers)
{
    using formwidgets::namedButton;
    setObjectName(QStringLiteral("Frame2"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setVerticalSpacing(3);
    m_grid->setColumnStretch(1, 1);

    // Rows are added top to bottom, and each addRow call takes the next free grid row.
    code = lineBox(arrayName("T", 8), this);
    group = valueBox(QStringLiteral("Combo6"));
    // Stretch {1, 2} gives the group combo twice the code box's share of the width. The last
    // argument is the box the caption names.
    addRow(QStringLiteral("รหัสลูกค้า , กลุ่ม"), row({code, group}, {1, 2}), code);
    prefix = valueBox(QStringLiteral("Combo3"));
    sex = lineBox(arrayName("T", 5), this);
    sex->setToolTip(QStringLiteral("นิติบุคคลให้ใส่ OR"));
    spouseButton = namedButton(QStringLiteral("Command29"), QStringLiteral("Spouse"), this);
    addRow(QStringLiteral("คำนำหน้าชื่อ , เพศ"), row({prefix, sex, spouseButton}, {2, 1, 0}), prefix);
    name = lineBox(arrayName("T", 9), this);
    addRow(QStringLiteral("ชื่อ / บริษัท"), name, name);
    surname = lineBox(arrayName("T", 10), this);
    addRow(QStringLiteral("นามสกุล/ผู้ติดต่อ"), surname, surname);
    agesCaption = actionCaption(arrayName("Label1", 0), QStringLiteral("วันเกิด/อายุ/สถานะ"));
    agesCaption->setToolTip(QStringLiteral("กด Double click ที่นี่เพื่อปรับอายุ (ปกติทำปีละครั้ง)"));
    birthday = lineBox(arrayName("T", 11), this);
    birthdayPicker = datePicker(QStringLiteral("DTPicker1"));
    age = lineBox(arrayName("T", 2), this);
    status = valueBox(QStringLiteral("Combo5"));
    // Stretch 0 keeps the date picker at its natural width while the three boxes around it share
    // the rest.
    addRow(agesCaption, row({birthday, birthdayPicker, age, status}, {3, 0, 1, 3}), birthday);
    birthMonth = valueBox(QStringLiteral("Combo8"));
    education = valueBox(QStringLiteral("Combo4"));
    addRow(QStringLiteral("เดือนเกิด , การศึกษา"), row({birthMonth, education}, {1, 1}), birthMonth);
    citizenId = lineBox(arrayName("T", 23), this);
    checkId = namedButton(QStringLiteral("Command30"), QStringLiteral("Check"), this);
    addRow(QStringLiteral("เลขบัตร ปชช./TAX ID"), row({citizenId, checkId}, {1, 0}), citizenId);
    houseNo = lineBox(arrayName("T", 13), this);
    addRow(QStringLiteral("ที่อยู่ เลขที่ หมู่ที่"), houseNo, houseNo);
    village = lineBox(arrayName("T", 14), this);
    addRow(QStringLiteral("หมู่บ้าน / อาคาร"), village, village);
    soi = lineBox(arrayName("T", 3), this);
    addRow(QStringLiteral("ซอย"), soi, soi);
    roadCaption = actionCaption(arrayName("Label1", 5), QStringLiteral("ถนน"));
    road = lineBox(arrayName("T", 15), this);
    addRow(roadCaption, road, road);
    subDistrictCaption = actionCaption(arrayName("Label1", 6), QStringLiteral("แขวง/ตำบล"));
    subDistrict = valueBox(QStringLiteral("Combo11"));
    allSubDistricts = namedButton(QStringLiteral("Command45"), QStringLiteral("All"), this);
    addRow(subDistrictCaption, row({subDistrict, allSubDistricts}, {1, 0}), subDistrict);
    districtCaption = actionCaption(arrayName("Label1", 7), QStringLiteral("เขต/อำเภอ"));
    district = valueBox(QStringLiteral("Combo10"));
    allDistricts = namedButton(QStringLiteral("Command44"), QStringLiteral("All"), this);
    addRow(districtCaption, row({district, allDistricts}, {1, 0}), district);
    provinceCaption = actionCaption(arrayName("Label1", 17), QStringLiteral("จังหวัด/รหัสไปรษณีย์"));
    province = valueBox(QStringLiteral("Combo9"));
    zip = lineBox(arrayName("T", 12), this);
    addRow(provinceCaption, row({province, zip}, {2, 1}), province);
    homePhone = lineBox(arrayName("T", 0), this);
    addRow(QStringLiteral("โทรศัพท์"), homePhone, homePhone);
    mobile = lineBox(arrayName("T", 19), this);
    addRow(QStringLiteral("โทรศัพท์มือถือ"), mobile, mobile);
    fax = lineBox(arrayName("T", 22), this);
    addRow(QStringLiteral("โทรสาร"), fax, fax);
    // user1 to user4 use boxes T_4, T_1, T_6 and T_7. Their captions are kept in userLabel so that
    // setUserCaptions can rename them later.
    const int userBoxes[] = {4, 1, 6, 7};
    for (int i = 0; i < 4; ++i) {
        user[i] = lineBox(arrayName("T", userBoxes[i]), this);
        userLabel[i] = addRow(formwidgets::captionLabel(QStringLiteral("user%1").arg(i + 1), this, arrayName("Label6", i + 1)),
                              user[i], user[i]);
    }
    user5 = lineBox(arrayName("T", 16), this);
    user5Picker = datePicker(QStringLiteral("DTPicker2"));
    userLabel[4] = addRow(formwidgets::captionLabel(QStringLiteral("user5"), this, arrayName("Label6", 5)),
                          row({user5, user5Picker}, {1, 0}), user5);
    email = lineBox(arrayName("T", 21), this);
    addRow(QStringLiteral("E mail"), email, email);

    spousePanel = new QFrame(this);
    spousePanel->setObjectName(QStringLiteral("Frame8"));
    spousePanel->setFrameShape(QFrame::StyledPanel);
    auto *spouseGrid = new QGridLayout(spousePanel);
    spouseGrid->setContentsMargins(4, 4, 4, 4);
    spouseGrid->addWidget(formwidgets::captionLabel(QStringLiteral("ข้อมูลคู่สมรส"), spousePanel), 0, 0, 1, 2);
    spouse = lineBox(arrayName("T", 24), spousePanel);
    formwidgets::labelledRow(spouseGrid, 1, QStringLiteral("ชื่อ นามสกุล"), spouse);
    spouseJob = lineBox(arrayName("T", 25), spousePanel);
    formwidgets::labelledRow(spouseGrid, 2, QStringLiteral("อาชีพ"), spouseJob);
    spouseNote = lineBox(QStringLiteral("Text6"), spousePanel);
    formwidgets::labelledRow(spouseGrid, 3, QStringLiteral("บันทึกเพิ่มเติม"), spouseNote);
    spouseGrid->setColumnStretch(1, 1);
    // The spouse panel takes both columns of the next grid row and starts hidden.
    m_grid->addWidget(spousePanel, m_grid->rowCount(), 0, 1, 2);
    spousePanel->hide();
    // Each click flips the panel between shown and hidden.
    connect(spouseButton, &QPushButton::clicked, this, [this] { spousePanel->setVisible(!spousePanel->isVisible()); });

    // The boxes beside a row's first one are named by their part of the caption.
    group->setAccessibleName(QStringLiteral("กลุ่ม"));
    sex->setAccessibleName(QStringLiteral("เพศ"));
    birthdayPicker->setAccessibleName(QStringLiteral("วันเกิด (ปฏิทิน)"));
    age->setAccessibleName(QStringLiteral("อายุ"));
    status->setAccessibleName(QStringLiteral("สถานะ"));
    education->setAccessibleName(QStringLiteral("การศึกษา"));
    zip->setAccessibleName(QStringLiteral("รหัสไปรษณีย์"));
    user5Picker->setAccessibleName(QStringLiteral("user5 (ปฏิทิน)"));

    // Hidden boxes are parented to the form but never added to the grid. They are bound like the
    // visible boxes, so their values still pass through showRow and read.
    const auto hiddenBox = [this](const QString &objectName) {
        QLineEdit *box = lineBox(objectName, this);
        box->hide();
        return box;
    };
    const auto text = [](int number) -> QString { return QStringLiteral("Text") + QString::number(number); };
    cityCall = hiddenBox(text(15));
    addressLine1 = hiddenBox(text(22));
    addressLine2 = hiddenBox(text(23));
    addressLine3 = hiddenBox(text(24));
    nameLine = hiddenBox(text(25));
    // Images 1 to 3 use Text8, Text9 and Text12, and their dates use Text16 to Text18.
    const int imageBoxes[] = {8, 9, 12};
    for (int i = 0; i < 3; ++i) {
        image[i] = hiddenBox(text(imageBoxes[i]));
        imageDate[i] = hiddenBox(text(16 + i));
    }
    workbookFile = hiddenBox(text(4));
    workbookName = hiddenBox(text(5));
    // The stretch row below the last one keeps the rows packed at the top when the form is taller
    // than they need.
    m_grid->setRowStretch(m_grid->rowCount(), 1);
    // bindAll runs after every box exists, because it stores the box pointers.
    bindAll();

    // Enter moves along the fixed order; Tab follows the same order.
    QWidget *previous = nullptr;
    // Every box in the order gets this form as its event filter, so eventFilter sees its Enter
    // key.
    for (QWidget *w : enterOrder()) {
        w->installEventFilter(this);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }

    // activated fires only on the clerk's pick from a list, so refills and showRow do not start
    // these cascades.
    connect(province, &QComboBox::activated, this, &CustomerForm::provincePicked);
    connect(district, &QComboBox::activated, this, &CustomerForm::districtPicked);
    connect(subDistrict, &QComboBox::activated, this, &CustomerForm::subDistrictPicked);
    connect(prefix, &QComboBox::activated, this, &CustomerForm::prefixPicked);
    // The Bangkok flag follows the province however it changes: a pick, a copy, typing.
    connect(province, &QComboBox::editTextChanged, this, [this](const QString &typed) {
        if (!m_displaying)
            cityCall->setText(CityCallFor(typed));
    });
    connect(allDistricts, &QPushButton::clicked, this,
            [this] { runTrapped([this] { listAll(district, &LookupStore::allDistricts); }); });
    connect(allSubDistricts, &QPushButton::clicked, this,
            [this] { runTrapped([this] { listAll(subDistrict, &LookupStore::allSubDistricts); }); });
    connect(checkId, &QPushButton::clicked, this, &CustomerForm::checkCitizenId);
    connect(birthdayPicker, &QDateEdit::dateChanged, this, &CustomerForm::birthdayPicked);
    // A date picked on the user5 calendar is written into the user5 box as a short date, except
    // while a row is being shown.
    connect(user5Picker, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (!m_displaying)
            user5->setText(ShortDate(d));
    });
    connect(agesCaption, &DoubleClickLabel::doubleClicked, this, &CustomerForm::recomputeAgesRequested);
    // A double-click on any of these four captions copies the matching part of the business
    // address from the settings row.
    for (DoubleClickLabel *caption : {roadCaption, subDistrictCaption, districtCaption, provinceCaption})
        connect(caption, &DoubleClickLabel::doubleClicked, this, [this, caption] { copyBusinessAddress(caption); });
}

QList<QWidget *> CustomerForm::enterOrder() const
{
    // Status comes before birthday here, although it sits after it in its row. Pickers, buttons
    // and the spouse boxes are not in the order.
    return {code,      group,     prefix,  sex,     name,    surname, status,      birthday, age,      birthMonth,
            education, citizenId, houseNo, village, soi,     road,    subDistrict, district, province, zip,
            homePhone, mobile,    fax,     user[0], user[1], user[2], user[3],     user5,    email};
}

QLineEdit *CustomerForm::lineBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    return box;
}

QComboBox *CustomerForm::valueBox(const QString &objectName)
{
    return newValueBox(this, objectName, 6);
}

QDateEdit *CustomerForm::datePicker(const QString &objectName)
{
    auto *d = new DatePicker(this);
    d->setObjectName(objectName);
    // ClickFocus keeps the pickers out of the Tab chain; they take focus only when clicked.
    d->setFocusPolicy(Qt::ClickFocus);
    return d;
}

DoubleClickLabel *CustomerForm::actionCaption(const QString &objectName, const QString &text)
{
    auto *l = new DoubleClickLabel(text, this);
    l->setObjectName(objectName);
    return l;
}

QWidget *CustomerForm::row(std::initializer_list<QWidget *> boxes, std::initializer_list<int> stretch)
{
    // The holder belongs to the form, and each box is reparented to it so that the layout can
    // place it.
    auto *holder = new QWidget(this);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto s = stretch.begin();
    for (QWidget *w : boxes) {
        w->setParent(holder);
        // A box with no stretch given gets 1. A stretch of 0 leaves that box at its natural size.
        layout->addWidget(w, s != stretch.end() ? *s++ : 1);
    }
    return holder;
}

QLabel *CustomerForm::addRow(QLabel *caption, QWidget *boxes, QWidget *namedBox)
{
    const int r = m_grid->rowCount();
    m_grid->addWidget(caption, r, 0);
    m_grid->addWidget(boxes, r, 1);
    // The caption and the box it describes are handed to nameBoxByLabel, which names only the
    // first box of the row.
    formwidgets::nameBoxByLabel(caption, namedBox);
    return caption;
}

QLabel *CustomerForm::addRow(const QString &caption, QWidget *boxes, QWidget *namedBox)
{
    return addRow(formwidgets::captionLabel(caption, this), boxes, namedBox);
}

void CustomerForm::bindAll()
{
    // Each entry pairs a column name with its box. showRow, read and isChanged walk the entries in
    // this order. The birthday and user5 columns are not here and are handled on their own.
    m_bound = {
        {u"C_code"_qs, code},
        {u"class"_qs, group},
        {u"C_prename"_qs, prefix},
        {u"sex"_qs, sex},
        {u"C_name"_qs, name},
        {u"C_Sname"_qs, surname},
        {u"C_age"_qs, age},
        {u"marrital"_qs, status},
        {u"month_birth"_qs, birthMonth},
        {u"education"_qs, education},
        {u"C_ID"_qs, citizenId},
        {u"C_address"_qs, houseNo},
        {u"C_moo"_qs, village},
        {u"C_soi"_qs, soi},
        {u"C_road"_qs, road},
        {u"C_tumbol"_qs, subDistrict},
        {u"C_Ampor"_qs, district},
        {u"C_Province"_qs, province},
        {u"zip"_qs, zip},
        {u"C_HP"_qs, homePhone},
        {u"C_MP"_qs, mobile},
        {u"C_FAX"_qs, fax},
        {u"user1"_qs, user[0]},
        {u"user2"_qs, user[1]},
        {u"user3"_qs, user[2]},
        {u"user4"_qs, user[3]},
        {u"email"_qs, email},
        {u"spouse"_qs, spouse},
        {u"spouse_occ"_qs, spouseJob},
        {u"spouse_detail"_qs, spouseNote},
        {u"city_call"_qs, cityCall},
        {u"Full_address1"_qs, addressLine1},
        {u"Full_address2"_qs, addressLine2},
        {u"Spare3"_qs, addressLine3},
        {u"Spare2"_qs, nameLine},
        {u"image1"_qs, image[0]},
        {u"image2"_qs, image[1]},
        {u"image3"_qs, image[2]},
        {u"Excel_file"_qs, workbookFile},
        {u"Excel_name"_qs, workbookName},
        {u"dt_im1"_qs, imageDate[0]},
        {u"dt_im2"_qs, imageDate[1]},
        {u"dt_im3"_qs, imageDate[2]},
    };
}

void CustomerForm::bind(const QString &column, QWidget *box)
{
    // bind appends to the list that bindAll built, so it must come after bindAll and adds one more
    // entry per call.
    m_bound.append({column, box});
}

void CustomerForm::fillLists()
{
    using Table = LookupTableModel::Table;
    // Refilling PostalCodes also redoes any district or sub-district list that the clerk has
    // already opened.
    for (const Table table : {Table::Groups, Table::Statuses, Table::PostalCodes, Table::Prefixes})
        refillLists(table);
    // Each call appends twelve months and five levels, because these two combos are not cleared
    // first.
    for (int month = 1; month <= 12; ++month)
        birthMonth->addItem(ThaiMonthName(month));
    for (const QString &level : EducationLevels)
        education->addItem(level);
}

void CustomerForm::refillLists(LookupTableModel::Table table)
{
    using Table = LookupTableModel::Table;
    // One store serves the whole refill of the table asked for.
    const LookupStore lookups(m_db);
    switch (table) {
    case Table::Groups:
        refill(group, lookups.groups());
        return;
    case Table::Statuses:
        refill(status, lookups.statuses());
        return;
    case Table::Prefixes:
        refill(prefix, lookups.prefixes());
        return;
    case Table::PostalCodes:
        refill(province, lookups.provinces());
        // Only lists with a remembered source are redone, and each uses the province and district
        // captured when it was picked.
        if (m_districtSource)
            refill(district, m_districtSource(lookups));
        if (m_subDistrictSource)
            refill(subDistrict, m_subDistrictSource(lookups));
        return;
    // User fields have no combo on this form, so their refill does nothing.
    case Table::UserFields:
        return;
    }
}

void CustomerForm::refill(QComboBox *c, const QStringList &values)
{
    // Not a change of the row: the province's text stays, and so does the Bangkok flag.
    const QScopedValueRollback<bool> displaying(m_displaying, true);
    const QString text = c->currentText();
    c->clear();
    c->addItems(values);
    // The text shown before the clear is put back, so refilling the list does not change the box.
    showInValueBox(c, text);
}

void CustomerForm::setUserCaptions(const QStringList &captions)
{
    QWidget *const boxes[] = {user[0], user[1], user[2], user[3], user5};
    // At most five captions are used. A shorter list leaves the remaining captions as they were.
    for (int i = 0; i < captions.size() && i < 5; ++i) {
        userLabel[i]->setText(captions.at(i));
        boxes[i]->setAccessibleName(formwidgets::spokenCaption(captions.at(i)));
    }
    // The calendar's spoken name follows whatever name the user5 box now has.
    user5Picker->setAccessibleName(user5->accessibleName() + QStringLiteral(" (ปฏิทิน)"));
}

QString CustomerForm::userCaption(int field) const
{
    // Only fields 1 to 5 have captions; userCaption(0) or userCaption(6) returns an empty string.
    return field >= 1 && field <= 5 ? userLabel[field - 1]->text() : QString();
}

QStringList CustomerForm::userCaptions() const
{
    QStringList captions;
    for (int field = 1; field <= 5; ++field)
        captions.append(userCaption(field));
    return captions;
}

QString CustomerForm::boxText(QWidget *w) const
{
    // Any other widget type reads as empty text.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

void CustomerForm::setBoxText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        // Moving the cursor to 0 makes a long text show its start rather than its end.
        e->setCursorPosition(0);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        showInValueBox(c, text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    }
}

QString CustomerForm::shownText(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    // user4 is shown through NumberText, so isChanged compares the box against the same formatted
    // text.
    if (column == u"user4")
        return NumberText(value.toDouble());
    return value.toString();
}

void CustomerForm::showRow(const CustomerRow &row)
{
    // The raised flag keeps the picker and province handlers from rewriting age, month, user5 or
    // the Bangkok flag.
    m_displaying = true;
    m_row = row;
    m_hasRow = true;
    // Only the boxes come back on: the panel itself stays as the customer right left it.
    for (const auto &[column, w] : m_bound) {
        // Every bound box is enabled again, undoing what showNoRow did.
        w->setEnabled(true);
        setBoxText(w, shownText(column, row.value(column)));
    }
    // The dates: unbound boxes written by Save; the pickers show today when there is none.
    const auto showDate = [](const QVariant &stored, QLineEdit *text, QDateEdit *picker) {
        // A null or unreadable date gives an invalid QDate. The picker then shows today, but the
        // box stays empty, so no date is taken from it.
        const QDate d = stored.isNull() ? QDate() : ParseStoredDate(stored.toString());
        text->clear();
        picker->setDate(d.isValid() ? d : Clock::today());
        if (d.isValid())
            text->setText(ShortDate(d));
    };
    showDate(row.value(u"birthday"), birthday, birthdayPicker);
    showDate(row.value(u"user5"), user5, user5Picker);
    m_displaying = false;
}

void CustomerForm::showNoRow()
{
    m_displaying = true;
    m_row = CustomerRow();
    m_hasRow = false;
    for (const auto &[column, w] : m_bound) {
        // Each bound box is cleared before it is disabled, so no old customer's text stays behind.
        setBoxText(w, QString());
        w->setEnabled(false);
    }
    birthday->clear();
    user5->clear();
    m_displaying = false;
}

CustomerRow CustomerForm::read() const
{
    // read starts from the row last shown, so columns without a box keep their stored values.
    CustomerRow row = m_row;
    for (const auto &[column, w] : m_bound) {
        const QString text = boxText(w);
        // An empty box over a null column leaves it null. An empty box over a stored value writes
        // an empty string over that value.
        if (text.isEmpty() && row.value(column).isNull())
            continue;
        row.set(column, text);
    }
    return row;
}

QString CustomerForm::birthdayText() const
{
    return birthday->text();
}

QString CustomerForm::user5Text() const
{
    return user5->text();
}

bool CustomerForm::isChanged() const
{
    // With no row shown, the form never counts as changed.
    if (!m_hasRow)
        return false;
    for (const auto &[column, w] : m_bound)
        if (boxText(w) != shownText(column, m_row.value(column)))
            return true;
    const auto shownDate = [](const QVariant &stored) {
        const QDate d = stored.isNull() ? QDate() : ParseStoredDate(stored.toString());
        return d.isValid() ? ShortDate(d) : QString();
    };
    // Dates are compared as short-date text, so a stored date that cannot be read equals an empty
    // box.
    return birthday->text() != shownDate(m_row.value(u"birthday")) || user5->text() != shownDate(m_row.value(u"user5"));
}

void CustomerForm::provincePicked()
{
    runTrapped([this] {
        // The province is captured by value, so a later refill uses the province picked now even
        // if the box changes afterwards.
        m_districtSource = [picked = province->currentText()](const LookupStore &s) { return s.districts(picked); };
        const QStringList districts = m_districtSource(LookupStore(m_db));
        // Adding items to the emptied combo makes its first item current. The second blanking
        // removes that, so no district is chosen yet.
        district->clear();
        district->setEditText(QString());
        district->addItems(districts);
        district->setEditText(QString());
        // The Bangkok flag is set from the picked province directly.
        cityCall->setText(CityCallFor(province->currentText()));
    });
}

void CustomerForm::districtPicked()
{
    runTrapped([this] {
        m_subDistrictSource = [p = province->currentText(), d = district->currentText()](const LookupStore &s) {
            return s.subDistricts(p, d);
        };
        const QStringList subDistricts = m_subDistrictSource(LookupStore(m_db));
        subDistrict->clear();
        subDistrict->addItems(subDistricts);
        // The edit text is blanked after the add, so no sub-district is chosen in advance.
        subDistrict->setEditText(QString());
    });
}

void CustomerForm::subDistrictPicked()
{
    runTrapped([this] {
        const std::optional<QString> postcode =
            LookupStore(m_db).postcode(province->currentText(), district->currentText(), subDistrict->currentText());
        // When no postcode is found, the zip box keeps what it had.
        if (postcode)
            zip->setText(*postcode);
    });
}

void CustomerForm::prefixPicked()
{
    // An unknown prefix empties the sex box.
    runTrapped([this] { sex->setText(LookupStore(m_db).sexOfPrefix(prefix->currentText()).value_or(QString())); });
}

void CustomerForm::listAll(QComboBox *c, ListSource source)
{
    const QStringList values = source(LookupStore(m_db));
    // An empty result leaves both the combo and its remembered source as they were.
    if (values.isEmpty())
        return;
    (c == district ? m_districtSource : m_subDistrictSource) = std::move(source);
    refill(c, values);
}

void CustomerForm::birthdayPicked()
{
    // Date changes made by showRow are ignored here.
    if (m_displaying)
        return;
    const QDate d = birthdayPicker->date();
    birthday->setText(ShortDate(d));
    // Age and birth month are both worked out from the picked date against today.
    age->setText(QString::number(CustomerAge(d, Clock::today())));
    birthMonth->setEditText(ThaiMonthName(d.month()));
}

void CustomerForm::birthdayEntered()
{
    // Text that is not a date, or a day still to come, is said at once, and the clerk stays in the
    // box to mend it.
    const Result<QDate> d = ReadBirthdayBox(birthday->text(), Clock::today());
    // A refusal keeps focus in the box with its text selected. A result that is accepted but
    // invalid means the box was empty.
    if (!d) {
        showMessage(d.refusal().message);
        birthday->setFocus();
        birthday->selectAll();
        return;
    }
    age->setFocus();
    if (!d->isValid())
        return; // an empty box: age and month are written by Save
    age->setText(QString::number(CustomerAge(*d, Clock::today())));
    birthMonth->setEditText(ThaiMonthName(d->month()));
}

void CustomerForm::checkCitizenId()
{
    // CheckCitizenId's result can yield several messages, and each is shown in turn.
    for (const QString &message : CitizenIdMessages(CheckCitizenId(citizenId->text())))
        showMessage(message);
}

void CustomerForm::copyBusinessAddress(QLabel *caption)
{
    runTrapped([&] {
        // With no settings row, nothing is copied.
        const std::optional<SettingsRow> settings = SettingsRow::load(Database::loan());
        if (!settings)
            return;
        if (caption == roadCaption) {
            road->setText(settings->text(QStringLiteral("street")));
        } else if (caption == subDistrictCaption) {
            showInValueBox(subDistrict, settings->text(QStringLiteral("tumbol")));
        } else if (caption == districtCaption) {
            showInValueBox(district, settings->text(QStringLiteral("ampur")));
        } else if (caption == provinceCaption) {
            showInValueBox(province, settings->text(QStringLiteral("Province")));
            // The province caption copies the zip as well.
            zip->setText(settings->text(QStringLiteral("zip")));
        }
    });
}

void CustomerForm::enterPressed(QWidget *from)
{
    if (from == birthday) {
        // Enter in the birthday box checks its date instead of moving on. birthdayEntered sets the
        // focus itself.
        birthdayEntered();
        return;
    }
    const QList<QWidget *> order = enterOrder();
    const qsizetype at = order.indexOf(from);
    // Enter in the last box (email), or in a widget outside the order, moves nowhere.
    if (at >= 0 && at + 1 < order.size())
        order.at(at + 1)->setFocus(Qt::TabFocusReason);
}

bool CustomerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored so that the keypad Enter counts. Enter with Shift, Ctrl or
        // Alt falls through to the box.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
            enterPressed(static_cast<QWidget *>(watched));
            // Returning true keeps the key from the box and from the window, so Enter only moves
            // focus.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vonu
