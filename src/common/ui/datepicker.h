#pragma once

#include <QDate>
#include <QDateEdit>

namespace vonu {

// A date box in the system's short date form with a calendar. `userChanged` fires only when the
// user settles on another date (Enter, leaving the box, a pick from the calendar), never for a
// date that code puts in with setDateQuietly.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);
    void setDateQuietly(const QDate &date);

signals:
    void userChanged(const QDate &date);

private:
    void settle();
    QDate m_settled;
};

} // namespace vonu
