/*
 * Remembers the last usable frame for each window kind, and answers a new window's frame from its
 * own kind's frame, else the other kind's, else the guess.
 */
#include "framememory.h"

#include <algorithm>

namespace vonu {

void FrameMemory::seen(Kind kind, const QMargins &frame)
{
    const bool none = frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0;
    if (!none)
        m_last[int(kind)] = frame;
}

QMargins FrameMemory::frameFor(Kind kind) const
{
    if (const std::optional<QMargins> &own = m_last[int(kind)])
        return *own;
    // 1 - int(kind) is the other slot, since Fixed is 0 and Resizable 1.
    const std::optional<QMargins> &other = m_last[1 - int(kind)];
    if (!other)
        return Guess;
    QMargins frame = *other;
    if (kind == Kind::Resizable)
        frame.setBottom(std::max(frame.bottom(), Guess.bottom()));
    return frame;
}

} // namespace vonu
