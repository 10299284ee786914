#pragma once

#include <QString>

#include <optional>

// Numbers as the player sees them in text fields. Every window reads and
// writes numbers through these functions only.
namespace calc {

// The leading numeric value of a text: leading blanks are skipped, then a
// sign, digits, a decimal point and an exponent are read as far as they go.
// A text with no leading number (the empty text included) is 0.
double leadingValue(const QString &text);

// The whole text read as a number (blanks around it allowed), or nothing
// when any other character is present or no digit is there.
std::optional<double> wholeNumber(const QString &text);

// The whole text as a whole number that fits a 16-bit level counter.
std::optional<int> wholeLevel(const QString &text);

// Rounds to 15 significant decimal digits, as the game's figures are kept.
double round15(double value);

// Plain decimal text: no grouping, no trailing zeros, a leading minus sign,
// at most 15 significant digits, exponent form (1E+15, 2.5E-16) beyond that.
QString numberText(double value);

// Nearest whole number, a fraction of exactly one half away from zero.
double roundHalfAway(double value);

// Large amounts read the Chinese way, in 万 (10^4), 亿 (10^8) and 万亿 (10^12).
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

} // namespace calc
