#include "boxmessenger.h"

#include <QApplication>
#include <QMessageBox>

namespace vonu {

namespace {

QMessageBox::Icon boxIcon(Message::Icon icon)
{
    switch (icon) {
    case Message::Icon::Information:
        return QMessageBox::Information;
    case Message::Icon::Warning:
        return QMessageBox::Warning;
    case Message::Icon::Critical:
        return QMessageBox::Critical;
    case Message::Icon::Question:
        return QMessageBox::Question;
    case Message::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Message::Buttons buttons)
{
    switch (buttons) {
    case Message::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Message::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Message::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

Answer BoxMessenger::show(const Message &message)
{
    const QString title = message.title.isEmpty() ? QString::fromLatin1(ApplicationTitle) : message.title;
    QMessageBox box(boxIcon(message.icon), title, message.text, boxButtons(message.buttons), QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

} // namespace vonu
