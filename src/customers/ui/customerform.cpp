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

namespace vonu {

namespace {

// The bound boxes: column, box (Part of the table of columns; Text1, the note, is bound by the
// window that holds it).
constexpr std::pair<const char *, const char *> Bindings[] = {
    {"C_code", "T(8)"},        {"class", "Combo6"},       {"C_prename", "Combo3"},   {"sex", "T(5)"},
    {"C_name", "T(9)"},        {"C_Sname", "T(10)"},      {"C_age", "T(2)"},         {"marrital", "Combo5"},
    {"month_birth", "Combo8"}, {"education", "Combo4"},   {"C_ID", "T(23)"},         {"C_address", "T(13)"},
    {"C_moo", "T(14)"},        {"C_soi", "T(3)"},         {"C_road", "T(15)"},       {"C_tumbol", "Combo11"},
    {"C_Ampor", "Combo10"},    {"C_Province", "Combo9"},  {"zip", "T(12)"},          {"C_HP", "T(0)"},
    {"C_MP", "T(19)"},         {"C_FAX", "T(22)"},        {"user1", "T(4)"},         {"user2", "T(1)"},
    {"user3", "T(6)"},         {"user4", "T(7)"},         {"email", "T(21)"},        {"spouse", "T(24)"},
    {"spouse_occ", "T(25)"},   {"spouse_detail", "Text6"}, {"city_call", "Text15"},  {"Full_address1", "Text22"},
    {"Full_address2", "Text23"}, {"Spare3", "Text24"},    {"Spare2", "Text25"},      {"image1", "Text8"},
    {"image2", "Text9"},       {"image3", "Text12"},      {"Excel_file", "Text4"},   {"Excel_name", "Text5"},
    {"dt_im1", "Text16"},      {"dt_im2", "Text17"},      {"dt_im3", "Text18"},
};

// Hidden boxes: columns the user does not type, carried with the row.
constexpr const char *HiddenBoxes[] = {"Text15", "Text22", "Text23", "Text24", "Text25", "Text8", "Text9",
                                       "Text12", "Text4", "Text5", "Text16", "Text17", "Text18"};

const QString EducationLevels[] = {QStringLiteral("ประถม"), QStringLiteral("มัธยม"), QStringLiteral("ป. ตรี"),
                                   QStringLiteral("ป. โท"), QStringLiteral("ป. เอก")};

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

const QStringList &CustomerForm::enterOrder()
{
    static const QStringList order = {
        u"T(8)"_qs,  u"Combo6"_qs, u"Combo3"_qs, u"T(5)"_qs,    u"T(9)"_qs,    u"T(10)"_qs,  u"Combo5"_qs, u"T(11)"_qs,
        u"T(2)"_qs,  u"Combo8"_qs, u"Combo4"_qs, u"T(23)"_qs,   u"T(13)"_qs,   u"T(14)"_qs,  u"T(3)"_qs,   u"T(15)"_qs,
        u"Combo11"_qs, u"Combo10"_qs, u"Combo9"_qs, u"T(12)"_qs, u"T(0)"_qs, u"T(19)"_qs, u"T(22)"_qs, u"T(4)"_qs,
        u"T(1)"_qs,  u"T(6)"_qs,   u"T(7)"_qs,   u"T(16)"_qs,   u"T(21)"_qs,
    };
    return order;
}

CustomerForm::CustomerForm(const QSqlDatabase &customers, QWidget *parent) : QWidget(parent), m_db(customers)
{
    setObjectName(QStringLiteral("Frame2"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setVerticalSpacing(3);
    m_grid->setColumnStretch(1, 1);

    const auto plainLabel = [this](const QString &text) { return new QLabel(text, this); };
    const auto actionLabel = [this](const QString &objectName, const QString &text) {
        auto *l = new DoubleClickLabel(text, this);
        l->setObjectName(objectName);
        m_boxes.insert(objectName, l);
        return l;
    };
    const auto button = [this](const char *objectName, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name(objectName));
        m_boxes.insert(b->objectName(), b);
        return b;
    };
    const auto picker = [this](const char *objectName) {
        auto *d = new QDateEdit(this);
        d->setObjectName(name(objectName));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setFocusPolicy(Qt::ClickFocus);
        m_boxes.insert(d->objectName(), d);
        return d;
    };

    addRow(plainLabel(QStringLiteral("รหัสลูกค้า , กลุ่ม")), row({addT(8), addCombo(6)}, {1, 2}));
    QPushButton *spouse = button("Command29", QStringLiteral("Spouse"));
    QLineEdit *sex = addT(5);
    sex->setToolTip(QStringLiteral("นิติบุคคลให้ใส่ OR"));
    addRow(plainLabel(QStringLiteral("คำนำหน้าชื่อ , เพศ")), row({addCombo(3), sex, spouse}, {2, 1, 0}));
    addRow(plainLabel(QStringLiteral("ชื่อ / บริษัท")), addT(9));
    addRow(plainLabel(QStringLiteral("นามสกุล/ผู้ติดต่อ")), addT(10));
    DoubleClickLabel *ages = actionLabel(QStringLiteral("Label1(0)"), QStringLiteral("วันเกิด/อายุ/สถานะ"));
    ages->setToolTip(QStringLiteral("กด Double click ที่นี่เพื่อปรับอายุ (ปกติทำปีละครั้ง)"));
    addRow(ages, row({addT(11), picker("DTPicker1"), addT(2), addCombo(5)}, {3, 0, 1, 3}));
    addRow(plainLabel(QStringLiteral("เดือนเกิด , การศึกษา")), row({addCombo(8), addCombo(4)}, {1, 1}));
    addRow(plainLabel(QStringLiteral("เลขบัตร ปชช./TAX ID")), row({addT(23), button("Command30", QStringLiteral("Check"))}, {1, 0}));
    addRow(plainLabel(QStringLiteral("ที่อยู่ เลขที่ หมู่ที่")), addT(13));
    addRow(plainLabel(QStringLiteral("หมู่บ้าน / อาคาร")), addT(14));
    addRow(plainLabel(QStringLiteral("ซอย")), addT(3));
    addRow(actionLabel(QStringLiteral("Label1(5)"), QStringLiteral("ถนน")), addT(15));
    addRow(actionLabel(QStringLiteral("Label1(6)"), QStringLiteral("แขวง/ตำบล")),
           row({addCombo(11), button("Command45", QStringLiteral("All"))}, {1, 0}));
    addRow(actionLabel(QStringLiteral("Label1(7)"), QStringLiteral("เขต/อำเภอ")),
           row({addCombo(10), button("Command44", QStringLiteral("All"))}, {1, 0}));
    addRow(actionLabel(QStringLiteral("Label1(17)"), QStringLiteral("จังหวัด/รหัสไปรษณีย์")), row({addCombo(9), addT(12)}, {2, 1}));
    addRow(plainLabel(QStringLiteral("โทรศัพท์")), addT(0));
    addRow(plainLabel(QStringLiteral("โทรศัพท์มือถือ")), addT(19));
    addRow(plainLabel(QStringLiteral("โทรสาร")), addT(22));
    const int userBoxes[] = {4, 1, 6, 7};
    for (int field = 1; field <= 5; ++field) {
        auto *caption = new QLabel(QStringLiteral("user") + QString::number(field), this);
        caption->setObjectName(QStringLiteral("Label6(%1)").arg(field));
        m_boxes.insert(caption->objectName(), caption);
        addRow(caption, field < 5 ? static_cast<QWidget *>(addT(userBoxes[field - 1]))
                                  : row({addT(16), picker("DTPicker2")}, {1, 0}));
    }
    addRow(plainLabel(QStringLiteral("E mail")), addT(21));

    // The spouse panel, shown and hidden by its button.
    m_spouse = new QFrame(this);
    m_spouse->setObjectName(QStringLiteral("Frame8"));
    m_spouse->setFrameShape(QFrame::StyledPanel);
    m_boxes.insert(m_spouse->objectName(), m_spouse);
    auto *spouseGrid = new QGridLayout(m_spouse);
    spouseGrid->setContentsMargins(4, 4, 4, 4);
    spouseGrid->addWidget(new QLabel(QStringLiteral("ข้อมูลคู่สมรส"), m_spouse), 0, 0, 1, 2);
    const auto spouseBox = [&](int rowIndex, const QString &caption, QLineEdit *box) {
        box->setParent(m_spouse);
        spouseGrid->addWidget(new QLabel(caption, m_spouse), rowIndex, 0);
        spouseGrid->addWidget(box, rowIndex, 1);
    };
    spouseBox(1, QStringLiteral("ชื่อ นามสกุล"), addT(24));
    spouseBox(2, QStringLiteral("อาชีพ"), addT(25));
    auto *spouseNote = new QLineEdit(m_spouse);
    spouseNote->setObjectName(QStringLiteral("Text6"));
    m_boxes.insert(spouseNote->objectName(), spouseNote);
    spouseBox(3, QStringLiteral("บันทึกเพิ่มเติม"), spouseNote);
    spouseGrid->setColumnStretch(1, 1);
    m_grid->addWidget(m_spouse, m_grid->rowCount(), 0, 1, 2);
    m_spouse->hide();
    connect(spouse, &QPushButton::clicked, this, [this] { m_spouse->setVisible(!m_spouse->isVisible()); });

    for (const char *hidden : HiddenBoxes) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name(hidden));
        box->hide();
        m_boxes.insert(box->objectName(), box);
    }
    m_grid->setRowStretch(m_grid->rowCount(), 1);
    bindAll();

