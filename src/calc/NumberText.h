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

} // namespace calc
