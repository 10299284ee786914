#include "calc/Contrast.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

int red(unsigned c)
{
    return int(c >> 16 & 0xFF);
}
int green(unsigned c)
{
    return int(c >> 8 & 0xFF);
}
int blue(unsigned c)
{
    return int(c & 0xFF);
}
unsigned rgb(int r, int g, int b)
{
    return unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b);
}

double linear(int level)
{
    const double s = level / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(unsigned c)
{
    return 0.2126 * linear(red(c)) + 0.7152 * linear(green(c)) + 0.0722 * linear(blue(c));
}

// The first of 1024 steps from the colour towards black (or white) that
// stands ratio : 1 against background, or the end of the way.
unsigned firstReadable(unsigned colour, unsigned background, double ratio, bool towardsWhite)
{
    constexpr int Steps = 1024;
    unsigned shade = colour;
    for (int step = 1; step <= Steps; ++step) {
        const double t = double(step) / Steps;
        auto move
            = [&](int level) { return int(std::lround(towardsWhite ? level + (255 - level) * t : level * (1 - t))); };
        shade = rgb(move(red(colour)), move(green(colour)), move(blue(colour)));
        if (contrastRatio(shade, background) >= ratio)
            break;
    }
    return shade;
}

} // namespace

double contrastRatio(unsigned a, unsigned b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

unsigned readableOn(unsigned colour, unsigned background, double ratio)
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    // Darker text on a light ground; lighter on a ground too dark for black to stand out.
    const unsigned darker = firstReadable(colour, background, ratio, false);
    if (contrastRatio(darker, background) >= ratio)
        return darker;
    const unsigned lighter = firstReadable(colour, background, ratio, true);
    return contrastRatio(lighter, background) > contrastRatio(darker, background) ? lighter : darker;
}

} // namespace calc
