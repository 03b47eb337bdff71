#include "admin/employeestore.h"
#include "admin/ui/companywindow.h"
#include "admin/ui/printersettingswindow.h"
#include "admin/ui/settingswindow.h"
#include "admin/ui/toolright.h"
#include "admin/ui/userswindow.h"

#include "common/session.h"

#include "common/database.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace vonu;

namespace {

// What the windows' saves could change, read as one text.
QString storedState()
{
    const QSqlDatabase loan = Database::loan();
    QStringList parts;
    for (const SqlStatement &sql :
         {SqlStatement("SELECT company_name FROM config_setting"), SqlStatement("SELECT count(*) FROM employee")})
        parts << scalarSql(loan, sql).value_or(QVariant()).toString();
    SqlQuery names(loan, "SELECT E_name FROM employee ORDER BY EN");
    while (names.next())
        parts << names.value(QStringLiteral("E_name")).toString();
    parts << scalarSql(Database::customers(), "SELECT company_name FROM config_setting").value_or(QVariant()).toString();
    return parts.join(u'|');
}

void typeInto(QWidget *w, const char *name, const QString &text)
{
    if (auto *box = w->findChild<QLineEdit *>(QLatin1StringView(name)))
        box->setText(text);
}

// Offered: not hidden (a button on a tab not in front is not visible, yet offered).
bool shown(QWidget *w, const char *name)
{
    auto *b = w->findChild<QPushButton *>(QLatin1StringView(name));
    return b && !b->isHidden();
}

} // namespace

// The tools menu stays open for every tools right but "ไม่อนุญาต"; only "อนุญาต" lets the
// administration windows store anything.
class TestToolRight : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;

private slots:
    void init()
    {
        m_folders.open();
        Session::reset();
        execSql(Database::loan(), "UPDATE config_setting SET company_name = 'เดิม'");
        EmployeeStore(Database::loan())
            .add({.code = "a",
                  .name = "เดิม",
                  .policy = {},
                  .card = {},
                  .tool = {},
                  .blacklist = {},
                  .bk = {},
                  .rs = {},
                  .sp1 = {},
                  .admin = false},
                 "pw");
        EmployeeStore(Database::loan())
            .add({.code = "b",
                  .name = "สอง",
                  .policy = {},
                  .card = {},
                  .tool = {},
                  .blacklist = {},
                  .bk = {},
                  .rs = {},
                  .sp1 = {},
                  .admin = false},
                 "pw");
    }
    void cleanup() { closeEveryWindow(); }

    void onlyAllowedStores_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("stores");
        QTest::newRow("allowed") << QStringLiteral("อนุญาต") << true;
        QTest::newRow("read only") << QStringLiteral("อ่านอย่างเดียว") << false;
        QTest::newRow("empty") << QString() << false;
        // "ไม่อนุญาต" does not open them at all: below.
    }
    void onlyAllowedStores()
    {
        QFETCH(QString, tool);
        QFETCH(bool, stores);
        Session::login().rights.tool = tool;
        MessengerGuard messages;
        const QString before = storedState();

        auto *settings = showSingleWindow<SettingsWindow>();
        QCOMPARE(shown(settings, "Command3"), stores);
        auto *company = showSingleWindow<CompanyWindow>();
        QCOMPARE(shown(company, "Command3"), stores);
        auto *users = showSingleWindow<UsersWindow>();
        for (const char *name : {"Command1", "Command2", "Command3"})
            QCOMPARE(shown(users, name), stores);
        auto *printers = showSingleWindow<PrinterSettingsWindow>();
        QCOMPARE(shown(printers, "Command3"), stores);
        QCOMPARE(shown(printers, "Command5"), stores);

        // Whatever reaches the saves (a key, a test, a later button) stores nothing.
        typeInto(company, "Text1", QStringLiteral("ใหม่"));
        QCOMPARE(company->save(), stores);
        typeInto(users, "Text45", QStringLiteral("เปลี่ยน"));
        users->save();
        users->confirmDelete();
        if (!stores)
            QCOMPARE(storedState(), before);
        else
            QVERIFY(storedState() != before);
    }

    // With "ไม่อนุญาต" each window checks the right itself as it opens, however it is reached:
    // it says why and never shows (it is gone once events run); the deletion history does not print.
    void notAllowedOpensNothing()
    {
        Session::login().rights.tool = QStringLiteral("ไม่อนุญาต");
        MessengerGuard messages;
        const QList<QPointer<QWidget>> windows{showSingleWindow<SettingsWindow>(), showSingleWindow<CompanyWindow>(),
                                               showSingleWindow<UsersWindow>(), showSingleWindow<PrinterSettingsWindow>()};
        for (const QPointer<QWidget> &w : windows)
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(messages->shown.size(), 4);
        for (const auto &message : std::as_const(messages->shown))
            QCOMPARE(message.text, NoToolRightMessage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &w : windows)
            QVERIFY(w.isNull());
        QVERIFY(toolRightRefused());
        QCOMPARE(messages->shown.size(), 5);
    }
};

QTEST_MAIN(TestToolRight)
#include "tst_toolright.moc"
