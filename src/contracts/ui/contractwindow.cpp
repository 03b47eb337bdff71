#include "contractwindow.h"

#include "contractpanels.h"
#include "contractpartyboxes.h"
#include "partypanel.h"

#include "admin/accessright.h"
#include "admin/ui/penaltytables.h"
#include "common/messagetitles.h"
#include "common/session.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/numbers.h"
#include "common/storedflag.h"
#include "common/twips.h"
#include "contracts/amountlent.h"
#include "contracts/contractfields.h"
#include "contracts/contractload.h"
#include "contracts/contractterms.h"
#include "contracts/instalmentlink.h"
#include "contracts/newcontractdefaults.h"
#include "contracts/store/contractsettingsstore.h"
#include "customers/ui/customerwindow.h"
#include "common/singlewindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vonu {

namespace {

const QString Edit = QStringLiteral("Edit");
constexpr int WidthTwips = 15540;
constexpr int HeightTwips = 9780;

QString str(const char *name)
{
    return QString::fromLatin1(name);
}

QString optionOf(int taxType)
{
    return QStringLiteral("Option") + QString::number(taxType + 5);
}

Message::Icon iconFor(const Refusal &refusal)
{
    return refusal.title.isEmpty() ? Message::Icon::None : Message::Icon::Critical;
}

// The boxes emptied for a new contract, in the order they are emptied: each change runs the
// box's own handling (the amount lent ends at 0, the end date at the contract date).
QStringList clearedBoxes()
{
    QStringList names;
    for (int i = 0; i <= 9; ++i)
        names << QStringLiteral("T_%1").arg(i);
    for (int i : {57, 58, 59, 60, 61, 62, 63, 64, 65, 67, 68, 71, 72})
        names << QStringLiteral("T_%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        for (int party = 1; party <= 3; ++party)
            names << QStringLiteral("T%1_%2").arg(party).arg(i);
    for (int i : {1, 2, 3, 4, 5, 8, 9, 11, 12, 16, 17, 18, 22, 23, 24, 25, 26, 27, 28})
        names << QStringLiteral("Text%1").arg(i);
    return names;
}

QPushButton *sideButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(str(name));
    return b;
}

} // namespace

ContractWindow::~ContractWindow() = default;

ContractWindow::ContractWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("koo_form"));
    setWindowTitle(QStringLiteral("ข้อมูลสัญญาเงินกู้ แบบ Flat Rate"));
    build();
    m_controls.collect(this);
    connectHandlers();

    const HandOver &handOver = Session::handOver();
    m_policyMode = handOver.policyMode;
    m_loanKind = handOver.loanKind;
    m_prefix = handOver.policyPrefix;
    if (m_policyMode == Edit)
        m_policyNo = handOver.currentPolicyNo;
    applyRights();
    load();
}

