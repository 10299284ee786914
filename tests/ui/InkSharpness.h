#pragma once

#include <QImage>
#include <QRect>

// How sharp dark text on a light ground is on a 2x picture: whether it was
// drawn at 2x, or drawn at 1x and blown up.
//
// A 1x picture blown up by repeating pixels is made of 2 x 2 blocks of one
// colour. Blown up smoothly, a stroke one pixel wide at 1x (the strokes of
// 12-pixel type) becomes two pixels of three-quarter ink with a quarter-ink
// fringe: full ink is left only where two 1x strokes cross. Text drawn at 2x
// has strokes about two and a half pixels wide with a fully inked core, and
// its edges fall between the 2 x 2 blocks.
namespace inksharpness {

struct Reading
{
    int inkPixels = 0; // darker than the ground by more than a tenth
    int fullInkPixels = 0; // every channel at most 40 of 255: black text at full strength
    int inkedBlocks = 0; // aligned 2 x 2 blocks with some ink
    int unevenBlocks = 0; // of those, blocks whose four pixels differ

    double fullInkShare() const { return inkPixels ? double(fullInkPixels) / inkPixels : 0.0; }
    double unevenShare() const { return inkedBlocks ? double(unevenBlocks) / inkedBlocks : 0.0; }
};

// Reads the device pixels of box (its left and top even) on a ground of
// about ground's brightness.
inline Reading read(const QImage &image, const QRect &box, int ground)
{
    Reading r;
    auto darkest = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qMin(qRed(p), qMin(qGreen(p), qBlue(p)));
    };
    auto brightest = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qMax(qRed(p), qMax(qGreen(p), qBlue(p)));
    };
    auto inked = [&](int x, int y) { return darkest(x, y) < ground - ground / 10; };
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            if (inked(x, y))
                ++r.inkPixels;
            if (brightest(x, y) <= 40)
                ++r.fullInkPixels;
        }
    for (int y = box.top(); y + 1 <= box.bottom(); y += 2)
        for (int x = box.left(); x + 1 <= box.right(); x += 2) {
            if (!(inked(x, y) || inked(x + 1, y) || inked(x, y + 1) || inked(x + 1, y + 1)))
                continue;
            ++r.inkedBlocks;
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++r.unevenBlocks;
        }
    return r;
}

// Sharp at 2x: most inked blocks uneven (none are, blown up by repeating
// pixels), and a fifth of the ink at full strength (smooth blowing up
// leaves only the crossings, a few hundredths).
inline bool sharp(const Reading &r)
{
    return r.inkPixels > 0 && r.unevenShare() >= 0.5 && r.fullInkShare() >= 0.2;
}

// The same picture made as a player sees the fault: drawn at 1x (each 2 x 2
// block averaged) and blown up again, by repeating pixels or smoothly.
inline QImage blownUpFrom1x(const QImage &image, bool smooth)
{
    QImage device = image;
    device.setDevicePixelRatio(1.0);
    const QImage small = device.scaled(device.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(device.size(), Qt::IgnoreAspectRatio,
                        smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

} // namespace inksharpness
