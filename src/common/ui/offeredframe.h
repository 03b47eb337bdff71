#pragma once

#include <QFrame>

namespace vonu {

// A panel offered and withdrawn as a whole (shown over a window, a bar of buttons): hidden, it
// is disabled too, and so is everything in it, so a program or a screen reader cannot press
// what the user cannot see; shown again, it is enabled, each control in it back to its own
// state. Nothing else sets the panel's own enabled state.
class OfferedFrame : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
    void setVisible(bool visible) override;
};

} // namespace vonu
