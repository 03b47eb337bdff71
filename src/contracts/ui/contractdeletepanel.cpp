/*
 * A confirmation frame for deleting the contract the window shows. open checks the refusal
 * callback, takes a snapshot through `shown`, centres the frame and disables the main buttons
 * while remembering their states; close puts those states back. confirm checks the refusal again,
 * then inside runTrapped asks FindContract whether the contract has left the loan database.
 * Otherwise it calls DeleteContract with the snapshot as `asRead`, so money moved since the
 * snapshot comes back as a Refusal instead of a delete. The exits are: deleted (announce,
 * `deleted`), changed (close, `changedSinceShown`), archived or deleted elsewhere (message, close,
 * no signal), and failure (panel stays open).
 */
#include "contractdeletepanel.h"

#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messagetitles.h"
#include "common/session.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"
#include "contracts/store/contractdeletion.h"
#include "contracts/store/contractwhereabouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

ContractDeletePanel::ContractDeletePanel(QLineEdit *policyNo, QList<QPushButton *> mainButtons, RefusalCheck refusal, Shown shown,
                                         QWidget *window)
    : OfferedFrame(window),
      m_policyNo(policyNo),
      m_mainButtons(std::move(mainButtons)),
      m_refusal(std::move(refusal)),
      m_shown(std::move(shown))
{
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(formwidgets::captionLabel(QStringLiteral("คุณต้องการลบ Record นี้ใช่หรือไม่"), this, QStringLiteral("Label12")), 0,
                    0, 1, 2);
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("Text7"));
    // About 28 Thai characters wide, measured from one glyph of the box's font.
    m_reason->setMinimumWidth(m_reason->fontMetrics().horizontalAdvance(u'ก') * 28);
    formwidgets::labelledRow(grid, 1, QStringLiteral("เหตผล"), m_reason)->setObjectName(QStringLiteral("Label21"));
    m_yes = formwidgets::namedButton(QStringLiteral("Command8"), QStringLiteral("ใช่"), this);
    m_no = formwidgets::namedButton(QStringLiteral("Command7"), QStringLiteral("ไม่ใช่"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(m_yes, &QPushButton::clicked, this, &ContractDeletePanel::confirm);
    // Only this path emits closed; the closes after a delete or a change call close() alone.
    connect(m_no, &QPushButton::clicked, this, [this] {
        close();
        emit closed();
    });
    // Escape presses No, so it too restores the buttons and emits closed.
    WindowKeys::pressOnEscape(this, m_no);
    // Built hidden; open() shows it.
    hide();
}

bool ContractDeletePanel::refused() const
{
    const std::optional<QString> refusal = m_refusal();
    if (refusal)
        showMessage(*refusal, ErrorTitle, Message::Icon::Critical);
    return refusal.has_value();
}

void ContractDeletePanel::open()
{
    if (refused())
        return;
    // The snapshot is taken at "ลบ", not at "ใช่", so the delete compares the store with what the
    // user saw when asking to delete.
    m_asShown = m_shown();
    adjustSize();
    const QWidget *window = parentWidget();
    // Centred in the parent's coordinates: a 300-wide frame over an 800-wide window sits at x =
    // 250.
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
    show();
    raise();
    // States are recorded only when none are held; otherwise a second open would save the
    // already-disabled states and close() could never re-enable the buttons.
    if (m_enabledBefore.isEmpty())
        for (QPushButton *button : m_mainButtons)
            m_enabledBefore.append(button->isEnabled());
    for (QPushButton *button : m_mainButtons)
        button->setEnabled(false);
    m_reason->setFocus();
}

void ContractDeletePanel::close()
{
    hide();
    // m_enabledBefore matches m_mainButtons by index; clearing it lets the next open record fresh
    // states.
    for (qsizetype i = 0; i < m_enabledBefore.size(); ++i)
        m_mainButtons[i]->setEnabled(m_enabledBefore[i]);
    m_enabledBefore.clear();
}

void ContractDeletePanel::confirm()
{
    // The refusal is asked again, because it may have changed between "ลบ" and "ใช่".
    if (refused())
        return;
    std::optional<Refusal> changed;
    bool deleted = false;
    const bool done = runTrapped([&] {
        // Moved to the archive or deleted since the window read it: nothing here to delete.
        const QString policyNo = m_policyNo->text();
        const ContractWhereabouts where = FindContract(Database::loan(), Session::login().archivePath(), policyNo);
        using Place = ContractWhereabouts::Place;
        // Loan and Unknown both go on to DeleteContract; only a contract known to be archived or
        // deleted stops here.
        if (where.place == Place::Archive || where.place == Place::Deleted) {
            showMessage(ContractGoneMessage(policyNo, where), ErrorTitle, Message::Icon::Critical);
            return;
        }
        // A returned Refusal means the stored contract no longer matches asRead, and nothing was
        // deleted.
        changed = DeleteContract(Database::loan(),
                                 {.policyNo = policyNo,
                                  .reason = m_reason->text(),
                                  .who = Session::login().currentEN,
                                  .when = Clock::now(),
                                  .asRead = m_asShown});
        if (changed)
            return;
        // Deleted: the window closes; the views of the contract read it again at their own
        // boundaries, whose failure is said with the delete.
        deleted = true;
        // The panel is closed and the buttons restored before the announcement and the deleted
        // signal.
        close();
        ContractWrites::announce(policyNo, this);
        emit this->deleted();
    });
    // A failure (done false) leaves the panel open with the typed reason kept; after a delete the
    // panel is already closed.
    if (!done || deleted)
        return;
    // Reached after a change refusal or after the archived-or-deleted message; only the first
    // emits changedSinceShown.
    close();
    if (changed)
        emit changedSinceShown(*changed);
}

} // namespace vonu
