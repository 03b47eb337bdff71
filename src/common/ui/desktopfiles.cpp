#include "common/ui/desktopfiles.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace vonu {

namespace {

class Desktop : public DesktopFiles
{
public:
    QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    }
    bool open(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

std::unique_ptr<DesktopFiles> &installed()
{
    static std::unique_ptr<DesktopFiles> files = std::make_unique<Desktop>();
    return files;
}

} // namespace

DesktopFiles &DesktopFiles::current()
{
    return *installed();
}

void DesktopFiles::install(std::unique_ptr<DesktopFiles> files)
{
    installed() = files ? std::move(files) : std::make_unique<Desktop>();
}

} // namespace vonu
