#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vonu {

// "ชื่อ - ที่อยู่บริษัท" (Company): the lender's name, address, telephone, fax, tax number, kind
// (juristic person or individual) and authorised representative, kept in the settings rows of
// both databases. A box left empty never clears its column.
class CompanyWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyWindow(QWidget *parent = nullptr);
    // Not shown for a tools right of "ไม่อนุญาต" (toolRightLetsOpen).
    void setVisible(bool visible) override;

    // "จัดเก็บ": writes the customer database's row, then the loan database's, each once
    // (CompanyCopies::store), and closes. A save that is not whole says which copy holds the
    // details and keeps the window open, its typing kept, for the next save to complete the
    // rest. Returns whether both copies hold them.
    bool save();

private:
    void showKind(bool juristic);

    QLabel *m_nameLabel;                            // Label2
    QLabel *m_representativeLabel;                  // Label1
    QLineEdit *m_representative;                    // Text9
    QRadioButton *m_juristic;                       // Option1
    QRadioButton *m_individual;                     // Option2
    QList<std::pair<QLineEdit *, QString>> m_boxes; // box and column, in the order they are copied
};

} // namespace vonu
