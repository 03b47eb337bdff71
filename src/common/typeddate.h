#pragma once

#include "failure.h"

#include <QDate>
#include <QString>

namespace vonu {

// A date being typed into a date box shown as dd/MM/yyyy, from the section the typing began in
// (0 day, 1 month, 2 year) over the date the box showed. The forms "31/03/2026", "1/3/2026" and
// "31032026" all give that date: a section ends when it is full (2, 2 and 4 digits) or at a
// separator ('/', '-', '.'); a separator typed right after a full section is the one already
// passed. Sections not typed keep the shown date's. The typed sections are taken together, never
// one against the month or year shown before.
// Wherever the typing began, a whole date typed is that date: typing that has no place from the
// month or year ("15/" begun in the year) is read from the day, and typing begun there is not
// complete while it may still become a date typed from the day ("2027" begun in the year waits
// for the box to be left, or for a fifth digit that makes it "20270…" from the day).
class TypedDate
{
public:
    TypedDate(int firstSection, const QDate &shown);

    // Adds a typed character; false (nothing changes) for one that has no place: not a digit or
    // a separator, a separator with nothing typed before it, anything once complete.
    bool add(QChar typed);
    // Takes back the last character added.
    void removeLast();
    bool isEmpty() const { return m_typed.isEmpty(); }
    const QDate &shown() const { return m_shown; }
    // The year's four digits are typed: the date is typed whole.
    bool isComplete() const;

    // The box's text so far: the typed sections as typed, the others as shown.
    QString text() const;
    // Where the next character goes in text().
    int cursor() const;

    // The date meant. Refused (code "date") when no such day exists, or it lies outside
    // `minimum` to `maximum`; the message names the date as typed.
    Result<QDate> date(const QDate &minimum, const QDate &maximum) const;

private:
    struct Sections
    {
        QString typed[3];
        int current = 0;     // the section the next digit goes into; 3 once complete
        bool filled = false; // the last digit filled its section
        bool valid = true;   // every character had its place
    };
    Sections sections(const QString &typed, int first) const;
    // The section `typed` is read from: where the typing began, or the day when it has no place
    // there.
    int start(const QString &typed) const;
    Sections read() const { return sections(m_typed, start(m_typed)); }

    int m_first;
    QDate m_shown;
    QString m_typed;
};

} // namespace vonu