    // Enter moves along the fixed order; Tab follows the same order.
    QWidget *previous = nullptr;
    for (const QString &n : enterOrder()) {
        QWidget *w = box(n);
        w->installEventFilter(this);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }

    connect(combo(9), &QComboBox::activated, this, &CustomerForm::provincePicked);
    connect(combo(10), &QComboBox::activated, this, &CustomerForm::districtPicked);
    connect(combo(11), &QComboBox::activated, this, &CustomerForm::subDistrictPicked);
    connect(combo(3), &QComboBox::activated, this, &CustomerForm::prefixPicked);
    // The Bangkok flag follows the province however it changes: a pick, a copy, typing.
    connect(combo(9), &QComboBox::editTextChanged, this, [this](const QString &province) {
        if (!m_displaying)
            textBox(15)->setText(CityCallFor(province));
    });
    connect(qobject_cast<QPushButton *>(box(u"Command44"_qs)), &QPushButton::clicked, this,
            [this] { runTrapped([this] { listAll(combo(10), LookupStore(m_db).allDistricts()); }); });
    connect(qobject_cast<QPushButton *>(box(u"Command45"_qs)), &QPushButton::clicked, this,
            [this] { runTrapped([this] { listAll(combo(11), LookupStore(m_db).allSubDistricts()); }); });
    connect(qobject_cast<QPushButton *>(box(u"Command30"_qs)), &QPushButton::clicked, this, &CustomerForm::checkCitizenId);
    connect(qobject_cast<QDateEdit *>(box(u"DTPicker1"_qs)), &QDateEdit::dateChanged, this, &CustomerForm::birthdayPicked);
    connect(qobject_cast<QDateEdit *>(box(u"DTPicker2"_qs)), &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (!m_displaying)
            t(16)->setText(ShortDate(d));
    });
    connect(ages, &DoubleClickLabel::doubleClicked, this, &CustomerForm::recomputeAgesRequested);
    for (const char *labelName : {"Label1(5)", "Label1(6)", "Label1(7)", "Label1(17)"}) {
        const QString n = name(labelName);
        connect(static_cast<DoubleClickLabel *>(box(n)), &DoubleClickLabel::doubleClicked, this,
                [this, n] { copyBusinessAddress(n); });
    }
}

