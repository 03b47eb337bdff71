/*
 * Tests the close guard, installed once for the whole run. A window that a visible modal dialog
 * blocks refuses close(). The dialog itself, windows opened from it and windows that a
 * window-modal dialog does not cover still close. Each case builds an owner, an unrelated window,
 * a dialog parented to the owner and a window parented to the dialog. It shows all four and closes
 * the one the row names. The owner and the other window are held by unique_ptr, and the dialog and
 * its child window are deleted with the owner.
 */
#include "common/ui/modalcloseguard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vonu;

// Which windows a modal dialog keeps from closing: those under it, not those beside or above it.
class TestModalCloseGuard : public QObject
{
    Q_OBJECT

private slots:
    // The guard must be in place before any window is closed, so it is installed once ahead of
    // every test.
    void initTestCase() { ModalCloseGuard::install(); }

    void closingUnderADialog_data()
    {
        QTest::addColumn<int>("modality"); // Qt::WindowModality of the dialog opened from `owner`
        QTest::addColumn<QString>("closed");
        QTest::addColumn<bool>("closes");
        // The modality travels through the data table as an int and is cast back to
        // Qt::WindowModality when the dialog is set up.
        const int window = Qt::WindowModal, application = Qt::ApplicationModal;
        QTest::newRow("the owner, under its dialog") << application << "owner" << false;
        QTest::newRow("the owner, under its window-modal dialog") << window << "owner" << false;
        QTest::newRow("another window, under an application-modal dialog") << application << "other" << false;
        // A window-modal dialog blocks only the windows it was opened from, so "other", unrelated
        // to owner, still closes.
        QTest::newRow("another window, beside a window-modal dialog") << window << "other" << true;
        QTest::newRow("the dialog itself") << application << "dialog" << true;
        QTest::newRow("a window opened from the dialog") << application << "above" << true;
    }
    void closingUnderADialog()
    {
        QFETCH(int, modality);
        QFETCH(QString, closed);
        QFETCH(bool, closes);
        const auto owner = std::make_unique<QWidget>();
        const auto other = std::make_unique<QWidget>();
        auto *dialog = new QDialog(owner.get());
        dialog->setWindowModality(Qt::WindowModality(modality));
        auto *above = new QWidget(dialog, Qt::Window);
        // All four are visible, so the dialog is the active modal widget when the close is tried.
        for (QWidget *w : {owner.get(), other.get(), static_cast<QWidget *>(dialog), above})
            w->show();
        const QHash<QString, QWidget *> windows{{"owner", owner.get()}, {"other", other.get()}, {"dialog", dialog}, {"above", above}};
        QWidget *target = windows.value(closed);
        QCOMPARE(target->close(), closes);
        QCOMPARE(target->isVisible(), !closes);
        // A refused close must leave the dialog up and still modal, so the guard has neither
        // closed nor hidden it.
        if (!closes)
            QCOMPARE(QApplication::activeModalWidget(), dialog);
    }

    // A box opened last closes with its own OK whichever window owns it, here one under an
    // application-modal dialog opened before it; the dialog waits for the box, then closes.
    void theDialogInFrontClosesByItsOwnButton()
    {
        const auto owner = std::make_unique<QWidget>();
        const auto other = std::make_unique<QWidget>();
        auto *dialog = new QDialog(owner.get());
        dialog->setWindowModality(Qt::ApplicationModal);
        auto *box = new QMessageBox(QMessageBox::Critical, QString(), u"บันทึกไม่ได้"_qs, QMessageBox::Ok, other.get());
        box->setWindowModality(Qt::ApplicationModal);
        for (QWidget *w : {owner.get(), other.get(), static_cast<QWidget *>(dialog), static_cast<QWidget *>(box)})
            w->show();
        // While the box, shown after the dialog, is still up, the dialog's close is refused; once
        // OK hides the box, the same close succeeds.
        QVERIFY(!dialog->close());
        box->button(QMessageBox::Ok)->click();
        QVERIFY(!box->isVisible());
        QVERIFY(dialog->close());
    }
};

QTEST_MAIN(TestModalCloseGuard)
#include "tst_modalcloseguard.moc"
