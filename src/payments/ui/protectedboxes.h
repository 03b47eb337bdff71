#pragma once

#include <QObject>

#include <set>

class QLabel;
class QLineEdit;
class QMenu;

namespace vonu {

class PasswordPanel;
class PaymentPanelView;

// The payment panel's protected boxes. A double-click on a caption of the panel first locks
// every group again (the receipt date excepted: once unlocked it stays so while the window is
// open); then, for a supervisor, it unlocks the caption's group at once, and for anyone else it
// opens the password panel, whose OK unlocks the group when the password is an administrator's
// (an employee whose admin flag is set). A group unlocked that way counts where the boxes are
// read (unlocked()), not only on screen. From the keyboard, F2 anywhere in the panel opens a menu
// of the five protected captions (the focused box's own first); choosing one acts as its
// double-click.
class ProtectedBoxes : public QObject
{
    Q_OBJECT

public:
    enum class Group { None, Dues, ArrearsDues, Operator, ReceiptNo, ReceiptDate };

    ProtectedBoxes(PaymentPanelView *view, PasswordPanel *password, QObject *parent = nullptr);

    // Unlocked by a supervisor's login or an administrator's password.
    bool unlocked(Group group) const;
    // The due copies shown lie over the left half of their boxes, wherever the layout put them.
    void placeDueBoxes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void captionDoubleClicked(Group group);
    void openKeyMenu();
    void passwordEntered();
    void lockAll();
    void unlock(Group group, bool toggle);
    void showDues(QLineEdit *const *boxes, int count, bool shown);

    PaymentPanelView *m_view;
    PasswordPanel *m_password;
    std::set<Group> m_unlocked;
    Group m_asked = Group::None; // the caption the password panel was opened for (CallerTag)
    QMenu *m_keyMenu;            // the protected captions, for F2
};

} // namespace vonu
