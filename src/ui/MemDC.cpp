#include "ui/MemDC.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

int clampOpacity(int opacity) { return std::clamp(opacity, 0, 255); }

// Where a logical coordinate falls on an image of the given pixel ratio.
int deviceEdge(int logical, qreal ratio)
{
    return int(std::floor(logical * ratio + 0.5));
}

// The device pixels a logical rectangle covers on an image. Each edge is
// scaled and rounded on its own, so rectangles that touch in logical
// coordinates touch on the pixels too, at any ratio; at ratio 1 the
// rectangle is its own.
QRect deviceRect(const QImage &image, int left, int top, int width, int height)
{
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1.0)
        return QRect(left, top, width, height);
    const int l = deviceEdge(left, ratio);
    const int t = deviceEdge(top, ratio);
    return QRect(l, t, deviceEdge(left + width, ratio) - l, deviceEdge(top + height, ratio) - t);
}

// The same pixels seen at ratio 1, for work on device pixels.
QImage devicePixels(QImage &image)
{
    return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
}

// Nearest-pixel stretch of a source block onto a destination block: every
// destination pixel takes the source pixel under its centre, so whole pixels
// are repeated or dropped and nothing is smoothed. Equal sizes copy exactly.
// Pixels outside either image are left alone, and so are those where the
// source has exactly the transparent colour, when one is given.
void stretchBlock(QImage &dest, const QRect &to, const QImage &source, const QRect &from,
                  std::optional<QRgb> transparent = {})
{
    if (to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0)
        return;
    if (to.size() == from.size()) {
        // A plain copy, a row at a time: the frame is copied on every redraw.
        QRect visible = to & dest.rect();
        visible &= source.rect().translated(to.topLeft() - from.topLeft());
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y - to.top() + from.top()))
                             + (visible.left() - to.left() + from.left());
            auto *out = reinterpret_cast<QRgb *>(dest.scanLine(y)) + visible.left();
            if (!transparent) {
                std::copy(in, in + visible.width(), out);
                continue;
            }
            for (int x = 0; x < visible.width(); ++x) {
                if ((in[x] & RGB_MASK) != *transparent)
                    out[x] = in[x];
            }
        }
        return;
    }
    const QRect visible = to & dest.rect();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const qint64 dy = y - to.top();
        const int sy = from.top() + int((2 * dy + 1) * from.height() / (2 * qint64(to.height())));
        if (sy < 0 || sy >= source.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
        auto *out = reinterpret_cast<QRgb *>(dest.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const qint64 dx = x - to.left();
            const int sx = from.left() + int((2 * dx + 1) * from.width() / (2 * qint64(to.width())));
            if (sx < 0 || sx >= source.width())
                continue;
            if (!transparent || (in[sx] & RGB_MASK) != *transparent)
                out[x] = in[sx];
        }
    }
}

// Blends a whole source image onto dest at (left, top) with a constant opacity.
void blendImage(QImage &dest, int left, int top, const QImage &source, int opacity)
{
    const int a = clampOpacity(opacity);
    if (a == 0)
        return;
    const QRect target = QRect(left, top, source.width(), source.height()) & dest.rect();
    if (a == 255) {
        // Fully opaque: the blend is the source itself, copied a row at a time.
        for (int y = target.top(); y <= target.bottom(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y - top)) + (target.left() - left);
            auto *out = reinterpret_cast<QRgb *>(dest.scanLine(y)) + target.left();
            for (int x = 0; x < target.width(); ++x)
                out[x] = in[x] | 0xff000000u;
        }
        return;
    }
    auto mix = [a](int d, int c) { return (d * (255 - a) + c * a + 127) / 255; };
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y - top));
        auto *out = reinterpret_cast<QRgb *>(dest.scanLine(y));
        for (int x = target.left(); x <= target.right(); ++x) {
            const QRgb c = in[x - left], d = out[x];
            out[x] = qRgb(mix(qRed(d), qRed(c)), mix(qGreen(d), qGreen(c)), mix(qBlue(d), qBlue(c)));
        }
    }
}

