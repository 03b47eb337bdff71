#pragma once

#include "payments/store/archivemove.h"

#include <QString>
#include <QStringList>

namespace vonu {

// What the two archive windows do, without their widgets: the list each fills when it opens
// and the move. Messages go through the Messenger.
class ArchiveMoveDesk
{
public:
    explicit ArchiveMoveDesk(ArchiveMove::Direction direction) : m_direction(direction) {}

    // To the archive: the closed contracts of the loan database; back: every contract of the
    // archive (opening the archive connection). An empty list shows "ไม่มีสัญญาที่ปิด" or
    // "ไม่มีสัญญาในฐานข้อมูลรอง"; a fault shows its description and gives an empty list.
    QStringList load();

    // Moves `numbers` (the target-side list, in order). Refused without a tools right of
    // "อนุญาต", and with no contract chosen (false). Contracts left where they were (already in
    // the target, gone from the source, open again) are listed in one message; then the
    // completion message, when one moved. True when the move ran to its end; a fault shows its
    // description and what was moved before it, and gives false.
    bool move(const QStringList &numbers, const ArchiveMove::Progress &progress = {});
    // The contracts the last move committed.
    const QStringList &moved() const { return m_moved; }

    QString completionMessage() const;

private:
    bool toArchive() const { return m_direction == ArchiveMove::Direction::ToArchive; }
    ArchiveMove mover() const;

    ArchiveMove::Direction m_direction;
    QStringList m_moved;
};

} // namespace vonu
