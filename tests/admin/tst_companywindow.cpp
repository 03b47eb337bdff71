#include "admin/store/companycopies.h"
#include "admin/ui/companywindow.h"

#include "common/session.h"

#include "common/database.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"
#include "toolsuser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vonu;

namespace {

QString loanValue(const char *column)
{
    return scalarSql(Database::loan(),
                     SqlStatement::withName("SELECT {name} FROM config_setting", QLatin1StringView(column),
                                            {"company_name", "Fax", "ect3_detail", "com_kon", "Tel"}))
        ->toString();
}

QString customerValue(const char *column)
{
    return scalarSql(Database::customers(),
                     SqlStatement::withName("SELECT {name} FROM config_setting", QLatin1StringView(column),
                                            {"company_name", "Fax", "ect3_detail", "com_kon", "Tel"}))
        ->toString();
}

QLineEdit *box(QWidget *w, const char *name)
{
    return w->findChild<QLineEdit *>(QLatin1StringView(name));
}

} // namespace

class TestCompanyWindow : public QObject
{
    Q_OBJECT

    FreshDataFolders m_folders;

private slots:
    void init()
    {
        openAsToolsUser(m_folders);
        for (const QSqlDatabase &db : {Database::loan(), Database::customers()})
            execSql(db, "UPDATE config_setting SET company_name = 'เดิม', Fax = '02-1', ect3_detail = 'นายเดิม', com_kon = 1");
    }
    void cleanup() { closeEveryWindow(); }

    // The kind chooses the name's caption and whether the representative shows; an empty kind
    // is an individual.
    void kindShapesTheForm_data()
    {
        QTest::addColumn<QVariant>("comKon");
        QTest::addColumn<bool>("juristic");
        QTest::newRow("juristic") << QVariant(1) << true;
        QTest::newRow("individual") << QVariant(0) << false;
        QTest::newRow("empty") << QVariant() << false;
    }
    void kindShapesTheForm()
    {
        QFETCH(QVariant, comKon);
        QFETCH(bool, juristic);
        execSql(Database::loan(), "UPDATE config_setting SET com_kon = ?", {comKon});
        auto *w = showSingleWindow<CompanyWindow>();
        QCOMPARE(w->findChild<QRadioButton *>("Option1")->isChecked(), juristic);
        QCOMPARE(w->findChild<QRadioButton *>("Option2")->isChecked(), !juristic);
        QCOMPARE(w->findChild<QLabel *>("Label2")->text(), juristic ? QString("ชื่อบริษัท / ร้าน") : QString("ชื่อ - สกุล "));
        QCOMPARE(box(w, "Text9")->isVisible(), juristic);
        QCOMPARE(w->findChild<QLabel *>("Label1")->isVisible(), juristic);
        QCOMPARE(box(w, "Text1")->text(), QString("เดิม"));
    }

    // Both databases get the typed values; an empty box keeps the old value; the representative
    // hidden by "บุคคล" is still saved.
    void savesBothDatabasesKeepingWhatIsEmpty()
    {
        MessengerGuard messages;
        QPointer<CompanyWindow> w = showSingleWindow<CompanyWindow>();
        box(w, "Text1")->setText("ร้านใหม่");
        box(w, "Text8")->clear();
        box(w, "Text9")->setText("นางใหม่");
        w->findChild<QRadioButton *>("Option2")->click();
        QVERIFY(!box(w, "Text9")->isVisible());
        QTest::mouseClick(w->findChild<QPushButton *>("Command3"), Qt::LeftButton);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(!w || !w->isVisible());
        for (auto value : {loanValue, customerValue}) {
            QCOMPARE(value("company_name"), QString("ร้านใหม่"));
            QCOMPARE(value("Fax"), QString("02-1"));
            QCOMPARE(value("ect3_detail"), QString("นางใหม่"));
            QCOMPARE(value("com_kon"), QString("0"));
        }
    }

    void enterMovesOnFromTheNameAndAddress_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("name") << "Text1" << "Text2";
        QTest::newRow("address") << "Text2" << "Text3";
        QTest::newRow("second line") << "Text3" << "Text7";
        QTest::newRow("telephone stays") << "Text7" << "Text7";
    }
    void enterMovesOnFromTheNameAndAddress()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto *w = showSingleWindow<CompanyWindow>();
        QApplication::setActiveWindow(w);
        box(w, qPrintable(from))->setFocus();
        QTest::keyClick(box(w, qPrintable(from)), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    // Tab goes down the form as it reads, the address's second line right after its first.
    void tabGoesDownTheForm()
    {
        auto *w = showSingleWindow<CompanyWindow>();
        QApplication::setActiveWindow(w);
        box(w, "Text1")->setFocus();
        QStringList reached;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, QStringList({"Text2", "Text3", "Text7", "Text8", "Text5", "Text9", "Option1", "Command3"}));
    }

    // The customer database is written first: a failure there leaves both as they were; a failure
    // in the loan database says the customer copy holds the details and the loan copy does not.
    // The window stays open either way.
    void failureNamesTheDatabaseNotUpdated_data()
    {
        QTest::addColumn<bool>("customerFails");
        QTest::newRow("customer database") << true;
        QTest::newRow("loan database") << false;
    }
    void failureNamesTheDatabaseNotUpdated()
    {
        QFETCH(bool, customerFails);
        execSql(customerFails ? Database::customers() : Database::loan(), "DELETE FROM config_setting");
        MessengerGuard messages;
        QPointer<CompanyWindow> w = showSingleWindow<CompanyWindow>();
        box(w, "Text7")->setText("053-1");
        QVERIFY(!w->save());
        QVERIFY(w && w->isVisible());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].title, QString("พบข้อผิดพลาด"));
        using Held = CompanyCopies::Held;
        const CompanyCopies::Outcome outcome{customerFails ? Held::NotStored : Held::Stored, Held::NotStored, {}};
        QCOMPARE(messages->lastText().section(u'\n', 0, 2), CompanyCopies::notWholeText(outcome).section(u'\n', 0, 2));
        QVERIFY(messages->lastText().contains(u"The settings row is missing"));
        if (!customerFails)
            QCOMPARE(customerValue("Tel"), QString("053-1"));
    }
};

QTEST_MAIN(TestCompanyWindow)
#include "tst_companywindow.moc"
