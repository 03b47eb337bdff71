#include "contractwindow.h"

#include "contractpanels.h"
#include "contractpartyboxes.h"
#include "partypanel.h"
#include "partypanellookup.h"
#include "picturerows.h"

#include "admin/accessright.h"
#include "admin/ui/penaltytables.h"
#include "common/messagetitles.h"
#include "common/session.h"
#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/numbers.h"
#include "common/sqlquery.h"
#include "common/storedflag.h"
#include "common/twips.h"
#include "contracts/amountlent.h"
#include "contracts/contractfields.h"
#include "contracts/contractload.h"
#include "contracts/contractterms.h"
#include "contracts/instalmentlink.h"
#include "contracts/newcontractdefaults.h"
#include "contracts/store/contractreader.h"
#include "contracts/store/contractsettingsstore.h"
#include "customers/ui/customerwindow.h"
#include "common/singlewindow.h"
#include "common/ui/formwidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vonu {

namespace {

const QString Edit = QStringLiteral("Edit");
constexpr int WidthTwips = 15540;
constexpr int HeightTwips = 9780;

// The value of a number box: the number its text begins with (0 for none).
double valueOf(const QLineEdit *box)
{
    return LeadingNumber(box->text());
}

bool sameForm(const ContractForm &a, const ContractForm &b)
{
    return a.texts == b.texts && a.ticks == b.ticks && a.dates == b.dates && a.TAX_Type == b.TAX_Type
        && a.interes_cal == b.interes_cal;
}

Message::Icon iconFor(const Refusal &refusal)
{
    return refusal.title.isEmpty() ? Message::Icon::None : Message::Icon::Critical;
}

const QString UnchangedText = QStringLiteral("ไม่มีข้อมูลที่แก้ไข ข้อมูลสัญญาตรงกับที่จัดเก็บไว้แล้ว จึงไม่ได้จัดเก็บซ้ำ");

// A save of a paid-off contract ("บัญชีปิด").
namespace ClosedContractText {
const QString Unchanged = UnchangedText + QStringLiteral(" สัญญานี้ปิดบัญชีแล้วและยังคงปิดอยู่");
const QString KeptClosed = QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย สัญญานี้ยังคงปิดบัญชีอยู่");
const QString Reopened =
    QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย สัญญานี้กลับเป็นสัญญาที่ยังไม่ปิดบัญชี มีงวดถึงกำหนดชำระอีกครั้ง");
QString reopenQuestion(const QString &policyNo)
{
    return QStringLiteral("สัญญาเลขที่ ") + policyNo
        + QStringLiteral(" ปิดบัญชีแล้ว ต้องการเปิดสัญญานี้อีกครั้งหรือไม่\n\n"
                         "ตอบ Yes: สัญญาจะกลับเป็นสัญญาที่ยังไม่ปิดบัญชี มีงวดถึงกำหนดชำระอีก"
                         " และหน้าจอรับชำระจะเรียกเก็บเงินงวดถัดไปจากผู้กู้\n"
                         "ตอบ No: จัดเก็บการแก้ไข โดยสัญญายังคงปิดบัญชีอยู่");
}
} // namespace ClosedContractText

} // namespace

ContractWindow::~ContractWindow() = default;

ContractWindow::ContractWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("koo_form"));
    setWindowTitle(QStringLiteral("ข้อมูลสัญญาเงินกู้ แบบ Flat Rate"));
    build();
    buildDocumentPanels();
    bindFields();
    connectHandlers();

    const HandOver &handOver = Session::handOver();
    m_policyMode = handOver.policyMode;
    m_loanKind = handOver.loanKind;
    m_prefix = handOver.policyPrefix;
    if (m_policyMode == Edit)
        m_policyNo = handOver.currentPolicyNo;
    applyRights();
    load();
    offerStartedControls();
}

