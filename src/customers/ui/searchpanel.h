#pragma once

#include "common/ui/offeredframe.h"

class QComboBox;
class QPushButton;
class QStringListModel;

namespace vonu {

class CustomerWindow;

// The customer window's search panel (Frame3): a key (Combo1), a value (Combo12), Find
// (Command13), Find Next (Command12) and the confirm button (Command11), which hands the current
// customer to the contract window when it asked for a pick ("bill_find1" to "bill_find3"), or
// else closes the panel.
class SearchPanel : public OfferedFrame
{
    Q_OBJECT
public:
    explicit SearchPanel(CustomerWindow &window, QWidget *parent = nullptr);

    QComboBox *keys() const { return m_keys; }
    QComboBox *value() const { return m_value; }

    // Command4: lists the eleven keys (the value box keeps its text).
    void open();
    // The user fields' captions changed: the keys listed show the new ones, the chosen one stays.
    void showUserCaptions();
    // A key chosen: the value box is emptied; from then on, typing three characters or more
    // offers up to `Suggestions` values of its column that hold the text (never the whole column).
    void chooseKey(int index);
    static constexpr int Suggestions = 20;
    QStringList suggestions() const;
    // Find from the first row; Find Next from the row after the current one.
    void find();
    void findNext();
    void confirm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(int from, bool setsPolicyFound);
    // Find by the code key; false when the code matches no customer at all.
    bool findCode();
    void suggest(const QString &typed);

    CustomerWindow &m_window;
    QComboBox *m_keys;  // Combo1
    QComboBox *m_value; // Combo12
    QStringListModel *m_suggestions = nullptr;
    QString m_keyColumn; // the chosen key's column
};

} // namespace vonu
