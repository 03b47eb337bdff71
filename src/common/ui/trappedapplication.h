#pragma once

#include <QApplication>

namespace vonu {

// The program's application object. Whatever a handler throws past its own action boundary
// ends at the delivery of its event: it is said in Thai (CaughtFailure) and the program goes on
// with its windows and what was typed into them, instead of ending in the event loop.
class TrappedApplication : public QApplication
{
    Q_OBJECT
public:
    TrappedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vonu
