#pragma once

#include "payments/store/contractfinder.h"

#include "common/ui/offeredframe.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vonu {

class CardPoll;

// The payment window's contract search (Frame3): a key, a value from the listed contracts'
// values, Find and Find Next, the open/closed switch, and the ID-card poll for the citizen-ID
// key. A hit is only announced; the window shows the contract. The search keeps its own last
// criterion and hit, so nothing another window or action leaves behind changes what Find Next
// searches.
class ContractSearchPanel : public OfferedFrame
{
    Q_OBJECT

public:
    explicit ContractSearchPanel(QWidget *parent = nullptr);

    bool openContractsListed() const;
    // Whether the last search found a contract; leaving the panel closes the window when not.
    bool found() const { return m_found; }
    void focusKey();
    // "ออก": leaves the panel (Escape presses it wherever the focus is in the window).
    QPushButton *leaveButton() const { return m_leave; }
    // Stops the card poll (the panel is left or the window closes).
    void stopPoll();

signals:
    void searchStarted();
    void contractFound(const QString &policyNo);
    void leaveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<SearchKey> chosenKey() const;
    void keyChosen();
    void find();
    void findNext();
    void switchList();
    void cardRead(const QString &citizenId);
    void hit(const ContractFinder::Hit &hit, SearchKey key, const QString &value);
    // A search without a hit; `asError` titles the message "พบข้อผิดพลาด" with the critical icon.
    void miss(const QString &message, bool asError = false);

    ContractFinder m_finder;
    QComboBox *m_key;         // Combo1
    QComboBox *m_value;       // Combo3
    QLineEdit *m_valueCopy;   // Text11 (hidden)
    QPushButton *m_find;      // Command13
    QPushButton *m_findNext;  // Command39
    QPushButton *m_leave;     // Command11
    QRadioButton *m_open;     // Option9
    QRadioButton *m_closed;   // Option10
    QProgressBar *m_progress; // PG1
    CardPoll *m_cardPoll;     // Timer1

    bool m_found = false;
    std::optional<SearchKey> m_lastKey;
    QString m_lastValue;
    QString m_lastHit; // the contract number of the last hit, where Find Next goes on
};

} // namespace vonu
