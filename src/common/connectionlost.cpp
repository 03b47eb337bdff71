/*
 * Keeps a per-thread chain of open CommitWatch objects and builds the Thai texts said when a
 * connection is lost. Each watch links to the watch that was innermost when it was made and puts
 * that one back when destroyed, so watches must end in reverse order of creation. noteSent marks
 * the whole chain. noteStored, noteFoundStored and noteDone go to the innermost watch only.
 * noteNotShown climbs outward to the first watch holding a stored write. storedNotShownText merges
 * stored names, found texts and failures into one message.
 */
#include "connectionlost.h"

#include <algorithm>
#include <utility>

namespace vonu {

namespace {

// Per thread, so each thread's actions keep their own chain; it is nullptr outside any action.
thread_local CommitWatch *innermost = nullptr;

QString lostAtCommit(const QString &place)
{
    return QStringLiteral("การเชื่อมต่อกับฐานข้อมูล (") + place + QStringLiteral(") ขาดไประหว่างรอคำตอบของการบันทึก");
}

} // namespace

CommitWatch::CommitWatch() : m_outer(innermost)
{
    innermost = this;
}

// Restores the enclosing watch, which is right only when this is the innermost watch.
CommitWatch::~CommitWatch()
{
    innermost = m_outer;
}

QStringList CommitWatch::takeFoundStored()
{
    return std::exchange(m_foundStored, {});
}

void CommitWatch::noteSent()
{
    // Every enclosing watch is marked, so an outer boundary also never reruns an action whose
    // nested part sent a COMMIT.
    for (CommitWatch *w = innermost; w; w = w->m_outer)
        w->m_sent = true;
}

void CommitWatch::noteStored(const QString &what)
{
    // Outside any watch the name is dropped.
    if (innermost)
        innermost->m_stored.append(what);
}

void CommitWatch::noteFoundStored(const QString &text)
{
    if (innermost)
        innermost->m_foundStored.append(text);
}

bool CommitWatch::noteNotShown(const NotShown &failed)
{
    // The search runs from the inside out. For example, an inner watch with no writes inside an
    // outer one that stored a receipt hands the failure to the outer watch.
    for (CommitWatch *w = innermost; w; w = w->m_outer)
        if (!w->m_stored.isEmpty()) {
            w->m_notShown.append(failed);
            return true;
        }
    return false;
}

CommitWatch *CommitWatch::current()
{
    return innermost;
}

void CommitWatch::noteDone(std::function<void()> say)
{
    // Outside any action the message is said at once; an empty function is ignored.
    if (innermost)
        innermost->m_done = std::move(say);
    else if (say)
        say();
}

QString unreachableText(const QString &place, bool onServer)
{
    if (!onServer)
        return QStringLiteral("เปิดฐานข้อมูลไม่ได้ (") + place
            + QStringLiteral(")\nตรวจว่าไฟล์ยังอยู่ที่เดิมและเครื่องนี้เข้าถึงได้ แล้วทำรายการนี้อีกครั้ง");
    return QStringLiteral("ติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้ (") + place
        + QStringLiteral(")\nตรวจว่าเครื่องแม่ข่ายเปิดอยู่ โปรแกรม PostgreSQL ทำงาน และสายเครือข่ายต่ออยู่ "
                         "แล้วทำรายการนี้อีกครั้ง ข้อมูลที่พิมพ์ไว้ยังอยู่ในหน้าจอ");
}

QString reopenedText(const QString &place)
{
    return QStringLiteral("การเชื่อมต่อกับฐานข้อมูล (") + place
        + QStringLiteral(") ขาดไประหว่างทำรายการ และต่อใหม่แล้ว\n"
                         "ตรวจข้อมูลในหน้าจอว่ารายการนี้บันทึกแล้วหรือยัง ก่อนทำรายการอีกครั้ง");
}

QString foundStoredText(const QString &place, const QString &what)
{
    return lostAtCommit(place) + QStringLiteral(" และต่อใหม่แล้ว\nตรวจกับฐานข้อมูลแล้ว: ") + what
        + QStringLiteral(" บันทึกแล้วครั้งเดียว ไม่ต้องทำรายการนี้ซ้ำ");
}

QString foundNotStoredText(const QString &place, const QString &what)
{
    return lostAtCommit(place) + QStringLiteral(" และต่อใหม่แล้ว\nตรวจกับฐานข้อมูลแล้ว: ") + what
        + QStringLiteral(" ไม่ได้บันทึก ฐานข้อมูลยังเป็นเหมือนก่อนทำรายการนี้ ทำรายการนี้อีกครั้งได้");
}

QString outcomeUnknownText(const QString &place, bool onServer, bool reopened, const QString &what, const QString &whereToLook)
{
    QString text = lostAtCommit(place);
    // `reopened` is checked before `onServer`, so a reopened server connection gets the "reopened"
    // wording.
    if (reopened)
        text += QStringLiteral(" ต่อใหม่แล้ว แต่ฐานข้อมูลยังตอบไม่ได้ว่า");
    else if (onServer)
        text += QStringLiteral(" และยังติดต่อเครื่องแม่ข่ายไม่ได้ จึงไม่ทราบว่า");
    else
        text += QStringLiteral(" และยังเปิดฐานข้อมูลไม่ได้ จึงไม่ทราบว่า");
    text += what + QStringLiteral(" บันทึกแล้วหรือไม่\nอย่าเพิ่งทำรายการนี้ซ้ำ: ");
    // The "once it can be reached again" phrase is added only while the connection is still down.
    if (!reopened)
        text += onServer ? QStringLiteral("เมื่อติดต่อเครื่องแม่ข่ายได้อีกครั้ง ") : QStringLiteral("เมื่อเปิดฐานข้อมูลได้อีกครั้ง ");
    return text + QStringLiteral("ตรวจ") + whereToLook + QStringLiteral(" ก่อน");
}

QString lostAfterStoredCause(const QString &place, bool reopened)
{
    return QStringLiteral("การเชื่อมต่อกับฐานข้อมูล (") + place + QStringLiteral(") ขาดไปหลังบันทึก")
        + (reopened ? QStringLiteral(" และต่อใหม่แล้ว") : QStringLiteral(" และยังติดต่อไม่ได้"));
}

QString storedNotShownText(const QStringList &stored, const QStringList &foundStored, const QList<NotShown> &notShown)
{
    QStringList lines = foundStored;
    QStringList answered;
    for (const QString &what : stored)
        if (std::none_of(foundStored.cbegin(), foundStored.cend(), [&](const QString &found) { return found.contains(what); }))
            answered << what;
    if (!answered.isEmpty())
        lines.prepend(answered.join(QStringLiteral(" และ")) + QStringLiteral(" บันทึกแล้ว ไม่ต้องทำรายการนี้ซ้ำ"));
    // What could not be done, one line per cause; then where each is seen or done instead.
    QStringList causes, later;
    for (const NotShown &n : notShown) {
        // Each cause is kept once, in first-seen order; empty `later` values are skipped.
        if (!causes.contains(n.cause))
            causes << n.cause;
        if (!n.later.isEmpty() && !later.contains(n.later))
            later << n.later;
    }
    for (const QString &cause : std::as_const(causes)) {
        QStringList shown;
        // Each cause gets one line, with its distinct `shown` phrases joined.
        for (const NotShown &n : notShown)
            if (n.cause == cause && !shown.contains(n.shown))
                shown << n.shown;
        lines << QStringLiteral("แต่ยัง") + shown.join(QStringLiteral(" และ")) + QStringLiteral("ไม่ได้: ") + cause;
    }
    // The `later` lines come after every cause line, each only once.
    return (lines + later).join(u'\n');
}

} // namespace vonu
