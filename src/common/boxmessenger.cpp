#include "boxmessenger.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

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

// The message box's details button in Thai: its captions are Qt's own, so they are translated.
class DetailsButtonCaptions : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(sourceText, "Show Details...") == 0)
            return QStringLiteral("รายละเอียด");
        if (qstrcmp(sourceText, "Hide Details...") == 0)
            return QStringLiteral("ซ่อนรายละเอียด");
        return {};
    }
};

void installDetailsButtonCaptions()
{
    static const bool installed = QCoreApplication::installTranslator(new DetailsButtonCaptions(qApp));
    Q_UNUSED(installed);
}

} // namespace

Answer BoxMessenger::show(const Message &message)
{
    const QString title = message.title.isEmpty() ? QString::fromLatin1(ApplicationTitle) : message.title;
    // Owned by the window in front: a modal dialog (a preview, say) stays in front of a window that
    // was active before it, and a box owned by that one would open behind it, out of reach.
    QWidget *owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QMessageBox box(boxIcon(message.icon), title, message.text, boxButtons(message.buttons), owner);
    if (message.noByDefault)
        box.setDefaultButton(QMessageBox::No);
    if (!message.details.isEmpty()) {
        installDetailsButtonCaptions();
        box.setDetailedText(message.details);
    }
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
