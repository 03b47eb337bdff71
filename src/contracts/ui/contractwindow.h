#pragma once

#include "contractpanels.h"
#include "formbox.h"
#include "capture/idcardrequest.h"
#include "capture/picturetarget.h"
#include "contracts/contractfields.h"
#include "contracts/contractform.h"
#include "contracts/contractreading.h"
#include "contracts/instalmentcalculator.h"
#include "contracts/store/contractstore.h"
#include "common/sqlquery.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class QFrame;
class QPushButton;
class QStackedWidget;

namespace vonu {

class PartyPanelLookup;
class ContractDeletePanel;
class ContractPartyBoxes;
class ContractPrintPanel;
class PartyPanel;
class PictureRows;

// The contract window `koo_form`: one loan contract, new or opened for editing. Made by its
// openers through singleWindow(); the constructor is its load: it reads the hand-over state
// (kind, prefix, mode "Addnew"/"Edit", contract number) once and keeps its own copy, so another
// window's later hand-over changes nothing here. A new contract starts at the confirmation
// panel; an edited one is loaded from its stored row. The arithmetic is the contract rules':
// the window fills their input from its boxes and shows their output. Scans and webcam shots
// asked for by its picture rows come back to it as a PictureTarget.
class ContractWindow : public QWidget, public PictureTarget
{
    Q_OBJECT
public:
    explicit ContractWindow(QWidget *parent = nullptr);
    ~ContractWindow() override;

    // Set by the main menu right after it makes the window: the period word of the kind.
    void setPeriodWord(const QString &word);
    // The weekly new-loan button also switches on CAL 2 and CAL 3.
    void enableCal2AndCal3();

    PartyPanel *party(int index) const; // 1 borrower, 2 and 3 guarantors
    // The control that shows and saves a `Policy` column; nullptr for a column without one.
    QWidget *fieldControl(const QString &column) const;
    QString calculationMode() const { return m_mode; }
    // "Addnew" until a new contract is stored, then "Edit".
    QString policyMode() const { return m_policyMode; }

