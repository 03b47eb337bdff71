#pragma once

#include "mainmenurules.h"
#include "windowopener.h"

#include <QMainWindow>

class QPushButton;
class QMenu;
class QAction;

namespace vonu {

// "mainmenu": the strip at the top-left corner from which every other window is reached.
// Its buttons and menus follow the logged-in employee's rights at every activation.
class MainMenu : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainMenu(WindowOpener &opener, QWidget *parent = nullptr);

    // The caption for `today`: "โปรแกรมบริหารธุรกิจเงินกู้ … วันนี้ วันที่ " + ThaiDate.
    static QString caption(const QDate &today);

    // Switches buttons and menus by the rights (done at every activation).
    void applyGating();

    QPushButton *button(const QString &name) const;
    QAction *menuItem(const QString &name) const;
    QMenu *toolMenu() const { return m_toolMenu; }

signals:
    // The menu closed, every other window with it: the program ends.
    void exitRequested(int code);

protected:
    void changeEvent(QEvent *event) override;
    // "ออก", the title bar and Alt+F4 alike: every other window is closed first, as its own close
    // closes it (storing, asking or refusing as it does); one that stays open keeps the menu open
    // and the program running.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption, int leftTwips);
    QAction *addMenuItem(const QString &name, const QString &caption);
    void newLoan(ContractPeriod period);

    WindowOpener &m_opener;
    QMenu *m_toolMenu = nullptr;
    QAction *m_printerSettings = nullptr; // no menu item: a shortcut
};

} // namespace vonu