void ContractWindow::build()
{
    m_frame5 = new QFrame(this);
    QFrame *frame5 = m_frame5;
    frame5->setObjectName(QStringLiteral("Frame5"));
    frame5->setFrameShape(QFrame::StyledPanel);
    auto *terms = new QHBoxLayout(frame5);
    m_termsStack = new QStackedWidget(frame5);
    m_terms = TermsPanel::build(m_termsStack);
    m_termsStack->addWidget(m_terms.page);
    // The rates panel shown over the terms, with "Cal" beside it: the button lies outside the
    // panel, so it works for everyone while the panel is open.
    auto *ratesPage = new QWidget(m_termsStack);
    auto *ratesRow = new QHBoxLayout(ratesPage);
    ratesRow->setContentsMargins(0, 0, 0, 0);
    m_oneTimeFees = formwidgets::namedButton(QStringLiteral("Command26"), QStringLiteral("C\na\nl"), ratesPage);
    QPushButton *cal = m_oneTimeFees;
    cal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    cal->setMaximumWidth(cal->fontMetrics().horizontalAdvance(QStringLiteral("Cal")) + 8);
    formwidgets::setOffered(cal, false);
    ratesRow->addWidget(cal, 0, Qt::AlignTop);
    m_rates = ContractRatesPanel::build(ratesPage);
    ratesRow->addWidget(m_rates.frame, 1);
    m_termsStack->addWidget(ratesPage);
    formwidgets::offerCurrentPageOnly(m_termsStack);
    terms->addWidget(m_termsStack, 1);
    m_tax = TaxOptions::build(frame5);
    QWidget *taxOptions = m_tax.column;
    terms->addWidget(taxOptions);

    // On the window over the contract panel's top right corner, above the tax options: the
    // rates button and the penalty-table button, which stays where it is when the rates panel
    // closes. They belong to the window, not to the panel, so disabling the panel leaves them
    // working; lying over the panel rather than beside it keeps the window within an office
    // screen's width.
    m_ratesButton = formwidgets::namedButton(QStringLiteral("Command27"), QStringLiteral("ดอกเบี้ย/ค่าปรับ"), this);
    m_penaltyTable = formwidgets::namedButton(QStringLiteral("Command39"), QStringLiteral("ตาราง"), this);
    QPushButton *rates = m_ratesButton;
    QPushButton *table = m_penaltyTable;
    formwidgets::setOffered(table, false);
    auto *side = new QVBoxLayout;
    side->setSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
    const QMargins inset = terms->contentsMargins();
    side->setContentsMargins(0, inset.top(), inset.right(), 0);
    side->addWidget(rates);
    side->addWidget(table);
    rates->ensurePolished(); // the style's button sizes, not the unpolished ones
    table->ensurePolished();
    const int sideWidth = std::max(rates->sizeHint().width(), table->sizeHint().width());
    taxOptions->setMinimumWidth(sideWidth);
    taxOptions->setContentsMargins(0, rates->sizeHint().height() + table->sizeHint().height() + 2 * side->spacing(), 0, 0);
    auto *top = new QGridLayout;
    top->addWidget(frame5, 0, 0, 1, 2);
    top->addLayout(side, 0, 1, Qt::AlignTop | Qt::AlignRight);
    top->setColumnStretch(0, 1);

    m_parties[0] = new PartyPanel(PartyPanel::Party::Borrower, this);
    m_parties[1] = new PartyPanel(PartyPanel::Party::Guarantor1, this);
    m_guarantorStack = new QStackedWidget(this);
    m_parties[2] = new PartyPanel(PartyPanel::Party::Guarantor2, m_guarantorStack);
    m_guarantorStack->addWidget(m_parties[2]);
    m_collateral = CollateralPanel::build(m_guarantorStack);
    m_guarantorStack->addWidget(m_collateral.frame);
    connect(m_guarantorStack, &QStackedWidget::currentChanged, this, &ContractWindow::offerGuarantorPage);
    offerGuarantorPage();
    // The customer window reaches the party boxes while this window exists.
    m_partyBoxes = std::make_unique<ContractPartyBoxes>(m_parties[0], m_parties[1], m_parties[2]);
    PartyBoxes::setContractWindowFinder(
        [window = QPointer<ContractWindow>(this)]() -> PartyBoxes * { return window ? window->m_partyBoxes.get() : nullptr; });
    auto *parties = new QHBoxLayout;
    parties->addWidget(m_parties[0], 1);
    parties->addWidget(m_parties[1], 1);
    parties->addWidget(m_guarantorStack, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(parties, 1);
    m_buttons = ButtonPanel::build(this);
    layout->addWidget(m_buttons.frame);

    m_confirm = ContractConfirmPanel::build(this);
    m_closed = closedMark(this);
    QSize size = sizeHint().expandedTo(QSize(twipsToPixelsX(WidthTwips, this), twipsToPixelsY(HeightTwips, this)));
    if (const QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

// Each `Policy` column with the control that shows and saves it.
void ContractWindow::bindFields()
{
    const TermsPanel &t = m_terms;
    const ContractRatesPanel &r = m_rates;
    const CollateralPanel &c = m_collateral;
    const std::pair<const char *, FormBox> fields[] = {
        {"Policy_no", t.policyNo},
        {"Ref_no", t.ownNumber},
        {"Amount", t.amount},
        {"Word", t.words},
        {"Interest_rate", r.interestRate},
        {"Fee_rate", r.feeRate},
        {"plub", r.penalty},
        {"Plub_percent", r.penaltyPercent},
        {"PlubAsTable", r.penaltyByTable},
        {"Follow_rate", r.followRate},
        {"Letter_rate", r.letterRate},
        {"Notice_rate", r.noticeRate},
        {"ect1_detail", r.otherDetail},
        {"Ect1_rate", r.otherRate},
        {"Ect2_detail", r.court},
        {"Ect3_detail", r.attorney},
        {"total_payback", t.totalPayback},
        {"fee_one", r.feeOneRate},
        {"fee_one_value", t.feeOne},
        {"fee_one_add", t.feeOneAdd},
        {"service_one", r.serviceOneRate},
        {"service_one_value", t.serviceOne},
        {"service_one_add", t.serviceOneAdd},
        {"ku_request", t.requested},
        {"asset", c.asset},
        {"asset_show", c.assetShown},
        {"Image1", c.picturePath[0]},
        {"Image2", c.picturePath[1]},
        {"Image3", c.picturePath[2]},
        {"dt_im1", c.pictureName[0]},
        {"dt_im2", c.pictureName[1]},
        {"dt_im3", c.pictureName[2]},
        {"ppp", t.instalment},
        {"period_pay", t.period},
        {"pay_no", t.instalments},
        {"P_status", m_closed},
        {"total_month", t.months},
        {"P_note", r.memo},
        {"Policy_date", t.contractDate},
        {"End_date", t.endDate},
        {"First_pay_date", t.firstDue},
        {"En_Followup", t.follower},
        {"Payan1", r.witness[0]},
        {"Payan2", r.witness[1]},
        {"Payan3", r.witness[2]},
        {"Ku_Fname", m_parties[0]->box(0)},
        {"Ku_Lname", m_parties[0]->box(8)},
        {"Int_Periodly", t.periodInterest},
        {"Fee_periodly", t.periodFee},
        {"Int_daily", t.dailyInterest},
        {"Fee_daily", t.dailyFee},
        {"cal_use", t.calUse},
    };
    for (const auto &[column, box] : fields)
        m_fields.insert(QString::fromLatin1(column), box);
    // The parties' boxes 1 to 7: code, name line, age, ID, phones, address, other details.
    const char *const suffixes[] = {"code", "name", "age", "ID", "MP", "address", "other"};
    const char *const prefixes[] = {"Ku_", "K1_", "K2_"};
    for (int party = 0; party < 3; ++party)
        for (int i = 1; i <= 7; ++i)
            m_fields.insert(QString::fromLatin1(prefixes[party]) + QString::fromLatin1(suffixes[i - 1]),
                            m_parties[party]->box(i));
}

FormBox ContractWindow::fieldBox(const QString &column) const
{
    const auto it = m_fields.constFind(column);
    if (it == m_fields.cend())
        throw Failure(QStringLiteral("No control for ") + column);
    return *it;
}

QWidget *ContractWindow::fieldControl(const QString &column) const
{
    return m_fields.contains(column) ? widgetOf(m_fields.value(column)) : nullptr;
}

// The boxes emptied for a new contract, in the order they are emptied: each change runs the
// box's own handling (the amount lent ends at 0, the end date at the contract date).
QList<FormBox> ContractWindow::clearedBoxes() const
{
    const TermsPanel &t = m_terms;
    const ContractRatesPanel &r = m_rates;
    const CollateralPanel &c = m_collateral;
    QList<FormBox> boxes{t.policyNo,    r.witness[0], r.witness[1],   r.witness[2],  t.amount,        t.instalment,
                         t.instalments, t.months,     t.follower,     r.otherDetail, r.interestRate,  r.feeRate,
                         r.penalty,     r.followRate, r.letterRate,   r.noticeRate,  r.otherRate,     r.court,
                         r.attorney,    t.ownNumber,  t.totalPayback, r.feeOneRate,  r.serviceOneRate};
    for (int i = 1; i <= 7; ++i)
        for (const PartyPanel *party : m_parties)
            boxes << party->box(i);
    boxes << FormBox(t.words) << FormBox(r.memo) << FormBox(t.feeOne) << FormBox(t.serviceOne) << FormBox(t.requested)
          << FormBox(c.picturePath[0]) << FormBox(c.picturePath[1]) << FormBox(c.asset) << FormBox(c.picturePath[2])
          << FormBox(c.pictureName[0]) << FormBox(c.pictureName[1]) << FormBox(c.pictureName[2]) << FormBox(t.rateInterest)
          << FormBox(t.rateFee) << FormBox(t.periodInterest) << FormBox(t.periodFee) << FormBox(t.dailyInterest)
          << FormBox(t.dailyFee) << FormBox(t.calUse);
    return boxes;
}

void ContractWindow::connectHandlers()
{
    const auto clicked = [this](QAbstractButton *button, auto handler) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    // The handlers that read numbers report one beyond the double range ("1e999") as the
    // "Overflow" failure and leave what they would have written.
    const auto trapped = [this](void (ContractWindow::*handler)()) {
        return [this, handler] { runTrapped([&] { (this->*handler)(); }); };
    };
    const TermsPanel &t = m_terms;
    connect(m_confirm.mode, &QLineEdit::textChanged, this, &ContractWindow::modeBoxChanged);
    connect(t.instalments, &QLineEdit::textChanged, this, trapped(&ContractWindow::instalmentsChanged));
    connect(t.months, &QLineEdit::textChanged, this, trapped(&ContractWindow::monthsChanged));
    connect(t.policyNo, &QLineEdit::returnPressed, this, [t] { t.ownNumber->setFocus(); });
    connect(t.ownNumber, &QLineEdit::returnPressed, this, [t] { t.requested->setFocus(); });
    for (QLineEdit *box : {t.feeOne, t.serviceOne, t.requested})
        connect(box, &QLineEdit::textChanged, this, trapped(&ContractWindow::amountLentRule));
    for (QCheckBox *tick : {t.feeOneAdd, t.serviceOneAdd})
        connect(tick, &QCheckBox::toggled, this, trapped(&ContractWindow::amountLentRule));
    for (QLineEdit *box : {t.periodInterest, t.periodFee})
        connect(box, &QLineEdit::textChanged, this, trapped(&ContractWindow::summaryLine));
    // A step table holds percentages per year: its tick takes the percentage tick with it, and a
    // penalty that is no percentage has no table.
    QCheckBox *percent = m_rates.penaltyPercent, *table = m_rates.penaltyByTable;
    connect(table, &QCheckBox::toggled, percent, [percent](bool ticked) {
        if (ticked)
            percent->setChecked(true);
    });
    connect(percent, &QCheckBox::toggled, table, [table](bool ticked) {
        if (!ticked)
            table->setChecked(false);
    });
    // The unit beside the penalty box says what a tick by the user now makes it ("%ต่อปีของยอดค้าง"
    // or, untold, baht a day), as a load does.
    for (QCheckBox *tick : {percent, table})
        connect(tick, &QCheckBox::clicked, this, [this] { m_rates.percentCaption->setVisible(m_rates.penaltyPercent->isChecked()); });

    clicked(t.cal[0], [this] { calculate(Calculator::Cal1); });
    clicked(t.cal[1], [this] { calculate(Calculator::Cal2); });
    clicked(t.cal[2], [this] { calculate(Calculator::Cal3); });
    clicked(m_oneTimeFees, trapped(&ContractWindow::oneTimeFees));
    clicked(m_ratesButton, [this] { toggleRatesPanel(); });
    clicked(m_penaltyTable, [this] { openPenaltyTable(); });
    clicked(m_confirm.ok, [this] { startNewContract(); });
    clicked(m_buttons.save, [this] { save(); });
    clicked(m_buttons.leave, [this] { close(); });
    clicked(m_buttons.collateral, [this] { m_guarantorStack->setCurrentIndex(1 - m_guarantorStack->currentIndex()); });
    clicked(m_collateral.leave, [this] { m_guarantorStack->setCurrentIndex(0); });
    // "ค้นหาเพื่อมาใส่": the customer window picks the borrower or a guarantor.
    const char *const tags[] = {"bill_find1", "bill_find2", "bill_find3"};
    for (int i = 0; i < 3; ++i)
        clicked(m_parties[i]->pickButton(), [tag = QString::fromLatin1(tags[i])] {
            Session::handOver().callerTag = tag;
            showSingleWindow<CustomerWindow>();
        });
    connectPartiesAndPictures();
    connect(&ContractWrites::instance(), &ContractWrites::written, this, &ContractWindow::storedContractWritten);
    for (QLabel *caption : m_rates.witnessCaption)
        caption->installEventFilter(this);
}

// The load: runs once, when the window is made.
void ContractWindow::load()
{
    Session::handOver().callerTag.clear();
    centreOnScreen(this);
    QComboBox *period = m_terms.period;
    for (ContractPeriod p : {ContractPeriod::Daily, ContractPeriod::Weekly, ContractPeriod::Monthly})
        period->addItem(PeriodWord(p));
    period->setCurrentIndex(-1);
    for (QDateEdit *picker : {m_terms.contractDate, m_terms.endDate, m_terms.firstDue, m_confirm.issueDate})
        picker->setDate(Clock::today());

    bool opened = false;
    runTrapped(
        [&] {
            const ContractSettings settings = ContractSettingsStore::load(Database::loan());
            const QString modeText = OpeningModeSetting(m_loanKind, settings);
            setMode(modeText);
            const Result<OpeningMode> opening = CheckOpeningMode(modeText);
            if (!opening) {
                showMessage(opening.refusal().message, opening.refusal().title, iconFor(opening.refusal()));
                return;
            }
            setWindowTitle(opening->caption);
            if (!opening->rateCaption.isEmpty())
                setTextOf(m_terms.rateCaption, opening->rateCaption);
            m_confirm.frame->show();
            m_confirm.issueDate->setDate(Clock::today());
            setTextOf(m_confirm.mode, modeText);
            setTextOf(m_confirm.modeCaption, windowTitle());
            opened = true;
        },
        ErrorTitle, Message::Icon::Critical);
    if (m_policyMode == Edit) {
        m_confirm.frame->hide();
        m_buttons.add->setEnabled(false);
        if (opened)
            loadContract();
        else // nothing of the contract is shown: a save must not write the empty boxes over it
            for (QPushButton *button : {m_buttons.save, m_buttons.remove})
                button->setEnabled(false);
        m_loadFailed = !m_buttons.save->isEnabled();
    }
    markUnchanged();
}

void ContractWindow::loadContract()
{
    m_pictures->contractChanged();
    const bool loaded = runTrapped([this] {
        QSqlRecord row;
        const std::optional<ContractReading> reading = ReadContract(Database::loan(), m_policyNo, &row);
        if (!reading)
            throw Failure(QStringLiteral("ไม่พบสัญญาเลขที่ ") + m_policyNo);
        m_reading = *reading;
        if (const auto caption = StoredModeCaptionOf(row.value(QStringLiteral("interes_cal")).toString())) {
            setWindowTitle(caption->caption);
            if (!caption->rateCaption.isEmpty())
                setTextOf(m_terms.rateCaption, caption->rateCaption);
        }
        const auto calculator = StoredCalculatorOf(row.value(QStringLiteral("cal_use")).toString());
        if (!calculator)
            throw Failure(calculator.refusal().message);
        if (const std::optional<StoredCalculator> &stored = calculator.value()) {
            for (int i = 0; i < 3; ++i)
                m_terms.cal[i]->setEnabled(i == int(stored->calculator));
            setTextOf(m_terms.rateCaption, stored->rateCaption);
            setTextOf(m_terms.calUse, QString::number(int(stored->calculator) + 1));
        }
        for (const ContractField &field : ContractFields())
            applyStoredField(field, row);
    });
    keepRatesAsFilled();
    if (!loaded)
        for (QPushButton *button : {m_buttons.save, m_buttons.remove})
            button->setEnabled(false);
}

// Puts one stored column into its field; throws Failure for a column without the value the
// field needs.
bool ContractWindow::applyStoredField(const ContractField &field, const QSqlRecord &row)
{
    const QVariant value = row.value(field.column);
    const auto box = [&] { return fieldBox(field.column); };
    const auto required = [&] {
        if (value.isNull())
            throw Failure(QStringLiteral("สัญญานี้ไม่มีข้อมูลในช่อง ") + field.column);
    };
    switch (field.load) {
    case LoadAs::Plain:
        required();
        setTextOf(box(), StoredValueText(value));
        break;
    case LoadAs::Guarded:
        if (value.isNull() || value.toString().isEmpty())
            return false;
        setTextOf(box(), StoredValueText(value));
        break;
    case LoadAs::Formatted: {
        required();
        double number = 0;
        setTextOf(box(), ParseNumber(value.toString(), &number) ? RateBoxText(number) : value.toString());
        break;
    }
    case LoadAs::Flag:
        if (field.column == u"PlubAsTable") { // after Plub_percent: a table tick alone is charged the flat rate
            m_rates.penaltyByTable->setChecked(PenaltyByTable(m_rates.penaltyPercent->isChecked(), StoredFlag(value)));
            m_rates.percentCaption->setVisible(m_rates.penaltyPercent->isChecked());
            break;
        }
        std::get<QCheckBox *>(box())->setChecked(StoredFlag(value));
        break;
    case LoadAs::Date: {
        const QDate date = ParseStoredDate(value.toString());
        if (!date.isValid())
            throw Failure(QStringLiteral("สัญญานี้ไม่มีวันที่ในช่อง ") + field.column);
        std::get<QDateEdit *>(box())->setDate(date);
        break;
    }
    case LoadAs::ClosedMark:
        m_storedClosed = !StoredFlag(value);
        m_closed->setVisible(m_storedClosed);
        break;
    case LoadAs::Mode: {
        required();
        setMode(value.toString());
        {
            // The mode box, which the print choice reads, holds the contract's own mode, not the
            // settings' one the window opened with; the stored caption stays.
            const QSignalBlocker quiet(m_confirm.mode);
            m_confirm.mode->setText(m_mode);
        }
        const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
        if (!mode)
            showMessage(mode.refusal().message);
        break;
    }
    case LoadAs::TaxOption: {
        double type = 0;
        if (ParseNumber(value.toString(), &type) && (type == 1 || type == 2 || type == 3 || type == 4))
            m_tax.option[int(type) - 1]->setChecked(true);
        break;
    }
    }
    return true;
}

void ContractWindow::setPeriodWord(const QString &word)
{
    setTextOf(m_terms.period, word);
    markUnchanged(); // part of the opening, not a change of the user's
}

void ContractWindow::enableCal2AndCal3()
{
    m_terms.cal[1]->setEnabled(true);
    m_terms.cal[2]->setEnabled(true);
}

PartyPanel *ContractWindow::party(int index) const
{
    return index >= 1 && index <= 3 ? m_parties[index - 1] : nullptr;
}

void ContractWindow::applyRights()
{
    const LoginState &login = Session::login();
    // Hidden and disabled: a hidden button can still be pressed by a program.
    if (!AccessRight::mayChange(login.rights.policy))
        for (QPushButton *button : {m_buttons.add, m_buttons.remove, m_buttons.save})
            formwidgets::setOffered(button, false);
    m_parties[0]->cardButton()->setEnabled(login.useIdCardReader);
}

void ContractWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        applyRights();
    QWidget::changeEvent(event);
}

void ContractWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyRights();
    placeOverlays();
    if (m_confirm.frame->isVisible())
        m_confirm.ok->setFocus();
}

void ContractWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

// The confirmation panel and the closed-account mark lie over the middle of the party panels.
void ContractWindow::placeOverlays()
{
    const QRect parties = m_parties[0]->geometry().united(m_guarantorStack->geometry());
    const QSize confirm = m_confirm.frame->sizeHint().expandedTo(QSize(twipsToPixelsX(6855, this), twipsToPixelsY(2895, this)));
    m_confirm.frame->setGeometry(
        QRect(QPoint(parties.center().x() - confirm.width() / 2, parties.center().y() - confirm.height() / 2), confirm));
    const QSize mark = m_closed->sizeHint().expandedTo(QSize(twipsToPixelsX(2415, this), twipsToPixelsY(855, this)));
    m_closed->setGeometry(QRect(QPoint(parties.center().x() - mark.width() / 2, parties.top() + mark.height()), mark));
    m_confirm.frame->raise();
    m_closed->raise();
}

bool ContractWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 3; ++i)
            if (watched == m_rates.witnessCaption[i])
                witnessDefault(i);
    return QWidget::eventFilter(watched, event);
}

