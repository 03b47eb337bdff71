// The contract window's print choice and delete confirmation, and the panels' right that the
// contract search hands over.
#include "contractwindow.h"

#include "contractdeletepanel.h"
#include "contractprintpanel.h"
#include "partypanel.h"

#include "admin/accessright.h"
#include "common/session.h"

#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>
#include <QRadioButton>

namespace vonu {

void ContractWindow::buildDocumentPanels()
{
    const auto hasGuarantor = [this] {
        return !m_parties[1]->text(2).trimmed().isEmpty() || !m_parties[2]->text(2).trimmed().isEmpty();
    };
    m_print = new ContractPrintPanel(
        {m_terms.policyNo, m_terms.ownNumber, m_collateral.assetShown, m_tax.option[0], m_confirm.mode, hasGuarantor}, this);
    const ButtonPanel &b = m_buttons;
    m_delete = new ContractDeletePanel(m_terms.policyNo, {b.add, b.remove, b.save, b.leave, b.collateral, b.report},
                                       [this] { return deleteRefusal(); }, [this] { return m_reading; }, this);
    connect(b.report, &QPushButton::clicked, this, [this] { m_print->open(m_buttons.frame, m_buttons.collateral); });
    connect(b.remove, &QPushButton::clicked, m_delete, &ContractDeletePanel::open);
    connect(m_delete, &ContractDeletePanel::deleted, this, &QWidget::close);
    connect(m_delete, &ContractDeletePanel::changedSinceShown, this, &ContractWindow::offerReload);
    // The search may have taken the right away while the panel was open.
    connect(m_delete, &ContractDeletePanel::closed, this, [this] {
        if (m_lockedByRight || m_loadFailed)
            for (QPushButton *button : {m_buttons.remove, m_buttons.save})
                button->setEnabled(false);
    });
}

bool ContractWindow::mayChangeContract() const
{
    return AccessRight::mayChange(Session::login().rights.policy) && !m_lockedByRight;
}

// "ลบ" and its "ใช่" ask here, and so does the button's state.
std::optional<QString> ContractWindow::deleteRefusal() const
{
    if (!mayChangeContract())
        return QStringLiteral("รหัสนี้ไม่มีสิทธิลบสัญญา กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ");
    if (m_loadFailed)
        return QStringLiteral("สัญญานี้แสดงไม่ครบ จึงลบจากหน้าจอนี้ไม่ได้ กรุณาปิดหน้าจอแล้วเปิดสัญญาอีกครั้ง");
    if (m_policyMode != u"Edit")
        return QStringLiteral("สัญญานี้ยังไม่ได้จัดเก็บ จึงไม่มีสัญญาให้ลบ หากไม่ต้องการสัญญานี้ให้กดออก");
    return std::nullopt;
}

void ContractWindow::offerGuarantorPage()
{
    const int shown = m_guarantorStack->currentIndex();
    m_parties[2]->setEnabled(!m_lockedByRight && shown == 0);
    m_collateral.frame->setEnabled(!m_lockedByRight && shown == 1);
}

void ContractWindow::setPanelsEditable(bool editable)
{
    m_lockedByRight = !editable;
    for (QWidget *panel : std::initializer_list<QWidget *>{m_parties[0], m_parties[1], m_frame5, m_rates.frame})
        panel->setEnabled(editable);
    offerGuarantorPage();
    // A contract that could not be loaded whole is never saved or deleted from here.
    m_buttons.save->setEnabled(editable && !m_loadFailed);
    m_buttons.remove->setEnabled(!deleteRefusal());
    if (editable) // the rates stay for the supervisor to change, as the rates button decides
        m_rates.frame->setEnabled(Session::login().isSupervisor);
}

} // namespace vonu