// Pixel size at which the font's character cell (ascent + descent) is the
// given height, or as close below it as the font allows.
int pixelSizeForCell(QFont font, int cellHeight)
{
    auto cellAt = [&font](int px) {
        font.setPixelSize(px);
        return QFontMetrics(font).height();
    };
    int px = cellHeight;
    while (px > 1 && cellAt(px) > cellHeight)
        --px;
    while (cellAt(px + 1) <= cellHeight)
        ++px;
    return px;
}

QPalette::ColorRole systemColourRole(int index, QPalette::ColorGroup &group)
{
    group = QPalette::Active;
    switch (index) {
    case 0: // scroll bar
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return QPalette::Button;
    case 1: // desktop
    case 16: // button shadow
        return QPalette::Dark;
    case 2: // active caption
    case 13: // highlight
    case 27: // gradient active caption
    case 29: // menu highlight
        return QPalette::Highlight;
    case 3: // inactive caption
    case 12: // application workspace
    case 28: // gradient inactive caption
        return QPalette::Mid;
    case 4: // menu
    case 25:
    case 30: // menu bar
        return QPalette::Window;
    case 5: // window
        return QPalette::Base;
    case 6: // window frame
    case 21: // 3D dark shadow
        return QPalette::Shadow;
    case 7: // menu text
    case 19: // inactive caption text
        return QPalette::WindowText;
    case 8: // window text
        return QPalette::Text;
    case 9: // caption text
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 17: // grey text
        group = QPalette::Disabled;
        return QPalette::Text;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 22: // 3D light
        return QPalette::Midlight;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    case 26: // hot-tracked item
        return QPalette::Link;
    default:
        return QPalette::NColorRoles;
    }
}

} // namespace