void ContractWindow::setMode(const QString &mode)
{
    m_mode = mode;
    Session::handOver().intCalMode = mode;
}

// The mode box: only "0" to "4" are modes; anything else is refused and emptied (emptying it is
// a change too, so a refused text shows the message twice).
void ContractWindow::modeBoxChanged()
{
    QLineEdit *box = m_confirm.mode;
    const Result<InterestMethod> mode = ParseInterestMethod(box->text());
    if (mode) {
        setWindowTitle(ModeCaption(*mode));
        setTextOf(m_confirm.modeCaption, windowTitle());
    } else {
        showMessage(mode.refusal().message);
        box->setText(QString());
        box->setFocus();
    }
    setMode(box->text());
}

void ContractWindow::instalmentsChanged()
{
    const InstalmentLink link = LinkFromInstalments(m_terms.instalments->text(), PeriodFromWord(m_terms.period->currentText()),
                                                    m_terms.contractDate->date());
    setTextOf(m_terms.months, link.total_month);
}

void ContractWindow::monthsChanged()
{
    const QDate end = EndDateFromMonths(m_terms.contractDate->date(), m_terms.months->text());
    if (IsStorableDate(end)) // beyond the storable years the end date stays as it was
        m_terms.endDate->setDate(end);
}

void ContractWindow::amountLentRule()
{
    const TermsPanel &t = m_terms;
    const Figure lent = AmountLent({.ku_request = valueOf(t.requested),
                                    .fee_one_value = valueOf(t.feeOne),
                                    .fee_one_add = t.feeOneAdd->isChecked(),
                                    .service_one_value = valueOf(t.serviceOne),
                                    .service_one_add = t.serviceOneAdd->isChecked()});
    setTextOf(t.amount, lent.text);
}

