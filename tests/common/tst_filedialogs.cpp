#include "common/ui/filedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace vonu;

// The program's file dialogs where the desktop has none of its own (as here, offscreen): Qt's
// dialog with every text a clerk reads in Thai, the overwrite question and its buttons included.
class TestFileDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString existing(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("earlier") < 0)
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // What a person reads on the dialog: its labels, buttons with their tips and the column
    // captions, each with any Latin letters it still holds beside a mnemonic "(&N)".
    static QStringList englishTexts(QFileDialog *dialog)
    {
        QStringList shown;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisibleTo(dialog))
                shown << label->text();
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(dialog))
                shown << button->text() << button->toolTip();
        const QHeaderView *header = dialog->findChild<QTreeView *>()->header();
        for (int section = 0; section < header->count(); ++section)
            shown << header->model()->headerData(section, Qt::Horizontal).toString();
        QStringList english;
        static const QRegularExpression mnemonic(QStringLiteral("\\(&[A-Z]\\)"));
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (const QString &text : shown)
            if (QString(text).remove(mnemonic).contains(latin))
                english << text;
        return english;
    }

    static QPushButton *buttonNamed(QWidget *window, const QString &text)
    {
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Qt's dialog keeps its state among the user's settings: here, inside the test's folder.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }

    void textsAreThai_data()
    {
        QTest::addColumn<FileDialogs::Request::Kind>("kind");
        QTest::addColumn<QString>("accept");
        QTest::newRow("open") << FileDialogs::Request::Kind::Open << u"เปิด(&O)"_qs;
        QTest::newRow("save") << FileDialogs::Request::Kind::Save << u"บันทึก(&S)"_qs;
    }
    void textsAreThai()
    {
        QFETCH(FileDialogs::Request::Kind, kind);
        QFETCH(QString, accept);
        const QString receipt = existing(u"ใบเสร็จ.pdf"_qs);
        std::unique_ptr<QFileDialog> dialog(FileDialogs::make(
            nullptr, {.kind = kind, .title = u"บันทึกเป็น PDF"_qs, .folder = m_dir.path(), .filters = u"PDF (*.pdf)"_qs}));
        QVERIFY(!dialog->testOption(QFileDialog::DontUseNativeDialog)); // the desktop's own where it has one
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        QVERIFY(buttonNamed(dialog.get(), accept));
        QVERIFY(buttonNamed(dialog.get(), u"ยกเลิก"_qs));
        QCOMPARE(dialog->findChild<QLabel *>(u"lookInLabel"_qs)->text(), u"ค้นหาใน:"_qs);
        QCOMPARE(dialog->findChild<QLabel *>(u"fileNameLabel"_qs)->text(), u"ชื่อแฟ้ม(&N):"_qs);
        QCOMPARE(dialog->findChild<QLabel *>(u"fileTypeLabel"_qs)->text(), u"ชนิดแฟ้ม:"_qs);
        QCOMPARE(englishTexts(dialog.get()), QStringList());
        const auto *files = qobject_cast<QFileSystemModel *>(dialog->findChild<QTreeView *>()->model());
        QVERIFY(files);
        QTRY_COMPARE(files->index(receipt, 2).data().toString(), u"แฟ้ม PDF"_qs);
    }

    // The places beside the files show their names whole, however narrow the dialog was left.
    void placeNamesAreWhole()
    {
        const FileDialogs::Request request{.title = u"เลือกไฟล์"_qs, .folder = m_dir.path()};
        delete FileDialogs::make(nullptr, request); // it keeps its state among the settings
        QSettings(QSettings::UserScope, u"QtProject"_qs).setValue(u"FileDialog/sidebarWidth"_qs, 20);
        std::unique_ptr<QFileDialog> dialog(FileDialogs::make(nullptr, request));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QListView *places = dialog->findChild<QListView *>(u"sidebar"_qs);
        QTRY_COMPARE(places->model()->index(0, 0).data().toString(), u"คอมพิวเตอร์"_qs);
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex place = places->model()->index(row, 0);
            QTRY_VERIFY2(places->viewport()->width() >= places->sizeHintForIndex(place).width(),
                         qPrintable(place.data().toString()));
        }
    }

    // Saving onto an earlier file asks first, in Thai with Thai buttons: "ไม่ใช่" goes back to
    // the dialog to choose again, "ใช่" chooses that file. The program's other message boxes keep
    // Qt's own buttons.
    void overwriteQuestionIsThai()
    {
        const QString receipt = existing(u"ใบเสร็จ 0001.pdf"_qs);
        QStringList asked;
        QList<QMessageBox::StandardButton> answers = {QMessageBox::No, QMessageBox::Yes};
        QTimer clerk;
        connect(&clerk, &QTimer::timeout, this, [&] {
            QWidget *front = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(front)) {
                QStringList buttons;
                for (const QAbstractButton *b : box->buttons())
                    buttons << b->text();
                buttons.sort();
                asked << box->text() + u'|' + buttons.join(u'|');
                box->button(answers.takeFirst())->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(front); dialog && !answers.isEmpty()) {
                const QDialogButtonBox *buttons = dialog->findChild<QDialogButtonBox *>();
                // Pressed after this turn of the timer, which does not run again inside the question.
                for (QAbstractButton *b : buttons->buttons())
                    if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
            }
        });
        clerk.start(20);
        const QString chosen = FileDialogs::choose(nullptr, {.kind = FileDialogs::Request::Kind::Save,
                                                             .title = u"บันทึกเป็น PDF"_qs,
                                                             .folder = m_dir.path(),
                                                             .fileName = QFileInfo(receipt).fileName(),
                                                             .filters = u"PDF (*.pdf)"_qs});
        clerk.stop();
        const QString question = u"มีแฟ้ม ใบเสร็จ 0001.pdf อยู่แล้ว\nต้องการบันทึกทับแฟ้มเดิมหรือไม่|ใช่(&Y)|ไม่ใช่(&N)"_qs;
        QCOMPARE(asked, QStringList({question, question}));
        QCOMPARE(chosen, receipt);

        QMessageBox other(QMessageBox::Question, {}, {}, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(other.button(QMessageBox::Yes)->text(), u"&Yes"_qs);
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
