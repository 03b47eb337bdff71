#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace vonu {

// The desktop's files: the file dialog that picks a file to open, and the desktop's opener that
// shows a file in the program the desktop associates with it. Tests install a double.
class DesktopFiles
{
public:
    virtual ~DesktopFiles() = default;
    // The chosen file's path, or "" when the user cancelled. `filter` as QFileDialog takes it
    // ("" for every file).
    virtual QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &folder, const QString &filter) = 0;
    // Hands the file to the desktop's opener (xdg-open, its arguments as a list, no shell) and
    // returns without waiting for the program it starts. When no program opens the file (the
    // opener is missing, cannot start, or ends with a failure), UnopenedFileNotice is shown with
    // the opener's own output as its details; that may come after open() has returned.
    virtual void open(const QString &path) = 0;

    // The process-wide one (the desktop's own unless another was installed).
    static DesktopFiles &current();
    // Installs `files` (ownership passes); nullptr restores the desktop's own.
    static void install(std::unique_ptr<DesktopFiles> files);
};

// What is said of a file that no program opened: its name, the folder it is in, and what to
// install (a spreadsheet program for workbooks, a picture viewer for pictures).
QString UnopenedFileNotice(const QString &path);

} // namespace vonu
