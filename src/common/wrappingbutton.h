#pragma once

#include <QPushButton>

namespace vonu {

// A push button whose caption wraps onto further lines at word boundaries (Thai words included)
// when it is wider than the button, at the button's own font size. text() stays the caption.
class WrappingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

    // Where the caption is drawn: the button less its frame and a margin.
    QRect captionRect() const;
    // The caption as drawn: a caption too wide for one line breaks at the blank that gives the
    // narrower two lines ("กู้ใหม่" / "รายสัปดาห์"); without such a blank the drawing wraps it
    // between words.
    QString shownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vonu
