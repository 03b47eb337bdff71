#pragma once

#include <QString>
#include <QWidget>

// The child of `window` named `name`; ends the test run when there is none, so a renamed control
// is reported by its name rather than as a null pointer.
template<typename W = QWidget>
W *child(QWidget *window, const QString &name)
{
    W *w = window->findChild<W *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}
