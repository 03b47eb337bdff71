#include "contracts/picturename.h"

#include <QTest>

using namespace vonu;

// The name a picture row takes from its path on a double click.
class TestPictureName : public QObject
{
    Q_OBJECT
private slots:
    void nameFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name"); // "(unchanged)": the name box keeps its text
        const QString unchanged = QStringLiteral("(unchanged)");
        QTest::newRow("full path") << "/srv/vonu/Images/deed.jpg" << "deed.jpg";
        QTest::newRow("path stored on Windows") << "C:\\Data\\Images\\deed.jpg" << "deed.jpg";
        QTest::newRow("bare file name") << "deed.jpg" << "deed.jpg";
        QTest::newRow("two dots in the file name") << "/srv/deed.2014.jpg" << "deed.2014.jpg";
        // Even though deed.jpg has a dot, the earlier dot in the folder name leaves the name
        // unchanged.
        QTest::newRow("dot in a folder name") << "/srv/scan.2014/deed.jpg" << unchanged;
        QTest::newRow("Windows folder with a dot") << "D:\\scan.2014\\deed.jpg" << unchanged;
        QTest::newRow("no dot") << "/srv/Images/deed" << unchanged;
        QTest::newRow("empty path") << "" << unchanged;
    }
    void nameFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // A missing result is mapped to the row's marker so both outcomes compare as text.
        QCOMPARE(PictureNameFromPath(path).value_or(QStringLiteral("(unchanged)")), name);
    }
};

QTEST_GUILESS_MAIN(TestPictureName)
#include "tst_picturename.moc"
