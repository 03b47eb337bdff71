#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/ui/formwidgets.h"

class TestFormWidgets : public QObject
{
    Q_OBJECT

private slots:
    void spokenCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("plain") << QStringLiteral("ชื่อ") << QStringLiteral("ชื่อ");
        QTest::newRow("colon and blanks") << QStringLiteral(" วันที่ : ") << QStringLiteral("วันที่");
        QTest::newRow("mnemonic") << QStringLiteral("&Find") << QStringLiteral("Find");
        QTest::newRow("literal ampersand") << QStringLiteral("A && B") << QStringLiteral("A & B");
    }
    void spokenCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QCOMPARE(formwidgets::spokenCaption(caption), spoken);
    }

    void labelledRowNamesTheBox()
    {
        QWidget form;
        auto *grid = new QGridLayout(&form);
        auto *box = new QLineEdit;
        QLabel *label = formwidgets::labelledRow(grid, 2, QStringLiteral("เลขที่สัญญา :"), box, 1);
        QCOMPARE(label->buddy(), box);
        QCOMPARE(box->accessibleName(), QStringLiteral("เลขที่สัญญา"));
        QCOMPARE(grid->itemAtPosition(2, 1)->widget(), label);
        QCOMPARE(grid->itemAtPosition(2, 2)->widget(), box);
    }

    void ownAccessibleNameIsKept()
    {
        QLabel label(QStringLiteral("Amount"));
        QLineEdit box;
        box.setAccessibleName(QStringLiteral("principal"));
        formwidgets::nameBoxByLabel(&label, &box);
        QCOMPARE(box.accessibleName(), QStringLiteral("principal"));
        QCOMPARE(label.buddy(), &box);
    }
};

QTEST_MAIN(TestFormWidgets)
#include "tst_formwidgets.moc"
