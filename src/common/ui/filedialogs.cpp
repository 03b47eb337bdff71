#include "filedialogs.h"

#include "filedialogtexts.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QListView>
#include <QPointer>

namespace vonu::FileDialogs {

namespace {

// The type column in Thai ("แฟ้ม PDF"): Qt would show the file type's English description, as
// the program's locale is C.
class ThaiFileTypes : public QFileIconProvider
{
public:
    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("ไดรฟ์");
        if (info.isDir())
            return QStringLiteral("โฟลเดอร์");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("แฟ้ม") : QStringLiteral("แฟ้ม ") + suffix.toUpper();
    }
};

QAbstractFileIconProvider *thaiFileTypes()
{
    static ThaiFileTypes types;
    return &types;
}

} // namespace

QFileDialog *make(QWidget *parent, const Request &request)
{
    FileDialogTexts::install();
    auto *dialog = new QFileDialog(parent, request.title, request.folder);
    const bool save = request.kind == Request::Kind::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setIconProvider(thaiFileTypes());
    if (!request.filters.isEmpty())
        dialog->setNameFilter(request.filters);
    if (!request.filter.isEmpty())
        dialog->selectNameFilter(request.filter);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    // Each place's name whole ("คอมพิวเตอร์"), whatever width the dialog kept from an earlier use;
    // the names arrive after the dialog is made.
    if (auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
        const auto fit = [places] { places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth()); };
        fit();
        QObject::connect(places->model(), &QAbstractItemModel::dataChanged, places, fit);
        QObject::connect(places->model(), &QAbstractItemModel::rowsInserted, places, fit);
    }
    return dialog;
}

QString run(QFileDialog *dialog)
{
    // The dialog's parent may be deleted while it is open (a window destroyed from outside),
    // taking the dialog with it.
    const QPointer<QFileDialog> alive(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QString path = accepted && alive ? alive->selectedFiles().value(0) : QString();
    delete alive.data();
    return path;
}

QString choose(QWidget *parent, const Request &request)
{
    return run(make(parent, request));
}

} // namespace vonu::FileDialogs
