#pragma once

#include <QString>

namespace vonu::NumberFormat {

// The code of a built-in number format of a workbook (the ids below 164 that carry no code of
// their own); empty for General and for ids that have none. The Thai ids (59 to 62, 67, 68) give
// their form with Arabic digits, as the register stores them.
QString builtIn(int id);

// True when a number format shows a date: the built-in date formats, or a format whose first
// section has day, month or year letters outside quotes, brackets and escapes (the E of an
// exponent, "0.00E+00", is none).
bool isDate(int id, const QString &code);

// True when the format shows a number as its shortest text: General, "@" and an empty code.
bool isGeneral(const QString &code);

// The text a spreadsheet shows for `value` under the format `code`: the section for positive,
// negative and zero values (an empty one shows nothing: ";;;" hides every number), digit
// placeholders 0 # ? (a zero-padded "0000000000" keeps the leading zeros of a phone number),
// thousands separators, scaling commas, percent, quoted and escaped literals; half rounds away
// from zero. General, text and the forms a register does not
// use (fractions, exponents) give the number's shortest text.
QString shown(double value, const QString &code);

} // namespace vonu::NumberFormat
