/*
 * Parses INI text line by line through readEntry, which carries the current section from call to
 * call. fromText stores the first entry for each case-folded section-key slot. rewritten walks the
 * same lines, replaces the values that replace changes and keeps every other line as it was.
 */
#include "inifile.h"

#include <QFile>
#include <QStringList>

namespace vonu {

bool IniFile::readEntry(const QString &text, QString *section, QString *key, QString *value)
{
    const QString line = text.trimmed();
    if (line.isEmpty() || line.startsWith(u';'))
        return false;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
        *section = line.mid(1, line.size() - 2).trimmed();
        return false;
    }
    const qsizetype eq = line.indexOf(u'=');
    // A line without '=' or with nothing before it ("=x") is not an entry.
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    QString section, key, value;
    for (const QString &line : text.split(u'\n')) {
        if (!readEntry(line, &section, &key, &value))
            continue;
        const QString where = slot(section, key);
        // A later entry with the same slot is ignored, so the first one wins.
        if (!ini.m_values.contains(where))
            ini.m_values.insert(where, value);
    }
    return ini;
}

QString IniFile::rewritten(const QString &text, const Replace &replace)
{
    QStringList lines = text.split(u'\n');
    // Text ending in a newline splits into a last empty piece; dropping it keeps the final CR LF
    // from doubling.
    if (lines.last().isEmpty())
        lines.removeLast();
    QString section, key, value;
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!readEntry(line, &section, &key, &value))
            continue;
        if (const std::optional<QString> changed = replace(section, key, value))
            line = key + QStringLiteral(" = ") + *changed;
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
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
    // The unit separator keeps section "a" with key "bc" apart from section "ab" with key "c".
    return section.toCaseFolded() + u'\x1f' + key.toCaseFolded();
}

} // namespace vonu
