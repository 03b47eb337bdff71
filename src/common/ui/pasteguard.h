#pragma once

#include <QObject>

class QWidget;

namespace vonu {

// A text box never cuts a paste silently, in every window of the program (installed once at
// start-up): a paste (keys, the box's menu, the middle button, a drop) that would leave the box
// with more characters than it holds is refused with a message, and the box keeps its text.
// A line box holds its maxLength; a plain-text box holds what its "maxLength" property says
// (no limit without one).
class PasteGuard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one filter on the application (once, however often it is called).
    static void install();

    // The message refusing a paste into `box`, which holds `limit` characters; it names the box.
    static QString refusal(const QWidget *box, qsizetype limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vonu
