/*
 * Builds the customer window's filter panel (Frame6) and turns its choices into formulas for
 * CustomerWindow::applyFilter. The simple row combines an entry from Combo2, whose column is kept
 * in the hidden Text3, an operator cycled by Command40, and a value chosen from the column's
 * stored values. apply() renders that row into a formula. The advanced frame (Frame9) builds up
 * m_chain from rendered conditions and AND/OR joiners, shows the chain's SQL, and keeps its
 * formula in the hidden Text11; applyChain() applies that formula. open() must fill the entries
 * first, since chooseEntry and current() read meaning from the combo index.
 */
#include "filterpanel.h"

#include "customerform.h"
#include "customerwindow.h"
#include "valuebox.h"

#include "customers/store/lookupstore.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace vonu {

using namespace CustomerFilter;

FilterPanel::FilterPanel(CustomerWindow &window, QWidget *parent) : OfferedFrame(parent), m_window(window)
{
    setObjectName(QStringLiteral("Frame6"));
    setFrameShape(QFrame::StyledPanel);
    // A null action leaves the button unconnected, so the caller wires it itself, as done for the
    // close and leave buttons.
    const auto button = [this](const char *name, const QString &caption, QWidget *holder, void (FilterPanel::*action)()) {
        QPushButton *b = formwidgets::namedButton(QLatin1StringView(name), caption, holder);
        if (action)
            connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_columns = new QComboBox(this);
    m_columns->setObjectName(QStringLiteral("Combo2"));
    m_held = new QLineEdit(this);
    m_held->setObjectName(QStringLiteral("Text3"));
    m_held->hide();
    m_operator = formwidgets::captionLabel(QStringLiteral(" = "), this, QStringLiteral("Label2"));
    m_operator->setAlignment(Qt::AlignCenter);
    // Sized to fit " like " plus 8 px, so the row keeps its width when that operator text shows.
    m_operator->setMinimumWidth(m_operator->fontMetrics().horizontalAdvance(QStringLiteral(" like ")) + 8);
    m_value = newValueBox(this, QStringLiteral("Combo13"), 10);
    QPushButton *close = button("Command15", QString(), this, nullptr);
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    formwidgets::captionIconButton(close, QStringLiteral("ปิด"));
    connect(close, &QPushButton::clicked, &m_window, &CustomerWindow::closeSidePanel);
    // Escape presses the close button, which closes the side panel through the window.
    WindowKeys::pressOnEscape(this, close);
    m_columns->setAccessibleName(QStringLiteral("ข้อมูลที่ใช้กรอง"));
    m_value->setAccessibleName(QStringLiteral("ค่าที่ใช้กรอง"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_columns, 0, 0);
    grid->addWidget(m_operator, 0, 1);
    grid->addWidget(m_value, 0, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button("Command40", QStringLiteral("   =   <>"), this, &FilterPanel::nextOperator));
    buttons->addWidget(button("Command26", QStringLiteral("กรอง"), this, &FilterPanel::apply));
    buttons->addWidget(button("Command42", QStringLiteral("กรอง ขั้นสูง"), this, &FilterPanel::toggleAdvanced));
    buttons->addStretch(1);
    buttons->addWidget(close);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);

    m_advanced = new OfferedFrame(this);
    m_advanced->setObjectName(QStringLiteral("Frame9"));
    m_advanced->setFrameShape(QFrame::StyledPanel);
    auto *advanced = new QGridLayout(m_advanced);
    auto *chainCaption = new QLabel(QStringLiteral("คำสั่ง"), m_advanced);
    advanced->addWidget(chainCaption, 0, 0, Qt::AlignTop);
    m_chainSql = new QPlainTextEdit(m_advanced);
    formwidgets::nameBoxByLabel(chainCaption, m_chainSql);
    m_chainSql->setObjectName(QStringLiteral("Text7"));
    // Disabled so the chain is shown but changed only through the chain buttons.
    m_chainSql->setEnabled(false);
    m_chainSql->setFixedHeight(m_chainSql->fontMetrics().lineSpacing() * 3 + 12);
    advanced->addWidget(m_chainSql, 0, 1);
    m_chainFormula = new QLineEdit(m_advanced);
    m_chainFormula->setObjectName(QStringLiteral("Text11"));
    m_chainFormula->hide();
    auto *chainButtons = new QHBoxLayout;
    chainButtons->addWidget(button("Command35", QStringLiteral("เพิ่ม คำสั่ง"), m_advanced, &FilterPanel::addToChain));
    chainButtons->addWidget(button("Command37", QStringLiteral("AND"), m_advanced, &FilterPanel::addAnd));
    chainButtons->addWidget(button("Command39", QStringLiteral("OR"), m_advanced, &FilterPanel::addOr));
    chainButtons->addWidget(button("Command36", QStringLiteral("ล้าง คำสั่ง"), m_advanced, &FilterPanel::clearChain));
    chainButtons->addWidget(button("Command38", QStringLiteral("กรอง"), m_advanced, &FilterPanel::applyChain));
    QPushButton *leave = button("Command41", QStringLiteral("ออก"), m_advanced, nullptr);
    // The advanced frame is hidden before closing, so the panel opens next time with the simple
    // row only.
    connect(leave, &QPushButton::clicked, this, [this] {
        m_advanced->hide();
        m_window.closeSidePanel();
    });
    chainButtons->addWidget(leave);
    WindowKeys::pressOnEscape(m_advanced, leave);
    advanced->addLayout(chainButtons, 1, 0, 1, 2);
    grid->addWidget(m_advanced, 2, 0, 1, 3);
    m_advanced->hide();

    connect(m_columns, &QComboBox::activated, this, &FilterPanel::chooseEntry);
}

QString FilterPanel::heldColumn() const
{
    return m_held->text();
}

QString FilterPanel::operatorText() const
{
    return m_operator->text();
}

QString FilterPanel::chainText() const
{
    return m_chainSql->toPlainText();
}

QString FilterPanel::chainFormula() const
{
    return m_chainFormula->text();
}

bool FilterPanel::advancedShown() const
{
    return !m_advanced->isHidden();
}

void FilterPanel::open()
{
    m_columns->clear();
    // The entries carry the form's current user-field captions, and no entry is chosen until the
    // user activates one.
    m_columns->addItems(entries(m_window.form()->userCaptions()));
    m_columns->setCurrentIndex(-1);
    m_columns->setFocus();
}

void FilterPanel::showUserCaptions()
{
    const QStringList shown = entries(m_window.form()->userCaptions());
    // Renames in place up to the shorter of the two lists, so the chosen entry and its index stay
    // as they were.
    for (int i = 0; i < m_columns->count() && i < shown.size(); ++i)
        m_columns->setItemText(i, shown.at(i));
}

void FilterPanel::chooseEntry(int index)
{
    // Entries at or past WithAddress take no value, so the value box is hidden and Text3 keeps its
    // previous column.
    if (index >= WithAddress) {
        m_value->hide();
        return;
    }
    m_value->show();
    m_value->clear();
    // Text3 is set last, so it changes only after the column's values were read.
    runTrapped([&] {
        const QString column = columnOf(index);
        m_value->addItems(LookupStore(Database::customers()).customerValues(column));
        m_value->setEditText(QString());
        m_held->setText(column);
    });
}

void FilterPanel::nextOperator()
{
    m_operator->setText(CustomerFilter::nextOperator(m_operator->text()));
}

Result<Rendered> FilterPanel::current() const
{
    // The three fixed views need no column or value; any other index, including none chosen,
    // renders from Text3, the operator and the typed value.
    const int entry = m_columns->currentIndex();
    if (entry == WithAddress || entry == WithEmail || entry == All)
        return view(entry);
    return CustomerFilter::render({m_held->text(), m_operator->text(), m_value->currentText()});
}

void FilterPanel::apply()
{
    const Result<Rendered> condition = current();
    if (!condition) {
        showMessage(condition.refusal().message);
        return;
    }
    m_window.applyFilter(condition->formula, {});
}

void FilterPanel::toggleAdvanced()
{
    if (m_advanced->isHidden()) {
        m_advanced->show();
        return;
    }
    m_advanced->hide();
    // Leaving advanced mode resets the operator to " = ".
    m_operator->setText(QStringLiteral(" = "));
}

void FilterPanel::addToChain()
{
    // With All chosen, nothing is added to the chain and the advanced frame just closes.
    if (m_columns->currentIndex() == All) {
        m_advanced->hide();
        return;
    }
    const Result<Rendered> condition = current();
    if (condition)
        m_chain.add(*condition);
    else
        m_chain.takeBackJoiner();
    showChain();
    if (!condition)
        showMessage(condition.refusal().message);
}

void FilterPanel::addAnd()
{
    m_chain.addAnd();
    showChain();
}

void FilterPanel::addOr()
{
    m_chain.addOr();
    showChain();
}

void FilterPanel::clearChain()
{
    m_chain.clear();
    showChain();
}

void FilterPanel::applyChain()
{
    const Result<QString> formula = m_chain.formula();
    if (!formula) {
        showMessage(formula.refusal().message);
        return;
    }
    // Unlike apply(), a failed select here shows a fixed message about the conditions rather than
    // the error's own text.
    m_window.applyFilter(*formula, QStringLiteral("เงื่อนไขอาจไม่ถูกต้อง"));
}

void FilterPanel::showChain()
{
    // Keeps the shown SQL and the hidden formula in step with m_chain after every change to it.
    m_chainSql->setPlainText(m_chain.sqlText());
    m_chainFormula->setText(m_chain.formulaText());
}

} // namespace vonu
