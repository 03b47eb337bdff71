#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace vonu {

// The desktop's files: the file dialog that picks a file to open, and the desktop's opener that
// shows a file in the program the desktop associates with it (no shell). Tests install a double.
class DesktopFiles
{
public:
    virtual ~DesktopFiles() = default;
    // The chosen file's path, or "" when the user cancelled. `filter` as QFileDialog takes it
    // ("" for every file).
    virtual QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &folder, const QString &filter) = 0;
    // False when the desktop has no program for the file or could not start it.
    virtual bool open(const QString &path) = 0;

    // The process-wide one (the desktop's own unless another was installed).
    static DesktopFiles &current();
    // Installs `files` (ownership passes); nullptr restores the desktop's own.
    static void install(std::unique_ptr<DesktopFiles> files);
};

} // namespace vonu
