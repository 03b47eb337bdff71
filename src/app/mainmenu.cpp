#include "mainmenu.h"

#include "common/session.h"

#include "common/actionboundary.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/thaitext.h"
#include "common/twips.h"
#include "common/wrappingbutton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace vonu {

namespace {
constexpr int ButtonWidthTwips = 1335;
constexpr int ButtonHeightTwips = 855;
constexpr int WindowHeightTwips = 1700;
constexpr int ClientWidthTwips = 13320;

// The windows the program shows other than `menu`, newest first. A modal dialog is left out: the
// window it was opened from refuses to close under it (ModalCloseGuard), and the dialog is not
// answered for the user.
QList<QPointer<QWidget>> otherWindows(const QWidget *menu)
{
    QList<QPointer<QWidget>> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const QWindowList windows = QGuiApplication::topLevelWindows(); // in the order they were made
    for (auto window = windows.crbegin(); window != windows.crend(); ++window)
        for (QWidget *w : widgets)
            if (w->windowHandle() == *window && w != menu && w->isVisible() && !w->isModal()
                && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                found.append(w);
    return found;
}

// Closes the windows other than `menu` as their own close closes them. False when one stays open
// (its close refused, or the user kept it): it is brought to the front, and the rest stay too.
bool closeOtherWindows(const QWidget *menu)
{
    for (const QPointer<QWidget> &window : otherWindows(menu)) {
        if (!window || !window->isVisible() || window->close())
            continue;
        if (window && !QApplication::activeModalWidget()) {
            window->raise();
            window->activateWindow();
        }
        return false;
    }
    // A close that opened another window leaves that one to finish first.
    return otherWindows(menu).isEmpty();
}
} // namespace

QString MainMenu::caption(const QDate &today)
{
    return QStringLiteral("โปรแกรมบริหารธุรกิจเงินกู้                  วันนี้ วันที่ ") + ThaiDate(today);
}

MainMenu::MainMenu(WindowOpener &opener, QWidget *parent) : QMainWindow(parent), m_opener(opener)
{
    setObjectName(QStringLiteral("mainmenu"));
    setWindowTitle(caption(Clock::today()));
    auto *strip = new QWidget(this);
    setCentralWidget(strip);

    using T = WindowOpener::Target;
    connect(addButton(QStringLiteral("Command14"), QStringLiteral("กู้ใหม่ รายวัน"), 120), &QPushButton::clicked, this,
            [this] { newLoan(ContractPeriod::Daily); });
    connect(addButton(QStringLiteral("Command1"), QStringLiteral("กู้ใหม่ รายสัปดาห์"), 1440), &QPushButton::clicked, this,
            [this] { newLoan(ContractPeriod::Weekly); });
    connect(addButton(QStringLiteral("Command4"), QStringLiteral("กู้ใหม่ รายเดือน"), 2760), &QPushButton::clicked, this,
            [this] { newLoan(ContractPeriod::Monthly); });
    connect(addButton(QStringLiteral("Command15"), QStringLiteral("เปิดสัญญา"), 4080), &QPushButton::clicked, this,
            [this] { m_opener.show(T::ContractSearch); });
    connect(addButton(QStringLiteral("Command2"), QStringLiteral("ชำระเงินกู้"), 5400), &QPushButton::clicked, this,
            [this] { m_opener.show(T::Payment); });
    connect(addButton(QStringLiteral("Command6"), QStringLiteral("ข้อมูลลูกค้า"), 6720), &QPushButton::clicked, this,
            [this] { m_opener.show(T::Customers); });
    connect(addButton(QStringLiteral("Command5"), QStringLiteral("รายงาน"), 8040), &QPushButton::clicked, this,
            [this] { m_opener.show(T::SummaryReports); });
    connect(addButton(QStringLiteral("Command9"), QStringLiteral("สรุปภาพรวม"), 9360), &QPushButton::clicked, this, [this] {
        Session::handOver().callerTag = QStringLiteral("main_mnu");
        m_opener.printOpenContractSummary();
    });
    connect(addButton(QStringLiteral("Command8"), QStringLiteral("สำรองข้อมูล"), 10680), &QPushButton::clicked, this,
            [this] { m_opener.show(T::Backup); });
    connect(addButton(QStringLiteral("Command3"), QStringLiteral("ออก"), 12000), &QPushButton::clicked, this,
            [this] { close(); });

    m_toolMenu = menuBar()->addMenu(QStringLiteral("เครื่องมือ"));
    m_toolMenu->setObjectName(QStringLiteral("mnu_tool"));
    connect(addMenuItem(QStringLiteral("mnu_config"), QStringLiteral("ปรับแต่งค่าเริ่มต้น")), &QAction::triggered, this,
            [this] { m_opener.show(T::Settings); });
    connect(addMenuItem(QStringLiteral("mnu_interes"), QStringLiteral("ปรับดอกเบี้ย")), &QAction::triggered, this,
            [this] { m_opener.show(T::Interest); });
    connect(addMenuItem(QStringLiteral("mnu_company"), QStringLiteral("ข้อมูลบริษัท/เจ้าของกิจการ")), &QAction::triggered, this,
            [this] { m_opener.show(T::Company); });
    connect(addMenuItem(QStringLiteral("mnu_Security"), QStringLiteral("จัดระดับการเข้าถึงข้อมูล")), &QAction::triggered, this,
            [this] { m_opener.show(T::Users); });
    connect(addMenuItem(QStringLiteral("mnu_move_closed"), QStringLiteral("ย้ายสัญญาที่ปิดแล้วเข้าเก็บ")), &QAction::triggered, this,
            [this] { m_opener.show(T::MoveClosed); });
    connect(addMenuItem(QStringLiteral("mnu_move_back"), QStringLiteral("เอาสัญญาที่ปิดแล้วกลับมา")), &QAction::triggered, this,
            [this] { m_opener.show(T::MoveBack); });
    connect(addMenuItem(QStringLiteral("mnu_Log"), QStringLiteral("ประวัติการลบข้อมูล")), &QAction::triggered, this,
            [this] { m_opener.printAuditLog(); });
    connect(addMenuItem(QStringLiteral("mnu_about"), QStringLiteral("เกี่ยวกับโปรกรม")), &QAction::triggered, this,
            [this] { m_opener.show(T::About); });

    // The printer-settings window has no menu item: Ctrl+Shift+P opens it, like the tools menu
    // only for an employee whose tools right allows it.
    m_printerSettings = new QAction(this);
    m_printerSettings->setObjectName(QStringLiteral("printerSettings"));
    m_printerSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    m_printerSettings->setShortcutContext(Qt::ApplicationShortcut);
    addAction(m_printerSettings);
    connect(m_printerSettings, &QAction::triggered, this, [this] { m_opener.show(T::PrinterSettings); });

    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(twipsToPixelsX(ClientWidthTwips, this),
                 std::max(twipsToPixelsY(WindowHeightTwips, this), twipsToPixelsY(ButtonHeightTwips, this) + menuHeight));
    move(0, 0);
}

QPushButton *MainMenu::addButton(const QString &name, const QString &caption, int leftTwips)
{
    // The buttons are narrow: a caption that does not fit wraps onto a second line, at the same
    // size as every other caption.
    auto *b = new WrappingButton(caption, centralWidget());
    b->setObjectName(name);
    b->setGeometry(twipsToPixelsX(leftTwips, this), 0, twipsToPixelsX(ButtonWidthTwips, this),
                   twipsToPixelsY(ButtonHeightTwips, this));
    return b;
}

QAction *MainMenu::addMenuItem(const QString &name, const QString &caption)
{
    QAction *a = m_toolMenu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QPushButton *MainMenu::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

QAction *MainMenu::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

void MainMenu::applyGating()
{
    const MenuGating g = gateMainMenu(Session::login().rights);
    menuItem(QStringLiteral("mnu_interes"))->setEnabled(g.interestItem);
    for (const char *name : {"Command14", "Command1", "Command4"})
        button(QLatin1StringView(name))->setEnabled(g.newLoans);
    button(QStringLiteral("Command15"))->setEnabled(g.openContract);
    // These only ever switch off: the rights do not change during a run.
    if (!g.customers)
        button(QStringLiteral("Command6"))->setEnabled(false);
    if (!g.payment)
        button(QStringLiteral("Command2"))->setEnabled(false);
    if (!g.toolMenu) {
        // Each entry itself, not only the menu: an action can be triggered without its menu
        // (a screen reader, a shortcut).
        m_toolMenu->menuAction()->setEnabled(false);
        for (QAction *entry : m_toolMenu->actions())
            entry->setEnabled(false);
        m_printerSettings->setEnabled(false);
    }
    if (!g.reports) {
        button(QStringLiteral("Command5"))->setEnabled(false);
        button(QStringLiteral("Command9"))->setEnabled(false);
    }
}

void MainMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        applyGating();
    QMainWindow::changeEvent(event);
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    if (!closeOtherWindows(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    emit exitRequested(0);
}

void MainMenu::showEvent(QShowEvent *event)
{
    applyGating();
    QMainWindow::showEvent(event);
}

void MainMenu::newLoan(ContractPeriod period)
{
    runTrapped([&] {
        const NewLoanHandOver h = newLoanHandOver(period);
        HandOver &state = Session::handOver();
        state.loanKind = h.loanKind;
        state.policyMode = h.policyMode;
        state.policyPrefix = h.policyPrefix;
        m_opener.showNewContract(h);
    });
}

} // namespace vonu
