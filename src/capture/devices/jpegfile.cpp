#include "jpegfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vonu::jpegfile {

QString write(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return QStringLiteral("ไม่มีภาพให้จัดเก็บ");
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("สร้างโฟลเดอร์ ") + folder + QStringLiteral(" ไม่ได้");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("เขียนแฟ้ม ") + path + QStringLiteral(" ไม่ได้: ") + file.errorString();
    if (!picture.save(&file, "JPG", 90)) {
        file.cancelWriting();
        return QStringLiteral("บันทึกภาพเป็น JPEG ไม่ได้: ") + path;
    }
    if (!file.commit())
        return QStringLiteral("เขียนแฟ้ม ") + path + QStringLiteral(" ไม่ได้: ") + file.errorString();
    return {};
}

} // namespace vonu::jpegfile