QLineEdit *CustomerForm::addT(int index)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("T(%1)").arg(index));
    m_boxes.insert(box->objectName(), box);
    return box;
}

QComboBox *CustomerForm::addCombo(int number)
{
    QComboBox *box = newValueBox(this, QStringLiteral("Combo") + QString::number(number), 6);
    m_boxes.insert(box->objectName(), box);
    return box;
}

QWidget *CustomerForm::row(std::initializer_list<QWidget *> boxes, std::initializer_list<int> stretch)
{
    auto *holder = new QWidget(this);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto s = stretch.begin();
    for (QWidget *w : boxes) {
        w->setParent(holder);
        layout->addWidget(w, s != stretch.end() ? *s++ : 1);
    }
    return holder;
}

void CustomerForm::addRow(QWidget *label, QWidget *boxes)
{
    const int r = m_grid->rowCount();
    m_grid->addWidget(label, r, 0);
    m_grid->addWidget(boxes, r, 1);
}

void CustomerForm::bindAll()
{
    for (const auto &[column, boxName] : Bindings)
        m_bound.append({name(column), box(name(boxName))});
}

void CustomerForm::bind(const QString &column, QWidget *box)
{
    m_bound.append({column, box});
    m_boxes.insert(box->objectName(), box);
}

QLineEdit *CustomerForm::t(int index) const
{
    return qobject_cast<QLineEdit *>(box(QStringLiteral("T(%1)").arg(index)));
}

