#include "admin/ui/companywindow.h"

#include "common/session.h"

#include "common/database.h"
#include "common/singlewindow.h"
#include "common/sqlquery.h"
#include "support/holdpoint.h"
#include "support/otherworkstation.h"
#include "support/recordingmessenger.h"
#include "support/shareddatabases.h"
#include "toolsuser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace vonu;

namespace {

QString valueIn(const QSqlDatabase &db, const char *column)
{
    return scalarSql(db, SqlStatement::withName("SELECT {name} FROM config_setting", QLatin1StringView(column),
                                                {"company_name", "address1", "Fax", "ect3_detail", "com_kon", "Tel"}))
        ->toString();
}

QString loanValue(const char *column)
{
    return valueIn(Database::loan(), column);
}

QString customerValue(const char *column)
{
    return valueIn(Database::customers(), column);
}

// The lender's details in both copies, the customer copy first, for a comparison that shows both.
QStringList bothCopies()
{
    QStringList copies;
    for (const QSqlDatabase &db : {Database::customers(), Database::loan()}) {
        QStringList values;
        for (const char *column : {"company_name", "address1", "Fax", "ect3_detail", "com_kon", "Tel"})
            values << valueIn(db, column);
        copies << values.join(u'|');
    }
    return copies;
}

// Another workstation's company window (companysaver) on the test's databases, read and waiting
// for the word to save `name`; with `hold` it stops before its second write.
class OtherCompanyWindow
{
public:
    explicit OtherCompanyWindow(const QString &name, bool hold = false)
    {
        QStringList arguments;
        if (const std::optional<ServerSettings> &server = Database::currentServer()) {
            m_process.setProcessEnvironment(helperEnvironment(*server));
            arguments << serverArgument(*server) << "-";
        } else {
            arguments << Database::loan().databaseName() << Database::customers().databaseName();
        }
        arguments << name;
        if (hold)
            arguments << "hold";
        m_process.start(COMPANY_SAVER, arguments);
    }
    ~OtherCompanyWindow()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Whether it read the details.
    bool read()
    {
        while (!m_out.contains("read\n") && m_process.waitForReadyRead(30000))
            m_out += m_process.readAllStandardOutput();
        return m_out.contains("read\n");
    }
    void save() { m_process.write("go\n"); }
    // Whether it stopped before its second write.
    bool holding() { return saysHolding(untilHolding(m_process, 30000)); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // What it printed after the save, once it ended (and why it failed, when it did).
    QString outcome()
    {
        m_process.waitForFinished(60000);
        m_out += m_process.readAllStandardOutput();
        const QString said = QString::fromUtf8(m_out.mid(m_out.indexOf("read\n") + 5));
        return m_process.exitCode() == 0 ? said : said + QString::fromUtf8(m_process.readAllStandardError());
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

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
        for (const QSqlDatabase &db : {Database::loan(), Database::customers()})
            execSql(db, "UPDATE config_setting SET com_kon = ?", {comKon});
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

    // A copy without its settings row: the save is refused naming that database, and the other
    // copy is not written either; the window stays with its typing.
    void aMissingRowStoresNeitherCopy_data()
    {
        QTest::addColumn<bool>("customerMissing");
        QTest::newRow("customer database") << true;
        QTest::newRow("loan database") << false;
    }
    void aMissingRowStoresNeitherCopy()
    {
        QFETCH(bool, customerMissing);
        execSql(customerMissing ? Database::customers() : Database::loan(), "DELETE FROM config_setting");
        MessengerGuard messages;
        QPointer<CompanyWindow> w = showSingleWindow<CompanyWindow>();
        messages->shown.clear();
        box(w, "Text7")->setText("053-1");
        QVERIFY(!w->save());
        QVERIFY(w && w->isVisible());
        QCOMPARE(box(w, "Text7")->text(), QString("053-1"));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().startsWith(customerMissing ? u"ฐานข้อมูลลูกค้าไม่มีแถวตั้งค่า" : u"ฐานข้อมูลเงินกู้ไม่มีแถวตั้งค่า"),
                 qPrintable(messages->lastText()));
        const QSqlDatabase other = customerMissing ? Database::loan() : Database::customers();
        QCOMPARE(scalarSql(other, "SELECT COUNT(*) FROM config_setting WHERE Tel = '053-1'")->toInt(), 0);
    }

    // Two windows read the details; one changes the name, the other the address. The second save
    // is refused as changed since its window read them (nothing written, the typing kept); taken
    // anew, the window shows the first save's name and its own save then keeps it.
    void aSaveAppliesToWhatTheWindowRead()
    {
        MessengerGuard messages;
        QPointer<CompanyWindow> first = new CompanyWindow, second = new CompanyWindow;
        box(first, "Text1")->setText("ร้านของคนแรก");
        box(second, "Text2")->setText("ที่อยู่ของคนที่สอง");
        QVERIFY(first->save());
        QVERIFY(messages->shown.isEmpty());

        messages->answers = {Answer::No};
        QVERIFY(!second->save());
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().startsWith(u"ชื่อ-ที่อยู่บริษัทถูกแก้ไขหลังจากที่หน้าจอนี้อ่านข้อมูลไว้"), qPrintable(messages->lastText()));
        QCOMPARE(box(second, "Text2")->text(), QString("ที่อยู่ของคนที่สอง"));
        QCOMPARE(box(second, "Text1")->text(), QString("เดิม"));
        QCOMPARE(bothCopies().at(0), bothCopies().at(1));
        QCOMPARE(loanValue("company_name"), QString("ร้านของคนแรก"));
        QVERIFY(loanValue("address1") != QString("ที่อยู่ของคนที่สอง"));

        messages->shown.clear();
        messages->answers = {Answer::Yes};
        QVERIFY(!second->save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(box(second, "Text1")->text(), QString("ร้านของคนแรก"));
        box(second, "Text2")->setText("ที่อยู่ของคนที่สอง");
        QVERIFY(second->save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(bothCopies().at(0), bothCopies().at(1));
        QCOMPARE(loanValue("company_name"), QString("ร้านของคนแรก"));
        QCOMPARE(loanValue("address1"), QString("ที่อยู่ของคนที่สอง"));
        delete first;
        delete second;
    }

    // Copies an earlier version left different are never shown as one of them alone: the window
    // says which boxes hold two values, with both, and shows the customer copy's; a box empty in
    // one copy shows the other's without a word (nothing is hidden). Its save makes both copies
    // equal to what it shows.
    void copiesThatDifferAreSaidAndMadeEqual()
    {
        execSql(Database::customers(), "UPDATE config_setting SET company_name = 'ร้านใหม่', Fax = NULL, Tel = '053-9'");
        execSql(Database::loan(), "UPDATE config_setting SET Fax = '02-9', Tel = NULL");
        MessengerGuard messages;
        QPointer<CompanyWindow> w = showSingleWindow<CompanyWindow>();
        QCOMPARE(messages->shown.size(), 1);
        const QString said = messages->lastText();
        QVERIFY2(said.startsWith(u"ชื่อ-ที่อยู่บริษัทในฐานข้อมูลลูกค้าและในฐานข้อมูลเงินกู้ไม่ตรงกัน"), qPrintable(said));
        QVERIFY2(said.contains(u"ฐานข้อมูลลูกค้า \"ร้านใหม่\" / ฐานข้อมูลเงินกู้ \"เดิม\""), qPrintable(said));
        QVERIFY2(!said.contains(u"โทรสาร") && !said.contains(u"โทรศัพท์"), qPrintable(said));
        QCOMPARE(box(w, "Text1")->text(), QString("ร้านใหม่"));
        QCOMPARE(box(w, "Text8")->text(), QString("02-9"));
        QCOMPARE(box(w, "Text7")->text(), QString("053-9"));

        messages->shown.clear();
        QVERIFY(w->save());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(bothCopies().at(0), bothCopies().at(1));
        QCOMPARE(loanValue("company_name"), QString("ร้านใหม่"));
        QCOMPARE(customerValue("Fax"), QString("02-9"));
        QCOMPARE(loanValue("Tel"), QString("053-9"));
        QVERIFY(showSingleWindow<CompanyWindow>());
        QVERIFY(messages->shown.isEmpty()); // equal now: nothing to say
    }

    // Two workstations save at once, each from what its window read: one is stored, the other
    // refused as changed since read, and the copies are equal.
    void twoWorkstationsSaveAtOnce()
    {
        OtherCompanyWindow one("ร้านของเครื่องหนึ่ง"), two("ร้านของเครื่องสอง");
        QVERIFY(one.read());
        QVERIFY(two.read());
        one.save();
        two.save();
        const QStringList outcomes{one.outcome(), two.outcome()};
        const auto stored = std::count_if(outcomes.cbegin(), outcomes.cend(), [](const QString &outcome) {
            return outcome == u"stored\n" || outcome.endsWith(u"\nstored\n");
        });
        QVERIFY2(stored == 1, qPrintable(outcomes.join("----\n")));
        const QStringList refused = outcomes.filter(u"said: ชื่อ-ที่อยู่บริษัทถูกแก้ไขหลังจากที่หน้าจอนี้อ่านข้อมูลไว้");
        QVERIFY2(refused.size() == 1, qPrintable(outcomes.join("----\n")));
        QVERIFY(refused.first().endsWith("not stored\n"));
        QCOMPARE(bothCopies().at(0), bothCopies().at(1));
        QCOMPARE(loanValue("company_name"), outcomes.at(0) == refused.first() ? QString("ร้านของเครื่องสอง") : QString("ร้านของเครื่องหนึ่ง"));
    }

    // A workstation killed between the two copies' writes leaves both as they were.
    void aKillBetweenTheCopiesLeavesThemEqual()
    {
        OtherCompanyWindow killed("ร้านที่ไม่ทันจัดเก็บ", true);
        QVERIFY(killed.read());
        killed.save();
        QVERIFY(killed.holding());
        killed.kill();
        QCOMPARE(bothCopies().at(0), bothCopies().at(1));
        QCOMPARE(customerValue("company_name"), QString("เดิม"));
    }
};

QTEST_MAIN(TestCompanyWindow)
#include "tst_companywindow.moc"
