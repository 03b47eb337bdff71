#include "datepicker.h"

#include "common/messagetitles.h"
#include "common/messenger.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vonu {

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    m_settled = date();
    connect(this, &QDateEdit::editingFinished, this, &DatePicker::settle);
    // The calendar sets the date before it closes; settle once it has.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, &DatePicker::settle, Qt::QueuedConnection);
    connect(calendarWidget(), &QCalendarWidget::activated, this, &DatePicker::settle, Qt::QueuedConnection);
}

void DatePicker::setDateQuietly(const QDate &value)
{
    dropTyped();
    const QSignalBlocker block(this);
    setDate(value);
    m_settled = date();
}

void DatePicker::settle()
{
    if (date() == m_settled)
        return;
    m_settled = date();
    emit userChanged(m_settled);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (type(event->text()))
        return;
    if (m_typing) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            m_typing->removeLast();
            if (m_typing->isEmpty())
                dropTyped();
            else
                showTyped();
            return;
        case Qt::Key_Escape:
            dropTyped();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!takeTyped())
                return;
            break;
        default:
            takeTyped();
            break;
        }
    }
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::type(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    const bool digit = c >= u'0' && c <= u'9';
    if (!m_typing) {
        if (!digit)
            return false; // a separator before any digit moves on as the box always did
        // From the section the cursor stands in; a whole text selected is typed from the day.
        const QLineEdit *edit = lineEdit();
        m_typing.emplace(edit->selectedText() == edit->text() ? 0 : currentSectionIndex(), date());
    }
    if (!m_typing->add(c))
        return digit || c == u'/' || c == u'-' || c == u'.'; // no place for it: swallowed
    showTyped();
    if (m_typing->isComplete())
        takeTyped();
    return true;
}

void DatePicker::showTyped()
{
    // Shown only, unseen by the box's own parsing: its date changes once the typing is taken.
    QLineEdit *edit = lineEdit();
    const QSignalBlocker quiet(edit);
    edit->setText(m_typing->text());
    edit->setCursorPosition(m_typing->cursor());
}

bool DatePicker::takeTyped()
{
    if (!m_typing)
        return true;
    const Result<QDate> typed = m_typing->date(minimumDate(), maximumDate());
    const QDate kept = m_typing->shown();
    m_typing.reset();
    if (typed) {
        setDate(*typed);
        setSelectedSection(QDateTimeEdit::DaySection); // the next date typed starts afresh
        return true;
    }
    setDate(kept);
    const QString name = accessibleName();
    showMessage((name.isEmpty() ? QString() : name + QStringLiteral(": ")) + typed.refusal().message, ErrorTitle,
                Message::Icon::Warning);
    setSelectedSection(QDateTimeEdit::DaySection);
    return false;
}

void DatePicker::dropTyped()
{
    if (!m_typing)
        return;
    const QDate kept = m_typing->shown();
    m_typing.reset();
    setDate(kept);
    setSelectedSection(QDateTimeEdit::DaySection);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // Qt puts Shift+Tab on the year, where a date typed whole would start as a year.
    if (event->reason() == Qt::BacktabFocusReason)
        setSelectedSection(QDateTimeEdit::DaySection);
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    takeTyped();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    takeTyped();
    QDateEdit::mousePressEvent(event);
}

} // namespace vonu
