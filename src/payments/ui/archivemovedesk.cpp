/*
 * Runs the archive move without widgets. load fills the starting list from the loan database or
 * the archive. move checks the tools right and the choice, runs ArchiveMove in the desk's
 * direction, and turns its outcome into messages. mover builds a server-based ArchiveMove when
 * Database reports a current server, and otherwise one from the loan database's name and the
 * login's archive path. m_moved holds what the last move committed, so the window can drop those
 * contracts after a fault. Exceptions caught here become a message plus an empty list or false.
 */
#include "archivemovedesk.h"

#include "admin/ui/toolright.h"
#include "common/actionboundary.h"
#include "common/caughtfailure.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/messenger.h"
#include "common/session.h"
#include "payments/ui/shortlist.h"


namespace vonu {

namespace {

// One paragraph of the left-over message: its heading and the contract numbers beneath.
void addParagraph(QStringList &paragraphs, const QString &heading, const QStringList &numbers)
{
    // An empty group adds no paragraph; a group that has numbers is listed through shortList with
    // a limit argument of 10.
    if (!numbers.isEmpty())
        paragraphs << heading + u'\n' + shortList(numbers, 10);
}

} // namespace

ArchiveMove ArchiveMoveDesk::mover() const
{
    // A current server takes precedence over the database name and archive path pair.
    if (const auto &server = Database::currentServer())
        return ArchiveMove(*server);
    return ArchiveMove(Database::loan().databaseName(), Session::login().archivePath());
}

QString ArchiveMoveDesk::completionMessage() const
{
    return toArchive() ? QStringLiteral("ย้ายไปเก็บที่ฐานข้อมูลรองเรียบร้อย") : QStringLiteral("ย้ายกลับฐานข้อมูลหลักเรียบร้อย");
}

QStringList ArchiveMoveDesk::load()
{
    QStringList numbers;
    try {
        // Moving to the archive lists the loan database's closed contracts; moving back first
        // needs the archive connection opened.
        if (toArchive()) {
            numbers = ArchiveMove::closedContracts(Database::loan());
        } else {
            // An open error is rethrown as DbFailure, so the single catch below reports it like
            // any other fault.
            if (const auto error = Database::openArchive(Session::login().archivePath()))
                throw DbFailure(error->description, error->number);
            numbers = ArchiveMove::archivedContracts(Database::archive());
        }
    } catch (...) {
        // The catch takes any exception, and CaughtFailure turns the one in flight into a Failure
        // with a message.
        const Failure failure = CaughtFailure();
        showMessage(failure.message());
        return {};
    }
    // An empty list is not a fault: the user is told there is nothing to list, and the empty list
    // is still returned.
    if (numbers.isEmpty())
        showMessage(toArchive() ? QStringLiteral("ไม่มีสัญญาที่ปิด") : QStringLiteral("ไม่มีสัญญาในฐานข้อมูลรอง"));
    return numbers;
}

bool ArchiveMoveDesk::move(const QStringList &numbers, const ArchiveMove::Progress &progress)
{
    // Cleared first, so a refused or failed move never leaves the previous run's numbers for the
    // window to delete.
    m_moved.clear();
    // The rights check comes before the empty-choice check, so a user without the right gets that
    // message even with nothing chosen.
    if (!toolRightAllowsChanges()) {
        showMessage(QStringLiteral("สิทธิ์ของคุณไม่อนุญาตให้ย้ายสัญญา"), ErrorTitle, Message::Icon::Critical);
        return false;
    }
    const QString targetName = toArchive() ? QStringLiteral("ฐานข้อมูลรอง") : QStringLiteral("ฐานข้อมูลหลัก");
    const QString sourceName = toArchive() ? QStringLiteral("ฐานข้อมูลหลัก") : QStringLiteral("ฐานข้อมูลรอง");
    if (numbers.isEmpty()) {
        showMessage(QStringLiteral("ยังไม่ได้เลือกสัญญา จึงไม่ได้ย้ายสัญญาใด กรุณาเลือกสัญญาไปไว้ในรายการ \"สัญญาใน") + targetName
                        + QStringLiteral("\" แล้วกด \"") + (toArchive() ? QStringLiteral("ย้ายไปเก็บ") : QStringLiteral("ย้ายกลับ"))
                        + QStringLiteral("\" อีกครั้ง"),
                    InfoTitle, Message::Icon::Information);
        return false;
    }
    try {
        ArchiveMoveOutcome outcome;
        // mover() is called inside the callable, so the ArchiveMove itself is built within
        // runReconnecting's call.
        runReconnecting([&] { outcome = mover().run(m_direction, numbers, progress); });
        // Recorded before any message, so even the error path below leaves m_moved holding what
        // was committed.
        m_moved = outcome.moved;
        QStringList leftOver;
        addParagraph(leftOver, QStringLiteral("สัญญาต่อไปนี้มีอยู่ใน") + targetName + QStringLiteral("แล้ว จึงไม่ได้ย้าย:"),
                     outcome.alreadyInTarget);
        addParagraph(leftOver, QStringLiteral("ไม่พบสัญญาต่อไปนี้ใน") + sourceName + QStringLiteral(" (อาจย้ายไปแล้ว):"),
                     outcome.notInSource);
        addParagraph(leftOver, QStringLiteral("สัญญาต่อไปนี้ยังไม่ปิด จึงไม่ได้ย้าย:"), outcome.stillOpen);
        addParagraph(leftOver,
                     QStringLiteral("สัญญาต่อไปนี้มีเลขลำดับสัญญา (PID) ซ้ำกับสัญญาอื่นใน") + targetName + QStringLiteral(" จึงไม่ได้ย้าย:"),
                     outcome.pidInUse);
        // With an error, a paragraph goes in front of the others: with 3 moved and 2 unsettled, it
        // says 3 moved, that the result of 2 is unknown, and that the rest stayed where they were.
        // The method gives false even though m_moved may hold contracts.
        if (!outcome.error.isEmpty()) {
            QString told = outcome.error + QStringLiteral("\nย้ายแล้ว %1 สัญญา ").arg(outcome.moved.size());
            if (outcome.unsettled.isEmpty())
                told += QStringLiteral("สัญญาที่ยังไม่ได้ย้ายอยู่ที่เดิมครบทุกรายการ");
            else
                told += QStringLiteral("ยังไม่ทราบผลของอีก %1 สัญญาข้างต้น สัญญาอื่นที่ยังไม่ได้ย้ายอยู่ที่เดิมครบทุกรายการ")
                            .arg(outcome.unsettled.size());
            leftOver.prepend(told);
            showMessage(leftOver.join(u"\n\n"));
            return false;
        }
        // Left-over contracts are only a warning; the move still counts as run to its end.
        if (!leftOver.isEmpty())
            showMessage(leftOver.join(u"\n\n"), InfoTitle, Message::Icon::Warning);
        // Nothing moved gives true, without the completion message.
        if (m_moved.isEmpty())
            return true; // every one was left where it was, and the message above says why
    } catch (...) {
        const Failure failure = CaughtFailure();
        showMessage(failure.message());
        return false;
    }
    // Reached only when at least one contract moved and no error was reported.
    showMessage(completionMessage());
    return true;
}

} // namespace vonu
