#include "datepicker.h"

#include <QCalendarWidget>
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

} // namespace vonu
