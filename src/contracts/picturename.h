#pragma once

#include <QString>

#include <optional>

namespace vonu {

// The name a collateral picture row takes from its path when the user double-clicks the name
// box: the file name with its extension ("/data/Images/deed.jpg" and "deed.jpg" give
// "deed.jpg"). Only when the path's first "." lies after its last folder separator ("/", or "\"
// in a path stored on Windows); otherwise (no dot, a dot in a folder name, an empty path)
// nothing, and the name box keeps its text.
std::optional<QString> PictureNameFromPath(const QString &path);

} // namespace vonu