QRgb toPixel(Colour colour)
{
    return qRgb(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

Colour fromPixel(QRgb pixel)
{
    return rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

QFont MemSurface::currentFont() const
{
    return font ? *font : QGuiApplication::font();
}

MemDCHandle CreateMemDC(int width, int height, qreal devicePixelRatio)
{
    if (width <= 0 || height <= 0)
        return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage pixels(deviceEdge(width, ratio), deviceEdge(height, ratio), QImage::Format_RGB32);
    if (pixels.isNull())
        return {};
    pixels.setDevicePixelRatio(ratio);
    pixels.fill(Qt::black);
    auto surface = std::make_unique<MemSurface>();
    surface->pixels = std::move(pixels);
    return surface;
}

MemDCHandle MemDCFromBitmap(BitmapHandle bitmap)
{
    if (!bitmap || bitmap->isNull())
        return {};
    auto surface = std::make_unique<MemSurface>();
    surface->pixels = bitmap->convertToFormat(QImage::Format_RGB32);
    return surface;
}

FontHandle FontFromDesc(const FontDesc &desc)
{
    auto font = std::make_unique<QFont>(QGuiApplication::font());
    if (!desc.faceName.isEmpty())
        font->setFamilies({desc.faceName});
    if (desc.size > 0)
        font->setPixelSize(pixelSizeForCell(*font, desc.size));
    font->setWeight(desc.bold ? QFont::Bold : QFont::Normal);
    font->setItalic(desc.italic);
    font->setUnderline(desc.underline);
    font->setStrikeOut(desc.strikeout);
    return font;
}

void DeleteMemDC(MemDCHandle &surface)
{
    surface.reset();
}

const QFont *SetMemDCFont(MemSurface *dc, std::optional<QString> faceName, std::optional<int> size,
                          std::optional<bool> bold, std::optional<bool> italic, std::optional<bool> strikeout,
                          std::optional<bool> underline)
{
    if (!dc)
        return nullptr;
    FontDesc desc;
    desc.faceName = faceName.value_or(QString());
    desc.size = size.value_or(0);
    desc.bold = bold.value_or(false);
    desc.italic = italic.value_or(false);
    desc.strikeout = strikeout.value_or(false);
    desc.underline = underline.value_or(false);
    dc->font = FontFromDesc(desc); // the font current before is freed here
    return dc->font.get();
}

int SetMemDCBackMode(MemSurface *dc, int mode)
{
    if (!dc || (mode != BackTransparent && mode != BackOpaque))
        return 0;
    return std::exchange(dc->backMode, mode);
}

bool BlitMemDC(MemSurface *dest, int left, int top, int width, int height, const MemSurface *source, int sourceLeft,
               int sourceTop, QPainter::CompositionMode rop)
{
    if (!dest || !source)
        return false;
    // A surface copied onto itself reads from a snapshot.
    const QImage from = source == dest ? source->pixels.copy() : source->pixels;
    const QRect to = deviceRect(dest->pixels, left, top, width, height);
    const QRect block = deviceRect(from, sourceLeft, sourceTop, width, height);
    if (rop == QPainter::CompositionMode_Source) {
        stretchBlock(dest->pixels, to, from, block);
        return true;
    }
    QImage target = devicePixels(dest->pixels);
    QImage pixels = from;
    pixels.setDevicePixelRatio(1.0);
    QPainter p(&target);
    p.setCompositionMode(rop);
    p.drawImage(to, pixels, block);
    return true;
}

bool TransBlitMemDC(MemSurface *dest, int left, int top, int width, int height, const MemSurface *source,
                    int sourceLeft, int sourceTop, Colour transparent)
{
    if (!dest || !source)
        return false;
    const QImage from = source == dest ? source->pixels.copy() : source->pixels;
    stretchBlock(dest->pixels, deviceRect(dest->pixels, left, top, width, height), from,
                 deviceRect(from, sourceLeft, sourceTop, width, height), toPixel(transparent) & RGB_MASK);
    return true;
}

int DrawNineGrid(MemSurface *dest, int left, int top, int width, int height, const MemSurface *source,
                 int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight, int leftBorder, int topBorder,
                 int rightBorder, int bottomBorder, std::optional<Colour> transparent)
{
    if (!dest || !source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return 0;
    // The picture is put together on the destination's pixels, each part
    // in logical coordinates mapped through its own surface's pixel ratio:
    // a 1x tab image into a 2x strip has its borders twice as many pixels wide.
    const QRect whole = deviceRect(dest->pixels, left, top, width, height);
    MemDCHandle temp = CreateMemDC(whole.width(), whole.height());
    if (!temp)
        return 0;
    const QImage &src = source->pixels;
    QImage &out = temp->pixels;
    const int W = width, H = height, SW = sourceWidth, SH = sourceHeight;
    const int L = leftBorder, T = topBorder, R = rightBorder, B = bottomBorder;
    const int sx = sourceLeft, sy = sourceTop;
    auto part = [&](int dx, int dy, int dw, int dh, int fx, int fy, int fw, int fh) {
        if (dw <= 0 || dh <= 0 || fw <= 0 || fh <= 0)
            return;
        const QRect to = deviceRect(dest->pixels, left + dx, top + dy, dw, dh).translated(-whole.topLeft());
        stretchBlock(out, to, src, deviceRect(src, fx, fy, fw, fh));
    };

    if (L <= 0 && T <= 0 && R <= 0 && B <= 0) {
        part(0, 0, W, H, sx + L, sy + T, SW - R, SH - B);
    } else {
        if (L > 0 && T > 0)
            part(0, 0, L, T, sx, sy, L, T);
        if (R > 0 && T > 0)
            part(W - R, 0, R, T, sx + SW - R, sy, R, T);
        if (L > 0 && B > 0)
            part(0, H - B, L, B, sx, sy + SH - B, L, B);
        if (R > 0 && B > 0)
            part(W - R, H - B, R, B, sx + SW - R, sy + SH - B, R, B);
        if (L > 0)
            part(0, T, L, H - T - B, sx, sy + T, L, SH - T - B);
        if (R > 0)
            part(W - R, T, R, H - T - B, sx + SW - R, sy + T, R, SH - T - B);
        if (T > 0)
            part(L, 0, W - L - R, T, sx + L, sy, SW - L - R, T);
        if (B > 0)
            part(L, H - B, W - L - R, B, sx + L, sy + SH - B, SW - L - R, B);
        part(L, T, W - L - R, H - T - B, sx + L, sy + T, SW - L - R, SH - T - B);
    }

    std::optional<QRgb> key;
    if (transparent)
        key = toPixel(*transparent) & RGB_MASK;
    stretchBlock(dest->pixels, whole, out, out.rect(), key);
    return 1;
}

bool FillAlpha(MemSurface *dc, int left, int top, int width, int height, Colour colour, int opacity)
{
    if (!dc)
        return false;
    const QRect box = deviceRect(dc->pixels, left, top, width, height);
    MemDCHandle temp = CreateMemDC(box.width(), box.height());
    if (!temp)
        return false;
    temp->pixels.fill(toPixel(colour));
    blendImage(dc->pixels, box.left(), box.top(), temp->pixels, opacity);
    return true;
}

int FrameAlpha(MemSurface *dc, int left, int top, int width, int height, Colour frameColour, Colour fillColour,
               int leftInset, int topInset, int rightInset, int bottomInset, int opacity)
{
    if (!dc)
        return 0;
    const QRect box = deviceRect(dc->pixels, left, top, width, height);
    MemDCHandle temp = CreateMemDC(box.width(), box.height());
    if (!temp)
        return 0;
    temp->pixels.fill(toPixel(frameColour));
    const int insideWidth = width - leftInset - rightInset;
    const int insideHeight = height - topInset - bottomInset;
    if (insideWidth > 0 && insideHeight > 0) {
        const QRect inside = deviceRect(dc->pixels, left + leftInset, top + topInset, insideWidth, insideHeight);
        QPainter p(&temp->pixels);
        p.fillRect(inside.translated(-box.topLeft()), QColor::fromRgb(toPixel(fillColour)));
    }
    blendImage(dc->pixels, box.left(), box.top(), temp->pixels, opacity);
    return 0;
}

bool DrawFocusBox(MemSurface *dc, int left, int top, int width, int height, std::optional<Colour> colour)
{
    if (!dc)
        return false;
    if (width <= 0 || height <= 0)
        return true;
    const Colour saved = dc->textColour;
    if (colour)
        dc->textColour = TranslateColor(*colour);
    // Every other pixel of the outline (a fixed checkerboard, so touching boxes
    // line up) is XORed: black text inverts, another colour shows on white.
    // A dot is one logical pixel: on a 2x surface a block of 2 x 2.
    const QRgb flip = (toPixel(dc->textColour) ^ 0xFFFFFFu) & RGB_MASK;
    QImage &img = dc->pixels;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) != 0)
            return;
        const QRect block = deviceRect(img, x, y, 1, 1) & img.rect();
        for (int py = block.top(); py <= block.bottom(); ++py) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(py));
            for (int px = block.left(); px <= block.right(); ++px)
                line[px] ^= flip;
        }
    };
    const int right = left + width - 1, bottom = top + height - 1;
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        if (bottom != top)
            dot(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        if (right != left)
            dot(right, y);
    }
    dc->textColour = saved;
    return true;
}

