/*
 * Searches the window's customer list from its side panel: the key box lists the CustomerSearch
 * keys named with the form's user captions, and the chosen key's column drives suggestions from
 * the lookup store as the user types. Find and Find Next first make sure the list is read, then
 * turn the key and value into a criterion and move the window to the first matching row at or
 * after a start row, or past the last row when none matches. Find by the code key first tries an
 * exact code, then narrows the list by a filter. Confirm hands the current customer to the
 * contract window's party boxes when the caller tag names a party.
 */
#include "searchpanel.h"

#include "customerform.h"
#include "customerwindow.h"
#include "partyboxes.h"
#include "valuebox.h"

#include "customers/callertag.h"
#include "customers/customersearch.h"
#include "customers/partydetails.h"
#include "customers/store/customerlist.h"
#include "customers/store/lookupstore.h"

#include "common/session.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/ui/formwidgets.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace vonu {

SearchPanel::SearchPanel(CustomerWindow &window, QWidget *parent) : OfferedFrame(parent), m_window(window)
{
    setObjectName(QStringLiteral("Frame3"));
    setFrameShape(QFrame::StyledPanel);
    m_keys = new QComboBox(this);
    m_keys->setObjectName(QStringLiteral("Combo1"));
    // The filter catches Return and Enter in the key box so they move the focus to the value box.
    m_keys->installEventFilter(this);
    m_value = newValueBox(this, QStringLiteral("Combo12"), 12);
    const auto button = [this](const char *name, const QString &caption) {
        return formwidgets::namedButton(QLatin1StringView(name), caption, this);
    };
    QPushButton *find = button("Command13", QStringLiteral("Find"));
    QPushButton *next = button("Command12", QStringLiteral("Find Next"));
    QPushButton *confirm = button("Command11", QString());
    confirm->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    formwidgets::captionIconButton(confirm, QStringLiteral("ตกลง"));

    auto *grid = new QGridLayout(this);
    auto *keyCaption = new QLabel(QStringLiteral("คีย์ค้นหา"), this);
    auto *valueCaption = new QLabel(QStringLiteral("ข้อมูล"), this);
    formwidgets::nameBoxByLabel(keyCaption, m_keys);
    formwidgets::nameBoxByLabel(valueCaption, m_value);
    grid->addWidget(keyCaption, 0, 0);
    grid->addWidget(valueCaption, 0, 2);
    grid->addWidget(m_keys, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("="), this), 1, 1);
    grid->addWidget(m_value, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(next);
    buttons->addWidget(confirm);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);

    // Suggestions as the user types, in a popup that leaves the typed text as it is until one is
    // picked.
    m_suggestions = new QStringListModel(this);
    auto *completer = new QCompleter(m_suggestions, this);
    // Unfiltered mode shows every row of the model as it is, so suggestions that hold the typed
    // text anywhere are not hidden by the completer's own prefix matching.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_value->setCompleter(completer);
    // textEdited fires only on the user's typing, so clearing or setting the text from code does
    // not query the store.
    connect(m_value->lineEdit(), &QLineEdit::textEdited, this, &SearchPanel::suggest);

    connect(m_keys, &QComboBox::activated, this, &SearchPanel::chooseKey);
    connect(find, &QPushButton::clicked, this, &SearchPanel::find);
    connect(next, &QPushButton::clicked, this, &SearchPanel::findNext);
    connect(confirm, &QPushButton::clicked, this, &SearchPanel::confirm);
}

// open refills the keys from the form's current user captions.
void SearchPanel::open()
{
    m_keys->clear();
    for (const CustomerSearch::Key &k : CustomerSearch::keys(m_window.form()->userCaptions()))
        m_keys->addItem(k.caption);
    // Index -1 shows no key; activated is not emitted by this call, so chooseKey does not run
    // here.
    m_keys->setCurrentIndex(-1);
}

// setItemText keeps the current index, so the chosen key and its column stay; the loop stops at
// the shorter of the two lists so neither index runs past its end.
void SearchPanel::showUserCaptions()
{
    const QList<CustomerSearch::Key> keys = CustomerSearch::keys(m_window.form()->userCaptions());
    for (int i = 0; i < m_keys->count() && i < keys.size(); ++i)
        m_keys->setItemText(i, keys.at(i).caption);
}

// chooseKey resets the value, the suggestions and the column before anything else, so a removed
// choice (index -1) leaves the column empty and suggest does nothing.
void SearchPanel::chooseKey(int index)
{
    m_value->clear();
    m_suggestions->setStringList({});
    m_keyColumn.clear();
    if (index < 0)
        return;
    // The index maps straight into CustomerSearch::keys, relying on open having filled the box
    // from the same call in the same order.
    m_keyColumn = CustomerSearch::keys(m_window.form()->userCaptions()).at(index).column;
}

void SearchPanel::suggest(const QString &typed)
{
    // Without a chosen key there is no column to look in, so no query is made.
    if (m_keyColumn.isEmpty())
        return;
    runTrapped([&] {
        m_suggestions->setStringList(LookupStore(Database::customers()).customerSuggestions(m_keyColumn, typed, Suggestions));
        // The popup opens only when the store returned at least one value.
        if (m_suggestions->rowCount() > 0)
            m_value->completer()->complete();
    });
}

QStringList SearchPanel::suggestions() const
{
    return m_suggestions->stringList();
}

