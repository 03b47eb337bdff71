/*
 * Builds the text forms of a customer's name and phones. NameLine orders the parts by the sex
 * code, PartyFullName cuts only spaces at both ends, and PartyPhones joins the phones without
 * cutting anything.
 */
#include "customernames.h"

namespace vonu {

namespace {

// Cuts blanks (spaces) at both ends; other white space stays.
QString withoutOuterBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    // Only U+0020 is cut; tabs and other white space stay.
    while (first < end && text.at(first) == u' ')
        ++first;
    while (end > first && text.at(end - 1) == u' ')
        --end;
    return text.mid(first, end - first);
}

} // namespace

QString NameLine(const QString &prefix, const QString &name, const QString &surname, const QString &sex)
{
    // "or" and "Or" match as well, since the comparison is made on the upper-cased text.
    if (!sex.isEmpty() && sex.toUpper() == u"OR")
        return surname + u' ' + prefix + name;
    return prefix + name + u' ' + surname;
}

QString PartyFullName(const QString &prefix, const QString &name, const QString &surname)
{
    // With an empty surname, "Mr" + "A" + " " gives "MrA ", which is cut to "MrA".
    return withoutOuterBlanks(prefix + name + u' ' + surname);
}

QString PartyPhones(const QString &homePhone, const QString &mobile)
{
    return homePhone + QStringLiteral("  ") + mobile;
}

} // namespace vonu
