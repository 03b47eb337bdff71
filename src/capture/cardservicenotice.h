#pragma once

#include <QString>

namespace vonu {

// What a window that polls the card reader says when the card service cannot be reached: once
// for as long as the window is open, in Thai with what to install or switch off; the window goes
// on working and polling quietly. The bridge reports to the notice of the window whose poll is
// running (made current by Current); a call outside any window's poll is reported at every call,
// as "Error loading DLL" and the reason.
class CardServiceNotice
{
public:
    // Makes `notice` the one the bridge reports to until this goes out of scope.
    class Current
    {
    public:
        explicit Current(CardServiceNotice &notice);
        ~Current();
        Current(const Current &) = delete;
        Current &operator=(const Current &) = delete;

    private:
        CardServiceNotice *m_previous;
    };

    // The card library could not be reached; `reason` is its error text.
    static void report(const QString &reason);

private:
    bool m_said = false;
};

} // namespace vonu