QLineEdit *CustomerForm::textBox(int number) const
{
    return qobject_cast<QLineEdit *>(box(QStringLiteral("Text") + QString::number(number)));
}

QComboBox *CustomerForm::combo(int number) const
{
    return qobject_cast<QComboBox *>(box(QStringLiteral("Combo") + QString::number(number)));
}

QLabel *CustomerForm::label(const QString &labelName) const
{
    return qobject_cast<QLabel *>(box(labelName));
}

void CustomerForm::fillLists()
{
    const LookupStore lookups(m_db);
    const auto refill = [](QComboBox *c, const QStringList &values) {
        const QString text = c->currentText();
        c->clear();
        c->addItems(values);
        c->setEditText(text);
    };
    refill(combo(6), lookups.groups());
    refill(combo(5), lookups.statuses());
    refill(combo(9), lookups.provinces());
    refill(combo(3), lookups.prefixes());
    for (int month = 1; month <= 12; ++month)
        combo(8)->addItem(ThaiMonthName(month));
    for (const QString &level : EducationLevels)
        combo(4)->addItem(level);
}

void CustomerForm::setUserCaptions(const QStringList &captions)
{
    for (int i = 0; i < captions.size() && i < 5; ++i)
        label(QStringLiteral("Label6(%1)").arg(i + 1))->setText(captions.at(i));
}

QString CustomerForm::userCaption(int field) const
{
    const QLabel *l = label(QStringLiteral("Label6(%1)").arg(field));
    return l ? l->text() : QString();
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
    if (column == u"user4")
        return NumberText(value.toDouble());
    return value.toString();
}

void CustomerForm::showRow(const CustomerRow &row)
{
    m_displaying = true;
    m_row = row;
    m_hasRow = true;
    // Only the boxes come back on: the panel itself stays as the customer right left it.
    for (const auto &[column, w] : m_bound) {
        w->setEnabled(true);
        setBoxText(w, shownText(column, row.value(column)));
    }
    // The dates: unbound boxes written by Save; the pickers show today when there is none.
    const auto showDate = [this](const QVariant &stored, QLineEdit *text, const char *pickerName) {
        const QDate d = stored.isNull() ? QDate() : ParseStoredDate(stored.toString());
        text->clear();
        auto *picker = qobject_cast<QDateEdit *>(box(name(pickerName)));
        picker->setDate(d.isValid() ? d : Clock::today());
        if (d.isValid())
            text->setText(ShortDate(d));
    };
    showDate(row.value(u"birthday"), t(11), "DTPicker1");
    showDate(row.value(u"user5"), t(16), "DTPicker2");
    m_displaying = false;
}

void CustomerForm::showNoRow()
{
    m_displaying = true;
    m_row = CustomerRow();
    m_hasRow = false;
    for (const auto &[column, w] : m_bound) {
        setBoxText(w, QString());
        w->setEnabled(false);
    }
    t(11)->clear();
    t(16)->clear();
    m_displaying = false;
}

CustomerRow CustomerForm::read() const
{
    CustomerRow row = m_row;
    for (const auto &[column, w] : m_bound) {
        const QString text = boxText(w);
        if (text.isEmpty() && row.value(column).isNull())
            continue;
        row.set(column, text);
    }
    return row;
}

QString CustomerForm::birthdayText() const
{
    return t(11)->text();
}

QString CustomerForm::user5Text() const
{
    return t(16)->text();
}

