#pragma once

#include <QMargins>

#include <optional>

namespace vonu {

// The frames a window manager has put around the program's windows, remembered by kind, for a
// window about to open that has no frame yet (a window is framed only once it is on the screen).
// A window manager may frame a window that can be resized with more than a fixed-size one:
// openbox draws a grip along the bottom edge, 1/20/1/5 pixels (left/top/right/bottom) around a
// resizable window against 1/20/1/1 around a fixed one, and a resizable window fitted with a
// fixed one's frame ran 4 pixels past the bottom of the screen.
class FrameMemory
{
public:
    enum class Kind { Fixed, Resizable };

    // The guess before any window was framed, on the large side: a window fitted by it leaves a
    // little room rather than putting its title bar out of reach (the guess Qt makes for dialogs).
    static constexpr QMargins Guess{10, 40, 10, 10};

    // `frame` was seen around a window of `kind`. An empty one (a window not framed yet) is no
    // news, nor is one with a negative side (read from a window as it is hidden and unframed).
    void seen(Kind kind, const QMargins &frame);

    // The frame a window of `kind` will get: the last one seen around a window of its kind; else a
    // window of the other kind's, a fixed one's grown at the bottom to the guess (it lacks a
    // resizable one's grip); else the guess.
    QMargins frameFor(Kind kind) const;

private:
    std::optional<QMargins> m_last[2]; // by Kind
};

} // namespace vonu
