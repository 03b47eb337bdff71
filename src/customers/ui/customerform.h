#pragma once

#include "customers/customerrow.h"
#include "customers/store/lookuptablemodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vonu {

class DoubleClickLabel;
class LookupStore;

// The customer window's record-entry panel (Frame2): the boxes of the current customer in the
// described rows, each bound to its column, the hidden boxes that carry the columns nobody types,
// the date boxes with their pickers, the province → district → sub-district → postcode cascade,
// the prefix's sex, the ID check, the spouse panel and the Enter order. It shows a row and reads
// the boxes back; storing is the window's. Each control is a member with its described name in
// the comment; the objectName spells a control array's index as "T_8" for T(8).
class CustomerForm : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerForm(const QSqlDatabase &customers, QWidget *parent = nullptr);

    // Fills the lookup lists of the boxes (groups, statuses, provinces, prefixes; months and
    // education levels). Throws DbFailure.
    void fillLists();
    // Reads again the lists that come from `table` (for the postal codes: the provinces, and the
    // districts and sub-districts as the last pick or "All" filled them), each box keeping its
    // text and the row's Bangkok flag. Throws DbFailure.
    void refillLists(LookupTableModel::Table table);
    // The captions of user fields 1 to 5 (labels Label6(1) to Label6(5)).
    void setUserCaptions(const QStringList &captions);
    QString userCaption(int field) const;
    QStringList userCaptions() const; // fields 1 to 5

    // Binds a box that stands outside the panel (the note Text1) to its column.
    void bind(const QString &column, QWidget *box);

    // The record display: the row's values in the boxes, the dates in T(11) and T(16) with their
    // pickers (today's date in a picker when there is none).
    void showRow(const CustomerRow &row);
    // No current customer (an empty list, or past its end): empty boxes that take no input.
    void showNoRow();
    bool hasRow() const { return m_hasRow; }
    // The row as it was read for showRow: what a save may write over.
    const CustomerRow &shownRow() const { return m_row; }
    // The row shown, with the boxes' texts in its bound columns (an empty box keeps a missing
    // value missing).
    CustomerRow read() const;
    QString birthdayText() const;
    QString user5Text() const;
    // True when a box no longer shows what the row holds.
    bool isChanged() const;

    // The boxes in the order Enter (and Tab) moves through them.
    QList<QWidget *> enterOrder() const;

    // The hidden "Correct All Address" and the other handlers the window calls.
    void checkCitizenId();
    void copyBusinessAddress(QLabel *caption);

    // Code and group.
    QLineEdit *code;  // T(8) C_code
    QComboBox *group; // Combo6 class
    // Prefix, sex and the spouse panel's button.
    QComboBox *prefix;         // Combo3 C_prename
    QLineEdit *sex;            // T(5) sex
    QPushButton *spouseButton; // Command29 "Spouse"
    QLineEdit *name;           // T(9) C_name
    QLineEdit *surname;        // T(10) C_Sname
    // Birthday, age and status; a double-click on the caption recomputes every age.
    DoubleClickLabel *agesCaption; // Label1(0)
    QLineEdit *birthday;           // T(11) birthday, written by Save
    QDateEdit *birthdayPicker;     // DTPicker1
    QLineEdit *age;                // T(2) C_age
    QComboBox *status;             // Combo5 marrital
    QComboBox *birthMonth;         // Combo8 month_birth
    QComboBox *education;          // Combo4 education
    QLineEdit *citizenId;          // T(23) C_ID
    QPushButton *checkId;          // Command30 "Check"
    // The address; a double-click on a Label1 caption copies the business's own address part.
    QLineEdit *houseNo;                   // T(13) C_address
    QLineEdit *village;                   // T(14) C_moo
    QLineEdit *soi;                       // T(3) C_soi
    DoubleClickLabel *roadCaption;        // Label1(5)
    QLineEdit *road;                      // T(15) C_road
    DoubleClickLabel *subDistrictCaption; // Label1(6)
    QComboBox *subDistrict;               // Combo11 C_tumbol
    QPushButton *allSubDistricts;         // Command45 "All"
    DoubleClickLabel *districtCaption;    // Label1(7)
    QComboBox *district;                  // Combo10 C_Ampor
    QPushButton *allDistricts;            // Command44 "All"
    DoubleClickLabel *provinceCaption;    // Label1(17)
    QComboBox *province;                  // Combo9 C_Province
    QLineEdit *zip;                       // T(12) zip
    QLineEdit *homePhone;                 // T(0) C_HP
    QLineEdit *mobile;                    // T(19) C_MP
    QLineEdit *fax;                       // T(22) C_FAX
    // User fields 1 to 5: captions Label6(1) to Label6(5); user4 holds a number, user5 a date.
    QLabel *userLabel[5];   // Label6(1) .. Label6(5)
    QLineEdit *user[4];     // T(4) user1, T(1) user2, T(6) user3, T(7) user4
    QLineEdit *user5;       // T(16) user5, written by Save
    QDateEdit *user5Picker; // DTPicker2
    QLineEdit *email;       // T(21) email
    // The spouse panel, shown and hidden by its button.
    QFrame *spousePanel;   // Frame8
    QLineEdit *spouse;     // T(24) spouse
    QLineEdit *spouseJob;  // T(25) spouse_occ
    QLineEdit *spouseNote; // Text6 spouse_detail
    // Hidden boxes: columns the user does not type, carried with the row.
    QLineEdit *cityCall;     // Text15 city_call
    QLineEdit *addressLine1; // Text22 Full_address1
    QLineEdit *addressLine2; // Text23 Full_address2
    QLineEdit *addressLine3; // Text24 Spare3
    QLineEdit *nameLine;     // Text25 Spare2
    QLineEdit *image[3];     // Text8, Text9, Text12: image1 .. image3
    QLineEdit *imageDate[3]; // Text16, Text17, Text18: dt_im1 .. dt_im3
    QLineEdit *workbookFile; // Text4 Excel_file
    QLineEdit *workbookName; // Text5 Excel_name

signals:
    // Double-click on Label1(0): recompute every age.
    void recomputeAgesRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lineBox(const QString &objectName, QWidget *parent);
    QComboBox *valueBox(const QString &objectName);
    QDateEdit *datePicker(const QString &objectName);
    DoubleClickLabel *actionCaption(const QString &objectName, const QString &text);
    QWidget *row(std::initializer_list<QWidget *> boxes, std::initializer_list<int> stretch = {});
    QLabel *addRow(QLabel *caption, QWidget *boxes, QWidget *namedBox);
    QLabel *addRow(const QString &caption, QWidget *boxes, QWidget *namedBox);
    void bindAll();
    QString boxText(QWidget *box) const;
    void setBoxText(QWidget *box, const QString &text);
    static QString shownText(const QString &column, const QVariant &value);

    void provincePicked();
    void districtPicked();
    void subDistrictPicked();
    void prefixPicked();
    using ListSource = std::function<QStringList(const LookupStore &)>;
    void listAll(QComboBox *combo, ListSource source);
    void refill(QComboBox *combo, const QStringList &values);
    void birthdayPicked();
    void birthdayEntered();
    void enterPressed(QWidget *from);

    QSqlDatabase m_db;
    CustomerRow m_row;
    bool m_hasRow = false;
    bool m_displaying = false;
    QList<std::pair<QString, QWidget *>> m_bound; // column, box
    // Where the district and sub-district lists were last filled from; none until filled.
    ListSource m_districtSource;
    ListSource m_subDistrictSource;
    QGridLayout *m_grid = nullptr;
};

} // namespace vonu
