#include "cardpoll.h"

#include "cardreaderport.h"

#include "common/actionboundary.h"

#include <QProgressBar>

namespace vonu {

CardPoll::CardPoll(QProgressBar *progress, QObject *parent) : QObject(parent), m_progress(progress)
{
    m_timer.setInterval(Milliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CardPoll::tick);
}

void CardPoll::start()
{
    if (!CardReaderPort::installed()) {
        showFailure(MissingPart(QStringLiteral("ช่องต่อเครื่องอ่านบัตรประชาชน (CardReaderPort)")));
        return;
    }
    m_cardTaken = false;
    m_timer.start();
}

void CardPoll::tick()
{
    // Only the window in front reads the card: a card read for a window open over this one (the
    // ID-card window of the contract window) is not this window's.
    if (m_reading || !m_progress->window()->isActiveWindow())
        return;
    m_reading = true;
    const CardServiceNotice::Current notice(m_notice);
    runTrapped([this] { readOnce(); });
    m_reading = false;
}

void CardPoll::readOnce()
{
    CardReaderPort *reader = CardReaderPort::installed();
    if (!reader) {
        stop();
        return;
    }
    if (reader->status() != u"Present") {
        m_progress->setValue(0);
        m_progress->hide();
        m_cardTaken = false;
        return;
    }
    if (m_cardTaken)
        return;
    m_progress->setValue(1);
    m_progress->show();
    const QString record = reader->record();
    if (record.isEmpty())
        return;
    m_cardTaken = true;
    m_progress->setValue(50);
    emit cardRead(record.split(u'#').first());
}

} // namespace vonu
