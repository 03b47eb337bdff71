#pragma once

#include "customers/customerfilter.h"

#include "common/ui/offeredframe.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vonu {

class CustomerWindow;

// The customer window's filter panel (Frame6) and, inside it, the advanced panel (Frame9) of a
// chain of conditions. Applying narrows the window's list and sets ListSelectionFormula to the
// same condition, so the reports print the customers the list shows; a filter that fails
// changes neither.
class FilterPanel : public OfferedFrame
{
    Q_OBJECT
public:
    explicit FilterPanel(CustomerWindow &window, QWidget *parent = nullptr);

    QComboBox *columns() const { return m_columns; }
    QComboBox *value() const { return m_value; }
    QString heldColumn() const;   // Text3
    QString operatorText() const; // Label2
    QString chainText() const;    // Text7
    QString chainFormula() const; // Text11
    bool advancedShown() const;

    // Command6: lists the 21 entries, none chosen; the rest keeps its state.
    void open();
    // The user fields' captions changed: the entries listed show the new ones, the chosen one stays.
    void showUserCaptions();
    void chooseEntry(int index); // Combo2
    void nextOperator();         // Command40
    void apply();                // Command26
    void toggleAdvanced();       // Command42
    void addToChain();           // Command35
    void addAnd();               // Command37
    void addOr();                // Command39
    void clearChain();           // Command36
    void applyChain();           // Command38

private:
    Result<CustomerFilter::Rendered> current() const;
    void showChain();

    CustomerWindow &m_window;
    QComboBox *m_columns;       // Combo2
    QLineEdit *m_held;          // Text3, hidden
    QLabel *m_operator;         // Label2
    QComboBox *m_value;         // Combo13
    QFrame *m_advanced;         // Frame9
    QPlainTextEdit *m_chainSql; // Text7
    QLineEdit *m_chainFormula;  // Text11, hidden
    CustomerFilter::Chain m_chain;
};

} // namespace vonu
