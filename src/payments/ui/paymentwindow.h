#pragma once

#include "capture/idcardhandback.h"
#include "payments/policyrow.h"
#include "payments/store/paymentstore.h"

#include <QWidget>

#include <memory>

class QFrame;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vonu {

class CardGridModel;
class ConfirmPanel;
class ContractHeader;
class ContractSearchPanel;
class DocumentsPanel;
class PaymentDesk;
class PaymentPanelView;
class PaymentPrinter;
class PaidRowDesk;
class PasswordPanel;
class PaymentPrintPanel;
class ProtectedBoxes;
class RatesPanel;
class TopUpDesk;
class TopUpPanel;

// The payment window "ชำระเงินกู้" (payment): finds a contract, shows it with its rates, memo and
// instalment card, and takes its payments on the payment panel. Everything it computes or
// writes is for the contract on screen, found again by its number.
class PaymentWindow : public QWidget, public BorrowerContracts
{
    Q_OBJECT

public:
    explicit PaymentWindow(QWidget *parent = nullptr);
    ~PaymentWindow() override;

    // The main menu's payment item: the window (made when needed) on its search panel alone.
    static PaymentWindow *openOnSearch();

    // An ID-card read while the caller tag is "Payment": shows the first open contract of that
    // borrower, as a search by citizen ID would.
    bool showFirstContractOf(const QString &citizenId) override;

    // The contract on screen; empty before the first hit.
    QString shownPolicyNo() const;
    // Where passbook lines go: a PDF file (at first, when there is no screen), or, when empty, the
    // print system's default printer.
    void setPassbookPdf(const QString &path) { m_passbookPdf = path; }
    const PaymentPrinter &printer() const { return *m_printer; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showSearchOnly();
    void openSearch();
    void leaveSearch();
    void showContract(const QString &policyNo);
    void viewRow(const QModelIndex &index);
    void reloadContract();
    // The contract's boxes, captions and card grid, `policy` and its card as now stored.
    void display(const PolicyRow &policy);
    // The program wrote a contract elsewhere (ContractWrites): the one shown, with the payment
    // panel or the paid-row view over it, is shown as now stored.
    void contractWritten(const QString &policyNo, const QObject *origin);
    void takePayment();
    void toggleRates();
    void toggleMemo();
    void openDocuments();
    void closeDocuments();
    void showStepTable();
    void openPrint();
    void closePrint();
    void printChosen();
    void printReceiptOfSelectedRow();
    void printPassbook();
    void setMainButtonsEnabled(bool enabled);
    void updateBottom();
    // The keyboard goes back to the button bar, not to a button hidden under a panel just closed.
    void focusButtonBar();
    void applyRights();
    void placePanels();
    // A floating panel just above the button bar, from the documents button's left edge on.
    void placeAboveButtons(QWidget *panel);

    PaymentStore m_store;
    std::optional<PolicyRow> m_shown;
    ContractHeader *m_header; // Frame5
    RatesPanel *m_rates;      // Frame10
    QPlainTextEdit *m_memo;   // Text26
    QTableView *m_grid;       // DataGrid1
    CardGridModel *m_cards;
    PaymentPanelView *m_panel; // Frame2
    ConfirmPanel *m_confirm;   // Frame8
    PaymentDesk *m_desk;
    PasswordPanel *m_password;   // Frame12
    ProtectedBoxes *m_protected; // the protected boxes and their captions Label2
    PaidRowDesk *m_paidRow;      // the paid-instalment view: Command43..Command45, Frame1
    TopUpPanel *m_topUpPanel;    // Frame11
    TopUpDesk *m_topUp;
    QFrame *m_buttons;                         // Frame4
    QList<QPushButton *> m_mainButtons;        // Command1 .. Command6, Command18
    QPushButton *m_pay;                        // Command1
    QPushButton *m_documentsButton;            // Command6
    ContractSearchPanel *m_search;             // Frame3
    DocumentsPanel *m_documents;               // Frame7
    PaymentPrintPanel *m_print;                // Frame9
    std::unique_ptr<PaymentPrinter> m_printer; // the window's report control
    QString m_passbookPdf;
};

} // namespace vonu
