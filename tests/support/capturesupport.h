#pragma once

#include "capture/ui/previewwindow.h"
#include "capture/ui/snapwindow.h"

#include <QApplication>
#include <QFile>

// Helpers of the tests that drive the capture windows.

// A file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The visible top-level window of type W, or nullptr.
template<typename W>
W *visibleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(w); found && w->isVisible())
            return found;
    return nullptr;
}

// Snap Image, Take Picture, OK, as a user presses them; false when OK stored nothing.
inline bool takeSnapshot(vonu::SnapWindow *snap)
{
    snap->snap();
    if (!snap->preview())
        return false;
    snap->preview()->take();
    return snap->ok();
}
