#pragma once

#include "common/messenger.h"

#include <QList>
#include <QTest>

#include <deque>

namespace vonu {

// Test double: records every message and answers from a queue (when the queue is empty: Ok, or
// the default of a Yes/No question, Yes unless it says No).
class RecordingMessenger : public Messenger
{
public:
    Answer show(const Message &message) override
    {
        // A box with nothing to read is never right, whatever the window.
        if (message.text.trimmed().isEmpty())
            QTest::qFail("an empty message box was shown", __FILE__, __LINE__);
        shown.append(message);
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (message.buttons != Message::Buttons::YesNo)
            return Answer::Ok;
        return message.noByDefault ? Answer::No : Answer::Yes;
    }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    QList<Message> shown;
    std::deque<Answer> answers;
};

// Installs a RecordingMessenger for the lifetime of the guard and gives access to it.
class MessengerGuard
{
public:
    MessengerGuard()
    {
        auto m = std::make_unique<RecordingMessenger>();
        m_messenger = m.get();
        Messenger::install(std::move(m));
    }
    ~MessengerGuard() { Messenger::install(nullptr); }
    RecordingMessenger *operator->() { return m_messenger; }
    RecordingMessenger &get() { return *m_messenger; }

private:
    RecordingMessenger *m_messenger;
};

} // namespace vonu
