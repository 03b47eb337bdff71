/*
 * Runs the payment window's contract search against a ContractFinder on the loan database.
 * Choosing a key refills the value list for that key and the open/closed choice, and starts the
 * card poll for the citizen-ID key when the login uses a card reader. Find, Find Next and a card
 * read each ask the finder and end in hit or miss. hit records the key, value and contract number
 * for Find Next, writes the found flag and bookmark to the session's hand-over, and emits
 * contractFound. miss clears the found flags and shows why nothing was found. Failures inside each
 * search are caught by runTrapped and shown.
 */
#include "contractsearchpanel.h"

#include "common/session.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/ui/entermovesfocus.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"
#include "payments/paymentmessages.h"
#include "capture/ui/cardpoll.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace vonu {

namespace {

const QString ChooseKeyFirst = QStringLiteral("กรุณาเลือกคีย์ค้นหาก่อน");

// What the cashier reads when a search finds nothing: what was looked for and what to do now.
QString notFound(SearchKey key, const QString &value)
{
    // The key's number indexes the caption list, so the key must lie within it, as chosenKey
    // ensures. The caption fills both %1 places, once before the quoted value and once in the
    // advice to check it.
    const QString caption = ContractFinder::keyCaptions().at(int(key));
    return QStringLiteral("ไม่พบสัญญาที่มี%1 \"%2\" ตรวจ%1แล้วค้นหาอีกครั้ง").arg(caption, value);
}

QString noFurtherHit(SearchKey key, const QString &value)
{
    const QString caption = ContractFinder::keyCaptions().at(int(key));
    return QStringLiteral("ไม่พบสัญญาอื่นที่มี%1 \"%2\" อีกแล้ว ค้นหาด้วยข้อมูลอื่นได้").arg(caption, value);
}

// Shown by Find Next when no search has set a key yet.
const QString SearchFirst = QStringLiteral("ยังไม่ได้ค้นหา กรุณาเลือกคีย์ค้นหา ใส่ข้อมูล แล้วกด Find ก่อน");

} // namespace