void ContractWindow::summaryLine()
{
    const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
    setTextOf(m_terms.summary,
              mode ? SummaryLine(valueOf(m_terms.periodInterest), valueOf(m_terms.periodFee), *mode) : QString());
}

// "OK" of the confirmation panel. A start that fails (the settings unreadable) is no start: the
// panel stays for another try, and nothing behind it can be saved.
void ContractWindow::startNewContract()
{
    if (m_policyMode == Edit || m_started || m_confirm.frame->isHidden())
        return; // shown once per opening for a new contract
    const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
    if (!mode) {
        showMessage(mode.refusal().message);
        m_confirm.mode->setFocus();
        return;
    }
    if (!runTrapped([this] { newPolicy(); })) {
        m_confirm.ok->setFocus();
        return;
    }
    m_started = true;
    offerStartedControls();
    markUnchanged();
    m_confirm.frame->hide();
    if (m_frame5->isVisibleTo(this) && m_frame5->isEnabled())
        m_terms.requested->setFocus();
}

std::optional<QString> ContractWindow::notStartedRefusal() const
{
    if (m_policyMode == Edit || m_started)
        return std::nullopt;
    if (m_confirm.frame->isHidden())
        return QStringLiteral("สัญญาใหม่นี้ยังไม่ได้เริ่ม จึงยังไม่มีเลขที่สัญญา คำนวณหรือจัดเก็บไม่ได้"
                              " กรุณาปิดหน้าจอนี้แล้วเปิดสัญญาใหม่จากเมนูหลักอีกครั้ง");
    return QStringLiteral("สัญญาใหม่นี้ยังไม่ได้เริ่ม จึงยังไม่มีเลขที่สัญญา คำนวณหรือจัดเก็บไม่ได้"
                          " กรุณาตรวจแบบสัญญาและวันที่ออกสัญญาที่ ยืนยัน แบบสัญญา แล้วกด OK ก่อน");
}

