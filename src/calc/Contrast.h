#pragma once

// Text colours that stand out enough from their background, for the
// 高对比度 view. Colours are 0xRRGGBB.
namespace calc {

// The contrast of two colours as the Web Content Accessibility Guidelines
// (WCAG 2) define it: (lighter luminance + 0.05) / (darker luminance + 0.05),
// from 1 (the same) to 21 (black on white).
double contrastRatio(unsigned a, unsigned b);

// The colour in its own hue, darkened (on a dark background lightened) just
// enough to stand at least ratio : 1 against background; itself when it
// already does. Darkening scales red, green and blue alike and lightening
// mixes in white, so the hue stays (up to rounding to whole levels).
unsigned readableOn(unsigned colour, unsigned background, double ratio = 4.5);

} // namespace calc
