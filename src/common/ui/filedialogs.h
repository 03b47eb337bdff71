#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace vonu::FileDialogs {

// What a file dialog of the program asks for.
struct Request
{
    enum class Kind { Open, Save };
    Kind kind = Kind::Open; // Open: an existing file; Save: any name, an existing file asked about
    QString title = {};
    QString folder = {};   // where it starts
    QString fileName = {}; // the file chosen at the start (a save's proposed name)
    QString filters = {};  // as QFileDialog::setNameFilter takes them (";;" between two); "": every file
    QString filter = {};   // the one chosen at the start; "": the first
};

// A file dialog as `request` asks: the desktop's own where its platform theme offers one (it
// speaks the desktop's language), else Qt's own with Thai texts (FileDialogTexts) and a Thai type
// column. The caller owns it.
QFileDialog *make(QWidget *parent, const Request &request);

// Runs `dialog` modally and deletes it; the chosen file's path, or "" when the user cancelled or
// the dialog went with its parent while it was open.
QString run(QFileDialog *dialog);

// make() and run() in one.
QString choose(QWidget *parent, const Request &request);

} // namespace vonu::FileDialogs
