#include "companywindow.h"

#include "toolright.h"

#include "admin/settingsrow.h"
#include "admin/store/companycopies.h"

#include "common/actionboundary.h"
#include "common/database.h"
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

namespace vonu {

namespace {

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
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_juristic);
    kinds->addButton(m_individual);
    auto *save = formwidgets::namedButton(QStringLiteral("Command3"), QStringLiteral("จัดเก็บ"));

    auto *grid = new QGridLayout(this);
    QLabel *addressLabel = formwidgets::captionLabel(QStringLiteral("ที่อยู่"), nullptr, QStringLiteral("Label7"));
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

    m_boxes = {{m_representative, QStringLiteral("ect3_detail")},
               {name, QStringLiteral("company_name")},
               {address1, QStringLiteral("address1")},
               {address2, QStringLiteral("address2")},
               {tel, QStringLiteral("Tel")},
               {fax, QStringLiteral("Fax")},
               {taxNo, QStringLiteral("Tax_no")}};
    bool juristic = false;
    runTrapped([&] {
        const auto row = SettingsRow::load(Database::loan());
        if (!row)
            return;
        for (const auto &[box, column] : m_boxes)
            box->setText(row->text(column));
        juristic = row->flag(QStringLiteral("com_kon"));
    });
    (juristic ? m_juristic : m_individual)->setChecked(true);
    showKind(juristic);

    resize(std::max(sizeHint().width(), 620), sizeHint().height());
    centreOnScreen(this);
}

void CompanyWindow::showKind(bool juristic)
{
    m_nameLabel->setText(juristic ? QStringLiteral("ชื่อบริษัท / ร้าน") : QStringLiteral("ชื่อ - สกุล "));
    m_nameLabel->buddy()->setAccessibleName(formwidgets::spokenCaption(m_nameLabel->text()));
    m_representativeLabel->setVisible(juristic);
    m_representative->setVisible(juristic);
}

bool CompanyWindow::save()
{
    if (!toolRightAllowsChanges())
        return false;
    QList<ColumnValue> changes;
    for (const auto &[box, column] : m_boxes)
        if (!box->text().isEmpty())
            changes.append({column, box->text()});
    changes.append({QStringLiteral("com_kon"), m_juristic->isChecked() ? 1 : 0});

    const CompanyCopies::Outcome outcome = CompanyCopies::store(changes);
    if (!outcome.whole()) {
        showMessage(CompanyCopies::notWholeText(outcome), ErrorTitle, Message::Icon::Critical);
        return false;
    }
    close();
    return true;
}

void CompanyWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible && toolRightLetsOpen(this));
}

} // namespace vonu
