#pragma once

#include <QString>

#include <optional>

namespace vonu::picturepaths {

// The index 0..2 of a picture slot tag "B1".."B3"; -1 for any other text.
int SlotIndex(const QString &slotTag);

// The bare file name of a path written with "\" or "/": the text after the last separator, when
// the path holds a "." and every separator lies before its first "." (C:\data\Images\123.jpg →
// 123.jpg, photo.png → photo.png). No name for a path with a "." in a folder name or none at all.
std::optional<QString> BareFileName(const QString &path);

// True when a picture is shown in the program's own viewer (extension "JPG", any case); any other
// file goes to the desktop's opener.
bool OpensInViewer(const QString &path);

} // namespace vonu::picturepaths
