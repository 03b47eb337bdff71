#pragma once

#include "contracts/contractsearchkey.h"
#include "contracts/store/contractsearchstore.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vonu {

class CardPoll;

// The contract search window `FindPolicy` ("เปิดสัญญา"): finds a stored contract by one of five
// keys, or by the citizen ID of the Thai ID card in the reader, and opens it in the contract
// window with the panels the user's `Blacklist` right allows. Made by singleWindow(); its exit
// unloads it, so each opening starts afresh. Every contract, open or closed, is searched in the
// order it was stored; the open/closed choice only picks which values the value list offers.
class ContractSearchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ContractSearchWindow(QWidget *parent = nullptr);

    bool polling() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    std::optional<ContractSearchKey> chosenKey() const;
    ContractListing listing() const;
    void keyChosen();
    void find();
    void findNext();
    void cardRead(const QString &citizenId);
    // Opens the contract found, and remembers it as where Find Next goes on.
    void handOver(const ContractSearchStore::Hit &hit);

    ContractSearchStore m_store;
    QComboBox *m_key;         // Combo1
    QComboBox *m_value;       // Combo10
    QRadioButton *m_open;     // Option1 "สัญญาเปิด"
    QRadioButton *m_closed;   // Option2 "สัญญาปิด"
    QRadioButton *m_all;      // Option3 "ทั้งหมด"
    QPushButton *m_find;      // Command13 "Find"
    QPushButton *m_findNext;  // Command12 "Find Next"
    QPushButton *m_leave;     // Command11 "ออก"
    QFrame *m_progressFrame;  // Frame3
    QProgressBar *m_progress; // PG1
    CardPoll *m_cardPoll;     // Timer1
};

} // namespace vonu
