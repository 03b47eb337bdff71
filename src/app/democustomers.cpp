/*
 * Generates the demo customer database's lookup rows and customer rows. addCustomers walks IDs
 * from 1 to count and draws from one QRandomGenerator with a fixed seed, so the same count and the
 * same Clock::today() give the same rows. The draws for each customer happen in a fixed order, so
 * adding or moving one draw shifts every later customer. The first FirstListedNames customers draw
 * their names from the short lists, later ones get names computed from their ID by demoSurname and
 * demoFirstName, and every 20th ID is a business.
 */
#include "democustomers.h"

#include "common/preparedsql.h"
#include "customers/customernames.h"
#include "customers/thaiaddress.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/sqlquery.h"
#include "common/thaitext.h"

#include <QRandomGenerator>

#include <array>
#include <span>

namespace vonu::DemoCustomers {

namespace {

// Compared with each chosen area's province: an address in this province gets no village-number
// part on its house line.
const QString Bangkok = QStringLiteral("กรุงเทพมหานคร");

// Areas of the customers' addresses (each is a row of the shipped postal-code list).
struct Area
{
    const char16_t *province;
    const char16_t *district;
    const char16_t *subDistrict;
    const char16_t *postCode;
    const char16_t *road; // a road of that area, without "ถนน" (the address line adds it)
};

// One random draw picks an entry per customer, so the order of these rows decides which area each
// seeded customer gets; reordering or adding rows changes every demo address.
constexpr Area Areas[] = {
    {u"กรุงเทพมหานคร", u"ปทุมวัน", u"ลุมพินี", u"10330", u"พระรามที่ 4"},
    {u"กรุงเทพมหานคร", u"ปทุมวัน", u"วังใหม่", u"10330", u"พญาไท"},
    {u"กรุงเทพมหานคร", u"ปทุมวัน", u"รองเมือง", u"10330", u"รองเมือง"},
    {u"กรุงเทพมหานคร", u"บางรัก", u"สีลม", u"10500", u"สีลม"},
    {u"กรุงเทพมหานคร", u"บางรัก", u"สุริยวงศ์", u"10500", u"สุรวงศ์"},
    {u"กรุงเทพมหานคร", u"จตุจักร", u"ลาดยาว", u"10900", u"งามวงศ์วาน"},
    {u"กรุงเทพมหานคร", u"จตุจักร", u"จอมพล", u"10900", u"พหลโยธิน"},
    {u"เชียงใหม่", u"เมืองเชียงใหม่", u"ศรีภูมิ", u"50200", u"มณีนพรัตน์"},
    {u"เชียงใหม่", u"เมืองเชียงใหม่", u"สุเทพ", u"50200", u"ห้วยแก้ว"},
    {u"เชียงใหม่", u"เมืองเชียงใหม่", u"ช้างเผือก", u"50300", u"โชตนา"},
    {u"เชียงใหม่", u"เมืองเชียงใหม่", u"หายยา", u"50100", u"ทิพย์เนตร"},
    {u"เชียงใหม่", u"สันทราย", u"สันทรายหลวง", u"50210", u"เชียงใหม่-แม่โจ้"},
    {u"เชียงใหม่", u"หางดง", u"หางดง", u"50230", u"เชียงใหม่-ฮอด"},
    {u"ขอนแก่น", u"เมืองขอนแก่น", u"ในเมือง", u"40000", u"ศรีจันทร์"},
    {u"ขอนแก่น", u"เมืองขอนแก่น", u"ศิลา", u"40000", u"มิตรภาพ"},
    {u"ขอนแก่น", u"บ้านไผ่", u"ในเมือง", u"40110", u"เจนจบทิศ"},
    {u"ภูเก็ต", u"เมืองภูเก็ต", u"ตลาดใหญ่", u"83000", u"ถลาง"},
    {u"ภูเก็ต", u"เมืองภูเก็ต", u"ตลาดเหนือ", u"83000", u"เทพกษัตรี"},
    {u"ภูเก็ต", u"กะทู้", u"ป่าตอง", u"83150", u"ราษฎร์อุทิศ 200 ปี"},
    {u"นนทบุรี", u"เมืองนนทบุรี", u"บางกระสอ", u"11000", u"รัตนาธิเบศร์"},
    {u"นนทบุรี", u"ปากเกร็ด", u"ปากเกร็ด", u"11120", u"แจ้งวัฒนะ"},
};

// Pairs of a prefix and the sex stored with it. addLookups inserts all seven, but addCustomers
// only assigns entries 0 (male), 1 (married female), 2 (other female) and 5 (business, sex "OR").
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 7> Prefixes = {{
    {u"นาย", u"ชาย"},
    {u"นาง", u"หญิง"},
    {u"นางสาว", u"หญิง"},
    {u"ด.ช.", u"ชาย"},
    {u"ด.ญ.", u"หญิง"},
    {u"บริษัท", u"OR"},
    {u"ห้างหุ้นส่วนจำกัด", u"OR"},
}};
constexpr const char16_t *Groups[] = {u"ลูกค้าทั่วไป", u"ลูกค้าประจำ", u"ข้าราชการ", u"พนักงานบริษัท", u"ค้าขาย"};
// Entry 1 is the one addCustomers treats as married: only those customers get the married woman's
// prefix, a spouse and a spouse occupation.
constexpr const char16_t *Statuses[] = {u"โสด", u"สมรส", u"หย่า", u"หม้าย"};
constexpr const char16_t *Education[] = {u"ประถม", u"มัธยม", u"ป. ตรี", u"ป. โท", u"ป. เอก"};
constexpr const char16_t *MaleNames[] = {u"สมชาย", u"สมศักดิ์", u"ประเสริฐ", u"วิชัย",  u"อนันต์",
                                         u"สุรชัย",  u"ธนพล",  u"กิตติ",     u"ณัฐวุฒิ", u"ชัยวัฒน์"};
constexpr const char16_t *FemaleNames[] = {u"สมหญิง", u"มาลี",   u"สุดา",  u"วันเพ็ญ", u"กาญจนา",
                                           u"พรทิพย์", u"นภาพร", u"ศิริพร", u"อรุณี",   u"จันทร์เพ็ญ"};
constexpr const char16_t *Surnames[] = {u"ใจดี",    u"ศรีสุข",  u"ทองคำ",  u"แก้วมณี",  u"วงศ์สวัสดิ์", u"บุญมา",
                                        u"สุขสวัสดิ์", u"รักไทย", u"พงษ์พันธ์", u"ชัยมงคล", u"มั่นคง",    u"เจริญสุข"};
constexpr const char16_t *Occupations[] = {u"รับราชการ", u"ค้าขาย", u"พนักงานบริษัท", u"เกษตรกร", u"รับจ้าง"};

// Converts a null-terminated UTF-16 literal from the tables above into a QString.
QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Syllables that make the names of a large demo's customers beyond the first thousand, so that
// a name is shared by a few dozen customers at most, as in a real register.
constexpr const char16_t *Syllables[] = {
    u"กฤษ", u"กาญ", u"เกียรติ", u"ขวัญ", u"จันทร์", u"จิต",  u"เจริญ", u"ชล",  u"ชัย",   u"ณัฐ",
    u"ดารา", u"ทอง",  u"ธน",      u"ธีร",  u"นภา",    u"นิด",  u"บุญ",   u"ปรีชา", u"พง",    u"พร",
    u"ภัทร", u"มณี",  u"มงคล",    u"รัตน์", u"วร",     u"วิชญ์", u"ศรี",   u"ศักดิ์", u"สม",    u"สุข",
    u"สุวรรณ", u"อรุณ", u"อำไพ",   u"เอก",  u"กมล",    u"แก้ว", u"ประ",   u"วงศ์",  u"ใจ",    u"รุ่ง"};
// 40 here; it is the base of syllableName and the modulus of the first-name hash.
constexpr int SyllableCount = int(std::size(Syllables));

// `length` syllables spelling `n` in base SyllableCount (the last syllable the lowest digit).
QString syllableName(qint64 n, int length)
{
    QString name;
    for (int i = 0; i < length; ++i, n /= SyllableCount)
        name.prepend(text(Syllables[n % SyllableCount]));
    return name;
}

template<typename T, std::size_t N>
const T &pick(QRandomGenerator &random, const T (&list)[N])
{
    // Each pick consumes one draw from the generator, so whether a pick happens decides every
    // later value.
    return list[random.bounded(int(N))];
}

// A 13-digit citizen ID with its check digit, unique for each `serial`.
QString citizenId(QRandomGenerator &random, int serial)
{
    // First digit 1 to 3, second 0 to 9, then `serial` zero-padded to ten digits, which keeps IDs
    // apart for any non-negative int. The check digit weights the twelve digits from 13 down to 2:
    // a sum with remainder 0 gives (11 - 0) % 10 = 1, and remainder 1 gives 0.
    QString digits = QString::number(1 + random.bounded(3)) + QString::number(random.bounded(10))
        + QStringLiteral("%1").arg(serial, 10, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (13 - i);
    return digits + QString::number((11 - sum % 11) % 10);
}

// A phone number such as "081-234-5678" beginning with `start`.
QString phone(QRandomGenerator &random, const char *start)
{
    // Three draws in order: one digit completing the prefix, then three and four zero-padded
    // digits, so "08" yields the form 08d-ddd-dddd.
    return QLatin1StringView(start)
        + QStringLiteral("%1-%2-%3")
              .arg(random.bounded(10))
              .arg(random.bounded(1000), 3, 10, QLatin1Char('0'))
              .arg(random.bounded(10000), 4, 10, QLatin1Char('0'));
}

} // namespace

bool hasRareName(int id)
{
    // Example: 1007 and 1107 qualify, 7 does not because it lies in the first thousand, and 1100
    // does not since 1100 % 100 is 0.
    return id > FirstListedNames && id % RareNameEvery == 7; // never a business (every 20th)
}

// Common names: two syllables out of the first 24 for a surname (576 of them), one of 40 then one
// of 8 for a first name (320); a rare one spells the ID itself behind a syllable no common name
// starts with, so it is held by that customer alone.
QString demoSurname(int id)
{
    // The rare form is the last syllable followed by four base-40 digits of the ID, which stay
    // distinct for IDs below 40^4 = 2,560,000.
    if (hasRareName(id))
        return text(Syllables[SyllableCount - 1]) + syllableName(id, 4);
    // Multiplying in quint32 wraps modulo 2^32, so the mix is defined for every ID. The shift
    // drops the low bits before the remainder picks one of 576 values, which syllableName spells
    // in base 40 (quotient first, then remainder).
    const quint32 mixed = quint32(id) * 2654435761u;
    return syllableName((mixed >> 8) % (24 * 24), 2);
}

QString demoFirstName(int id)
{
    // The rare first name starts with the second-to-last syllable, not the last one the rare
    // surname uses.
    if (hasRareName(id))
        return text(Syllables[SyllableCount - 2]) + syllableName(id, 4);
    const quint32 mixed = quint32(id) * 40503u + 12345u;
    // Two differently shifted slices of one hash: the first syllable comes from all 40, the second
    // from the first eight only, giving 320 combinations.
    return text(Syllables[(mixed >> 4) % SyllableCount]) + text(Syllables[(mixed >> 12) % 8]);
}

void addLookups(const QSqlDatabase &db)
{
    // One plain insert per entry, in table order. Every prefix is inserted, including those
    // addCustomers never assigns. Statuses go into status_cust's column named size.
    for (const auto &[prefix, sex] : Prefixes)
        execSql(db, "INSERT INTO pre_name (pre_name, sex) VALUES (?, ?)", {text(prefix), text(sex)});
    for (const char16_t *group : Groups)
        execSql(db, "INSERT INTO size (size) VALUES (?)", {text(group)});
    for (const char16_t *status : Statuses)
        execSql(db, "INSERT INTO status_cust (size) VALUES (?)", {text(status)});
}

void addCustomers(const QSqlDatabase &db, int count)
{
    // A fixed seed: the same count yields the same sequence of draws and so the same customers.
    QRandomGenerator random(20240601);
    PreparedSql insert(db,
                       "INSERT INTO Customer (ID, C_code, C_prename, C_name, C_Sname, birthday, C_age, C_ID,"
                       " C_address, C_moo, C_soi, C_road, C_tumbol, C_Ampor, C_Province, C_MP, C_HP, email,"
                       " city_call, class, sex, education, marrital, spouse, spouse_occ, Spare2, Spare3,"
                       " Full_address1, Full_address2, zip, month_birth)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?)");
    // Read once, so every age in one run is computed against the same day.
    const QDate today = Clock::today();
    for (int id = 1; id <= count; ++id) {
        // Every 20th ID is a business: no status, surname, birthday, education or spouse, and a
        // name made from its surname plus a company suffix.
        const bool firm = id % 20 == 0;
        // Drawn for every ID, business or not, although a business's prefix ignores it.
        const bool male = random.bounded(2) == 0;
        const QString status = firm ? QString() : text(pick(random, Statuses));
        const bool married = status == text(Statuses[1]);
        const auto &[prefix, sex] = firm ? Prefixes[5] : male ? Prefixes[0] : married ? Prefixes[1] : Prefixes[2];
        // Names for IDs above FirstListedNames come from the ID alone and consume no random draws.
        const bool small = id <= FirstListedNames;
        const QString surname = small ? text(pick(random, Surnames)) : demoSurname(id);
        const QString name = firm ? surname + QStringLiteral("การค้า จำกัด")
            : small               ? text(male ? pick(random, MaleNames) : pick(random, FemaleNames))
                                  : demoFirstName(id);
        const QString secondName = firm ? QString() : surname; // a business has no surname
        // Years 1955 to 2003 and days 1 to 28, so every month has the day. A business gets an
        // invalid date, which is stored as NULL with age 0 and no birth month.
        const QDate birthday = firm ? QDate() : QDate(1955 + random.bounded(49), 1 + random.bounded(12), 1 + random.bounded(28));
        const Area &area = Areas[random.bounded(int(std::size(Areas)))];
        const bool inBangkok = text(area.province) == Bangkok;
        // House number a/b with a from 1 to 250 and b from 1 to 30; outside Bangkok a village
        // number from 1 to 12 follows.
        const QString house = QStringLiteral("%1/%2").arg(1 + random.bounded(250)).arg(1 + random.bounded(30))
            + (inBangkok ? QString() : QStringLiteral(" หมู่ %1").arg(1 + random.bounded(12)));
        // About one customer in three gets the village name, and one in two gets a soi number from
        // 1 to 40.
        const QString village = random.bounded(3) == 0 ? QStringLiteral("หมู่บ้านสวนทอง") : QString();
        const QString soi = random.bounded(2) == 0 ? QString::number(1 + random.bounded(40)) : QString();
        QString spouse;
        // The spouse takes a first name from the opposite-sex list and the customer's own surname.
        if (married)
            spouse = text(male ? pick(random, FemaleNames) : pick(random, MaleNames)) + u' ' + surname;
        // The composed lines as the customer window's Save composes them.
        const QString nameLine = NameLine(text(prefix), name, secondName, text(sex));
        // One set of parts feeds all three composed address lines, so they agree with the separate
        // address columns.
        const AddressParts address{house,
                                   village,
                                   soi,
                                   text(area.road),
                                   text(area.subDistrict),
                                   text(area.district),
                                   text(area.province),
                                   text(area.postCode),
                                   CityCallFor(text(area.province))};
        const QString line1 = FullAddress(address);
        const QString line2 = FullAddress2(address);
        const QString line3 = FullAddress3(address);
        // Values bind in the order of the placeholders above. The draws inside this list (citizen
        // ID, phones, email, group, education, spouse occupation) run left to right, because a
        // braced list evaluates its elements in order, so reordering them changes the data. The
        // name line goes to Spare2 and the third address line to Spare3.
        insert.run(QVariantList{id,
                                QString::number(id),
                                text(prefix),
                                name,
                                secondName,
                                birthday.isValid() ? QVariant(IsoDate(birthday)) : QVariant(),
                                birthday.isValid() ? int(CalcAge(birthday, today)) : 0,
                                citizenId(random, id),
                                house,
                                village,
                                soi,
                                text(area.road),
                                text(area.subDistrict),
                                text(area.district),
                                text(area.province),
                                phone(random, "08"),
                                random.bounded(3) == 0 ? phone(random, "05") : QString(),
                                random.bounded(4) == 0 ? QStringLiteral("customer%1@example.com").arg(id) : QString(),
                                CityCallFor(text(area.province)),
                                text(pick(random, Groups)),
                                text(sex),
                                firm ? QString() : text(pick(random, Education)),
                                status,
                                spouse,
                                married ? text(pick(random, Occupations)) : QString(),
                                nameLine,
                                line3,
                                line1,
                                line2,
                                text(area.postCode),
                                birthday.isValid() ? ThaiMonthName(birthday.month()) : QString()});
    }
}

} // namespace vonu::DemoCustomers
