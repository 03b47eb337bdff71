#include "inifile.h"

#include <QFile>
#include <QStringList>

namespace vonu {

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    QString section;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = slot(section, line.left(eq).trimmed());
        if (!ini.m_values.contains(key))
            ini.m_values.insert(key, line.mid(eq + 1).trimmed());
    }
    return ini;
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

QString IniFile::value(const QString &section, const QString &key) const
{
    return m_values.value(slot(section, key));
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return m_values.contains(slot(section, key));
}

QString IniFile::slot(const QString &section, const QString &key)
{
    return section.toCaseFolded() + u'\x1f' + key.toCaseFolded();
}

} // namespace vonu
