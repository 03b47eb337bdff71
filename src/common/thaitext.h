#pragma once

#include <QDate>
#include <QString>

namespace vonu {

// The Thai word of a single digit 1..9 into `text`; 0 empties it, any other digit leaves it.
void ThaiDigit(int digit, QString &text);

// An amount in Thai words: "หนึ่งพันสองร้อยสามสิบสี่บาทถ้วน", "ห้าสิบสตางค์", "ถ้วน" for 0.
// The amount is text with "." as the decimal point; text that is not a number reads as 0.
// Amounts of ten million and more are read in full ("สิบสองล้านบาทถ้วน").
QString BahtText(const QString &amount);
QString BahtText(double amount);

// " 15 พฤศจิกายน 2557": day, Thai month name and Buddhist-era year, each after one blank.
// 543 is added to a year below 2500.
QString ThaiDate(const QDate &date);

// The Thai month name for 1..12, without a leading blank; empty for other numbers.
QString ThaiMonthName(int month);

} // namespace vonu
