#include "contractsearchwindow.h"

#include "contractwindow.h"

#include "admin/accessright.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/singlewindow.h"
#include "common/twips.h"
#include "common/ui/entermovesfocus.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"
#include "capture/ui/cardpoll.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vonu {

namespace {

// The last contract this search opened, where Find Next goes on: it outlives the window, as the
// shared position does. Kept as the contract's stored key, so a contract stored or deleted in
// between, or a hit of the payment window's own search, never makes Find Next skip one.
qint64 &lastHitPid()
{
    static qint64 pid = 0;
    return pid;
}

// The contract window, while one exists.
ContractWindow *openContractWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<ContractWindow *>(w))
            return window;
    return nullptr;
}

QString notFound(ContractSearchKey key, const QString &value)
{
    const QString caption = ContractSearchKeys::caption(key);
    return QStringLiteral("ไม่พบสัญญาที่มี%1 \"%2\" ในฐานข้อมูล ตรวจ%1แล้วค้นหาอีกครั้ง").arg(caption, value);
}

QRadioButton *option(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1StringView(name));
    return button;
}

} // namespace

ContractSearchWindow::ContractSearchWindow(QWidget *parent) : QWidget(parent), m_store(Database::loan())
{
    setObjectName(QStringLiteral("FindPolicy"));
    setWindowTitle(QStringLiteral("เปิดสัญญา"));

    auto *keyLabel = formwidgets::captionLabel(QStringLiteral("คีย์ค้นหา"), this, QStringLiteral("Label15"));
    m_key = new QComboBox(this);
    m_key->setObjectName(QStringLiteral("Combo1"));
    m_key->addItems(ContractSearchKeys::captions());
    m_key->setCurrentIndex(-1);
    auto *equals = formwidgets::captionLabel(QStringLiteral("="), this, QStringLiteral("Label14"));
    auto *valueLabel = formwidgets::captionLabel(QStringLiteral("ข้อมูล"), this, QStringLiteral("Label13"));
    m_value = new QComboBox(this);
    m_value->setObjectName(QStringLiteral("Combo10"));
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setMinimumContentsLength(22);

    auto *listing = new QGroupBox(this);
    listing->setObjectName(QStringLiteral("Frame1"));
    m_open = option("Option1", QStringLiteral("สัญญาเปิด"), listing);
    m_closed = option("Option2", QStringLiteral("สัญญาปิด"), listing);
    m_all = option("Option3", QStringLiteral("ทั้งหมด"), listing);
    m_open->setChecked(true);
    auto *options = new QHBoxLayout(listing);
    for (QRadioButton *o : {m_open, m_closed, m_all})
        options->addWidget(o);

    m_find = formwidgets::namedButton(QStringLiteral("Command13"), QStringLiteral("Find"), this);
    m_findNext = formwidgets::namedButton(QStringLiteral("Command12"), QStringLiteral("Find Next"), this);
    formwidgets::setOffered(m_findNext, false);
    m_leave = formwidgets::namedButton(QStringLiteral("Command11"), QStringLiteral("ออก"), this);

    m_progressFrame = new QFrame(this);
    m_progressFrame->setObjectName(QStringLiteral("Frame3"));
    m_progress = new QProgressBar(m_progressFrame);
    m_progress->setObjectName(QStringLiteral("PG1"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    auto *progressLayout = new QVBoxLayout(m_progressFrame);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(m_progress);

    auto *grid = new QGridLayout;
    grid->addWidget(keyLabel, 0, 0);
    grid->addWidget(valueLabel, 0, 2);
    grid->addWidget(m_key, 1, 0);
    grid->addWidget(equals, 1, 1);
    grid->addWidget(m_value, 1, 2);
    grid->setColumnStretch(2, 1);
    formwidgets::nameBoxByLabel(keyLabel, m_key);
    formwidgets::nameBoxByLabel(valueLabel, m_value);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_find);
    buttons->addWidget(m_findNext);
    buttons->addStretch(1);
    buttons->addWidget(m_leave);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(listing);
    layout->addWidget(m_progressFrame);
    layout->addLayout(buttons);
    layout->addStretch(1);

    EnterMovesFocus::chain({m_key, m_value, m_find});
    connect(m_key, &QComboBox::activated, this, &ContractSearchWindow::keyChosen);
    connect(m_find, &QPushButton::clicked, this, &ContractSearchWindow::find);
    connect(m_findNext, &QPushButton::clicked, this, &ContractSearchWindow::findNext);
    connect(m_leave, &QPushButton::clicked, this, &QWidget::close);
    WindowKeys::pressOnEscape(this, m_leave);
    m_cardPoll = new CardPoll(m_progress, this);
    connect(m_cardPoll, &CardPoll::cardRead, this, &ContractSearchWindow::cardRead);

    adjustSize();
    centreOnScreen(this);
}

// Coming back to the window (from the contract window it opened, say) stops the card poll;
// choosing the ID key again starts it.
void ContractSearchWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_cardPoll->stop();
        m_key->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::changeEvent(event);
}