    // A scan or webcam shot for picture row "B1" to "B3" of the contract that asked for it.
    void storePicture(const QString &slotTag, const QString &fileName) override;
    // Set by the contract search on each contract it opens, by the user's `Blacklist` right: the
    // borrower, guarantor, terms, collateral and rates panels and the delete and save buttons are
    // editable, or disabled with their fields in view (and saving and deleting refused).
    void setPanelsEditable(bool editable);
    // Before the window gives way to another contract: when it holds changes not stored, asks
    // whether to store them, else whether to drop them or stay with them. True when the window
    // may go: nothing to store, stored, or dropped.
    bool settleChanges();
    ContractPrintPanel *printPanel() const { return m_print; }
    ContractDeletePanel *deletePanel() const { return m_delete; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildDocumentPanels();
    // Whether the logged-in user may change or delete the shown contract: the contract right,
    // and the search's `Blacklist` right for a contract it opened.
    bool mayChangeContract() const;
    // Why "ลบ" may not delete the shown contract now (the Policy right, the search's lock, a
    // failed load, a contract not stored yet), or nothing.
    std::optional<QString> deleteRefusal() const;
    void bindFields();
    void connectHandlers();
    void connectPartiesAndPictures();
    void openIdCard(CardParty party);
    // The second guarantor or the collateral, whichever the panel shows, editable as the
    // search's lock lets it; the other cannot be pressed.
    void offerGuarantorPage();
    void load();
    void loadContract();
    bool applyStoredField(const ContractField &field, const QSqlRecord &row);
    void applyRights();
    void placeOverlays();
    void setMode(const QString &mode);

    void modeBoxChanged();
    void instalmentsChanged();
    void monthsChanged();
    void amountLentRule();
    void summaryLine();

    void startNewContract();
    // A new contract starts with the confirmation panel's OK, which makes its numbers: until then
    // nothing behind the panel can be typed into, calculated or saved. Why not yet, or nothing
    // (a stored contract, a contract started).
    std::optional<QString> notStartedRefusal() const;
    // Says that refusal, when there is one, and puts the keyboard on the panel's OK; true then.
    bool refuseUnstarted();
    // The panels and buttons behind the confirmation panel, offered as notStartedRefusal allows.
    void offerStartedControls();
    // The store of this window's contracts, the archive's numbers counted as held.
    ContractStore contractStore() const;
    void newPolicy();
    void clearForm();
    void calculate(Calculator calculator);
    void oneTimeFees();
    void toggleRatesPanel();
    void openPenaltyTable();
    void witnessDefault(int witness);
    // True when the contract was stored.
    bool save();
    ContractForm readForm() const;
    // What the boxes hold as loaded, started or stored; settleChanges() compares with it.
    void markUnchanged();
    // Changes this user could store that are not stored yet.
    bool holdsUnstoredTyping() const;
    void refuseStaleSave(const Refusal &refused);
    // A refusal of a write made from an older reading (`shown`, already explained): says it and
    // offers to show the contract as stored now (the typing is then dropped); with nothing typed,
    // shows it at once.
    void offerReload(const Refusal &shown);
    // The program wrote a contract (ContractWrites): this window's contract, changed, is shown as
    // now stored unless it holds typing not stored, which stays (its save then says what changed).
    void storedContractWritten(const QString &policyNo, const QObject *origin);
    void reload();
    void keepRatesAsFilled();
    void restoreRatesUnlessSupervisor();
    void focusColumn(const QString &column);

    FormBox fieldBox(const QString &column) const;
    QList<FormBox> clearedBoxes() const;

    TermsPanel m_terms{};
    ContractRatesPanel m_rates{};
    TaxOptions m_tax{};
    CollateralPanel m_collateral{};
    ContractConfirmPanel m_confirm{};
    ButtonPanel m_buttons{};
    QFrame *m_frame5 = nullptr;            // Frame5, the contract terms
    QPushButton *m_oneTimeFees = nullptr;  // Command26 "Cal", beside the rates panel
    QPushButton *m_ratesButton = nullptr;  // Command27 "ดอกเบี้ย/ค่าปรับ"
    QPushButton *m_penaltyTable = nullptr; // Command39 "ตาราง"
    QHash<QString, FormBox> m_fields;      // each `Policy` column's control
    PartyPanel *m_parties[3] = {};
    std::unique_ptr<ContractPartyBoxes> m_partyBoxes; // what the customer window's pick fills
    std::unique_ptr<PartyPanelLookup> m_lookups[3];   // each party's code box, the borrower's "หา" buttons
    PictureRows *m_pictures = nullptr;                // the collateral panel's picture rows
    QStackedWidget *m_termsStack = nullptr;           // the terms, or the rates panel over them
    QStackedWidget *m_guarantorStack = nullptr;       // the second guarantor, or the collateral
    QFrame *m_closed = nullptr;                       // Frame8
    ContractPrintPanel *m_print = nullptr;            // Frame9
    ContractDeletePanel *m_delete = nullptr;          // Frame1
    bool m_lockedByRight = false;                     // opened by the search without the Blacklist right
    bool m_loadFailed = false;                        // the stored contract could not be shown whole
    bool m_storedClosed = false;                      // the contract as read or last stored is paid off
    bool m_started = false;                           // a new contract's OK made its numbers

    // The hand-over as the load found it.
    QString m_policyMode;
    QString m_loanKind;
    QString m_prefix;
    QString m_policyNo;        // the stored contract this window edits
    ContractReading m_reading; // its rows as the window read them, its row as its last save wrote it
    QString m_mode;     // the calculation mode, also kept in the shared IntCalMode
    std::optional<ShownNumbers> m_shown;
    ContractForm m_unchanged;                   // the form as markUnchanged() last read it
    UnsettledWrite m_unsettled; // a new contract's save whose outcome could not be told
    ContractForm m_attempted;   // the form as that save read it
    QHash<QWidget *, QVariant> m_ratesAsFilled; // the rates panel's boxes: text, or a tick as bool
};

} // namespace vonu
