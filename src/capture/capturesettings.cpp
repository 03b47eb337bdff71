/*
 * Reads the [Capture] section of the program's settings file into a CaptureSettings. It starts
 * from the defaults and changes only the values the file names.
 */
#include "capturesettings.h"

#include "common/inifile.h"
#include "common/settingsfile.h"

#include <QDir>

namespace vonu {

CaptureSettings CaptureSettings::read(const QString &programFolder)
{
    const IniFile ini = IniFile::load(SettingsFile::path(programFolder));
    const QString section = QStringLiteral("Capture");
    CaptureSettings s;
    // Case is ignored, so "Test" or "TEST" picks the test scanner; any other value, or none, keeps
    // the default.
    if (ini.value(section, QStringLiteral("Scanner")).compare(u"test", Qt::CaseInsensitive) == 0)
        s.scanner = Scanner::Test;
    const QString camera = ini.value(section, QStringLiteral("Camera"));
    if (camera.compare(u"test", Qt::CaseInsensitive) == 0)
        s.camera = Camera::Test;
    else if (camera.compare(u"none", Qt::CaseInsensitive) == 0)
        s.camera = Camera::None;
    const QString image = ini.value(section, QStringLiteral("TestScanImage"));
    if (!image.isEmpty())
        s.testScanImage = QDir(programFolder).absoluteFilePath(QString(image).replace(u'\\', u'/'));
    return s;
}

} // namespace vonu
