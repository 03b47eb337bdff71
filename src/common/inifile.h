#pragma once

#include <QHash>
#include <QString>

namespace vonu {

// A read-only INI text: "[Section]" lines and "key = value" entries. Section and key names match
// without regard to letter case; blanks around keys and values are dropped; the first of two equal
// keys wins; a missing file, section or key reads as "".
class IniFile
{
public:
    static IniFile fromText(const QString &text);
    // Reads a UTF-8 file; a file that does not exist or cannot be read gives an empty IniFile.
    static IniFile load(const QString &path);

    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;

private:
    static QString slot(const QString &section, const QString &key);
    QHash<QString, QString> m_values;
};

} // namespace vonu