void ContractWindow::build()
{
    auto *frame5 = new QFrame(this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    frame5->setFrameShape(QFrame::StyledPanel);
    auto *terms = new QHBoxLayout(frame5);
    m_termsStack = new QStackedWidget(frame5);
    m_termsStack->addWidget(ContractPanels::termsPage(m_termsStack));
    // The rates panel shown over the terms, with "Cal" beside it: the button lies outside the
    // panel, so it works for everyone while the panel is open.
    auto *ratesPage = new QWidget(m_termsStack);
    auto *ratesRow = new QHBoxLayout(ratesPage);
    ratesRow->setContentsMargins(0, 0, 0, 0);
    QPushButton *cal = sideButton(ratesPage, "Command26", QStringLiteral("C\na\nl"));
    cal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    cal->setMaximumWidth(cal->fontMetrics().horizontalAdvance(QStringLiteral("Cal")) + 8);
    cal->hide();
    ratesRow->addWidget(cal, 0, Qt::AlignTop);
    ratesRow->addWidget(ContractPanels::ratesPanel(ratesPage), 1);
    m_termsStack->addWidget(ratesPage);
    terms->addWidget(m_termsStack, 1);
    QWidget *taxOptions = ContractPanels::taxOptions(frame5);
    terms->addWidget(taxOptions);

    // On the window over the contract panel's top right corner, above the tax options: the
    // rates button and the penalty-table button, which stays where it is when the rates panel
    // closes. They belong to the window, not to the panel, so disabling the panel leaves them
    // working; lying over the panel rather than beside it keeps the window within an office
    // screen's width.
    QPushButton *rates = sideButton(this, "Command27", QStringLiteral("ดอกเบี้ย/ค่าปรับ"));
    QPushButton *table = sideButton(this, "Command39", QStringLiteral("ตาราง"));
    table->hide();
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
    m_guarantorStack->addWidget(ContractPanels::collateralPanel(m_guarantorStack));
    // The customer window reaches the party boxes while this window exists.
    m_partyBoxes = std::make_unique<ContractPartyBoxes>(m_parties[0], m_parties[1], m_parties[2]);
    PartyBoxes::setContractWindowFinder([window = QPointer<ContractWindow>(this)]() -> PartyBoxes * {
        return window ? window->m_partyBoxes.get() : nullptr;
    });
    auto *parties = new QHBoxLayout;
    parties->addWidget(m_parties[0], 1);
    parties->addWidget(m_parties[1], 1);
    parties->addWidget(m_guarantorStack, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(parties, 1);
    layout->addWidget(ContractPanels::buttonPanel(this));

    m_confirm = ContractPanels::confirmPanel(this);
    m_closed = ContractPanels::closedMark(this);
    QSize size = sizeHint().expandedTo(QSize(twipsToPixelsX(WidthTwips, this), twipsToPixelsY(HeightTwips, this)));
    if (const QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

void ContractWindow::connectHandlers()
{
    const auto line = [this](const char *name) { return m_controls.get<QLineEdit>(str(name)); };
    const auto clicked = [this](const char *name, auto handler) {
        connect(m_controls.get<QAbstractButton>(str(name)), &QAbstractButton::clicked, this, handler);
    };
    // The handlers that read numbers report one beyond the double range ("1e999") as the
    // "Overflow" failure and leave what they would have written.
    const auto trapped = [this](void (ContractWindow::*handler)()) {
        return [this, handler] { runTrapped([&] { (this->*handler)(); }); };
    };
    connect(line("Text6"), &QLineEdit::textChanged, this, &ContractWindow::modeBoxChanged);
    connect(line("T_6"), &QLineEdit::textChanged, this, trapped(&ContractWindow::instalmentsChanged));
    connect(line("T_7"), &QLineEdit::textChanged, this, trapped(&ContractWindow::monthsChanged));
    connect(line("T_0"), &QLineEdit::returnPressed, this, [line] { line("T_67")->setFocus(); });
    connect(line("T_67"), &QLineEdit::returnPressed, this, [line] { line("Text5")->setFocus(); });
    for (const char *name : {"Text3", "Text4", "Text5"})
        connect(line(name), &QLineEdit::textChanged, this, trapped(&ContractWindow::amountLentRule));
    for (const char *name : {"Check2", "Check3"})
        connect(m_controls.get<QCheckBox>(str(name)), &QCheckBox::toggled, this, trapped(&ContractWindow::amountLentRule));
    for (const char *name : {"Text24", "Text25"})
        connect(line(name), &QLineEdit::textChanged, this, trapped(&ContractWindow::summaryLine));

    clicked("Command42", [this] { calculate(Calculator::Cal1); });
    clicked("Command43", [this] { calculate(Calculator::Cal2); });
    clicked("Command4", [this] { calculate(Calculator::Cal3); });
    clicked("Command26", trapped(&ContractWindow::oneTimeFees));
    clicked("Command27", [this] { toggleRatesPanel(); });
    clicked("Command39", [this] { openPenaltyTable(); });
    clicked("Command38", [this] { startNewContract(); });
    clicked("Command3", [this] { save(); });
    clicked("Command5", [this] { close(); });
    clicked("Command6", [this] { m_guarantorStack->setCurrentIndex(1 - m_guarantorStack->currentIndex()); });
    clicked("Command9", [this] { m_guarantorStack->setCurrentIndex(0); });
    // "ค้นหาเพื่อมาใส่": the customer window picks the borrower or a guarantor.
    const std::pair<const char *, const char *> picks[] = {{"Command48", "bill_find1"}, {"Command13", "bill_find2"},
                                                           {"Command23", "bill_find3"}};
    for (const auto &[button, tag] : picks)
        clicked(button, [tag = str(tag)] {
            Session::handOver().callerTag = tag;
            showSingleWindow<CustomerWindow>();
        });
    // Printing and deleting come with their own windows; the party look-ups with the customer
    // register's.
    for (const char *name : {"Command2", "Command18", "Command35", "Command36", "Command37", "Command32", "Command33",
                             "Command34", "Command44", "Command45"})
        clicked(name, [this] { notAvailable(); });
    for (const char *name : {"Label2_12", "Label2_13", "Label2_5"})
        m_controls.widget(str(name))->installEventFilter(this);
}

// The load: runs once, when the window is made.
void ContractWindow::load()
{
    Session::handOver().callerTag.clear();
    centreOnScreen(this);
    auto *period = m_controls.get<QComboBox>(QStringLiteral("Combo2"));
    for (ContractPeriod p : {ContractPeriod::Daily, ContractPeriod::Weekly, ContractPeriod::Monthly})
        period->addItem(PeriodWord(p));
    period->setCurrentIndex(-1);
    for (const char *picker : {"DTPicker1", "DTPicker2", "DTPicker3", "DTPicker4"})
        m_controls.setDate(str(picker), Clock::today());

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
                m_controls.setText(QStringLiteral("Label2_1"), opening->rateCaption);
            m_confirm->show();
            m_controls.setDate(QStringLiteral("DTPicker4"), Clock::today());
            m_controls.setText(QStringLiteral("Text6"), modeText);
            m_controls.setText(QStringLiteral("Label18"), windowTitle());
            opened = true;
        },
        ErrorTitle, Message::Icon::Critical);
    if (m_policyMode != Edit)
        return;
    m_confirm->hide();
    m_controls.widget(QStringLiteral("Command1"))->setEnabled(false);
    if (opened)
        loadContract();
    else // nothing of the contract is shown: a save must not write the empty boxes over it
        for (const char *name : {"Command3", "Command2"})
            m_controls.widget(str(name))->setEnabled(false);
}

void ContractWindow::loadContract()
{
    const bool loaded = runTrapped([this] {
        const std::optional<QSqlRecord> row = ContractStore(Database::loan()).find(m_policyNo);
        if (!row)
            throw Failure(QStringLiteral("ไม่พบสัญญาเลขที่ ") + m_policyNo);
        if (const auto caption = StoredModeCaptionOf(row->value(QStringLiteral("interes_cal")).toString())) {
            setWindowTitle(caption->caption);
            if (!caption->rateCaption.isEmpty())
                m_controls.setText(QStringLiteral("Label2_1"), caption->rateCaption);
        }
        const auto calculator = StoredCalculatorOf(row->value(QStringLiteral("cal_use")).toString());
        if (!calculator)
            throw Failure(calculator.refusal().message);
        if (const std::optional<StoredCalculator> &stored = calculator.value()) {
            const char *buttons[] = {"Command42", "Command43", "Command4"};
            for (int i = 0; i < 3; ++i)
                m_controls.widget(str(buttons[i]))->setEnabled(i == int(stored->calculator));
            m_controls.setText(QStringLiteral("Label2_1"), stored->rateCaption);
            m_controls.setText(QStringLiteral("Text28"), QString::number(int(stored->calculator) + 1));
        }
        for (const ContractField &field : ContractFields())
            applyStoredField(field, *row);
    });
    if (!loaded)
        for (const char *name : {"Command3", "Command2"})
            m_controls.widget(str(name))->setEnabled(false);
}

// Puts one stored column into its field; throws Failure for a column without the value the
// field needs.
bool ContractWindow::applyStoredField(const ContractField &field, const QSqlRecord &row)
{
    const QVariant value = row.value(field.column);
    const auto required = [&] {
        if (value.isNull())
            throw Failure(QStringLiteral("สัญญานี้ไม่มีข้อมูลในช่อง ") + field.column);
    };
    switch (field.load) {
    case LoadAs::Plain:
        required();
        m_controls.setText(field.control, StoredValueText(value));
        break;
    case LoadAs::Guarded:
        if (value.isNull() || value.toString().isEmpty())
            return false;
        m_controls.setText(field.control, StoredValueText(value));
        break;
    case LoadAs::Formatted: {
        required();
        double number = 0;
        m_controls.setText(field.control,
                           ParseNumber(value.toString(), &number) ? RateBoxText(number) : value.toString());
        break;
    }
    case LoadAs::Flag:
        m_controls.setTicked(field.control, StoredFlag(value));
        if (field.column == u"PlubAsTable")
            m_controls.widget(QStringLiteral("Label16"))->setVisible(m_controls.ticked(QStringLiteral("Check4")));
        break;
    case LoadAs::Date: {
        const QDate date = ParseStoredDate(value.toString());
        if (!date.isValid())
            throw Failure(QStringLiteral("สัญญานี้ไม่มีวันที่ในช่อง ") + field.column);
        m_controls.setDate(field.control, date);
        break;
    }
    case LoadAs::ClosedMark:
        m_closed->setVisible(!StoredFlag(value));
        break;
    case LoadAs::Mode: {
        required();
        setMode(value.toString());
        const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
        if (!mode)
            showMessage(mode.refusal().message);
        break;
    }
    case LoadAs::TaxOption: {
        double type = 0;
        if (ParseNumber(value.toString(), &type) && (type == 1 || type == 2 || type == 3 || type == 4))
            m_controls.setTicked(optionOf(int(type)), true);
        break;
    }
    }
    return true;
}

void ContractWindow::setPeriodWord(const QString &word)
{
    m_controls.setText(QStringLiteral("Combo2"), word);
}

void ContractWindow::enableCal2AndCal3()
{
    for (const char *name : {"Command43", "Command4"})
        m_controls.widget(str(name))->setEnabled(true);
}

PartyPanel *ContractWindow::party(int index) const
{
    return index >= 1 && index <= 3 ? m_parties[index - 1] : nullptr;
}

void ContractWindow::applyRights()
{
    const LoginState &login = Session::login();
    if (!AccessRight::mayChange(login.rights.policy))
        for (const char *name : {"Command1", "Command2", "Command3"})
            m_controls.widget(str(name))->hide();
    m_controls.widget(QStringLiteral("Command44"))->setEnabled(login.useIdCardReader);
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
    if (m_confirm->isVisible())
        m_controls.widget(QStringLiteral("Command38"))->setFocus();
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
    const QSize confirm = m_confirm->sizeHint().expandedTo(
        QSize(twipsToPixelsX(6855, this), twipsToPixelsY(2895, this)));
    m_confirm->setGeometry(QRect(QPoint(parties.center().x() - confirm.width() / 2,
                                        parties.center().y() - confirm.height() / 2),
                                 confirm));
    const QSize mark = m_closed->sizeHint().expandedTo(QSize(twipsToPixelsX(2415, this), twipsToPixelsY(855, this)));
    m_closed->setGeometry(QRect(QPoint(parties.center().x() - mark.width() / 2, parties.top() + mark.height()), mark));
    m_confirm->raise();
    m_closed->raise();
}

bool ContractWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        witnessDefault(watched->objectName());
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
    auto *box = m_controls.get<QLineEdit>(QStringLiteral("Text6"));
    const Result<InterestMethod> mode = ParseInterestMethod(box->text());
    if (mode) {
        setWindowTitle(ModeCaption(*mode));
        m_controls.setText(QStringLiteral("Label18"), windowTitle());
    } else {
        showMessage(mode.refusal().message);
        box->setText(QString());
        box->setFocus();
    }
    setMode(box->text());
}

void ContractWindow::instalmentsChanged()
{
    const InstalmentLink link = LinkFromInstalments(m_controls.text(QStringLiteral("T_6")),
                                                    PeriodFromWord(m_controls.text(QStringLiteral("Combo2"))),
                                                    m_controls.date(QStringLiteral("DTPicker1")));
    m_controls.setText(QStringLiteral("T_7"), link.total_month);
}

void ContractWindow::monthsChanged()
{
    const QDate end = EndDateFromMonths(m_controls.date(QStringLiteral("DTPicker1")), m_controls.text(QStringLiteral("T_7")));
    if (IsStorableDate(end)) // beyond the storable years the end date stays as it was
        m_controls.setDate(QStringLiteral("DTPicker2"), end);
}

void ContractWindow::amountLentRule()
{
    const auto value = [this](const char *name) { return LeadingNumber(m_controls.text(str(name))); };
    const Figure lent = AmountLent({.ku_request = value("Text5"),
                                    .fee_one_value = value("Text3"),
                                    .fee_one_add = m_controls.ticked(QStringLiteral("Check2")),
                                    .service_one_value = value("Text4"),
                                    .service_one_add = m_controls.ticked(QStringLiteral("Check3"))});
    m_controls.setText(QStringLiteral("T_4"), lent.text);
}

void ContractWindow::summaryLine()
{
    const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
    m_controls.setText(QStringLiteral("Label6"),
                       mode ? SummaryLine(LeadingNumber(m_controls.text(QStringLiteral("Text24"))),
                                          LeadingNumber(m_controls.text(QStringLiteral("Text25"))), *mode)
                            : QString());
}

// "OK" of the confirmation panel.
void ContractWindow::startNewContract()
{
    const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
    if (!mode) {
        showMessage(mode.refusal().message);
        m_controls.widget(QStringLiteral("Text6"))->setFocus();
        return;
    }
    runTrapped([this] { newPolicy(); });
    QWidget *frame5 = m_controls.widget(QStringLiteral("Frame5"));
    if (frame5->isVisibleTo(this) && frame5->isEnabled())
        m_controls.widget(QStringLiteral("Text5"))->setFocus();
    m_confirm->hide();
}

// Empties the window and fills in a new contract's defaults and numbers. The counter is only
// read here; the save takes it.
void ContractWindow::newPolicy()
{
    clearForm();
    for (const char *name : {"Command1", "Command2", "Command18"})
        m_controls.widget(str(name))->setEnabled(false);
    for (const char *name : {"Command3", "Command4", "Command5"})
        m_controls.widget(str(name))->setEnabled(true);

    const ContractSettings settings = ContractSettingsStore::load(Database::loan());
    const NewContractValues v = NewContractDefaults({.PolicyPrefix = m_prefix,
                                                     .mode = *ParseInterestMethod(m_mode),
                                                     .issueDate = m_controls.date(QStringLiteral("DTPicker4")),
                                                     .today = Clock::today(),
                                                     .settings = settings});
    if (v.TAX_Type)
        m_controls.setTicked(optionOf(*v.TAX_Type), true);
    m_controls.setText(QStringLiteral("T_57"), v.Interest_rate);
    m_controls.setText(QStringLiteral("T_58"), v.Fee_rate);
    if (PeriodFromPrefix(m_prefix)) {
        m_controls.setText(QStringLiteral("T_0"), v.policy_no);
        m_controls.setText(QStringLiteral("T_67"), v.ref_no);
        m_shown = ShownNumbers{v.counter, v.policy_no, v.ref_no};
    }
    if (v.Plub_percent)
        m_controls.setTicked(QStringLiteral("Check4"), *v.Plub_percent);
    if (v.PlubAsTable)
        m_controls.setTicked(QStringLiteral("Check5"), *v.PlubAsTable);
    m_controls.setText(QStringLiteral("T_59"), v.plub);
    if (v.showPercentCaption)
        m_controls.widget(QStringLiteral("Label16"))->setVisible(*v.showPercentCaption);
    m_controls.setTicked(QStringLiteral("Check2"), v.fee_one_add);
    m_controls.setTicked(QStringLiteral("Check3"), v.service_one_add);

    const std::pair<const char *, QString> defaults[] = {
        {"T_1", v.Payan1},       {"T_2", v.Payan2},       {"T_3", v.Payan3},      {"T_60", v.Follow_rate},
        {"T_61", v.Letter_rate}, {"T_62", v.Notice_rate}, {"T_63", v.Ect1_rate},  {"T_9", v.ect1_detail},
        {"T_64", v.Ect2_detail}, {"T_65", v.Ect3_detail}, {"T_71", v.fee_one},    {"T_72", v.service_one},
    };
    for (const auto &[box, text] : defaults)
        m_controls.setText(str(box), text);
    m_controls.setDate(QStringLiteral("DTPicker1"), v.Policy_date);
    if (v.First_pay_date)
        m_controls.setDate(QStringLiteral("DTPicker3"), *v.First_pay_date);
}

void ContractWindow::clearForm()
{
    for (const QString &name : clearedBoxes())
        m_controls.setText(name, QString());
}

void ContractWindow::calculate(Calculator calculator)
{
    const Result<InterestMethod> mode = ParseInterestMethod(m_mode);
    if (!mode) {
        showMessage(mode.refusal().message);
        return;
    }
    runTrapped([&] {
        const auto value = [this](const char *name) { return LeadingNumber(m_controls.text(str(name))); };
        InstalmentInput input{.Amount = value("T_4"),
                              .pay_no = value("T_6"),
                              .Interest_rate = value("T_57"),
                              .Fee_rate = value("T_58"),
                              .mode = *mode,
                              .period = PeriodFromWord(m_controls.text(QStringLiteral("Combo2")))};
        if (calculator == Calculator::Cal2 && IsFlat(*mode) && input.period == ContractPeriod::Daily)
            input.Day_Per_Month = ContractSettingsStore::load(Database::loan()).Day_Per_Month;
        const Result<InstalmentFigures> result = CalculateInstalment(calculator, input);
        if (!result) {
            showMessage(result.refusal().message);
            m_controls.widget(QStringLiteral("T_6"))->setFocus();
            return;
        }
        const InstalmentFigures &f = *result;
        const std::pair<const char *, QString> writes[] = {
            {"Text28", f.cal_use},          {"Label2_1", f.rateCaption},      {"Label14", f.dailyCaption},
            {"Label2_20", f.periodCaption}, {"Text22", f.rateInterest.text},  {"Text23", f.rateFee.text},
            {"Text24", f.Int_Periodly.text}, {"Text25", f.Fee_periodly.text}, {"T_5", f.ppp.text},
            {"T_68", f.total_payback.text}, {"Text26", f.Int_daily.text},     {"Text27", f.Fee_daily.text},
        };
        for (const auto &[box, text] : writes)
            m_controls.setText(str(box), text);
    });
}

// "Cal": the one-time fees from their percentages of the amount requested.
void ContractWindow::oneTimeFees()
{
    const auto value = [this](const char *name) { return LeadingNumber(m_controls.text(str(name))); };
    const OneTimeFees fees = OneTimeFeeAmounts(value("T_71"), value("T_72"), value("Text5"));
    m_controls.setText(QStringLiteral("Text3"), fees.fee_one_value.text);
    m_controls.setText(QStringLiteral("Text4"), fees.service_one_value.text);
}

// "ดอกเบี้ย/ค่าปรับ": everyone sees the rates; only a supervisor may change them.
void ContractWindow::toggleRatesPanel()
{
    m_controls.widget(QStringLiteral("Command39"))->setVisible(m_controls.ticked(QStringLiteral("Check5")));
    QWidget *panel = m_controls.widget(QStringLiteral("Frame10"));
    panel->setEnabled(Session::login().isSupervisor);
    QWidget *cal = m_controls.widget(QStringLiteral("Command26"));
    if (m_termsStack->currentIndex() == 0) {
        m_termsStack->setCurrentIndex(1);
        if (panel->isEnabled())
            m_controls.widget(QStringLiteral("T_57"))->setFocus();
        cal->show();
    } else {
        m_termsStack->setCurrentIndex(0);
        cal->hide();
    }
}

// "ตาราง": the penalty step table of the contract's family and period, view only.
void ContractWindow::openPenaltyTable()
{
    const std::optional<QString> table = PenaltyTableName(m_mode, m_controls.text(QStringLiteral("Combo2")));
    if (!table)
        return;
    Session::handOver().callerTag = *table;
    showPenaltyTable(*table, /*viewOnly*/ true);
}

// A double click on a witness caption takes that witness's default from the settings row.
void ContractWindow::witnessDefault(const QString &label)
{
    const char *box = label == u"Label2_12" ? "T_1" : label == u"Label2_13" ? "T_2" : label == u"Label2_5" ? "T_3" : nullptr;
    if (!box)
        return;
    runTrapped([&] {
        const ContractSettings s = ContractSettingsStore::load(Database::loan());
        m_controls.setText(str(box), box[2] == '1' ? s.payan_one : box[2] == '2' ? s.payan_two : s.payan_pim);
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
            form.texts.insert(f.column, m_controls.text(f.control));
            break;
        case SaveAs::Tick:
            form.ticks.insert(f.column, m_controls.ticked(f.control));
            break;
        case SaveAs::Date:
            form.dates.insert(f.column, m_controls.date(f.control));
            break;
        case SaveAs::TaxOption:
            for (int type = 1; type <= 4; ++type)
                if (m_controls.ticked(optionOf(type)))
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
void ContractWindow::save()
{
    auto *progress = m_controls.get<QProgressBar>(QStringLiteral("ProgressBar1"));
    progress->setValue(0);
    progress->show();
    const bool isNew = m_policyMode == u"Addnew";
    std::optional<Result<ContractWrite>> prepared;
    if (!runTrapped([&] { prepared = PrepareContractSave(readForm(), isNew); }, ErrorTitle, Message::Icon::Critical)) {
        progress->hide();
        return;
    }
    const Result<ContractWrite> &write = *prepared;
    if (!write) {
        progress->hide();
        showMessage(write.refusal().message, write.refusal().title, iconFor(write.refusal()));
        focusColumn(write.refusal().code);
        return;
    }
    runTrapped(
        [&] {
            ContractStore store(Database::loan());
            if (isNew) {
                const Result<StoredNumbers> stored =
                    store.create({write.value(), m_prefix, m_controls.date(QStringLiteral("DTPicker4")), m_shown});
                if (!stored) {
                    showMessage(stored.refusal().message, stored.refusal().title, iconFor(stored.refusal()));
                    return;
                }
                m_controls.setText(QStringLiteral("T_0"), stored->policy_no);
                m_controls.setText(QStringLiteral("T_67"), stored->ref_no);
                m_policyNo = stored->policy_no;
            } else if (const std::optional<Refusal> refused = store.update(m_policyNo, write->policy)) {
                showMessage(refused->message, refused->title, iconFor(*refused));
                return;
            }
            progress->setValue(100);
            showMessage(QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย"), InfoTitle, Message::Icon::Information);
            if (isNew) {
                m_policyMode = Edit;
                Session::handOver().policyMode = Edit;
            }
            for (const char *name : {"Command1", "Command2", "Command3", "Command5", "Command6", "Command18"})
                m_controls.widget(str(name))->setEnabled(true);
        },
        ErrorTitle, Message::Icon::Critical);
    progress->hide();
}

void ContractWindow::focusColumn(const QString &column)
{
    const ContractField *field = FieldOfColumn(column);
    if (field && !field->control.isEmpty() && field->control != u"Frame8")
        m_controls.widget(field->control)->setFocus();
}

void ContractWindow::notAvailable()
{
    showMessage(QStringLiteral("หน้าจอนี้ยังไม่มีในรุ่นนี้"));
}

} // namespace vonu
