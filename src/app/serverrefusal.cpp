/*
 * Builds the Thai start-up messages shown when the configured PostgreSQL server cannot be used.
 * text looks for the driver's error text in a fixed table of phrases and takes the cause and
 * remedy from the first row that matches. It wraps them with the server's host, port and database,
 * plus the driver's own text when that text may be shown. noDataText covers a reachable server
 * whose database has no loan schema yet.
 */
#include "serverrefusal.h"

#include <vector>

namespace vonu::ServerRefusal {

namespace {

// One row of the lookup: a match on any one of its phrases selects its cause and remedy.
struct Cause
{
    std::vector<const char *> driverSays; // any of these, in the driver's text
    QString cause;
    QString remedy;
};

// This is a case-insensitive substring test, so "connection refused" in lower case still matches.
// An empty phrase list never matches.
bool says(const QString &driverText, const std::vector<const char *> &phrases)
{
    for (const char *phrase : phrases)
        if (driverText.contains(QLatin1StringView(phrase), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString text(const ServerSettings &s, const QString &driverText, const QString &settingsPath)
{
    const QString section = QStringLiteral(" ในหมวด [Database] ของไฟล์ ") + settingsPath;
    const QString port = QString::number(s.port);
    // Rows are tried from top to bottom and the first row with a matching phrase wins; the rows
    // below it are never looked at. Most remedies end with the section text, which names the
    // [Database] section and the settings file path.
    const Cause causes[] = {
        {{"no password supplied"},
         QStringLiteral("ยังไม่ได้ตั้งรหัสผ่านของฐานข้อมูล"),
         QStringLiteral("ตั้งรหัสผ่านในตัวแปร VONU_DB_PASSWORD หรือเพิ่มบรรทัด Password = (รหัสผ่าน)") + section
             + QStringLiteral(" (ไฟล์นี้ให้เจ้าของอ่านได้คนเดียว)")},
        {{"password authentication failed", "authentication failed"},
         QStringLiteral("เครื่องแม่ข่ายไม่รับรหัสผ่านของผู้ใช้ ") + s.user,
         QStringLiteral("ตรวจรหัสผ่านในตัวแปร VONU_DB_PASSWORD หรือบรรทัด Password = และชื่อผู้ใช้ในบรรทัด User =")
             + section},
        {{"Connection refused"},
         QStringLiteral("ไม่มี PostgreSQL รอรับการเชื่อมต่อที่พอร์ต ") + port + QStringLiteral(" ของเครื่อง ") + s.host,
         QStringLiteral("ตรวจว่าเครื่องแม่ข่ายเปิดอยู่และ PostgreSQL ทำงาน และบรรทัด Host = กับ Port =") + section},
        {{"could not translate host name", "Name or service not known", "name resolution"},
         QStringLiteral("ไม่รู้จักชื่อเครื่อง ") + s.host,
         QStringLiteral("ตรวจชื่อเครื่องแม่ข่ายในบรรทัด Host =") + section},
        {{"timeout expired", "timed out", "No route to host", "Network is unreachable"},
         QStringLiteral("เครื่อง ") + s.host + QStringLiteral(" ไม่ตอบ"),
         QStringLiteral("ตรวจสายเครือข่ายและไฟร์วอลล์ และบรรทัด Host = กับ Port =") + section},
        {{"no pg_hba.conf entry"},
         QStringLiteral("เครื่องแม่ข่ายไม่อนุญาตให้เครื่องนี้เข้า"),
         QStringLiteral("ให้ผู้ดูแลเครื่องแม่ข่ายเพิ่มเครื่องนี้ในไฟล์ pg_hba.conf ของ PostgreSQL")},
        {{"database \""},
         QStringLiteral("ไม่มีฐานข้อมูลชื่อ ") + s.database + QStringLiteral(" บนเครื่องแม่ข่าย"),
         QStringLiteral("ตรวจชื่อฐานข้อมูลในบรรทัด Name =") + section},
        {{"role \""},
         QStringLiteral("ไม่มีผู้ใช้ชื่อ ") + s.user + QStringLiteral(" บนเครื่องแม่ข่าย"),
         QStringLiteral("ตรวจชื่อผู้ใช้ในบรรทัด User =") + section},
        {{"Could not find schema"},
         QStringLiteral("ฐานข้อมูล ") + s.database + QStringLiteral(" ไม่มีข้อมูลบางส่วนของ Vonu (schema)"),
         QStringLiteral("ตรวจบรรทัด LoanSchema =, CustomerSchema = และ ArchiveSchema =") + section},
        {{"driver is not installed"},
         QStringLiteral("เครื่องนี้ยังไม่มีตัวเชื่อม PostgreSQL ของ Qt"),
         QStringLiteral("ติดตั้งแพ็กเกจ libqt6sql6-psql")},
    };
    // This is the fallback when no row matches, including an empty driver text: a general cause
    // and a remedy that names every connection line.
    QString cause = QStringLiteral("เครื่องแม่ข่ายไม่รับการเชื่อมต่อ");
    QString remedy = QStringLiteral("ตรวจบรรทัด Host, Port, Name, User และ Password") + section;
    for (const Cause &c : causes) {
        if (says(driverText, c.driverSays)) {
            cause = c.cause;
            remedy = c.remedy;
            break;
        }
    }
    // The message has the server's place on the first line, then the cause, the remedy and a
    // closing instruction on separate lines. For example, host db1, port 5432 and database loans
    // give a first line ending in "(db1:5432 ฐานข้อมูล loans)".
    QString message = QStringLiteral("ติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้ (") + s.host + u':' + port + QStringLiteral(" ฐานข้อมูล ")
        + s.database + QStringLiteral(")\n") + cause + u'\n' + remedy + QStringLiteral("\nแก้แล้วเปิดโปรแกรมอีกครั้ง");
    // The driver's words help whoever looks after the server; a text that held the password
    // would not be shown.
    if (!driverText.trimmed().isEmpty() && (s.password.isEmpty() || !driverText.contains(s.password)))
        message += QStringLiteral("\n\nรายละเอียด: ") + driverText.trimmed();
    return message;
}

QString noDataText(const ServerSettings &s)
{
    // Built from the settings alone, with no driver text. Only the loan schema is named as
    // missing.
    return QStringLiteral("ฐานข้อมูล ") + s.database + QStringLiteral(" บนเครื่องแม่ข่าย ") + s.host + u':' + QString::number(s.port)
        + QStringLiteral(" ยังไม่มีข้อมูลของ Vonu (ไม่มี schema ") + s.loanSchema
        + QStringLiteral(")\nถ้าเครื่องนี้เป็นเครื่องแรกของร้าน ให้ลงทะเบียนครั้งแรกต่อไป "
                         "ถ้าเครื่องอื่นใช้งานอยู่แล้ว ให้ปิดโปรแกรมแล้วตรวจบรรทัด Name และ LoanSchema ในไฟล์ vonu.ini");
}

} // namespace vonu::ServerRefusal
