#pragma once

#include <QString>

#include <memory>

namespace vonu {

// A message box as the windows describe it: text, title (empty: the application's title), icon
// and buttons, and details (a program's own output, say) kept behind a "รายละเอียด" button.
// Windows show every message through the installed Messenger so tests can answer.
struct Message
{
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo };

    QString text;
    QString title = {};
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString details = {};
    bool noByDefault = false; // Yes/No: Enter answers No (a question whose Yes undoes a state)
};

enum class Answer { Ok, Cancel, Yes, No };

class Messenger
{
public:
    virtual ~Messenger() = default;
    virtual Answer show(const Message &message) = 0;

    // The process-wide messenger (a message-box one unless another was installed).
    static Messenger &current();
    // Installs `messenger` (ownership passes); nullptr restores the message-box one.
    static void install(std::unique_ptr<Messenger> messenger);
};

// Shorthands for the common shapes.
inline Answer showMessage(const QString &text, const QString &title = {}, Message::Icon icon = Message::Icon::None)
{
    return Messenger::current().show({text, title, icon, Message::Buttons::Ok});
}
inline bool askYesNo(const QString &text, const QString &title = {}, Message::Icon icon = Message::Icon::Question)
{
    return Messenger::current().show({text, title, icon, Message::Buttons::YesNo}) == Answer::Yes;
}

// The application's title, shown on message boxes without a title of their own.
inline constexpr auto ApplicationTitle = "Vonu";

} // namespace vonu
