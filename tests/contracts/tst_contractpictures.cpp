#include "contractwindowdriver.h"
#include "support/recordingdesktop.h"

#include "contracts/ui/contractopeners.h"
#include "contracts/ui/partypanel.h"
#include "contracts/ui/picturerows.h"
#include "customers/partylookup.h"
#include "customers/store/customerlookup.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>

#include <memory>
#include <optional>

using namespace vonu;
using namespace driver;

namespace {

const QString Paths[] = {"Text8", "Text9", "Text12"};
const QString Names[] = {"Text16", "Text17", "Text18"};

// The capture windows as the contract window asks them: remembers the last request.
class FakeCapture : public CaptureOpener
{
public:
    void openScan(const QString &slotTag, PictureTarget *t) override { remember(u"scan"_qs, slotTag, t); }
    void openWebcam(const QString &slotTag, PictureTarget *t) override { remember(u"webcam"_qs, slotTag, t); }
    QString kind, tag;
    PictureTarget *target = nullptr;

private:
    void remember(const QString &k, const QString &slotTag, PictureTarget *t)
    {
        kind = k;
        tag = slotTag;
        target = t;
    }
};

} // namespace

// The collateral panel's picture rows: choosing, deleting and viewing pictures, their names,
// and scans and webcam shots asked for from the contract window.
class TestContractPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowTestBed> m_bed;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::optional<DesktopGuard> m_desktop;
    FakeCapture m_capture;
    std::optional<QString> m_chosen; // what the file dialog gives back; nothing: Cancel

    RecordingMessenger &messages() { return m_bed->messages(); }

    QString picture(const QString &name, const QByteArray &content = "JPEG")
    {
        const QString path = QDir(m_folder->path()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write a test picture");
        return path;
    }

    ContractWindow *contractWithPanelOpen()
    {
        ContractWindow *w = newLoan("Command4");
        set(w, "Text6", "1");
        click(w, "Command38");
        click(w, "Command6");
        messages().shown.clear();
        return w;
    }

    static QStringList paths(ContractWindow *w) { return {text(w, Paths[0]), text(w, Paths[1]), text(w, Paths[2])}; }

private slots:
    void init()
    {
        m_bed = std::make_unique<WindowTestBed>();
        m_folder = std::make_unique<QTemporaryDir>();
        Session::login().drivePath = m_folder->path() + u'/';
        m_chosen.reset();
        PictureRows::setFileChooser([this](QWidget *, const QString &) { return m_chosen; });
        m_desktop.emplace();
        m_capture = FakeCapture();
        setContractOpeners({&m_capture, nullptr});
    }
    void cleanup()
    {
        setContractOpeners({});
        m_desktop.reset();
        PictureRows::setFileChooser({});
        m_bed.reset();
        m_folder.reset();
    }

    // A chosen file lands in its row only; Cancel keeps the path; the name box is the user's.
    // Delete empties the path and shows "-"; viewing an empty row does nothing.
    void chooseCancelDeleteAndView()
    {
        ContractWindow *w = contractWithPanelOpen();
        QVERIFY(control(w, "Frame7")->isVisible());
        QVERIFY(control(w, "Text8")->isHidden());
        const QString files[] = {picture("deed.jpg"), picture("car.png"), picture("land.jpg")};
        // Inside the data folder: kept relative to it.
        const QStringList kept = {"deed.jpg", "car.png", "land.jpg"};
        for (int row = 0; row < 3; ++row) {
            m_chosen = files[row];
            click(w, QStringList{"Command14", "Command16", "Command17"}.at(row));
            QCOMPARE(text(w, Paths[row]), kept[row]);
            QCOMPARE(text(w, Names[row]), QString());
        }
        QCOMPARE(line(w, "Text16")->toolTip(), kept[0]); // the hidden path, shown on the name box
        m_chosen.reset();
        click(w, "Command16");
        QCOMPARE(paths(w), kept);

        click(w, "Command11");
        QCOMPARE(text(w, "Text9"), QString());
        QCOMPARE(text(w, "Text17"), QStringLiteral("-"));
        QVERIFY(QFile::exists(files[1])); // the file itself stays
        click(w, "Command21");
        QVERIFY((*m_desktop)->opened.isEmpty());
        click(w, "Command20");
        QCOMPARE((*m_desktop)->opened, QStringList{files[0]});
        QVERIFY(messages().shown.isEmpty());

        QFile::remove(files[2]);
        click(w, "Command22");
        QCOMPARE((*m_desktop)->opened.size(), 1);
        QCOMPARE(messages().lastText(), u"ไม่พบไฟล์ "_qs + files[2]);
    }

    // The file dialog: its title, the seven filters with "All Image Files" chosen, started at the
    // row's file.
    void fileDialog()
    {
        const QString deed = picture("Images/deed.jpg");
        std::unique_ptr<QFileDialog> dialog(PictureRows::pictureDialog(nullptr, deed));
        QCOMPARE(dialog->windowTitle(), u"กำหนดที่อยู่ของแฟ้มภาพ"_qs);
        QCOMPARE(dialog->nameFilters().size(), 7);
        QCOMPARE(dialog->nameFilters().at(1), QStringLiteral("JPEG Files (*.jpg *.jpeg)"));
        QCOMPARE(dialog->selectedNameFilter(), dialog->nameFilters().last());
        QCOMPARE(dialog->directory().absolutePath(), QFileInfo(deed).absolutePath());
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog.reset(PictureRows::pictureDialog(nullptr, QString()));
        QCOMPARE(dialog->directory().absolutePath(), QFileInfo(deed).absolutePath()); // the Images folder
    }

    // A slot's scan file is replaced by the next scan of that slot, for a customer or a
    // contract: the row keeps a copy of its own.
    void chosenScanFileIsCopied()
    {
        ContractWindow *w = contractWithPanelOpen();
        const QString scan = picture("Images/B2.jpg", "SCAN OF A DEED");
        m_chosen = scan;
        click(w, "Command16");
        const QString kept = QDir(m_folder->path()).filePath(text(w, "Text9"));
        QVERIFY(text(w, "Text9").startsWith(u"Images/"_qs));
        QVERIFY(kept != scan);
        QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(scan).absolutePath());
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("SCAN OF A DEED"));
        QVERIFY(QFile::exists(scan));
    }

    void nameFromThePathOnDoubleClick_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("file name with its extension") << "/srv/vonu/Images/deed.jpg" << "deed.jpg";
        QTest::newRow("dot in a folder name: unchanged") << "/srv/scan.2014/deed.jpg" << "โฉนด";
    }
    void nameFromThePathOnDoubleClick()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        ContractWindow *w = contractWithPanelOpen();
        set(w, "Text12", path);
        set(w, "Text18", u"โฉนด"_qs);
        QTest::mouseDClick(line(w, "Text18"), Qt::LeftButton);
        QCOMPARE(text(w, "Text18"), name);
    }

    void captureLandsInItsRow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("row");
        QTest::newRow("scan, row 1") << "Command29" << "scan" << 0;
        QTest::newRow("scan, row 2") << "Command30" << "scan" << 1;
        QTest::newRow("scan, row 3") << "Command31" << "scan" << 2;
        QTest::newRow("webcam, row 1") << "Command28" << "webcam" << 0;
        QTest::newRow("webcam, row 2") << "Command25" << "webcam" << 1;
        QTest::newRow("webcam, row 3") << "Command24" << "webcam" << 2;
    }
    // The capture window answers with a file of its own for the slot it was asked for, which
    // lands in that row of this contract and nowhere else: no customer record changes.
    void captureLandsInItsRow()
    {
        execSql(Database::customers(), "INSERT INTO Customer (C_code, image1, image2, image3) VALUES ('1', '', '', '')");
        ContractWindow *w = contractWithPanelOpen();
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(int, row);
        click(w, button);
        const QString tag = QStringLiteral("B%1").arg(row + 1);
        QCOMPARE(m_capture.kind, kind);
        QCOMPARE(m_capture.tag, tag);
        QCOMPARE(Session::handOver().callerTag, tag);
        const QString shot = picture("Images/7.jpg");
        m_capture.target->storePicture(tag, shot);
        QStringList expected(3);
        expected[row] = u"Images/7.jpg"_qs;
        QCOMPARE(paths(w), expected);
        QVERIFY(messages().shown.isEmpty());
        QCOMPARE(scalarSql(Database::customers(), "SELECT image1 || image2 || image3 FROM Customer")->toString(), QString());
    }

    // An answer that arrives after its contract window closed, or in a contract window opened
    // since, lands nowhere and says where the file is.
    void captureForAClosedWindowLandsNowhere()
    {
        ContractWindow *w = contractWithPanelOpen();
        click(w, "Command24");
        PictureTarget *target = m_capture.target;
        closeWindow();
        const QString shot = picture("Images/8.jpg");
        target->storePicture("B3", shot);
        QVERIFY(messages().lastText().endsWith(shot));

        w = contractWithPanelOpen();
        target->storePicture("B3", shot);
        QCOMPARE(paths(w), QStringList(3));
        QVERIFY(messages().lastText().endsWith(shot));
    }

    // Without the capture windows in the program the scan and webcam buttons report that missing part.
    void captureButtonsWithoutTheCaptureWindows()
    {
        setContractOpeners({});
        ContractWindow *w = contractWithPanelOpen();
        click(w, "Command29");
        click(w, "Command25");
        QCOMPARE(messages().shown.size(), 2);
        QCOMPARE(messages().lastText(), u"โปรแกรมประกอบไม่ครบ: ไม่มีหน้าจอสแกนและถ่ายภาพ (CaptureOpener) ติดตั้งโปรแกรมใหม่ หรือแจ้งผู้ดูแลระบบ"_qs);
    }

    // The collateral and its pictures are saved with the contract and come back when it opens.
    void savedAndReopened()
    {
        ContractWindow *w = contractWithPanelOpen();
        set(w, "Text5", "10000");
        set(w, "T_6", "12");
        click(w, "Command42");
        // The borrower as a lookup fills him from the register.
        execSql(Database::customers(), "INSERT INTO Customer (C_code, C_prename, C_name, C_Sname) VALUES ('17', 'นาย', 'สมศักดิ์', 'รักดี')");
        w->party(1)->fill(LookedUpParty(CustomerLookup::withCode(Database::customers(), "17").at(0)));
        set(w, "Text11", u"โฉนดที่ดินเลขที่ 1234"_qs);
        setTicked(w, "Check1", true);
        const QString files[] = {picture("a.jpg"), picture("b.jpg"), picture("c.jpg")};
        for (int row = 0; row < 3; ++row) {
            m_chosen = files[row];
            click(w, QStringList{"Command14", "Command16", "Command17"}.at(row));
            QTest::mouseDClick(line(w, Names[row]), Qt::LeftButton);
        }
        click(w, "Command3");
        QCOMPARE(messages().lastText(), u"ข้อมูลจัดเก็บ เรียบร้อย"_qs);
        const QString number = text(w, "T_0");
        closeWindow();
        w = openForEditing(number);
        QCOMPARE(paths(w), (QStringList{"a.jpg", "b.jpg", "c.jpg"})); // relative to the data folder
        QCOMPARE(text(w, "Text16") + ' ' + text(w, "Text17") + ' ' + text(w, "Text18"), QStringLiteral("a.jpg b.jpg c.jpg"));
        QCOMPARE(text(w, "Text11"), u"โฉนดที่ดินเลขที่ 1234"_qs);
        QVERIFY(ticked(w, "Check1"));
    }
};

QTEST_MAIN(TestContractPictures)
#include "tst_contractpictures.moc"
