#pragma once

#include "customers/customerrow.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace vonu {

class DoubleClickLabel;

// The customer window's record-entry panel (Frame2): the boxes of the current customer in the
// described rows, each bound to its column (T(8) C_code, Combo9 C_Province, ...), the hidden
// boxes that carry the columns nobody types (Text15 city_call, Text22 Full_address1, ...), the
// date boxes with their pickers, the province → district → sub-district → postcode cascade, the
// prefix's sex, the ID check, the spouse panel and the Enter order. It shows a row and reads the
// boxes back; storing is the window's.
class CustomerForm : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerForm(const QSqlDatabase &customers, QWidget *parent = nullptr);

    // Fills the lookup lists of the boxes (groups, statuses, provinces, prefixes; months and
    // education levels). Throws DbFailure.
    void fillLists();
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
    // The row shown, with the boxes' texts in its bound columns (an empty box keeps a missing
    // value missing).
    CustomerRow read() const;
    QString birthdayText() const;
    QString user5Text() const;
    // True when a box no longer shows what the row holds.
    bool isChanged() const;

    // The box of that objectName ("T(8)", "Combo9", "Text15", "DTPicker1").
    QWidget *box(const QString &name) const { return m_boxes.value(name); }
    QLineEdit *t(int index) const;        // T(index)
    QLineEdit *textBox(int number) const; // Text<number>: Text15 city_call, Text22 Full_address1, ...
    QComboBox *combo(int number) const;
    QLabel *label(const QString &name) const;
    // The boxes in the order Enter moves through them.
    static const QStringList &enterOrder();

    // The hidden "Correct All Address" and the other handlers the window calls.
    void checkCitizenId();
    void copyBusinessAddress(const QString &labelName);

signals:
    // Double-click on Label1(0): recompute every age.
    void recomputeAgesRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addT(int index);
    QComboBox *addCombo(int number);
    QWidget *row(std::initializer_list<QWidget *> boxes, std::initializer_list<int> stretch = {});
    void addRow(QWidget *label, QWidget *boxes);
    void bindAll();
    QString boxText(QWidget *box) const;
    void setBoxText(QWidget *box, const QString &text);
    static QString shownText(const QString &column, const QVariant &value);

    void provincePicked();
    void districtPicked();
    void subDistrictPicked();
    void prefixPicked();
    void listAll(QComboBox *combo, const QStringList &values);
    void birthdayPicked();
    void birthdayEntered();
    void enterPressed(QWidget *from);

    QSqlDatabase m_db;
    CustomerRow m_row;
    bool m_hasRow = false;
    bool m_displaying = false;
    QHash<QString, QWidget *> m_boxes;
    QList<std::pair<QString, QWidget *>> m_bound; // column, box
    QFrame *m_spouse = nullptr; // Frame8
    QGridLayout *m_grid = nullptr;
};

} // namespace vonu