void SearchPanel::find()
{
    // When the list cannot be read, nothing is searched.
    if (!m_window.readListIfUnread())
        return;
    // With the code key and a value, findCode runs first; only when it gives false does Find fall
    // back to a plain search from row 0.
    if (m_keys->currentIndex() == CustomerSearch::CodeKey && !m_value->currentText().isEmpty() && findCode())
        return;
    search(0, true);
}

// A code typed whole finds that customer, never one whose code merely holds it ("1" is not 31).
// When no code equals it, the list narrows to the customers whose code holds it, to pick from.
bool SearchPanel::findCode()
{
    bool found = false;
    runTrapped([&] {
        const QString value = m_value->currentText();
        CustomerList &list = m_window.list();
        // An exact code from row 0 wins and moves straight to that row.
        if (const int exact = list.find(CustomerSearch::codeEquals(value), 0); exact >= 0) {
            Session::handOver().policyFound = true;
            m_window.moveTo(exact);
            found = true;
            return;
        }
        // When the holding criterion cannot be built or matches no row, found stays false and Find
        // runs its general search instead.
        const Result<QString> holds = CustomerSearch::criterion(CustomerSearch::CodeKey, value);
        if (!holds || list.find(*holds, 0) < 0)
            return;
        found = true;
        // The new filter keeps any filter already on the list, e.g. filter X and criterion Y give
        // "(X) and Y"; with no filter it is Y alone.
        const QString formula =
            list.formula().isEmpty() ? *holds : QString(u'(' + list.formula() + QStringLiteral(") and ") + *holds);
        // found is already true here, so a refused filter still keeps Find from searching further.
        if (!m_window.applyFilter(formula, {}))
            return;
        Session::handOver().policyFound = true;
        // The count is read after applyFilter, so it is the size of the narrowed list.
        showMessage(QStringLiteral("ไม่มีลูกค้ารหัส \"%1\" รายการจึงแสดงลูกค้า %2 รายที่รหัสมี \"%1\" "
                                   "เลือกลูกค้าที่ต้องการจากรายการ")
                        .arg(value, QString::number(list.size())));
    });
    return found;
}

void SearchPanel::findNext()
{
    if (!m_window.readListIfUnread())
        return;
    // With no key, search only reports from where the list stands.
    if (m_keys->currentIndex() < 0) {
        search(m_window.position(), false);
        return;
    }
    // Past the last row there is no row after the current one.
    if (m_window.position() >= m_window.list().size()) {
        showMessage(QStringLiteral(
            "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
        return;
    }
    // The search starts one row past the current one, so a match on the current row is not found
    // again.
    search(m_window.position() + 1, false);
}

void SearchPanel::search(int from, bool setsPolicyFound)
{
    runTrapped([&] {
        HandOver &handOver = Session::handOver();
        if (m_keys->currentIndex() < 0) {
            // No key: nothing is searched, and the list stays where it stands; past its end that
            // is "Not found" all the same (Find Next too, and only Find touches the flag).
            if (setsPolicyFound)
                handOver.policyFound = m_window.position() < m_window.list().size();
            if (m_window.position() >= m_window.list().size())
                showMessage(QStringLiteral("Not found"), QStringLiteral("End Of File"), Message::Icon::Critical);
            return;
        }
        // A value the key cannot take shows the refusal and leaves the list where it is.
        const Result<QString> criterion = CustomerSearch::criterion(m_keys->currentIndex(), m_value->currentText());
        if (!criterion) {
            showMessage(criterion.refusal().message);
            return;
        }
        const int found = m_window.list().find(*criterion, from);
        if (setsPolicyFound)
            handOver.policyFound = true;
        // No match moves past the last row, e.g. to row 10 in a list of 10, which Find Next and
        // the no-key search then treat as the end.
        m_window.moveTo(found >= 0 ? found : m_window.list().size());
        if (found < 0) {
            // policyFound ends true only when a row matched.
            if (setsPolicyFound)
                handOver.policyFound = false;
            showMessage(QStringLiteral("Not found"), QStringLiteral("End Of File"), Message::Icon::Critical);
        }
    });
}

// With no party in the caller tag, confirm only closes the side panel; otherwise it needs a
// current row and an open contract window.
void SearchPanel::confirm()
{
    HandOver &handOver = Session::handOver();
    const std::optional<CallerTag::Party> party = CallerTag::pickParty(handOver.callerTag);
    if (!party) {
        m_window.closeSidePanel();
        return;
    }
    runTrapped([&] {
        if (!m_window.form()->hasRow()) {
            showMessage(QStringLiteral("ยังไม่ได้เลือกลูกค้า"));
            return;
        }
        PartyBoxes *contract = PartyBoxes::contractWindow();
        if (!contract) {
            showMessage(QStringLiteral("หน้าจอสัญญาปิดไปแล้ว จึงส่งข้อมูลลูกค้าไปไม่ได้"));
            return;
        }
        const PartyDetails details = PartyDetailsOf(m_window.form()->read());
        if (*party == CallerTag::Party::Borrower)
            contract->fillBorrower(details);
        else
            contract->fillGuarantor(*party == CallerTag::Party::Guarantor1 ? 1 : 2, details);
        // The caller tag is cleared before closing, so a later confirm only closes the panel.
        handOver.callerTag.clear();
        m_window.close();
    });
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keys && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_value->setFocus();
            return true;
        }
    }
    // Every other event goes to the base filter unchanged.
    return QFrame::eventFilter(watched, event);
}

} // namespace vonu
