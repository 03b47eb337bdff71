#pragma once

#include "common/failure.h"

#include <QString>
#include <QStringList>

namespace vonu {

// The filter panel's column list, operators and conditions, and the chain of the advanced
// panel. A condition is kept as its parts; its SQL text (shown as typed, for the chain box) and
// its selection formula (what the list and the reports select by) are written from them, so a
// value is always a literal whatever it holds.
namespace CustomerFilter {

enum class Kind { Text, Number, Date };

// The 21 entries: columns 0 to 17 (12 to 16 captioned as the user fields), then the views
// "เฉพาะที่มีที่อยู่" (18), "เฉพาะที่มี E mail" (19) and "ทั้งหมด" (20).
QStringList entries(const QStringList &userCaptions);
constexpr int WithAddress = 18;
constexpr int WithEmail = 19;
constexpr int All = 20;
// The column an entry filters ("C_code", "Class", ...); empty for a view or no entry.
QString columnOf(int entry);
// Number for user4 and C_age, date for user5 and birthday, text for any other name.
Kind kindOf(const QString &column);
// The operator button: " = " → " <> " → " > " → " < " → "like" → " = "; any other text stays.
QString nextOperator(const QString &op);

struct Condition
{
    QString column;
    QString op; // " = ", " <> ", " > ", " < " or "like"
    QString value;
};

struct Rendered
{
    QString sql;     // as the panel shows it: C_name like '%ab%'
    QString formula; // {customer.C_name}  like '*ab*'
};

// Refused: no column, a number value that is not a number, a date value that is not a date.
Result<Rendered> render(const Condition &condition);
// The SQL text and formula of a view entry (18, 19; the empty texts for 20).
Rendered view(int entry);

// The chain of the advanced panel: conditions and joiners in the order they were added.
class Chain
{
public:
    void add(const Rendered &condition);
    void addAnd();
    void addOr();
    // A condition that could not be added takes the joiner waiting for it back, so the chain
    // ends with its last condition again and still applies.
    void takeBackJoiner();
    void clear();
    QString sqlText() const;     // Text7
    QString formulaText() const; // Text11
    // The formula of the whole chain, or the refusal "เงื่อนไขอาจไม่ถูกต้อง" unless it
    // alternates conditions and joiners, beginning and ending with a condition.
    Result<QString> formula() const;

private:
    enum class Part { Condition, Joiner };
    struct Piece
    {
        Part part;
        Rendered text;
    };
    void append(Part part, const Rendered &text);
    QList<Piece> m_pieces;
};

} // namespace CustomerFilter
} // namespace vonu