std::optional<ContractSearchKey> ContractSearchWindow::chosenKey() const
{
    const int index = m_key->currentIndex();
    if (index < 0 || index >= ContractSearchKeys::captions().size())
        return std::nullopt;
    return ContractSearchKey(index);
}

ContractListing ContractSearchWindow::listing() const
{
    if (m_closed->isChecked())
        return ContractListing::Closed;
    return m_all->isChecked() ? ContractListing::All : ContractListing::Open;
}

bool ContractSearchWindow::polling() const
{
    return m_cardPoll->isActive();
}

// A key picked: Find Next for the keys contracts may share, the card poll for the citizen ID,
// and the key's values among the listed contracts. Choosing another listing afterwards changes
// the values only when a key is picked again.
void ContractSearchWindow::keyChosen()
{
    m_cardPoll->stop();
    const std::optional<ContractSearchKey> key = chosenKey();
    if (!key)
        return;
    formwidgets::setOffered(m_findNext, ContractSearchKeys::offersFindNext(*key));
    if (*key == ContractSearchKey::CitizenId && Session::login().useIdCardReader)
        m_cardPoll->start();
    runTrapped([&] {
        const QStringList values = m_store.keyValues(*key, listing());
        m_value->clear();
        m_value->addItems(values);
        m_value->setCurrentIndex(-1);
    });
}

void ContractSearchWindow::find()
{
    runTrapped([&] {
        const std::optional<ContractSearchKey> key = chosenKey();
        if (!key) {
            showMessage(QStringLiteral("กรุณาเลือกคีย์ค้นหาก่อน"));
            return;
        }
        const QString value = m_value->currentText();
        const std::optional<ContractSearchStore::Hit> hit = m_store.find(*key, value);
        if (!hit) {
            showMessage(notFound(*key, value));
            return;
        }
        handOver(*hit);
    });
}

// The next contract after the last one this search opened that has the key and value as they
// stand now.
void ContractSearchWindow::findNext()
{
    runTrapped([&] {
        const std::optional<ContractSearchKey> key = chosenKey();
        if (!key)
            return;
        const std::optional<ContractSearchStore::Hit> hit = m_store.find(*key, m_value->currentText(), lastHitPid());
        if (!hit) {
            showMessage(QStringLiteral("End Of File"));
            return;
        }
        handOver(*hit);
    });
}

void ContractSearchWindow::handOver(const ContractSearchStore::Hit &hit)
{
    const LoginState &login = Session::login();
    if (!AccessRight::menuOffersOpenContract(login.rights.policy)) {
        showMessage(QStringLiteral("รหัสนี้ไม่มีสิทธิเปิดสัญญา กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"), ErrorTitle, Message::Icon::Critical);
        return;
    }
    // A contract window already open gives way to the one found, once its changes are settled;
    // the user may stay with it, and then nothing here changes. It may refuse to close (a message
    // of its own is still open over it): then it is left as it is, for the user to finish first.
    if (ContractWindow *open = openContractWindow()) {
        if (!open->settleChanges() || !open->close()) { // back to the contract
            open->raise();
            open->activateWindow();
            return;
        }
        delete open; // now, so the window made below loads the contract found
    }
    lastHitPid() = hit.pid;
    HandOver &shared = Session::handOver();
    shared.policyBookmark = hit.position;
    shared.policyMode = QStringLiteral("Edit");
    shared.currentPolicyNo = hit.policyNo;
    // Its load reads the two values above.
    singleWindow<ContractWindow>()->setPanelsEditable(AccessRight::mayChange(login.rights.blacklist));
    showSingleWindow<ContractWindow>();
}

// A card read: its number into the value box, then the borrower's first contract.
void ContractSearchWindow::cardRead(const QString &citizenId)
{
    m_value->setEditText(citizenId);
    showMessage(QStringLiteral("อ่านเรียบร้อย ถอดการ์ดได้"));
    if (citizenId == u"Empty")
        return;
    runTrapped([&] {
        const std::optional<ContractSearchStore::Hit> hit = m_store.find(ContractSearchKey::CitizenId, citizenId);
        if (!hit) {
            Session::handOver().policyFound = false;
            showMessage(QStringLiteral("ไม่พบสัญญา ในฐานข้อมูล"));
            return;
        }
        handOver(*hit);
    });
}

} // namespace vonu
