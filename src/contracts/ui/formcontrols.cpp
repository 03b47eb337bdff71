/*
 * Keeps a table from objectName to widget for a window's controls, and reads or writes each one by
 * casting it to the kind it turns out to be. collect must run before any accessor. Every accessor
 * goes through get, which throws Failure for a name that is unknown or of the wrong type, so a bad
 * name stops the action instead of reading as empty.
 */
#include "formcontrols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vonu {

void FormControls::collect(QWidget *root)
{
    // Names starting with "qt_" are the ones Qt gives its own internal children, so they stay out
    // of the table; for a repeated name, the widget inserted last replaces the earlier one.
    for (QWidget *w : root->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            m_controls.insert(w->objectName(), w);
}

QString FormControls::text(const QString &name) const
{
    // widget() already throws for an unknown name, so the casts below only ever see an existing
    // control.
    QWidget *w = widget(name);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *lines = qobject_cast<QPlainTextEdit *>(w))
        return lines->toPlainText();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    // A known control of another kind, such as a tick box or date picker, also throws; setText
    // reaches this through its comparison, so it throws for such controls too.
    throw Failure(QStringLiteral("No text in control ") + name);
}

void FormControls::setText(const QString &name, const QString &text) const
{
    // The comparison goes through text(), so an unknown or text-less control throws before
    // anything is written.
    if (FormControls::text(name) == text)
        return;
    QWidget *w = widget(name);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(text);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(w))
        lines->setPlainText(text);
    else if (auto *list = qobject_cast<QComboBox *>(w))
        list->setCurrentText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

bool FormControls::ticked(const QString &name) const
{
    // QAbstractButton covers both tick boxes and option buttons.
    return get<QAbstractButton>(name)->isChecked();
}

void FormControls::setTicked(const QString &name, bool ticked) const
{
    // No comparison is needed here as in setText: setChecked with the state the button already has
    // emits no toggled signal.
    get<QAbstractButton>(name)->setChecked(ticked);
}

QDate FormControls::date(const QString &name) const
{
    return get<QDateEdit>(name)->date();
}

void FormControls::setDate(const QString &name, const QDate &date) const
{
    get<QDateEdit>(name)->setDate(date);
}

} // namespace vonu
