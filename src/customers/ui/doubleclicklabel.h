#pragma once

#include <QLabel>

namespace vonu {

// A field label that acts on a double-click (the customer window's Label1 captions).
class DoubleClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace vonu
