#pragma once

#include "capture/cardservicenotice.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QProgressBar;

namespace vonu {

// The ID-card poll of the windows that find a contract by the card in the reader: every 1.5 s
// while on and while its window (the progress bar's) is the one in front, it asks the installed
// reader for a card; a card put in is read once (taking it out
// ends that) and its citizen ID announced. The progress bar shows a read: 1 when a card is
// present, 50 once it was read, hidden without a card. A tick that falls due while the handler
// of the previous one waits on a message box is dropped; the poll goes on after a failure. A card
// service it cannot reach is said once for the life of the poll (its window's opening).
class CardPoll : public QObject
{
    Q_OBJECT
public:
    static constexpr int Milliseconds = 1500;

    CardPoll(QProgressBar *progress, QObject *parent);

    // Starts the poll; without an installed reader reports that fault of the program and stays off.
    void start();
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }
    // One poll of the reader (the timer's tick).
    void tick();

signals:
    // A card was read: the first field of its record ("Empty" for a card without data).
    void cardRead(const QString &citizenId);

private:
    void readOnce();

    QTimer m_timer;
    QProgressBar *m_progress;
    bool m_reading = false;   // a tick is running
    bool m_cardTaken = false; // the card in the reader was read
    CardServiceNotice m_notice; // the window's one word on a card service it cannot reach
};

} // namespace vonu
