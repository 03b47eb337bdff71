#pragma once

#include "settingsbindings.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QGroupBox;
class QButtonGroup;
class QRadioButton;

namespace vonu {

// "ปรับแต่งค่าเริ่มต้น" (set_config): edits the settings row of the loan database, opens the
// penalty step tables and the examples workbook. Closing it by its close box stores nothing.
class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget *parent = nullptr);
    // Not shown for a tools right of "ไม่อนุญาต" (toolRightLetsOpen).
    void setVisible(bool visible) override;

    // "จัดเก็บ": stores what changed and closes. A box holding a value no lender means (one
    // stored so before included), or a failed update, is reported and stores nothing; the window
    // then stays open with the user's edits, the focus in the box refused. Returns whether it
    // stored.
    bool save();
    // Opens interes_cal.xls of the data folder with the desktop's opener; "ไม่พบไฟล์" when missing.
    void openExamplesWorkbook();

private:
    QGroupBox *taxPanel();
    QGroupBox *methodPanel();
    QGroupBox *generalPanel();
    QGroupBox *chargesPanel();
    QGroupBox *witnessPanel();
    QGroupBox *otherPanel();
    QGroupBox *familyPanel(bool bank);
    QGroupBox *receiptPanel();

    QLineEdit *box(const QString &name, const QString &column, SettingsBindings::Kind kind, const QString &caption,
                   int widthChars = 8);
    QCheckBox *check(const QString &name, const QString &caption, const QString &column);
    QRadioButton *option(const QString &name, const QString &caption);
    // Enables the family's "ตาราง" buttons and disables its percent boxes while its tick box is set.
    void switchFamily(bool bank);
    // Ties the family's table tick box (Bank 0, Finance 1) to its percentage option; after the load.
    void tiePenaltyTicks(int family);

    SettingsBindings m_bindings;
    QList<QPushButton *> m_tableButtons[2]; // Bank, Finance
    QList<QLineEdit *> m_percentBoxes[2];
    QCheckBox *m_tableCheck[2] = {};
    QRadioButton *m_perDayOption[2] = {};  // "บาท/วัน"
    QRadioButton *m_percentOption[2] = {}; // "%ต่อปีของยอดค้าง"
    QCheckBox *m_backupAlert = nullptr;
    QLineEdit *m_backupDays = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace vonu
