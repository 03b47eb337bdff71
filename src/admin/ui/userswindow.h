#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vonu {

class EmployeeListModel;

// "จัดระดับการเข้าถึงข้อมูล" (set_level): the employees and their rights. The grid lists them in code
// order; the boxes below show the current one and are saved back into it, or into a new row after
// "เพิ่ม". Passwords are typed masked and stored hashed; an empty password box keeps the stored one.
class UsersWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UsersWindow(QWidget *parent = nullptr);
    // Not shown for a tools right of "ไม่อนุญาต" (toolRightLetsOpen).
    void setVisible(bool visible) override;

    void add();           // Command1 "เพิ่ม": empty boxes, every right "ไม่อนุญาต", no supervisor tick
    bool save();          // Command3 "จัดเก็บ"
    void askDelete();     // Command2 "ลบ": shows the question panel
    void confirmDelete(); // Command8 "ใช่"
    void openSearch();    // Command4 "ค้นหา"
    void find();          // Command13 "Find"
    void findNext();      // Command12 "Next"
    void closePanels();   // Command11, Command7

    bool isAdding() const { return m_adding; }
    int currentRow() const;
    QTableView *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload(qint64 selectKey);
    void showRow(int row);
    void setMainButtonsEnabled(bool enabled);
    // Searches forward from `from` for the key chosen in the search panel; "Not found" when
    // nothing is left.
    void searchFrom(int from);

    EmployeeListModel *m_model;
    QTableView *m_grid;
    QLineEdit *m_code, *m_name, *m_password;
    QComboBox *m_policy, *m_card, *m_tool, *m_blacklist, *m_bk, *m_rs, *m_sp1;
    QCheckBox *m_admin;
    QList<QPushButton *> m_mainButtons;
    QFrame *m_searchPanel, *m_deletePanel;
    QPushButton *m_keepButton; // the question panel's "ไม่ใช่"
    QComboBox *m_searchKey;
    QLineEdit *m_searchText;
    QList<QWidget *> m_enterOrder;
    bool m_adding = false;
};

} // namespace vonu