bool ContractWindow::refuseUnstarted()
{
    const std::optional<QString> refused = notStartedRefusal();
    if (!refused)
        return false;
    showMessage(*refused);
    if (m_confirm.frame->isVisible())
        m_confirm.ok->setFocus();
    return true;
}

void ContractWindow::offerStartedControls()
{
    if (m_policyMode == Edit)
        return; // a stored contract is offered by its load, its rights and the search's lock
    const bool started = !notStartedRefusal();
    for (QWidget *area : std::initializer_list<QWidget *>{m_frame5, m_parties[0], m_parties[1], m_guarantorStack, m_ratesButton})
        area->setEnabled(started);
    // The start sets the others (newPolicy); "ออก" stays.
    if (!started)
        for (QPushButton *button : {m_buttons.save, m_buttons.collateral, m_buttons.report, m_buttons.remove})
            button->setEnabled(false);
    else
        m_buttons.collateral->setEnabled(true);
}

ContractStore ContractWindow::contractStore() const
{
    return ContractStore(Database::loan(), Database::customers(), ArchiveSite::shared(Session::login().archivePath()));
}

// Empties the window and fills in a new contract's defaults and numbers. The counter is only
// read here; the save takes it.
void ContractWindow::newPolicy()
{
    clearForm();
    for (QPushButton *button : {m_buttons.add, m_buttons.remove, m_buttons.report})
        button->setEnabled(false);
    for (QPushButton *button : {m_buttons.save, m_terms.cal[2], m_buttons.leave})
        button->setEnabled(!button->isHidden()); // one the right withdrew stays off

    const ContractSettings settings = ContractSettingsStore::load(Database::loan());
    const NewContractValues v = NewContractDefaults({.PolicyPrefix = m_prefix,
                                                     .mode = *ParseInterestMethod(m_mode),
                                                     .issueDate = m_confirm.issueDate->date(),
                                                     .today = Clock::today(),
                                                     .settings = settings});
    const TermsPanel &t = m_terms;
    const ContractRatesPanel &r = m_rates;
    if (v.TAX_Type)
        m_tax.option[*v.TAX_Type - 1]->setChecked(true);
    setTextOf(r.interestRate, v.Interest_rate);
    setTextOf(r.feeRate, v.Fee_rate);
    if (PeriodFromPrefix(m_prefix)) {
        // Both numbers skip those other contracts hold, live or archived (a counter set back by
        // hand; a receipt prefix shared by the kinds).
        m_shown = contractStore().unheldNumbers(v.policy_no, v.ref_no, v.counter);
        setTextOf(t.policyNo, m_shown->policy_no);
        setTextOf(t.ownNumber, m_shown->ref_no);
    }
    if (v.Plub_percent)
        r.penaltyPercent->setChecked(*v.Plub_percent);
    if (v.PlubAsTable)
        r.penaltyByTable->setChecked(*v.PlubAsTable);
    setTextOf(r.penalty, v.plub);
    if (v.showPercentCaption)
        r.percentCaption->setVisible(*v.showPercentCaption);
    t.feeOneAdd->setChecked(v.fee_one_add);
    t.serviceOneAdd->setChecked(v.service_one_add);

    const std::pair<QLineEdit *, QString> defaults[] = {
        {r.witness[0], v.Payan1},      {r.witness[1], v.Payan2},       {r.witness[2], v.Payan3},
        {r.followRate, v.Follow_rate}, {r.letterRate, v.Letter_rate},  {r.noticeRate, v.Notice_rate},
        {r.otherRate, v.Ect1_rate},    {r.otherDetail, v.ect1_detail}, {r.court, v.Ect2_detail},
        {r.attorney, v.Ect3_detail},   {r.feeOneRate, v.fee_one},      {r.serviceOneRate, v.service_one},
    };
    for (const auto &[box, text] : defaults)
        setTextOf(box, text);
    t.contractDate->setDate(v.Policy_date);
    if (v.First_pay_date)
        t.firstDue->setDate(*v.First_pay_date);
    keepRatesAsFilled();
}

