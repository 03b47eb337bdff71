#include "common/ui/modalcloseguard.h"

#include "common/ui/applicationfilter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace vonu {

namespace {

// `widget` was opened from `owner`: `owner` is its parent at some level, across windows.
bool openedFrom(const QWidget *widget, const QWidget *owner)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

} // namespace

void ModalCloseGuard::install()
{
    installApplicationFilter<ModalCloseGuard>();
}

QWidget *ModalCloseGuard::dialogOver(const QWidget *window)
{
    // The dialog in front has nothing over it, whichever window owns it.
    if (window == QApplication::activeModalWidget())
        return nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || !top->isModal() || openedFrom(window, top))
            continue;
        if (top->windowModality() == Qt::ApplicationModal || openedFrom(top, window))
            return top;
    }
    return nullptr;
}

bool ModalCloseGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close || !watched->isWidgetType())
        return false;
    const auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    QWidget *dialog = dialogOver(window);
    if (!dialog)
        return false;
    event->ignore();
    // Dialogs opened one over another: the one in front is the one to finish.
    QWidget *front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : dialog;
    front->raise();
    front->activateWindow();
    return true;
}

} // namespace vonu
