/*
 * Builds a card-shaped panel: a grid of mouse-selectable labels with captions, a fixed-size photo
 * box and a barcode picture, on a light-blue filled background. showTexts fills every label from
 * one IdCardTexts, while showPhoto and showBarcode each replace one picture. clear runs showTexts
 * with empty texts and drops both pictures. snapshot renders whatever the labels and pictures hold
 * at that moment, so the barcode has to be shown before a snapshot that should contain it.
 */
#include "idcardpanel.h"

#include "idcardbarcode.h"

#include "common/ui/formwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace vonu {

namespace {

// The photo box in pixels. showPhoto scales into it keeping the aspect ratio, so a 240×300 image
// becomes 120×150 and a 300×300 one becomes 120×120.
constexpr int PhotoWidth = 120;
constexpr int PhotoHeight = 150;
// Passed to RotatedCode39 both when reserving the barcode label's minimum size and when drawing,
// so the reserved room matches a drawn 13-character ID.
constexpr int BarLength = 40;

// The object names given here are the ones listed beside the members in the header; every label
// starts empty and is parented to the panel.
QLabel *field(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

IdCardPanel::IdCardPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::Box);
    // Without auto-fill the Window colour set below would not be painted, and the panel and its
    // grabbed snapshot would show the parent's background.
    setAutoFillBackground(true);
    QPalette card = palette();
    card.setColor(QPalette::Window, QColor(0xEE, 0xF4, 0xFB));
    card.setColor(QPalette::WindowText, Qt::black);
    setPalette(card);

    nationalId = field("LabelNationalID", this);
    QFont big = nationalId->font();
    // Both the ID and the Thai name use this font: a 9 pt base becomes 11.7 pt and bold.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    nationalId->setFont(big);
    thaiName = field("LabelThaiName", this);
    thaiName->setFont(big);
    englishTitle = field("Label4", this);
    englishFirst = field("Label2", this);
    englishLast = field("Label3", this);
    birthThai = field("Label6", this);
    birthEnglish = field("Label8", this);
    age = field("Label14", this);
    sex = field("LabelSex", this);
    address = field("LabelAddress", this);
    address->setWordWrap(true);
    issuePlace = field("LabelIssuePlace", this);
    issueThai = field("Label10", this);
    issueEnglish = field("Label11", this);
    expiryThai = field("Label12", this);
    expiryEnglish = field("Label13", this);
    requestNo = field("Label15", this);
    barcodeText = field("Label16", this);
    photo = field("ImagePhoto", this);
    photo->setFixedSize(PhotoWidth, PhotoHeight);
    photo->setFrameShape(QFrame::Box);
    photo->setAlignment(Qt::AlignCenter);
    barcode = field("Picture1", this);
    // Room for a citizen ID's barcode and a two-line address from the start, so the window
    // keeps its size when a card is read.
    barcode->setMinimumSize(RotatedCode39(QStringLiteral("0000000000000"), BarLength).size() + QSize(8, 8));
    barcode->setAlignment(Qt::AlignCenter);
    // Two line spacings keep a wrapped two-line address from growing the panel after a card is
    // read.
    address->setMinimumHeight(2 * address->fontMetrics().lineSpacing());
    address->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Columns 0 and 2 hold captions and columns 1 and 3 hold values; single-value rows span
    // columns 1–3, the photo sits in column 4 and the barcode in column 5.
    auto *grid = new QGridLayout(this);
    const auto caption = [this](const QString &text) { return formwidgets::captionLabel(text, this); };
    auto *englishName = new QHBoxLayout;
    englishName->addWidget(englishTitle);
    englishName->addWidget(englishFirst);
    englishName->addStretch();
    int row = 0;
    grid->addWidget(caption(QStringLiteral("เลขประจำตัวประชาชน")), row, 0);
    grid->addWidget(nationalId, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("ชื่อตัวและชื่อสกุล")), row, 0);
    grid->addWidget(thaiName, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Name")), row, 0);
    grid->addLayout(englishName, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Last name")), row, 0);
    grid->addWidget(englishLast, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("เกิดวันที่")), row, 0);
    grid->addWidget(birthThai, row, 1);
    grid->addWidget(caption(QStringLiteral("อายุ:")), row, 2);
    grid->addWidget(age, row++, 3);
    grid->addWidget(caption(QStringLiteral("Date of Birth")), row, 0);
    grid->addWidget(birthEnglish, row, 1);
    grid->addWidget(caption(QStringLiteral("เพศ:")), row, 2);
    grid->addWidget(sex, row++, 3);
    grid->addWidget(caption(QStringLiteral("ที่อยู่")), row, 0, Qt::AlignTop);
    grid->addWidget(address, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("สถานที่ออกบัตร:")), row, 0);
    grid->addWidget(issuePlace, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("วันออกบัตร")), row, 0);
    grid->addWidget(issueThai, row, 1);
    grid->addWidget(caption(QStringLiteral("วันบัตรหมดอายุ")), row, 2);
    grid->addWidget(expiryThai, row++, 3);
    grid->addWidget(caption(QStringLiteral("Date of Issue")), row, 0);
    grid->addWidget(issueEnglish, row, 1);
    grid->addWidget(caption(QStringLiteral("Date of Expiry")), row, 2);
    grid->addWidget(expiryEnglish, row++, 3);
    // The request number and the barcode text share the last row with no captions.
    grid->addWidget(requestNo, row, 0, 1, 2);
    grid->addWidget(barcodeText, row++, 2, 1, 2);
    // The photo spans the first six rows (ID through English birth date).
    grid->addWidget(photo, 0, 4, 6, 1, Qt::AlignTop | Qt::AlignHCenter);
    // By here row is 11, one past the last row, so the barcode spans the whole height.
    grid->addWidget(barcode, 0, 5, row, 1);
    // Extra width goes only to the two value columns; captions, photo and barcode keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

// Sets all 17 text labels and leaves both pictures untouched; an IdCardTexts of empty strings
// blanks every one.
void IdCardPanel::showTexts(const IdCardTexts &texts)
{
    nationalId->setText(texts.nationalId);
    thaiName->setText(texts.thaiName);
    englishFirst->setText(texts.englishFirst);
    englishLast->setText(texts.englishLast);
    englishTitle->setText(texts.englishTitle);
    birthThai->setText(texts.birthThai);
    birthEnglish->setText(texts.birthEnglish);
    issueThai->setText(texts.issueThai);
    issueEnglish->setText(texts.issueEnglish);
    expiryThai->setText(texts.expiryThai);
    expiryEnglish->setText(texts.expiryEnglish);
    address->setText(texts.address);
    sex->setText(texts.sex);
    age->setText(texts.age);
    issuePlace->setText(texts.issuePlace);
    requestNo->setText(texts.requestNo);
    barcodeText->setText(texts.barcode);
}

void IdCardPanel::clear()
{
    // A default IdCardTexts holds only empty strings.
    showTexts({});
    photo->clear();
    barcode->clear();
}

void IdCardPanel::showPhoto(const QImage &picture)
{
    photo->setPixmap(QPixmap::fromImage(picture.scaled(PhotoWidth, PhotoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void IdCardPanel::showBarcode(const QString &citizenId)
{
    // Replaces any earlier barcode pixmap.
    barcode->setPixmap(QPixmap::fromImage(RotatedCode39(citizenId, BarLength)));
}

QImage IdCardPanel::snapshot()
{
    // grab renders the frame and its children as they show now, so a snapshot taken before
    // showBarcode lacks the barcode.
    return grab().toImage();
}

} // namespace vonu