void ContractWindow::clearForm()
{
    m_pictures->contractChanged();
    for (const FormBox &box : clearedBoxes())
        setTextOf(box, QString());
}

void ContractWindow::calculate(Calculator calculator)
{
    if (refuseUnstarted())
        return;
    restoreRatesUnlessSupervisor();
    const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
    if (!mode) {
        showMessage(mode.refusal().message);
        return;
    }
    const TermsPanel &t = m_terms;
    runTrapped([&] {
        InstalmentInput input{.Amount = valueOf(t.amount),
                              .pay_no = valueOf(t.instalments),
                              .Interest_rate = valueOf(m_rates.interestRate),
                              .Fee_rate = valueOf(m_rates.feeRate),
                              .mode = *mode,
                              .period = PeriodFromWord(t.period->currentText())};
        if (calculator == Calculator::Cal2 && IsFlat(*mode) && input.period == ContractPeriod::Daily)
            input.Day_Per_Month = ContractSettingsStore::load(Database::loan()).Day_Per_Month;
        const Result<InstalmentFigures> result = CalculateInstalment(calculator, input);
        if (!result) {
            showMessage(result.refusal().message);
            t.instalments->setFocus();
            return;
        }
        const InstalmentFigures &f = *result;
        const std::pair<FormBox, QString> writes[] = {
            {t.calUse, f.cal_use},
            {t.rateCaption, f.rateCaption},
            {t.dailyCaption, f.dailyCaption},
            {t.periodCaption, f.periodCaption},
            {t.rateInterest, f.rateInterest.text},
            {t.rateFee, f.rateFee.text},
            {t.periodInterest, f.Int_Periodly.text},
            {t.periodFee, f.Fee_periodly.text},
            {t.instalment, f.ppp.text},
            {t.totalPayback, f.total_payback.text},
            {t.dailyInterest, f.Int_daily.text},
            {t.dailyFee, f.Fee_daily.text},
        };
        for (const auto &[box, text] : writes)
            setTextOf(box, text);
    });
}

// "Cal": the one-time fees from their percentages of the amount requested.
void ContractWindow::oneTimeFees()
{
    if (refuseUnstarted())
        return;
    restoreRatesUnlessSupervisor();
    const OneTimeFees fees =
        OneTimeFeeAmounts(valueOf(m_rates.feeOneRate), valueOf(m_rates.serviceOneRate), valueOf(m_terms.requested));
    setTextOf(m_terms.feeOne, fees.fee_one_value.text);
    setTextOf(m_terms.serviceOne, fees.service_one_value.text);
}

// "ดอกเบี้ย/ค่าปรับ": everyone sees the rates; only a supervisor may change them.
void ContractWindow::toggleRatesPanel()
{
    formwidgets::setOffered(m_penaltyTable,
                            PenaltyByTable(m_rates.penaltyPercent->isChecked(), m_rates.penaltyByTable->isChecked()));
    QFrame *panel = m_rates.frame;
    panel->setEnabled(Session::login().isSupervisor && !m_lockedByRight);
    if (m_termsStack->currentIndex() == 0) {
        m_termsStack->setCurrentIndex(1);
        if (panel->isEnabled())
            m_rates.interestRate->setFocus();
        formwidgets::setOffered(m_oneTimeFees, true);
    } else {
        m_termsStack->setCurrentIndex(0);
        formwidgets::setOffered(m_oneTimeFees, false);
    }
}

