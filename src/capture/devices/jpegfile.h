#pragma once

#include <QImage>
#include <QString>

namespace vonu::jpegfile {

// Writes `picture` as a JPEG file at `path` through a temporary file renamed into place, so a file
// already there is replaced only by a complete new one and stays as it was on any failure. The
// folder is made when missing. Returns the error text, empty on success.
QString write(const QImage &picture, const QString &path);

} // namespace vonu::jpegfile
