#pragma once

#include "common/typeddate.h"

#include <QDate>
#include <QDateEdit>

#include <optional>

namespace vonu {

// A date box in the system's short date form with a calendar. `userChanged` fires only when the
// user settles on another date (Enter, leaving the box, a pick from the calendar), never for a
// date that code puts in with setDateQuietly.
// A date is typed whole: digits and separators typed from the section the cursor stands in (see
// TypedDate; a whole date typed is that date wherever it stands) show as typed and are taken
// together once the year is complete, or when the user leaves the box, presses Enter or clicks.
// Entered by Tab or Shift+Tab, the box stands on the day.
// A date that does not exist or lies outside the box's range is refused in a message naming the
// box, and the box keeps its date. Backspace takes back the last character typed, Escape all of
// them.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);
    void setDateQuietly(const QDate &date);

signals:
    void userChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void settle();
    // Typing: true when the key was a typed character that belongs to the date.
    bool type(const QString &text);
    void showTyped();
    // Takes the typed date, or refuses it and shows the box's date again; true when taken.
    bool takeTyped();
    void dropTyped();

    QDate m_settled;
    std::optional<TypedDate> m_typing;
};

} // namespace vonu