ContractSearchPanel::ContractSearchPanel(QWidget *parent) : OfferedFrame(parent), m_finder(Database::loan())
{
    setObjectName(QStringLiteral("Frame3"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *keyLabel = formwidgets::captionLabel(QStringLiteral("คีย์ค้นหา"), this, QStringLiteral("Label15"));
    m_key = new QComboBox(this);
    m_key->setObjectName(QStringLiteral("Combo1"));
    m_key->addItems(ContractFinder::keyCaptions());
    // Starts with no key chosen, so Find refuses until the cashier picks one.
    m_key->setCurrentIndex(-1);
    auto *valueLabel = formwidgets::captionLabel(QStringLiteral("ข้อมูล"), this, QStringLiteral("Label13"));
    m_value = new QComboBox(this);
    m_value->setObjectName(QStringLiteral("Combo3"));
    m_value->setEditable(true);
    // The value can be typed freely, but NoInsert keeps typed values out of the list the finder
    // filled.
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setMinimumContentsLength(24);
    // Find and the card read put the searched value here, and the search reads it back from this
    // copy.
    m_valueCopy = new QLineEdit(this);
    m_valueCopy->setObjectName(QStringLiteral("Text11"));
    m_valueCopy->hide();
    m_find = formwidgets::namedButton(QStringLiteral("Command13"), QStringLiteral("Find"), this);
    m_findNext = formwidgets::namedButton(QStringLiteral("Command39"), QStringLiteral("Find Next"), this);
    // Find Next starts withdrawn; keyChosen offers it only for keys the finder says support it.
    formwidgets::setOffered(m_findNext, false);
    m_open = new QRadioButton(QStringLiteral("สัญญาเปิด"), this);
    m_open->setObjectName(QStringLiteral("Option9"));
    m_open->setChecked(true);
    m_closed = new QRadioButton(QStringLiteral("สัญญาปิด"), this);
    m_closed->setObjectName(QStringLiteral("Option10"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PG1"));
    // The bar stays hidden here and is handed to the card poll below.
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_leave = formwidgets::namedButton(QStringLiteral("Command11"), QStringLiteral("ออก"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(keyLabel, 0, 0, 1, 2);
    grid->addWidget(m_key, 1, 0, 1, 2);
    grid->addWidget(valueLabel, 2, 0, 1, 2);
    grid->addWidget(m_value, 3, 0, 1, 2);
    grid->addWidget(m_find, 4, 0);
    grid->addWidget(m_findNext, 4, 1);
    grid->addWidget(m_open, 5, 0);
    grid->addWidget(m_closed, 5, 1);
    grid->addWidget(m_progress, 6, 0, 1, 2);
    grid->addWidget(m_leave, 7, 1);

    // Enter moves from the key to the value to Find.
    EnterMovesFocus::chain({m_key, m_value, m_find});
    m_value->installEventFilter(this);
    // The filter watches both the combo and its line edit, because focus can land on either.
    m_value->lineEdit()->installEventFilter(this);
    connect(m_key, &QComboBox::activated, this, &ContractSearchPanel::keyChosen);
    connect(m_find, &QPushButton::clicked, this, &ContractSearchPanel::find);
    connect(m_findNext, &QPushButton::clicked, this, &ContractSearchPanel::findNext);
    connect(m_open, &QRadioButton::clicked, this, &ContractSearchPanel::switchList);
    // Either radio button clears the key choice, so the value list is reloaded only once a key is
    // chosen again.
    connect(m_closed, &QRadioButton::clicked, this, &ContractSearchPanel::switchList);
    formwidgets::nameBoxByLabel(keyLabel, m_key);
    formwidgets::nameBoxByLabel(valueLabel, m_value);
    WindowKeys::pressOnEscape(this, m_leave);
    // The poll is stopped before the panel is left, so no card read arrives after leaving.
    connect(m_leave, &QPushButton::clicked, this, [this] {
        stopPoll();
        emit leaveRequested();
    });
    m_cardPoll = new CardPoll(m_progress, this);
    connect(m_cardPoll, &CardPoll::cardRead, this, &ContractSearchPanel::cardRead);
}

bool ContractSearchPanel::openContractsListed() const
{
    return m_open->isChecked();
}

void ContractSearchPanel::focusKey()
{
    m_key->setFocus(Qt::OtherFocusReason);
}

void ContractSearchPanel::stopPoll()
{
    m_cardPoll->stop();
}

bool ContractSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Coming into the value box selects what it holds, so what is typed replaces it. After the
    // click that brought the focus has placed the cursor.
    if (event->type() == QEvent::FocusIn && (watched == m_value || watched == m_value->lineEdit()))
        QTimer::singleShot(0, m_value->lineEdit(), &QLineEdit::selectAll);
    // The event is never taken: it still reaches the box after the selection is queued.
    return QFrame::eventFilter(watched, event);
}

// An index of -1 (nothing chosen, or after switchList) or one past the captions gives no key.
// Otherwise the index is the key, so index 2 gives SearchKey(2).
std::optional<SearchKey> ContractSearchPanel::chosenKey() const
{
    const int index = m_key->currentIndex();
    if (index < 0 || index >= ContractFinder::keyCaptions().size())
        return std::nullopt;
    return SearchKey(index);
}

void ContractSearchPanel::keyChosen()
{
    // Stopping first means a poll started for the citizen-ID key does not outlive a change to
    // another key. Choosing citizen ID again starts it afresh.
    stopPoll();
    const std::optional<SearchKey> key = chosenKey();
    if (!key)
        return;
    formwidgets::setOffered(m_findNext, ContractFinder::offersFindNext(*key));
    if (*key == SearchKey::CitizenId && Session::login().useIdCardReader)
        m_cardPoll->start();
    runTrapped(
        [&] {
            // The values are fetched before the list is cleared. If keyValues throws, runTrapped
            // shows the error and the old list stays.
            const QStringList values = m_finder.keyValues(*key, openContractsListed());
            m_value->clear();
            m_value->addItems(values);
        },
        ErrorTitle, Message::Icon::Critical);
}

void ContractSearchPanel::find()
{
    // Copies the typed text at the moment Find is pressed; the search below uses this copy.
    m_valueCopy->setText(m_value->currentText());
    // Emitted before any check, so listeners hear of the attempt even when it is refused for want
    // of a key.
    emit searchStarted();
    runTrapped(
        [&] {
            const std::optional<SearchKey> key = chosenKey();
            if (!key) {
                // Without a key the typed value says nothing: showing the list's current
                // contract as found would put another contract than the typed one before
                // the cashier. The shown contract and the last hit stay as they are.
                showMessage(ChooseKeyFirst, ErrorTitle, Message::Icon::Critical);
                return;
            }
            const QString value = m_valueCopy->text();
            const std::optional<ContractFinder::Hit> found = m_finder.find(*key, value, openContractsListed());
            if (!found) {
                // Find Next goes on with this search, from the last contract found.
                m_lastKey = key;
                m_lastValue = value;
                miss(notFound(*key, value), true);
                return;
            }
            // Set before hit, which copies this flag into the session's hand-over.
            m_found = true;
            hit(*found, *key, value);
        },
        ErrorTitle, Message::Icon::Critical);
}

void ContractSearchPanel::findNext()
{
    runTrapped(
        [&] {
            if (!m_lastKey) {
                miss(SearchFirst, true);
                return;
            }
            // The last hit's contract number is passed as the place to go on from, with the last
            // key, value and the current open/closed choice.
            const auto found = m_finder.find(*m_lastKey, m_lastValue, openContractsListed(), m_lastHit);
            if (!found) {
                // A miss here leaves the last key, value and hit as they were, so the same
                // criterion can be searched again.
                miss(noFurtherHit(*m_lastKey, m_lastValue), true);
                return;
            }
            hit(*found, *m_lastKey, m_lastValue);
        },
        ErrorTitle, Message::Icon::Critical);
}

void ContractSearchPanel::hit(const ContractFinder::Hit &found, SearchKey key, const QString &value)
{
    m_lastKey = key;
    m_lastValue = value;
    m_lastHit = found.policyNo;
    HandOver &handOver = Session::handOver();
    // The hand-over gets the panel's m_found as it stands at this call, together with the position
    // of the found contract.
    handOver.policyFound = m_found;
    handOver.policyBookmark = found.position;
    emit contractFound(found.policyNo);
}

void ContractSearchPanel::miss(const QString &message, bool asError)
{
    m_found = false;
    Session::handOver().policyFound = false;
    // Only messages flagged as errors get the error title and critical icon; the rest are shown
    // plainly.
    if (asError)
        showMessage(message, ErrorTitle, Message::Icon::Critical);
    else
        showMessage(message);
}

void ContractSearchPanel::switchList()
{
    // Index -1 leaves no key chosen; chosenKey then returns nothing until a key is picked again.
    m_key->setCurrentIndex(-1);
}

void ContractSearchPanel::cardRead(const QString &citizenId)
{
    // The read number goes into both the visible box and the hidden copy, as if the cashier had
    // typed it and pressed Find.
    m_value->setEditText(citizenId);
    m_valueCopy->setText(citizenId);
    showMessage(QStringLiteral("อ่านเรียบร้อย ถอดการ์ดได้"));
    // A reading of "Empty" stops after the message, with no search and no change to the found
    // state.
    if (citizenId == u"Empty")
        return;
    runTrapped([&] {
        const auto found = m_finder.find(SearchKey::CitizenId, citizenId, openContractsListed());
        if (!found) {
            // Shown as a plain message, not an error, unlike Find's misses.
            miss(QStringLiteral("ไม่พบสัญญา ในฐานข้อมูล"));
            return;
        }
        m_found = true;
        hit(*found, SearchKey::CitizenId, citizenId);
    });
}

} // namespace vonu
