#include "idcardwindow.h"

#include "capture/cardlibrarybridge.h"
#include "capture/idcardhandback.h"
#include "idcardpanel.h"

#include "admin/accessright.h"
#include "customers/partydetails.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/partyboxes.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/session.h"
#include "common/singlewindow.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/wholefile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace vonu {

namespace {

const QString NoReader = QStringLiteral("<ต่อเครื่องอ่านบัตร>");
const QString CardPresent = QStringLiteral("Present");

} // namespace

IdCardWindow::IdCardWindow(QWidget *parent) : QWidget(parent), m_desk(Database::customers(), Session::login().drivePath)
{
    setObjectName(QStringLiteral("IDcard"));
    setWindowTitle(QStringLiteral("ID Card Reader"));

    m_readers = new QComboBox(this);
    m_readers->setObjectName(QStringLiteral("ComboReaderLists"));
    m_readers->setEditable(true);
    m_readers->setEditText(NoReader);
    m_readers->setMinimumContentsLength(28);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PG1"));
    m_progress->setRange(0, 100);
    m_progress->setAccessibleName(QStringLiteral("การอ่านบัตร"));
    m_progress->hide();
    m_store = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("     จัดเก็บ        ลงฐานข้อมูล"), this);
    m_store->setToolTip(QStringLiteral("จัดเก็บผู้ถือบัตรลงทะเบียนลูกค้า"));
    m_panel = new IdCardPanel(this);

    auto *top = new QGridLayout;
    formwidgets::labelledRow(top, 0, QStringLiteral("Card reader:"), m_readers);
    top->addWidget(m_progress, 0, 2);
    top->addWidget(m_store, 0, 3);
    top->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_panel, 1);

    connect(m_store, &QPushButton::clicked, this, &IdCardWindow::storeCardHolder);
    connect(&m_timer, &QTimer::timeout, this, &IdCardWindow::tick);
    // Until the user picks a reader the card is read from whichever holds one, so a built-in
    // reader or a contactless slot listed first never hides the card.
    connect(m_readers, &QComboBox::activated, this, [this](int index) {
        m_reader = m_readers->itemText(index);
        m_cardRead = false;
    });

    // Load: the readers attached.
    const QString list = [this] {
        const CardServiceNotice::Current notice(m_notice);
        return ReaderList();
    }();
    if (!list.isEmpty()) {
        m_readers->addItems(list.split(u'#'));
        m_readers->setCurrentIndex(0);
    }
    // Storing is offered once a card has been read whole.
    m_store->setEnabled(false);
    adjustSize();
    centreOnScreen(this);
    m_timer.setInterval(PollMilliseconds);
    m_timer.start();
}

bool IdCardWindow::mayStore() const
{
    return AccessRight::mayChange(Session::login().rights.bk);
}

void IdCardWindow::tick()
{
    // Only the window in front reads the card: another that polls too (a contract search behind)
    // leaves it to this one, and this one to it.
    if (m_ticking || !isActiveWindow())
        return;
    const QScopedValueRollback ticking(m_ticking, true);
    const CardServiceNotice::Current notice(m_notice);
    runTrapped([this] { poll(); });
}

void IdCardWindow::poll()
{
    if (CardStatus(m_reader) != CardPresent) {
        m_cardRead = false;
        m_progress->setValue(0);
        m_progress->hide();
        return;
    }
    // A card is read once while it stays in the reader, as the payment window and the contract
    // search read it: the next card, or this one put in again, is read at the next tick.
    if (m_cardRead)
        return;
    m_cardRead = true;
    // Whole or nothing: until every part of this card has come, nothing of it or of an earlier
    // card stays on the panel or can be stored.
    forgetCard();
    m_progress->setValue(1);
    m_progress->show();
    std::optional<IdCard> card;
    QImage photo;
    try {
        if (const QString record = CardData(m_reader); !record.isEmpty()) {
            card.emplace(record);
            m_progress->setValue(50);
            if (CardPhoto(photo, m_reader).isEmpty())
                card.reset();
        }
    } catch (const Failure &failure) {
        return readFailed(failure.message());
    }
    if (!card)
        return readFailed({});
    m_card = card;
    m_panel->showTexts(CardTexts(*m_card, Clock::today()));
    m_panel->showPhoto(photo);
    // The snapshot is what a store keeps as the holder's picture: a card whose snapshot could not
    // be written whole is not read.
    if (const QString error = saveSnapshot(); !error.isEmpty()) {
        forgetCard();
        m_progress->setValue(0);
        m_progress->hide();
        showMessage(QStringLiteral("อ่านบัตรแล้ว แต่เก็บภาพบัตรไม่ได้ จึงไม่ได้แสดงหรือจัดเก็บข้อมูลใดจากบัตรนี้\n") + error
                    + QStringLiteral(" (ถอดบัตรออกแล้วเสียบใหม่)"));
        return;
    }
    m_progress->setValue(100);
    showMessage(QStringLiteral("อ่านเรียบร้อย ถอดการ์ดได้"));
    m_store->setEnabled(mayStore());
    lookUp();
}

