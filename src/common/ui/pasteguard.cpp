/*
 * Refuses pastes that would overflow a length-limited text box anywhere in the application, with a
 * warning instead. eventFilter lets every event pass except key presses, context menus, mouse
 * releases and drops. For those, textBox finds the editable box and limitOf its limit; a box
 * without a limit is left alone. Key and menu pastes are taken over and run through paste, which
 * checks the clipboard first. Middle-button and drop pastes are blocked only when refuse finds
 * they do not fit; otherwise the box handles them itself.
 */
#include "common/ui/pasteguard.h"

#include "common/messenger.h"
#include "common/ui/applicationfilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>
#include <optional>

namespace vonu {

namespace {

// The text box an event reaches: a line box, or a plain-text box (or its viewport).
QWidget *textBox(QObject *watched)
{
    if (auto *line = qobject_cast<QLineEdit *>(watched))
        return line->isReadOnly() ? nullptr : line;
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *plain = qobject_cast<QPlainTextEdit *>(widget);
    // An event for a plain-text box usually arrives at its viewport, so the parent is tried too.
    // The check below keeps only the box or its viewport.
    if (!plain && widget)
        plain = qobject_cast<QPlainTextEdit *>(widget->parentWidget());
    if (plain && (plain == widget || plain->viewport() == widget) && !plain->isReadOnly())
        return plain;
    return nullptr;
}

// A line box always yields its maxLength. Another box has a limit only through a positive
// "maxLength" property, so zero or no property means none.
std::optional<qsizetype> limitOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->maxLength();
    const QVariant limit = box->property("maxLength");
    if (limit.isValid() && limit.toLongLong() > 0)
        return limit.toLongLong();
    return std::nullopt;
}

// How long the box's text would be with `inserted` put in (over the selection when `replaces`).
qsizetype lengthWith(const QWidget *box, qsizetype inserted, bool replaces)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text().size() - (replaces ? line->selectedText().size() : 0) + inserted;
    const auto *plain = static_cast<const QPlainTextEdit *>(box);
    // characterCount includes the closing paragraph separator, hence the -1. With 10 characters, 3
    // selected and 5 pasted over them: 11 - 1 - 3 + 5 = 12.
    return plain->document()->characterCount() - 1 - (replaces ? plain->textCursor().selectedText().size() : 0) + inserted;
}

// True (after telling the user) when the text would not fit.
bool refuse(QWidget *box, const QString &text, bool replaces)
{
    const std::optional<qsizetype> limit = limitOf(box);
    // A text whose new length equals the limit exactly still fits.
    if (!limit || lengthWith(box, text.size(), replaces) <= *limit)
        return false;
    showMessage(PasteGuard::refusal(box, *limit), {}, Message::Icon::Warning);
    return true;
}

void paste(QWidget *box)
{
    // A paste replaces the selection, so the selected characters do not count against the limit.
    if (refuse(box, QGuiApplication::clipboard()->text(), true))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->paste();
    else
        static_cast<QPlainTextEdit *>(box)->paste();
}

// The box's own menu, with its paste checked like the keys.
void showMenu(QWidget *box, const QPoint &at)
{
    auto *line = qobject_cast<QLineEdit *>(box);
    // Owned by unique_ptr: exec blocks, and the menu is deleted when showMenu returns.
    std::unique_ptr<QMenu> menu(line ? line->createStandardContextMenu()
                                     : static_cast<QPlainTextEdit *>(box)->createStandardContextMenu(at));
    // Qt names the entry only by its caption ("&Paste", then a tab and the shortcut).
    const QString caption =
        line ? QCoreApplication::translate("QLineEdit", "&Paste") : QCoreApplication::translate("QWidgetTextControl", "&Paste");
    for (QAction *action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption) {
            // Qt's own handler is cut off so the menu entry cannot paste without the length check.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, box, [box] { paste(box); });
        }
    menu->exec(box->mapToGlobal(at));
}

} // namespace

void PasteGuard::install()
{
    installApplicationFilter<PasteGuard>();
}

QString PasteGuard::refusal(const QWidget *box, qsizetype limit)
{
    const QString name = box->accessibleName();
    // %1 is the box's accessible name in quotes, or a fallback word when it has none; %2 is the
    // limit.
    return QStringLiteral("ข้อความที่วางยาวเกินกว่าที่ช่อง%1รับได้ (ไม่เกิน %2 ตัวอักษร) จึงไม่ได้วาง"
                          " ตัดข้อความให้สั้นลงแล้ววางอีกครั้ง")
        .arg(name.isEmpty() ? QStringLiteral("นี้") : QStringLiteral(" \"") + name + QStringLiteral("\" "))
        .arg(limit);
}

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    QWidget *box = textBox(watched);
    if (!box || !limitOf(box))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        paste(box);
        return true;
    case QEvent::ContextMenu:
        // The position is relative to the widget that got the event, possibly the viewport, so it
        // is mapped into the box's coordinates for showMenu.
        showMenu(box, static_cast<QWidget *>(watched)->mapTo(box, static_cast<QContextMenuEvent *>(event)->pos()));
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QClipboard *clipboard = QGuiApplication::clipboard();
        // The selection paste exists only where the clipboard supports a selection, and it inserts
        // without replacing. Returning true keeps the release from the box.
        return mouse->button() == Qt::MiddleButton && clipboard->supportsSelection()
            && refuse(box, clipboard->text(QClipboard::Selection), false);
    }
    case QEvent::Drop: {
        const auto *drop = static_cast<QDropEvent *>(event);
        // A drop whose source is the box itself is let through unchecked.
        return drop->mimeData()->hasText() && drop->source() != box && refuse(box, drop->mimeData()->text(), false);
    }
    default:
        return false;
    }
}

} // namespace vonu