// "ตาราง": the penalty step table of the contract's family and period, view only.
void ContractWindow::openPenaltyTable()
{
    const std::optional<QString> table = PenaltyTableName(m_mode, m_terms.period->currentText());
    if (!table)
        return;
    Session::handOver().callerTag = *table;
    showPenaltyTable(*table, /*viewOnly*/ true);
}

// A double click on a witness caption takes that witness's default from the settings row.
void ContractWindow::witnessDefault(int witness)
{
    runTrapped([&] {
        const ContractSettings s = ContractSettingsStore::load(Database::loan());
        const QString defaults[] = {s.payan_one, s.payan_two, s.payan_pim};
        setTextOf(m_rates.witness[witness], defaults[witness]);
    });
}

ContractForm ContractWindow::readForm() const
{
    ContractForm form;
    for (const ContractField &f : ContractFields()) {
        switch (f.save) {
        case SaveAs::Text:
        case SaveAs::Number:
        case SaveAs::NumberIfAny:
        case SaveAs::LeadingNumber:
            form.texts.insert(f.column, textOf(fieldBox(f.column)));
            break;
        case SaveAs::Tick:
            form.ticks.insert(f.column, std::get<QCheckBox *>(fieldBox(f.column))->isChecked());
            break;
        case SaveAs::Date:
            form.dates.insert(f.column, std::get<QDateEdit *>(fieldBox(f.column))->date());
            break;
        case SaveAs::TaxOption:
            for (int type = 1; type <= 4; ++type)
                if (m_tax.option[type - 1]->isChecked())
                    form.TAX_Type = type;
            break;
        case SaveAs::Mode:
            form.interes_cal = m_mode;
            break;
        case SaveAs::Open:
            break;
        }
    }
    return form;
}

// "จัดเก็บ": a new contract is stored with its counter and card rows in one transaction and the
// window then edits it; an edited one is rewritten. The message comes after the commit.
namespace {

// What a saved contract's window could not show when reading it back failed, and where it is seen.
const QString ReadBackShown = QStringLiteral("อ่านสัญญาที่บันทึกกลับมาแสดงในหน้าจอนี้");
const QString ReadBackLater = QStringLiteral("หน้าจอนี้เป็นการแก้ไขสัญญาที่บันทึกแล้ว (กด จัดเก็บ จะแก้ไขสัญญานี้ ไม่สร้างสัญญาใหม่)"
                                             " ดูรายการงวดได้เมื่อเปิดสัญญานี้ในหน้าจอใหม่");

} // namespace

bool ContractWindow::save()
{
    // Checked here, whatever the window shows: a hidden or disabled button can still be pressed
    // by a program.
    if (!mayChangeContract()) {
        showMessage(QStringLiteral("รหัสนี้ไม่มีสิทธิบันทึกสัญญา กรุณาให้ผู้มีสิทธิเป็นผู้ทำรายการ"), ErrorTitle, Message::Icon::Critical);
        return false;
    }
    if (refuseUnstarted())
        return false;
    restoreRatesUnlessSupervisor();
    QProgressBar *progress = m_buttons.progress;
    progress->setValue(0);
    progress->show();
    const bool isNew = m_policyMode == u"Addnew";
    ContractForm form = readForm();
    form.keepClosed = !isNew && m_storedClosed;
    std::optional<ContractWrite> write;
    const auto prepare = [&] {
        std::optional<Result<ContractWrite>> prepared;
        if (!runTrapped([&] { prepared = PrepareContractSave(form, isNew); }, ErrorTitle, Message::Icon::Critical))
            return false;
        if (!*prepared) {
            const Refusal &refused = prepared->refusal();
            showMessage(refused.message, refused.title, iconFor(refused));
            focusColumn(refused.code);
            return false;
        }
        write = std::move(prepared->value());
        return true;
    };
    if (!prepare()) {
        progress->hide();
        return false;
    }
    // A stored contract saved as it was read writes nothing: its row stays as the payments left it.
    if (!isNew && sameForm(form, m_unchanged)) {
        progress->hide();
        showMessage(m_storedClosed ? ClosedContractText::Unchanged : UnchangedText, InfoTitle, Message::Icon::Information);
        return true;
    }
    // A paid-off contract opens again only when the user says so, knowing it then falls due again.
    // Enter answers No: a habit never reopens one.
    if (form.keepClosed
        && Messenger::current().show({ClosedContractText::reopenQuestion(m_policyNo), {}, Message::Icon::Question,
                                      Message::Buttons::YesNo, {}, /*noByDefault*/ true})
            == Answer::Yes) {
        form.keepClosed = false;
        if (!prepare()) {
            progress->hide();
            return false;
        }
    }
    bool landed = false;
    // A save whose outcome could not be told is looked for first: found, the window edits that
    // contract (the boundary says it was stored), and what was typed since stays as not stored.
    bool typedSince = false;
    runTrapped(
        [&] {
            ContractStore store = contractStore();
            std::optional<StoredNumbers> numbers;
            if (const std::optional<QVariant> made = isNew ? m_unsettled.findStored(Database::loan()) : std::nullopt) {
                typedSince = !sameForm(readForm(), m_attempted);
                // Its own number and stamp as stored; unread, the own number box stays as typed and
                // the next save is refused as changed (offering the contract as stored).
                numbers = StoredNumbers{made->toString(), m_terms.ownNumber->text(), {}};
                runShowingStored(ReadBackShown, ReadBackLater, [&] {
                    QSqlRecord row;
                    ReadContract(Database::loan(), made->toString(), &row);
                    numbers->ref_no = row.value(QStringLiteral("Ref_no")).toString();
                    numbers->stamp = StampOf(row);
                });
            }
            const auto attempt = [&](const QString &sharedOwnNumber) -> std::optional<Refusal> {
                if (!isNew) {
                    const Result<RowStamp> written = store.update(m_policyNo, write->policy, m_reading.policy, sharedOwnNumber);
                    if (!written)
                        return written.refusal();
                    m_reading.policy = *written; // a save writes no card row
                    return std::nullopt;
                }
                m_attempted = readForm();
                const Result<StoredNumbers> made = m_unsettled.run(
                    [&] { return store.create({*write, m_prefix, m_confirm.issueDate->date(), m_shown, sharedOwnNumber}); });
                if (!made)
                    return made.refusal();
                numbers = *made;
                return std::nullopt;
            };
            std::optional<Refusal> refused = numbers ? std::nullopt : attempt({});
            // An own number another contract holds is stored only when the user says so.
            if (refused && refused->code == ContractStore::HeldOwnNumber) {
                if (!askYesNo(refused->message, refused->title)) {
                    m_terms.ownNumber->setFocus();
                    return;
                }
                refused = attempt(write->policy.value(QStringLiteral("Ref_no")).toString());
            }
            if (refused && (refused->code == u"changed-elsewhere" || refused->code == u"contract-gone")) {
                refuseStaleSave(*refused);
                return;
            }
            if (refused) {
                showMessage(refused->message, refused->title, iconFor(*refused));
                focusColumn(refused->code);
                return;
            }
            // Stored: the window edits the contract as stored before it reads anything back, so
            // its next save is that contract's own (the row as the save wrote it).
            landed = true;
            if (numbers) {
                setTextOf(m_terms.policyNo, numbers->policy_no);
                setTextOf(m_terms.ownNumber, numbers->ref_no);
                m_policyNo = numbers->policy_no;
                m_reading = ContractReading{};
                m_reading.policy = numbers->stamp;
            }
            progress->setValue(100);
            const bool reopened = !isNew && m_storedClosed && !form.keepClosed;
            if (reopened) {
                m_storedClosed = false;
                m_closed->hide();
            }
            sayWhenDone(reopened            ? ClosedContractText::Reopened
                            : form.keepClosed ? ClosedContractText::KeptClosed
                                              : QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย"),
                        InfoTitle, Message::Icon::Information);
            if (isNew) {
                m_policyMode = Edit;
                Session::handOver().policyMode = Edit;
            }
            const ButtonPanel &b = m_buttons;
            for (QPushButton *button : {b.remove, b.save, b.leave, b.collateral, b.report})
                button->setEnabled(!button->isHidden()); // one the right withdrew stays off
            if (!typedSince)
                markUnchanged();
            if (numbers)
                runShowingStored(ReadBackShown, ReadBackLater, [&] {
                    // The card as made; anything written since still counts as a change.
                    const RowStamp written = m_reading.policy;
                    m_reading = ReadContract(Database::loan(), m_policyNo).value_or(ContractReading{});
                    m_reading.policy = written;
                });
            sayOutcomeNow();
            ContractWrites::announce(m_policyNo, this);
        },
        ErrorTitle, Message::Icon::Critical);
    progress->hide();
    return landed && !typedSince;
}

