/*
 * Checks the form helpers that give each entry box the spoken name a screen reader announces. The
 * caption rule strips a label's text down to what is spoken. The grid helpers then place a label
 * beside its box, make the label the box's buddy and copy the stripped caption into the box's
 * accessible name. A name the box already carries is left as it is. Every widget lives on the
 * stack or under a stack-owned form, so it is freed when its test ends.
 */
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/ui/formwidgets.h"

class TestFormWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Blanks around the text and a trailing colon are dropped, a single ampersand (a mnemonic
    // mark) is removed, and a doubled ampersand becomes one literal ampersand.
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

    // Called with row 2 and column 1, labelledRow puts the label at (2, 1) and the box in the next
    // column, (2, 2); the box's name is the caption without its colon.
    void labelledRowNamesTheBox()
    {
        QWidget form;
        // Widgets placed in this grid become children of form, so they are deleted with it at the
        // end of the test.
        auto *grid = new QGridLayout(&form);
        auto *box = new QLineEdit;
        QLabel *label = formwidgets::labelledRow(grid, 2, QStringLiteral("เลขที่สัญญา :"), box, 1);
        QCOMPARE(label->buddy(), box);
        QCOMPARE(box->accessibleName(), QStringLiteral("เลขที่สัญญา"));
        QCOMPARE(grid->itemAtPosition(2, 1)->widget(), label);
        QCOMPARE(grid->itemAtPosition(2, 2)->widget(), box);
    }

    // A label names the box right of it; a button or another label there is left alone.
    void rowsOfAFilledGridAreNamed()
    {
        QWidget form;
        auto *grid = new QGridLayout(&form);
        auto *principal = new QLineEdit;
        auto *interest = new QLineEdit;
        auto *value = new QLabel(QStringLiteral("1,000.00"));
        auto *carry = new QPushButton(QStringLiteral("ดบ"));
        auto *carried = new QLineEdit;
        // Rows 0 and 1 pair a label with a line box and get names; row 2 puts a label right of a
        // label and row 3 a box right of a button, so neither right-hand widget may be named.
        grid->addWidget(new QLabel(QStringLiteral("ชำระคืนเงินต้น")), 0, 0);
        grid->addWidget(principal, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("ดอกเบี้ย")), 1, 0);
        grid->addWidget(interest, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("คงเหลือ")), 2, 0);
        grid->addWidget(value, 2, 1);
        grid->addWidget(carry, 3, 0);
        grid->addWidget(carried, 3, 1);
        formwidgets::nameBoxesByRows(grid);
        QCOMPARE(principal->accessibleName(), QStringLiteral("ชำระคืนเงินต้น"));
        QCOMPARE(interest->accessibleName(), QStringLiteral("ดอกเบี้ย"));
        QVERIFY(value->accessibleName().isEmpty());
        QVERIFY(carried->accessibleName().isEmpty());
    }

    // A name set before nameBoxByLabel is kept over the label's text, but the buddy link is still
    // made.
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
