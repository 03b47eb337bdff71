#pragma once

#include <QTranslator>

namespace vonu {

// Thai for the texts of Qt's own file dialog, which Qt ships in no Thai translation: its labels,
// buttons, tool tips, menu and column captions, and the questions it asks, the overwrite question
// included. The standard buttons (OK, Cancel, Yes, No) are Thai only while a file dialog exists,
// for the dialog and the boxes it asks with; the program's other message boxes keep theirs.
// A desktop's own file dialog (through its platform theme) speaks the desktop's language and
// never asks this.
class FileDialogTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Installs one on the application (once, however often it is called).
    static void install();

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override;
};

} // namespace vonu