bool CustomerForm::isChanged() const
{
    if (!m_hasRow)
        return false;
    for (const auto &[column, w] : m_bound)
        if (boxText(w) != shownText(column, m_row.value(column)))
            return true;
    const auto shownDate = [](const QVariant &stored) {
        const QDate d = stored.isNull() ? QDate() : ParseStoredDate(stored.toString());
        return d.isValid() ? ShortDate(d) : QString();
    };
    return t(11)->text() != shownDate(m_row.value(u"birthday")) || t(16)->text() != shownDate(m_row.value(u"user5"));
}

void CustomerForm::provincePicked()
{
    runTrapped([this] {
        const QStringList districts = LookupStore(m_db).districts(combo(9)->currentText());
        combo(10)->clear();
        combo(10)->setEditText(QString());
        combo(10)->addItems(districts);
        combo(10)->setEditText(QString());
        textBox(15)->setText(CityCallFor(combo(9)->currentText()));
    });
}

void CustomerForm::districtPicked()
{
    runTrapped([this] {
        const QStringList subDistricts = LookupStore(m_db).subDistricts(combo(9)->currentText(), combo(10)->currentText());
        combo(11)->clear();
        combo(11)->addItems(subDistricts);
        combo(11)->setEditText(QString());
    });
}

void CustomerForm::subDistrictPicked()
{
    runTrapped([this] {
        const std::optional<QString> code =
            LookupStore(m_db).postcode(combo(9)->currentText(), combo(10)->currentText(), combo(11)->currentText());
        if (code)
            t(12)->setText(*code);
    });
}

void CustomerForm::prefixPicked()
{
    runTrapped([this] { t(5)->setText(LookupStore(m_db).sexOfPrefix(combo(3)->currentText()).value_or(QString())); });
}

void CustomerForm::listAll(QComboBox *c, const QStringList &values)
{
    if (values.isEmpty())
        return;
    const QString text = c->currentText();
    c->clear();
    c->addItems(values);
    showInValueBox(c, text);
}

void CustomerForm::birthdayPicked()
{
    if (m_displaying)
        return;
    const QDate d = qobject_cast<QDateEdit *>(box(u"DTPicker1"_qs))->date();
    t(11)->setText(ShortDate(d));
    t(2)->setText(QString::number(CustomerAge(d, Clock::today())));
    combo(8)->setEditText(ThaiMonthName(d.month()));
}

void CustomerForm::birthdayEntered()
{
    t(2)->setFocus();
    const QDate d = ParseTypedDate(t(11)->text());
    if (!d.isValid() || !IsStorableDate(d))
        return; // not a date: age and month stay as they are
    t(2)->setText(QString::number(CustomerAge(d, Clock::today())));
    combo(8)->setEditText(ThaiMonthName(d.month()));
}

void CustomerForm::checkCitizenId()
{
    for (const QString &message : CitizenIdMessages(CheckCitizenId(t(23)->text())))
        showMessage(message);
}

void CustomerForm::copyBusinessAddress(const QString &labelName)
{
    runTrapped([&] {
        const std::optional<SettingsRow> settings = SettingsRow::load(Database::loan());
        if (!settings)
            return;
        if (labelName == u"Label1(5)") {
            t(15)->setText(settings->text(QStringLiteral("street")));
        } else if (labelName == u"Label1(6)") {
            showInValueBox(combo(11), settings->text(QStringLiteral("tumbol")));
        } else if (labelName == u"Label1(7)") {
            showInValueBox(combo(10), settings->text(QStringLiteral("ampur")));
        } else if (labelName == u"Label1(17)") {
            showInValueBox(combo(9), settings->text(QStringLiteral("Province")));
            t(12)->setText(settings->text(QStringLiteral("zip")));
        }
    });
}

void CustomerForm::enterPressed(QWidget *from)
{
    if (from == t(11)) {
        birthdayEntered();
        return;
    }
    const QStringList &order = enterOrder();
    const qsizetype at = order.indexOf(from->objectName());
    if (at >= 0 && at + 1 < order.size())
        box(order.at(at + 1))->setFocus(Qt::TabFocusReason);
}

bool CustomerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
            enterPressed(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vonu