void ContractWindow::markUnchanged()
{
    m_unchanged = readForm();
    for (PartyPanel *party : m_parties)
        party->keepKeys();
}

bool ContractWindow::holdsUnstoredTyping() const
{
    return mayChangeContract() && !m_loadFailed && !sameForm(readForm(), m_unchanged);
}

bool ContractWindow::settleChanges()
{
    if (!holdsUnstoredTyping())
        return true; // nothing this user could store
    if (askYesNo(QStringLiteral("สัญญาที่แสดงอยู่มีข้อมูลที่แก้ไขแล้วยังไม่ได้จัดเก็บ ต้องการจัดเก็บก่อนเปิดสัญญาที่ค้นพบหรือไม่")))
        return save();
    return askYesNo(QStringLiteral("ไม่จัดเก็บการแก้ไข แล้วเปิดสัญญาที่ค้นพบหรือไม่ (ตอบ No เพื่ออยู่ที่สัญญาเดิมต่อ)"));
}

// The rates panel as the window filled it (a new contract's defaults, the stored contract). Only a
// supervisor changes it; the panel is disabled for anyone else, but a program can still set its
// boxes, so the actions that read them put these values back first.
void ContractWindow::keepRatesAsFilled()
{
    m_ratesAsFilled.clear();
    for (QWidget *w : m_rates.frame->findChildren<QWidget *>()) {
        if (const auto *line = qobject_cast<QLineEdit *>(w))
            m_ratesAsFilled.insert(w, line->text());
        else if (const auto *lines = qobject_cast<QPlainTextEdit *>(w))
            m_ratesAsFilled.insert(w, lines->toPlainText());
        else if (const auto *tick = qobject_cast<QCheckBox *>(w))
            m_ratesAsFilled.insert(w, tick->isChecked());
    }
}

void ContractWindow::restoreRatesUnlessSupervisor()
{
    if (Session::login().isSupervisor && !m_lockedByRight)
        return;
    for (auto it = m_ratesAsFilled.cbegin(); it != m_ratesAsFilled.cend(); ++it) {
        if (auto *line = qobject_cast<QLineEdit *>(it.key()))
            line->setText(it.value().toString());
        else if (auto *lines = qobject_cast<QPlainTextEdit *>(it.key()))
            lines->setPlainText(it.value().toString());
        else if (auto *tick = qobject_cast<QCheckBox *>(it.key()))
            tick->setChecked(it.value().toBool());
    }
}

void ContractWindow::focusColumn(const QString &column)
{
    const auto it = m_fields.constFind(column);
    if (it == m_fields.cend() || std::holds_alternative<QFrame *>(*it)) // not the closed-account mark
        return;
    // A box on a page not shown is shown first: only what is shown can take the focus.
    QWidget *box = widgetOf(*it);
    if (m_rates.frame->isAncestorOf(box) && m_termsStack->currentIndex() == 0)
        toggleRatesPanel();
    else if (m_terms.page->isAncestorOf(box) && m_termsStack->currentIndex() == 1)
        toggleRatesPanel();
    if (m_collateral.frame->isAncestorOf(box))
        m_guarantorStack->setCurrentIndex(1);
    else if (m_parties[2]->isAncestorOf(box))
        m_guarantorStack->setCurrentIndex(0);
    box->setFocus();
}

} // namespace vonu
