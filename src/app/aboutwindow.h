#pragma once

#include <QDialog>

namespace vonu {

// "เกี่ยวกับโปรแกรม": the system's name, revision and description. Reads and writes nothing.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // The description, seven lines each ending in CR LF.
    static QString description();
    // The description as the window shows it: one paragraph, wrapped by the box.
    static QString shownDescription();
};

} // namespace vonu
