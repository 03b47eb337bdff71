#pragma once

#include "admin/store/companydetails.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vonu {

// "ชื่อ - ที่อยู่บริษัท" (Company): the lender's name, address, telephone, fax, tax number, kind
// (juristic person or individual) and authorised representative: one record kept in the settings
// rows of both databases (CompanyDetails), read and written together. A box left empty never
// clears its column: it keeps what the window showed.
class CompanyWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyWindow(QWidget *parent = nullptr);
    // Not shown for a tools right of "ไม่อนุญาต" (toolRightLetsOpen).
    void setVisible(bool visible) override;

    // "จัดเก็บ": writes the details into both copies in one transaction (CompanyDetails::store),
    // only while they are as the window read them, and closes. Refused when they changed since:
    // says so, keeps the typing and offers to read them again. A failure is said at the action
    // boundary, the window open with its typing. Returns whether both copies hold the details.
    bool save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Reads both copies and shows them; copies that differ are shown as CompanyReading::shown
    // gives them, and said (now when the window is shown, else when it is).
    void load();
    QString differenceText() const;
    // Each column's value to store: the typed box, else what the window showed; the kind ticked.
    QVariantList typedValues() const;
    void showKind(bool juristic);

    QLabel *m_nameLabel;                            // Label2
    QLabel *m_representativeLabel;                  // Label1
    QLineEdit *m_representative;                    // Text9
    QRadioButton *m_juristic;                       // Option1
    QRadioButton *m_individual;                     // Option2
    QList<std::pair<QLineEdit *, int>> m_boxes; // box and its position in CompanyDetails::columns()
    CompanyReading m_read;                      // what the window stands on
    QVariantList m_shown;                       // each column's value as shown; empty until read
    QString m_untold;                           // copies that differ, to say when the window shows
    UnsettledWrite m_unsettled;                 // a save whose outcome could not be told
};

} // namespace vonu
