#pragma once

#include <QString>

#include <optional>

// Amount colouring: a number field is tinted by the order of magnitude of
// its leading numeric value, so that millions stand out from thousands.
namespace calc {

// 0: up to 9,999 (and any text without a leading number, and negatives);
// 1: above 9,999; 2: above 99,999; 3: above 999,999; 4: above 9,999,999.
int amountBand(const QString &text);

// The band's text colour as 0xRRGGBB; none for band 0, which keeps the
// platform's standard window-text colour.
std::optional<unsigned> amountRgb(int band);

// What the band's colour tells the player, named by the colour; empty for
// band 0.
QString amountBandMeaning(int band);

} // namespace calc
