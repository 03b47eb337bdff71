#pragma once

#include "common/ui/offeredframe.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vonu {

// The confirm panel (Frame8) "ยืนยันความถูกต้องก่อนออกใบเสร็จ": the total and the next due date,
// how the money was paid (cash, cheque or transfer, with bank and number for the last two), and
// the button that issues the receipt.
class ConfirmPanel : public OfferedFrame
{
    Q_OBJECT

public:
    // Opens centred over `over` (the payment panel), a sibling inside `parent`.
    ConfirmPanel(QWidget *over, QWidget *parent);

    // Shows the panel on cash with `total` and `nextDue`; the bank boxes keep what was typed.
    void open(const QString &total, const QString &nextDue);
    // Hides the panel and empties the total and date captions.
    void close();

    QString payKind() const;  // Label20: "เงินสด", "เช็ค" or "โอนเงิน"
    QString bank() const;     // Text23
    QString chequeNo() const; // Text24
    QPushButton *issueButton() const { return m_issue; }

signals:
    void changeRequested(); // Command31 "เปลี่ยน"
    void issueRequested();  // Command15 "ออกใบเสร็จ"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(QRadioButton *kind);
    void place();

    QWidget *m_over;
    QLabel *m_total;                              // Label18
    QLabel *m_nextDue;                            // Label19
    QRadioButton *m_cash, *m_cheque, *m_transfer; // Option3, Option4, Option5
    QLabel *m_kind;                               // Label20
    QLabel *m_bankLabel;                          // Label11 "ธนาคาร"
    QLineEdit *m_bank;                            // Text23
    QLabel *m_numberLabel;                        // Label16 "เช็คเลขที่/Ref. No"
    QLineEdit *m_number;                          // Text24
    QPushButton *m_change;                        // Command31
    QPushButton *m_issue;                         // Command15
};

} // namespace vonu
