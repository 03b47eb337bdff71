/*
 * Draws a push button whose caption can take two lines. paintEvent has the style draw the button
 * with its text cleared, then draws shownCaption centred and word-wrapped inside captionRect,
 * which is the style's contents area narrowed by 4 pixels on each side.
 */
#include "wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace vonu {

WrappingButton::WrappingButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
}

QRect WrappingButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(4, 0, -4, 0);
}

QString WrappingButton::shownCaption() const
{
    const QFontMetrics metrics(font());
    const int room = captionRect().width();
    const QString caption = text();
    if (metrics.horizontalAdvance(caption) <= room)
        return caption;
    qsizetype best = -1;
    // Starting above room means a blank is chosen only when both halves fit. Among those it picks
    // the one whose wider half is narrowest, keeping the first on ties; when none fits, the
    // caption is left for TextWordWrap to break.
    int bestWidth = room + 1;
    for (qsizetype i = caption.indexOf(u' '); i >= 0; i = caption.indexOf(u' ', i + 1)) {
        const int width = std::max(metrics.horizontalAdvance(caption.left(i)), metrics.horizontalAdvance(caption.mid(i + 1)));
        if (width < bestWidth) {
            best = i;
            bestWidth = width;
        }
    }
    QString shown = caption;
    if (best >= 0)
        shown[best] = u'\n';
    return shown;
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    style()->drawItemText(&painter, captionRect(), Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), shownCaption(),
                          QPalette::ButtonText);
}

} // namespace vonu
