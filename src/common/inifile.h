#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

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

    // `text` with the value of each entry for which `replace` (section, key, value as read) gives
    // a new one written as "key = new value"; every other line as it was, lines ending in CR LF.
    using Replace = std::function<std::optional<QString>(const QString &section, const QString &key, const QString &value)>;
    static QString rewritten(const QString &text, const Replace &replace);

    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;

private:
    // Reads one line: a section heading moves `section`; an entry gives its key and value.
    static bool readEntry(const QString &line, QString *section, QString *key, QString *value);
    static QString slot(const QString &section, const QString &key);
    QHash<QString, QString> m_values;
};

} // namespace vonu
