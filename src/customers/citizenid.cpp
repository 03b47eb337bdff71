/*
 * Computes and checks the check digit of a 13-character national ID. CheckCitizenId tests the
 * length first, then that every character is an ASCII digit, and only then compares the last
 * character with IdCheckDigit. CitizenIdMessages turns the result into the lines the check shows.
 */
#include "citizenid.h"

namespace vonu {

namespace {

constexpr qsizetype IdLength = 13;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QChar IdCheckDigit(const QString &id)
{
    if (id.size() != IdLength)
        return u'X';
    int sum = 0;
    for (int j = 1; j <= 12; ++j) {
        const QChar c = id.at(j - 1);
        sum += (isAsciiDigit(c) ? c.unicode() - u'0' : 0) * (14 - j);
    }
    // Example: a weighted sum with remainder 1 gives (11 - 1) % 10 = 0, so '0'; remainder 0 gives
    // 11 % 10 = 1, so '1'.
    return QChar(u'0' + (11 - sum % 11) % 10);
}

CitizenIdCheck CheckCitizenId(const QString &id)
{
    if (id.size() != IdLength)
        return CitizenIdCheck::WrongLength;
    for (const QChar c : id)
        if (!isAsciiDigit(c))
            return CitizenIdCheck::Incorrect;
    return IdCheckDigit(id) == id.back() ? CitizenIdCheck::Correct : CitizenIdCheck::Incorrect;
}

QStringList CitizenIdMessages(CitizenIdCheck check)
{
    const QString incorrect = QStringLiteral("เลขบัตรประชาชน ไม่ถูกต้อง");
    switch (check) {
    case CitizenIdCheck::Correct:
        return {QStringLiteral("เลขบัตรประชาชน ถูกต้อง")};
    case CitizenIdCheck::Incorrect:
        return {incorrect};
    case CitizenIdCheck::WrongLength:
        return {QStringLiteral("ใส่ไม่ครบ 13 หลัก"), incorrect};
    }
    // Reached only for a value outside the three enumerators.
    return {incorrect};
}

} // namespace vonu
