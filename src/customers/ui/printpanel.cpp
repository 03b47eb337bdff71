/*
 * Builds the report choice panel from the Reports table, one radio button per entry named "Option"
 * plus its number, and drives the window's report engine from print. A print resets the engine's
 * window, display option, connection and first five formulas, takes the first checked option in a
 * fixed order, sets its report file under the login's drive path and its selection formula, then
 * passes the hand-over's list selection formula and prints. Any failure raised on the way is shown
 * as a critical message. option() finds buttons by object name, so the numbers used in print must
 * match those given here.
 */
#include "printpanel.h"

#include "customerform.h"
#include "customerwindow.h"

#include "customers/store/lookupstore.h"

#include "common/session.h"
#include "common/database.h"
#include "common/caughtfailure.h"
#include "common/failure.h"
#include "common/messenger.h"
#include "common/report/formulaliteral.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vonu {

namespace {

// The option number ties a radio button (through its object name) to a caption and a report file;
// options 8 and 10 share customer3.rpt and differ only in the selection formula print sets.
struct Report
{
    int option;
    const char16_t *caption;
    const char *file;
};

// In the order the panel lists them (and the order in which a print tests them).
constexpr Report Reports[] = {
    {1, u"ชื่อ ที่อยู่", "customer.rpt"},         {5, u"ชื่อ", "customer2.rpt"},
    {9, u"ข้อมูลที่กำหนดเอง", "customer1.rpt"}, {3, u"ชือ โทรศัพท์ E mail", "customer4.rpt"},
    {8, u"Profile ลูกค้า", "customer3.rpt"},  {10, u"Profile ลูกค้า ที่เลือก", "customer3.rpt"},
    {2, u"พิมพ์ลาเบล 2 ช่อง", "label2.rpt"},   {6, u"พิมพ์ลาเบล 3 ช่อง", "label3.rpt"},
    {12, u"พิมพ์ซองจดหมาย", "envelop.rpt"},   {7, u"Barcode รหัสลูกค้า", "barcode39.rpt"},
    {11, u"Export to CSV", "CSV.rpt"},
};

} // namespace

PrintPanel::PrintPanel(CustomerWindow &window, QWidget *parent) : OfferedFrame(parent), m_window(window)
{
    setObjectName(QStringLiteral("Frame10"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("รายงาน"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // The object name "Option" plus the number is what option() searches for; the buttons share
    // one parent, so Qt's auto-exclusive radio buttons let at most one be checked.
    for (const Report &r : Reports) {
        auto *o = new QRadioButton(QString::fromUtf16(r.caption), this);
        o->setObjectName(QStringLiteral("Option") + QString::number(r.option));
        layout->addWidget(o);
    }
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption) {
        QPushButton *b = formwidgets::namedButton(QLatin1StringView(name), caption, this);
        buttons->addWidget(b);
        return b;
    };
    connect(button("Command32", QStringLiteral("พิมพ์")), &QPushButton::clicked, this, &PrintPanel::print);
    connect(button("Command43", QStringLiteral("เลือกPrinter")), &QPushButton::clicked, this,
            [this] { m_window.reports().choosePrinter(this); });
    QPushButton *leave = button("Command33", QStringLiteral("ออก"));
    // Leaving only hides the panel; pressOnEscape makes Escape press this button.
    connect(leave, &QPushButton::clicked, this, &QWidget::hide);
    WindowKeys::pressOnEscape(this, leave);
    layout->addLayout(buttons);
}

// findChild gives null for a number with no button; the table has no option 4.
QRadioButton *PrintPanel::option(int number) const
{
    return findChild<QRadioButton *>(QStringLiteral("Option") + QString::number(number));
}

void PrintPanel::print()
{
    const LoginState &login = Session::login();
    const QSize screen = screenSizeTwips();
    // The report window spans the screen less 300 twips in width and 1000 in height, e.g. a screen
    // 28800 twips wide gives 28500.
    m_window.reports().setWindow(0, 0, screen.width() - 300, screen.height() - 1000);
    m_window.reports().setDisplayOption(3, true);
    m_window.reports().setConnect(QStringLiteral(";pwd= ") + login.dbPwd);
    // Formulas 1 to 5 are emptied on each print so that captions set for customer1.rpt by an
    // earlier print do not reach another report.
    for (int i = 1; i <= 5; ++i)
        m_window.reports().setFormula(i, QString());
    try {
        // The first chosen option in the order of the report table; none chosen leaves the file
        // and selection of the previous print.
        for (const int number : {1, 2, 3, 5, 6, 7, 9, 8, 10, 11, 12}) {
            if (!option(number)->isChecked())
                continue;
            const Report *r =
                std::find_if(std::begin(Reports), std::end(Reports), [number](const Report &x) { return x.option == number; });
            // Option 9 receives the user-field captions as formulas numbered from 1, each as
            // "u<n>c = " and the caption as a text literal, e.g. the second caption becomes
            // formula 2 "u2c = ...".
            if (number == 9) {
                const QStringList captions = LookupStore(Database::customers()).userCaptions();
                for (int i = 0; i < captions.size(); ++i)
                    m_window.reports().setFormula(
                        i + 1, u'u' + QString::number(i + 1) + QStringLiteral("c = ") + report::textLiteral(captions.at(i)));
            }
            // The report file is the login's drive path and the file name joined by a backslash.
            m_window.reports().setReportFile(login.drivePath + u'\\' + QLatin1StringView(r->file));
            // Option 10 narrows the report to the customer code shown in the form; every other
            // option sets an empty selection formula, so a narrowing from an earlier print does
            // not carry over.
            m_window.reports().setSelectionFormula(number == 10 ? QStringLiteral("{Customer.C_Code} = ")
                                                           + report::textLiteral(m_window.form()->code->text())
                                                                : QString());
            break;
        }
        // The list's selection formula goes in on every print, even when no option is checked.
        m_window.reports().setSecondFormula(Session::handOver().listSelectionFormula);
        m_window.reports().print(&m_window);
    } catch (...) {
        // CaughtFailure turns whatever was thrown into a Failure, so any exception ends in a
        // message rather than leaving the slot.
        const Failure f = CaughtFailure();
        showMessage(f.message(), {}, Message::Icon::Critical);
    }
}

} // namespace vonu
