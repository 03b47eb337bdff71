#pragma once

#include "formbox.h"

#include <QGroupBox>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace vonu {

struct PartyDetails;

// One party of a contract: the borrower (`Frame2`, boxes `T1_0` to `T1_8`), the first
// guarantor (`Frame3`, `T2_1` to `T2_7`) or the second (`Frame6`, `T3_1` to `T3_7`). Boxes 1 to
// 7 hold the customer code, the name line, the age, the citizen ID, the phones, the address and
// other details; the borrower's hidden boxes 0 and 8 his first and last name. The boxes hold
// text only: a pick in the customer window or a lookup fills them, a save copies them.
class PartyPanel : public QGroupBox
{
    Q_OBJECT
public:
    enum class Party { Borrower, Guarantor1, Guarantor2 };

    explicit PartyPanel(Party party, QWidget *parent = nullptr);

    Party party() const { return m_party; }
    // The text of box `index` (0 and 8: the borrower's only).
    QString text(int index) const;
    void setText(int index, const QString &text);
    // Empties boxes 1 to 7 (the borrower's first and last name stay).
    void clear();
    // Every box a customer row fills: 1 to 6 and the borrower's first and last name, so the
    // stored name columns always belong to one person. Box 7, typed by the user, stays.
    void fill(const PartyDetails &party);
    // Keeps the code and citizen ID boxes as they stand, as the person the panel shows (a fill
    // keeps them itself; the window after a load, a new contract or a save).
    void keepKeys();
    // The code box (1) or the citizen ID box (4) back to what keepKeys() kept, not as typed
    // since: a lookup that found nobody leaves no typed key beside another person's names.
    void restoreKey(int index);
    // Empties the boxes a customer row fills but box `keep` (the key a customer is about to be
    // added under; -1 for none): none of the previous person's boxes stays.
    void emptyAllBut(int keep);

    // "ค้นหาเพื่อมาใส่": pick the party in the customer window.
    QAbstractButton *pickButton() const { return m_pick; }
    // "สแกนจากบัตร": the ID-card window (borrower and first guarantor only).
    QAbstractButton *cardButton() const { return m_card; }
    // The picture button that shows the party's customer record.
    QAbstractButton *detailButton() const { return m_detail; }
    // The borrower's "หา" buttons by code, name and ID, and his first-name list over the name box.
    QAbstractButton *findButton(int index) const;
    QComboBox *nameList() const { return m_nameList; }
    // Shows the name list in the name box's place, or the name box again (its drop-downs closed).
    void showNameList(bool shown);
    void closeNameDropDowns();
    // Widens the name list's drop-downs (its own and the one a typed name drops down) to its
    // widest item, so that namesakes show the code and citizen ID that tell them apart.
    void fitNameDropDowns();

    // Box `index` (0 and 8: the borrower's only; else the empty box).
    FormBox box(int index) const;

private:
    Party m_party;
    FormBox m_boxes[9] = {}; // T1(0) to T1(8), T2(1) to T2(7), T3(1) to T3(7)
    QAbstractButton *m_pick = nullptr;
    QAbstractButton *m_card = nullptr;
    QAbstractButton *m_detail = nullptr;
    QAbstractButton *m_find[3] = {};
    QComboBox *m_nameList = nullptr;
    QString m_heldKeys[5]; // the code (1) and ID (4) boxes as keepKeys() found them
};

} // namespace vonu
