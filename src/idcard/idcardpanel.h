#pragma once

#include "idcardrecord.h"

#include <QFrame>

class QLabel;

namespace vonu {

// The card panel of the ID-card window (Frame2): the card holder's data laid out like the card,
// the photo, and the citizen ID as a barcode read from the bottom upward. Its picture is the
// snapshot the store keeps as the customer's first picture.
class IdCardPanel : public QFrame
{
    Q_OBJECT

public:
    explicit IdCardPanel(QWidget *parent = nullptr);

    void showTexts(const IdCardTexts &texts);
    // Empties every field, the photo and the barcode.
    void clear();
    void showPhoto(const QImage &photo);
    // Draws the barcode of Label16's citizen ID into Picture1, replacing what it showed.
    void showBarcode(const QString &citizenId);
    // The panel as it shows now, fields, photo and barcode drawn.
    QImage snapshot();

    QLabel *nationalId;    // LabelNationalID
    QLabel *thaiName;      // LabelThaiName
    QLabel *englishFirst;  // Label2
    QLabel *englishLast;   // Label3
    QLabel *englishTitle;  // Label4
    QLabel *birthThai;     // Label6
    QLabel *birthEnglish;  // Label8
    QLabel *issueThai;     // Label10
    QLabel *issueEnglish;  // Label11
    QLabel *expiryThai;    // Label12
    QLabel *expiryEnglish; // Label13
    QLabel *address;       // LabelAddress
    QLabel *sex;           // LabelSex
    QLabel *age;           // Label14
    QLabel *issuePlace;    // LabelIssuePlace
    QLabel *requestNo;     // Label15
    QLabel *barcodeText;   // Label16
    QLabel *photo;         // ImagePhoto
    QLabel *barcode;       // Picture1
};

} // namespace vonu