int DrawTextBox(MemSurface *dc, const QString &text, int left, int top, int width, int height, int format)
{
    if (!dc)
        return 0;
    int flags = format & TextCentre ? Qt::AlignHCenter : format & TextRight ? Qt::AlignRight : Qt::AlignLeft;
    flags |= format & TextVCentre ? Qt::AlignVCenter : format & TextBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (format & TextSingleLine)
        flags |= Qt::TextSingleLine;
    else if (format & TextWordBreak)
        flags |= Qt::TextWordWrap;
    const QRect box(left, top, width, height);

    QPainter p(&dc->pixels);
    p.setFont(dc->currentFont());
    if (!(format & TextNoClip))
        p.setClipRect(box);
    const QRect drawn = p.boundingRect(box, flags, text);
    if (dc->backMode == BackOpaque)
        p.fillRect(drawn, QColor::fromRgb(toPixel(dc->backColour)));
    p.setPen(QColor::fromRgb(toPixel(dc->textColour)));
    p.drawText(box, flags, text);
    return drawn.height();
}

Colour TranslateColor(Colour colour)
{
    if (!(colour & SystemColourFlag))
        return colour;
    QPalette::ColorGroup group;
    const QPalette::ColorRole role = systemColourRole(int(colour & 0xFF), group);
    if (role == QPalette::NColorRoles)
        return rgb(0, 0, 0);
    return fromPixel(QGuiApplication::palette().color(group, role).rgb());
}

} // namespace ui
