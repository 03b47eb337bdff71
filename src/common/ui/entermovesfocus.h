#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace vonu {

// Enter (or Return) in one box of a chain moves the focus to the next one, as a search panel
// leads from its key to its value to its Find button; an editable list's own line box counts as
// the list. Lives as long as the first box.
class EnterMovesFocus : public QObject
{
    Q_OBJECT
public:
    static void chain(const QList<QWidget *> &widgets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    QList<QWidget *> m_widgets;
};

} // namespace vonu
