/*
 * Builds and runs the print choice frame: five radio options whose group ids follow
 * ContractDocument, a hidden note under the guarantee option, and the print and leave buttons.
 * open() ties two options' state to refusal(), then sizes the frame and places it above the button
 * bar. print() asks chosen() and refusal() again before filling the report engine from
 * ContractPrintCall and the settings row. So the same refusal text both disables an option and
 * answers a print of a choice made before it became unavailable.
 */
#include "contractprintpanel.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/session.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"
#include "contracts/store/contractsettingsstore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vonu {

namespace {

// Shown as the note under the guarantee option, and by refusal() with an instruction to choose
// another document appended.
const QString NoGuarantor = QStringLiteral("สัญญานี้ไม่มีผู้ค้ำประกัน จึงไม่มีสัญญาค้ำประกันให้พิมพ์");

} // namespace

// Built hidden; leave and Escape only hide it, so the checked option is kept from one opening to
// the next.
ContractPrintPanel::ContractPrintPanel(const ContractPrintSources &sources, QWidget *window) : OfferedFrame(window), m_sources(sources)
{
    setObjectName(QStringLiteral("Frame9"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    QLabel *heading = formwidgets::captionLabel(QStringLiteral("พิมพ์สัญญา"), this, QStringLiteral("Label3"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    const char *const names[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
    const QString captions[] = {QStringLiteral("สัญญากู้ยืมเงิน"), QStringLiteral("สัญญาค้ำประกัน"), QStringLiteral("บันทึกข้อตกลง"),
                                QStringLiteral("การ์ดลูกหนี้ แบบที่1"), QStringLiteral("การ์ดลูกหนี้ แบบที่2")};
    // Each option's id equals its index, so chosen() turns checkedId() straight into a
    // ContractDocument.
    m_group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(captions[i], this);
        m_options[i]->setObjectName(QLatin1StringView(names[i]));
        m_group->addButton(m_options[i], i);
        layout->addWidget(m_options[i]);
        // The note goes in right after the guarantee option, so it sits directly beneath it.
        if (ContractDocument(i) == ContractDocument::Guarantee) {
            m_noGuarantor = formwidgets::captionLabel(NoGuarantor, this, QStringLiteral("LabelNoGuarantor"));
            m_noGuarantor->setWordWrap(true);
            m_noGuarantor->hide();
            layout->addWidget(m_noGuarantor);
        }
    }
    m_print = formwidgets::namedButton(QStringLiteral("Command19"), QStringLiteral("พิมพ์"), this);
    m_leave = formwidgets::namedButton(QStringLiteral("Command15"), QStringLiteral("ออก"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_leave);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &ContractPrintPanel::print);
    connect(m_leave, &QPushButton::clicked, this, &QWidget::hide);
    WindowKeys::pressOnEscape(this, m_leave);
    hide();
}

void ContractPrintPanel::open(const QWidget *buttonBar, const QWidget *collateralButton)
{
    // Hiding or disabling an option keeps an earlier choice of it; the print then refuses it.
    const bool secondCard = !refusal(ContractDocument::DebtorCard2);
    // Index 4 is the second debtor card, which is hidden outright, while the guarantee option
    // stays visible but disabled with its note shown.
    m_options[4]->setVisible(secondCard);
    m_options[4]->setEnabled(secondCard);
    const bool guarantee = !refusal(ContractDocument::Guarantee);
    m_options[int(ContractDocument::Guarantee)]->setEnabled(guarantee);
    m_noGuarantor->setVisible(!guarantee);
    // Resized first so that sizeHint below counts the note's visibility.
    adjustSize();
    const QWidget *window = parentWidget();
    const QPoint bar = buttonBar->mapTo(window, QPoint(0, 0));
    // The left edge is the bar's x in window coordinates, plus the collateral button's x inside
    // the bar, plus 1700 twips.
    const int left = bar.x() + collateralButton->x() + twipsToPixelsX(1700, window);
    const QSize size = sizeHint();
    // Clamped so the frame stays inside the window. For example, with an 800-pixel window and a
    // 300-pixel frame, left is held between 0 and 500. The bottom meets the bar's top, with the
    // top never above 0.
    setGeometry(std::clamp(left, 0, std::max(0, window->width() - size.width())), std::max(0, bar.y() - size.height()),
                size.width(), size.height());
    show();
    raise();
    // The earlier choice gets focus only while it is still visible; a hidden second card falls
    // back to the first option.
    if (QAbstractButton *checked = m_group->checkedButton(); checked && checked->isVisible())
        checked->setFocus();
    else
        m_options[0]->setFocus();
}

std::optional<QString> ContractPrintPanel::refusal(ContractDocument document) const
{
    if (document == ContractDocument::DebtorCard2 && m_sources.modeBox->text() != u"4")
        return QStringLiteral("การ์ดลูกหนี้ แบบที่2 ใช้กับสัญญาแบบ 4 เท่านั้น กรุณาเลือกเอกสารอื่น แล้วกดพิมพ์");
    if (document == ContractDocument::Guarantee && !m_sources.hasGuarantor())
        return NoGuarantor + QStringLiteral(" กรุณาเลือกเอกสารอื่น แล้วกดพิมพ์");
    return std::nullopt;
}

std::optional<ContractDocument> ContractPrintPanel::chosen() const
{
    const int id = m_group->checkedId();
    return id < 0 ? std::nullopt : std::optional(ContractDocument(id));
}

// "พิมพ์": the chosen document of the shown contract. The settings row is read at every print, so
// a change of the lender's kind, the number the documents show or the rates' display applies to
// the next one. A failure (a missing report file, a database error) is reported; the window stays.
void ContractPrintPanel::print()
{
    // The caller tag is set before any check, so a refused print sets it too.
    Session::handOver().callerTag = QStringLiteral("Koo_form");
    const QSize screen = screenSizeTwips();
    // The report window is sized to the screen less 300 twips across and 1000 twips down.
    m_engine.setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
    runTrapped(
        [&] {
            // Loaded inside runTrapped, so a database error is reported under ErrorTitle instead
            // of escaping print().
            const ContractSettings settings = ContractSettingsStore::load(Database::loan());
            m_engine.setConnect(QStringLiteral(";pwd= ") + Session::login().dbPwd);
            const std::optional<ContractDocument> document = chosen();
            if (!document) {
                // With nothing chosen, formula 1 is cleared and nothing is printed.
                m_engine.setFormula(1, QString());
                showMessage(QStringLiteral("กรุณาเลือกเอกสารที่จะพิมพ์ก่อน แล้วกดพิมพ์"));
                return;
            }
            // Checked again because a hidden or disabled option keeps an earlier check.
            if (const std::optional<QString> refused = refusal(*document)) {
                showMessage(*refused);
                return;
            }
            const ContractReportCall call = ContractPrintCall({.document = *document,
                                                               .policyNo = m_sources.policyNo->text(),
                                                               .refNo = m_sources.ownNumber->text(),
                                                               .assetShown = m_sources.assetShown->checkState() == Qt::Checked,
                                                               .taxType1 = m_sources.taxType1->isChecked(),
                                                               .comKon = settings.Com_Kon,
                                                               .policyUse = settings.Policy_use,
                                                               .showRate = settings.Show_rate});
            m_engine.setFormula(0, call.formula0);
            m_engine.setFormula(1, call.formula1);
            // The report path is the drive path and the call's file joined with no separator
            // added.
            m_engine.setReportFile(Session::login().drivePath + call.file);
            m_engine.setSelectionFormula(call.selection);
            m_engine.print(window());
        },
        ErrorTitle, Message::Icon::Critical);
}

} // namespace vonu