void IdCardWindow::forgetCard()
{
    m_card.reset();
    m_panel->clear();
    m_store->setEnabled(false);
}

void IdCardWindow::readFailed(const QString &reason)
{
    m_progress->setValue(0);
    m_progress->hide();
    showMessage(QStringLiteral("อ่านบัตรไม่ครบ") + (reason.isEmpty() ? QString() : QString(QStringLiteral(": ") + reason))
                + QStringLiteral("\nไม่ได้แสดงหรือจัดเก็บข้อมูลใดจากบัตรนี้ ถอดบัตรออกแล้วเสียบใหม่อีกครั้ง"
                                 " และอย่าถอดบัตรจนกว่าจะอ่านเสร็จ"));
}

QString IdCardWindow::saveSnapshot()
{
    m_panel->showBarcode(m_card->citizenId());
    const QString file = m_desk.snapshotFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    WholeFile snapshot(file);
    if (!snapshot.open(QIODevice::WriteOnly))
        return snapshot.errorString();
    if (!m_panel->snapshot().save(&snapshot, "JPG"))
        return snapshot.finish() ? QStringLiteral("บันทึกภาพบัตรเป็น JPEG ไม่ได้: ") + file : snapshot.errorString();
    return snapshot.commit() ? QString() : snapshot.errorString();
}

void IdCardWindow::lookUp()
{
    const bool forPayment = Session::handOver().callerTag == u"Payment";
    const std::optional<CustomerRow> holder = m_desk.find(*m_card);
    if (forPayment) {
        BorrowerContracts *contracts = BorrowerContracts::paymentWindow();
        if (!holder || !contracts || !contracts->showFirstContractOf(m_card->citizenId()))
            showMessage(QStringLiteral("ไม่พบสัญญา"));
        return;
    }
    if (holder) {
        handOver(*holder);
        return;
    }
    if (!mayStore()) {
        showMessage(QStringLiteral("ไม่พบข้อมูลในฐานข้อมูล ผู้ใช้นี้ไม่มีสิทธิ์จัดเก็บข้อมูลลูกค้า"));
        return;
    }
    if (askYesNo(QStringLiteral("ไม่พบข้อมูลในฐานข้อมูล ต้องการจัดเก็บหรือไม่"), {}, Message::Icon::None))
        store();
    else
        m_store->setEnabled(false);
}

void IdCardWindow::handOver(const CustomerRow &row)
{
    // An open customer window moves to the holder when its list holds them.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *customers = qobject_cast<CustomerWindow *>(w); customers && customers->isVisible())
            if (const int position = customers->list().positionOf(row.id()); position >= 0)
                customers->moveTo(position);
    PartyBoxes *boxes = PartyBoxes::contractWindow();
    if (!boxes)
        return;
    const PartyDetails party = PartyDetailsOf(row);
    if (m_party == CardParty::FirstGuarantor)
        boxes->fillGuarantor(1, party);
    else
        boxes->fillBorrower(party);
}

void IdCardWindow::storeCardHolder()
{
    runTrapped([this] {
        if (!m_card) {
            showMessage(QStringLiteral("ยังไม่มีข้อมูลจากบัตร เสียบบัตรแล้วรอให้อ่านเสร็จก่อน"));
            return;
        }
        store();
    });
}

void IdCardWindow::store()
{
    // The right is checked by the action itself, whatever the button shows.
    if (!mayStore()) {
        showMessage(QStringLiteral("ผู้ใช้นี้ไม่มีสิทธิ์จัดเก็บข้อมูลลูกค้า"));
        return;
    }
    const CustomerRow row = m_desk.store(*m_card, Clock::today());
    sayWhenDone(QStringLiteral("Data Saved"));
    handOver(row);
}

void IdCardWindowOpener::openIdCard(PartyBoxes *, CardParty party)
{
    showSingleWindow<IdCardWindow>()->handTo(party);
}

} // namespace vonu
