/*
 * Writes a picture as a JPEG at quality 90 through WholeFile, returning the error text, or an
 * empty string on success.
 */
#include "jpegfile.h"

#include "common/wholefile.h"

#include <QDir>
#include <QFileInfo>

namespace vonu::jpegfile {

QString write(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return QStringLiteral("ไม่มีภาพให้จัดเก็บ");
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("สร้างโฟลเดอร์ ") + folder + QStringLiteral(" ไม่ได้");
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // When save() fails, finish() separates a write error, whose text is returned, from an
    // encoding failure, which gets the message with the path.
    if (!picture.save(&file, "JPG", 90)) // a failed write says so at finish()
        return file.finish() ? QStringLiteral("บันทึกภาพเป็น JPEG ไม่ได้: ") + path : file.errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vonu::jpegfile
