#pragma once

#include "common/failure.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QWidget>

namespace vonu {

// The named controls of a window, found once by objectName and read or written by what they
// hold: the text of an entry box (one line or several), of a list or a caption; the state of a
// tick box or option; the date of a date picker.
class FormControls
{
public:
    // Every descendant of `root` that has an objectName.
    void collect(QWidget *root);

    // The control of that name and type; throws Failure when there is none.
    template<typename W>
    W *get(const QString &name) const
    {
        W *w = qobject_cast<W *>(m_controls.value(name));
        if (!w)
            throw Failure(QStringLiteral("No control ") + name);
        return w;
    }
    QWidget *widget(const QString &name) const { return get<QWidget>(name); }

    QString text(const QString &name) const;
    // Writes only a different text, so the box's change handling runs exactly when it changes.
    void setText(const QString &name, const QString &text) const;
    bool ticked(const QString &name) const;
    void setTicked(const QString &name, bool ticked) const;
    QDate date(const QString &name) const;
    void setDate(const QString &name, const QDate &date) const;

private:
    QHash<QString, QWidget *> m_controls;
};

} // namespace vonu
