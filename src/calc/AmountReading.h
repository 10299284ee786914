#pragma once

#include <QString>

// Large amounts read the Chinese way, in 万 (10^4), 亿 (10^8) and 万亿 (10^12),
// for the tooltips of number fields: the fields themselves keep the exact
// figure.
namespace calc {

// The reading of an amount of 10,000 or more (or −10,000 or less); empty
// for smaller amounts and for values that are not finite.
//
// The amount is rounded to 4 significant digits, half away from zero, in
// the largest unit that leaves at least 1 before the point; zeros after the
// point are dropped. 99755244999 reads "997.6亿", 1640000000000 "1.64万亿",
// 12345 "1.235万", 30000000 "3000万". A rounding that reaches 10000 of a
// unit reads as the next unit: 99995000 is "1亿". Beyond 9999万亿 the
// figure in 万亿 keeps its whole digits, rounded to 4 significant ones.
QString amountReading(double value);

// The tooltip of a number field showing text: the reading of its leading
// numeric value counted in unit (10000 for a field in 万), and for an
// amount-coloured field what its colour means. Empty when there is nothing
// to say.
QString amountTip(const QString &text, bool coloured, double unit = 1);

} // namespace calc
