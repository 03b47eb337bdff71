#pragma once

#include <QObject>

namespace vonu {

// Enter (or Return) on a focused push button presses it, as Space does, in every window of the
// program: Qt does so only inside dialogs, so a window used by keyboard alone stalled on each
// button. Message boxes and other dialogs keep their own handling.
class EnterPressesButton : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one filter on the application (once, however often it is called).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vonu
