#pragma once

#include "common/failure.h"
#include "common/ui/offeredframe.h"
#include "contracts/contractreading.h"

#include <QList>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vonu {

// The delete confirmation `Frame1` of the contract window, centred over it: the reason, "ใช่"
// and "ไม่ใช่". While it is open the window's main buttons are disabled. "ใช่" deletes the
// contract the window showed when "ลบ" was pressed, with its card, and records it in the audit
// log, in one transaction, then announces `deleted` (the window closes); a contract whose money
// moved since is not deleted (`changedSinceShown`, the panel closes); a failure is reported,
// changes nothing and leaves the panel open.
class ContractDeletePanel : public OfferedFrame
{
    Q_OBJECT
public:
    // `policyNo`: the window's T(0), read when "ใช่" is pressed. `mainButtons`: disabled while the
    // panel is open and given back the state they had when it closes, so a button the user's right
    // or a failed load switched off stays off. `refusal`: why the contract may not be deleted now,
    // or nothing (asked at "ลบ" and again at "ใช่", whatever the buttons show).
    // `shown`: the contract as the window shows it, taken when "ลบ" is pressed.
    using RefusalCheck = std::function<std::optional<QString>()>;
    using Shown = std::function<ContractReading()>;
    ContractDeletePanel(QLineEdit *policyNo, QList<QPushButton *> mainButtons, RefusalCheck refusal, Shown shown,
                        QWidget *window);

    // "ลบ": the reason typed before a cancel is still there. A refusal is shown instead.
    void open();
    QLineEdit *reasonBox() const { return m_reason; }

signals:
    void deleted();
    // The delete was refused: the contract changed since the window showed it (`refused` says how).
    void changedSinceShown(const Refusal &refused);
    // The panel was closed without deleting; the buttons have their earlier state back.
    void closed();

private:
    void close();
    void confirm();
    bool refused() const;

    QLineEdit *m_policyNo;
    QList<QPushButton *> m_mainButtons;
    QList<bool> m_enabledBefore;
    RefusalCheck m_refusal;
    Shown m_shown;
    ContractReading m_asShown; // the contract as shown when "ลบ" was pressed
    QLineEdit *m_reason; // Text7
    QPushButton *m_yes;  // Command8 "ใช่"
    QPushButton *m_no;   // Command7 "ไม่ใช่"
};

} // namespace vonu
