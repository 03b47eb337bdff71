#pragma once

#include <QDate>
#include <QString>

namespace vonu {

// The Thai word of a single digit 1..9 into `text`; 0 empties it, any other digit leaves it.
void ThaiDigit(int digit, QString &text);

// An amount in Thai words: "หนึ่งพันสองร้อยสามสิบสี่บาทถ้วน", "ห้าสิบสตางค์", "ถ้วน" for 0.
// The amount is text with "." as the decimal point; text that is not a number reads as 0. It is
// read exactly from its decimal digits, rounded to four decimals (halves away from zero): the
// satang are the first two decimals ("1.125" is หนึ่งบาทสิบสองสตางค์, "5.0099" ห้าบาทถ้วน), and
// every digit of the whole part is read ("สิบสองล้านบาทถ้วน", 10^12 หนึ่งล้านล้านบาทถ้วน). More
// than 15 significant digits, or a number beyond the double range, throw Failure("Overflow").
// A negative amount is "ลบ" followed by the words of its absolute value ("-21.21" is
// ลบยี่สิบเอ็ดบาทยี่สิบเอ็ดสตางค์).
QString BahtText(const QString &amount);
// The amount's 15-significant-digit text in words; NaN and infinity throw Failure("Overflow").
QString BahtText(double amount);

// " 15 พฤศจิกายน 2557": day, Thai month name and Buddhist-era year, each after one blank.
// 543 is added to a year below 2500.
QString ThaiDate(const QDate &date);

// The Thai month name for 1..12, without a leading blank; empty for other numbers.
QString ThaiMonthName(int month);
// Its abbreviation: "ม.ค." … "ธ.ค."; empty for other numbers.
QString ThaiMonthAbbr(int month);

} // namespace vonu
