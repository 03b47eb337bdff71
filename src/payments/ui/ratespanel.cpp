/*
 * Builds the rates frame: nine read-only boxes, each beside its caption in a grid, with the
 * penalty rate's cell able to switch to a "ตาราง" button. showContract fills the boxes from a
 * ContractDisplay and picks which penalty unit and which penalty cell page are shown. The button's
 * click is passed on as penaltyTableRequested.
 */
#include "ratespanel.h"

#include "common/ui/formwidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace vonu {

RatesPanel::RatesPanel(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame10"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    static const char16_t *const Captions[9] = {u"อัตราดอกเบี้ย",    u"ค่าธรรมเนียมเงินกู้",  u"ค่าปรับ",
                                                u"ค่าติดตามทวงถาม", u"ทวงถามทางไปรษณิย์", u"ค่ายื่น Notice",
                                                u"อื่นๆ 1",         u"ยื่นฟ้องศาลที่จังหวัด",  u"ผู้รับมอบอำนาจ"};
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 9; ++i) {
        m_rates[i] = new QLineEdit(this);
        // The boxes are named T(57) to T(65) in order, so index 2 is T(59), the penalty rate.
        m_rates[i]->setObjectName(QStringLiteral("T(%1)").arg(57 + i));
        m_rates[i]->setReadOnly(true);
        auto *caption = new QLabel(QString::fromUtf16(Captions[i]), this);
        formwidgets::nameBoxByLabel(caption, m_rates[i]);
        grid->addWidget(caption, i, 0);
        // The penalty box goes into the stacked cell below rather than straight into the grid.
        if (i != 2)
            grid->addWidget(m_rates[i], i, 1);
    }
    auto *tableButton = formwidgets::namedButton(QStringLiteral("Command48"), QStringLiteral("ตาราง"), this);
    m_penaltyCell = new QStackedWidget(this);
    // Page 0 is the rate box and page 1 is the table button, which is how showContract chooses
    // between them by index.
    m_penaltyCell->addWidget(m_rates[2]);
    m_penaltyCell->addWidget(tableButton);
    // The stack takes the box's size policy so the penalty row stretches like the other rows.
    m_penaltyCell->setSizePolicy(m_rates[2]->sizePolicy());
    grid->addWidget(m_penaltyCell, 2, 1);

    auto *yearUnit = formwidgets::captionLabel(QStringLiteral("% ต่อ ปี"), this, QStringLiteral("Label24"));
    auto *monthUnit = formwidgets::captionLabel(QStringLiteral("% ต่อเดือน"), this, QStringLiteral("Label23"));
    m_percentUnit = formwidgets::captionLabel(QStringLiteral("%ของยอดค้าง"), this, QStringLiteral("Label26"));
    m_percentUnit->hide();
    m_bahtUnit = formwidgets::captionLabel(QStringLiteral("บาท ต่อวัน"), this, QStringLiteral("penaltyBahtUnit"));
    m_bahtUnit->hide();
    m_asTable = new QCheckBox(this);
    m_asTable->setObjectName(QStringLiteral("Check5"));
    // The checkbox only mirrors the contract's step-table setting and cannot be changed here.
    m_asTable->setEnabled(false);
    m_asTable->setToolTip(tableButton->text());
    grid->addWidget(yearUnit, 0, 2);
    grid->addWidget(monthUnit, 1, 2);
    grid->addWidget(m_percentUnit, 2, 2);
    grid->addWidget(m_bahtUnit, 2, 2);
    grid->addWidget(m_asTable, 2, 3);
    // Both unit labels share cell (2, 2) and only one is shown at a time. The column is sized to
    // the wider one so the grid does not shift when they swap.
    grid->setColumnMinimumWidth(2, std::max(m_percentUnit->sizeHint().width(), m_bahtUnit->sizeHint().width()));

    connect(tableButton, &QPushButton::clicked, this, &RatesPanel::penaltyTableRequested);
    formwidgets::offerCurrentPageOnly(m_penaltyCell);
}

void RatesPanel::showContract(const ContractDisplay &c)
{
    const QString texts[9] = {c.interestRate, c.feeRate,   c.penaltyRate,   c.followRate,    c.letterRate,
                              c.noticeRate,   c.otherRate, c.courtProvince, c.representative};
    for (int i = 0; i < 9; ++i) {
        m_rates[i]->setText(texts[i]);
        // Setting the cursor to 0 makes a long value show from its start rather than its end.
        m_rates[i]->setCursorPosition(0);
    }
    // A percentage penalty shows "%ของยอดค้าง", and any other penalty shows the baht-per-day unit.
    m_percentUnit->setVisible(c.penaltyPercent);
    m_bahtUnit->setVisible(!c.penaltyPercent);
    m_asTable->setChecked(c.penaltyAsTable);
    m_penaltyCell->setCurrentIndex(c.penaltyAsTable ? 1 : 0);
}

QString RatesPanel::penaltyRateText() const
{
    return m_rates[2]->text();
}

} // namespace vonu
