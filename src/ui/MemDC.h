#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Off-screen drawing: memory surfaces that own a pixel buffer, a current font,
// a text colour and a text background mode, and the operations that draw into
// them and copy between them. The operations keep nothing between calls.
//
// Handles are owning smart pointers: an empty pointer is "no surface / no font",
// and releasing happens exactly once, when the owner drops or deletes it.
// Rectangles are left, top, width, height and cover left .. left + width − 1.
//
// Coordinates and sizes are logical pixels. A surface made for a screen of
// device pixel ratio r holds width × r by height × r pixels, so that what is
// drawn into it (text above all) is as sharp as the screen; each operation
// maps its rectangles through the pixel ratio of the surface it works on.
// At ratio 1 logical and device pixels are the same.
namespace ui {

// Colour as a 32-bit value: red + 256 × green + 65536 × blue, or a system
// colour code (high bit set, low byte the index of a theme colour).
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b)
{
    return Colour(r & 0xFF) | Colour(g & 0xFF) << 8 | Colour(b & 0xFF) << 16;
}
constexpr Colour SystemColourFlag = 0x80000000u;
constexpr Colour systemColour(int index) { return SystemColourFlag | Colour(index & 0xFF); }
// The pixel value a surface holds for an RGB colour.
QRgb toPixel(Colour colour);
// The RGB colour of a surface pixel.
Colour fromPixel(QRgb pixel);

// Text background modes.
constexpr int BackTransparent = 1;
constexpr int BackOpaque = 2;

// Text layout flags; the tab captions use TextCentred (one line, centred both ways).
constexpr int TextCentre = 1;
constexpr int TextRight = 2;
constexpr int TextVCentre = 4;
constexpr int TextBottom = 8;
constexpr int TextWordBreak = 16;
constexpr int TextSingleLine = 32;
constexpr int TextNoClip = 256;
constexpr int TextCentred = TextCentre | TextVCentre | TextSingleLine;

struct FontDesc
{
    QString faceName; // empty: the platform's default face
    int size = 0;     // character cell height in pixels; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::uint8_t charSet = 1; // kept with the description; Qt chooses glyphs by script itself
};

using FontHandle = std::unique_ptr<QFont>;
using BitmapHandle = std::unique_ptr<QImage>;

struct MemSurface
{
    QImage pixels;
    FontHandle font; // empty: the surface's initial default font
    Colour textColour = rgb(0, 0, 0);
    Colour backColour = rgb(255, 255, 255); // behind text in the opaque mode
    int backMode = BackOpaque;

    // The font text is drawn with.
    QFont currentFont() const;
    // Device pixels per logical pixel.
    qreal ratio() const { return pixels.devicePixelRatio(); }
};

using MemDCHandle = std::unique_ptr<MemSurface>;

// A new surface of width × height logical pixels at the given device pixel
// ratio; empty when the size is not positive or no buffer could be made. Its
// pixels are black until drawn.
MemDCHandle CreateMemDC(int width, int height, qreal devicePixelRatio = 1.0);
// A surface whose pixels are the given image, which it takes over with its
// pixel ratio; empty when there is no image.
MemDCHandle MemDCFromBitmap(BitmapHandle bitmap);
FontHandle FontFromDesc(const FontDesc &desc);
// Releases the surface with its pixels and font; the handle is empty afterwards.
void DeleteMemDC(MemDCHandle &surface);
// Frees a font, image or surface; true when there was one to free.
template <class T>
bool DeleteGdiObject(std::unique_ptr<T> &object)
{
    if (!object)
        return false;
    object.reset();
    return true;
}
// Makes a new font current in the surface from the platform's default font and
// the given attributes, freeing the font that was current. Returns the new
// font, which belongs to the surface (null without a surface).
const QFont *SetMemDCFont(MemSurface *dc, std::optional<QString> faceName = {}, std::optional<int> size = {},
                          std::optional<bool> bold = {}, std::optional<bool> italic = {},
                          std::optional<bool> strikeout = {}, std::optional<bool> underline = {});
// Sets BackTransparent or BackOpaque; returns the previous mode (0 when refused).
int SetMemDCBackMode(MemSurface *dc, int mode);
bool BlitMemDC(MemSurface *dest, int left, int top, int width, int height, const MemSurface *source, int sourceLeft,
               int sourceTop, QPainter::CompositionMode rop = QPainter::CompositionMode_Source);
// Copies a block, leaving the destination where the source has exactly the
// transparent colour.
bool TransBlitMemDC(MemSurface *dest, int left, int top, int width, int height, const MemSurface *source,
                    int sourceLeft, int sourceTop, Colour transparent);
// Nine-slice scaling: corners copied, edges and centre stretched by whole
// pixels. Returns the result of the final copy, 0 when nothing was drawn.
int DrawNineGrid(MemSurface *dest, int left, int top, int width, int height, const MemSurface *source,
                 int sourceLeft, int sourceTop, int sourceWidth, int sourceHeight, int leftBorder, int topBorder,
                 int rightBorder, int bottomBorder, std::optional<Colour> transparent = {});
// Blends colour over the rectangle: destination × (255 − a)/255 + colour × a/255,
// opacity a clamped to 0 … 255.
bool FillAlpha(MemSurface *dc, int left, int top, int width, int height, Colour colour, int opacity);
// A filled box with a frame whose sides are the four insets wide, blended as FillAlpha.
int FrameAlpha(MemSurface *dc, int left, int top, int width, int height, Colour frameColour, Colour fillColour,
               int leftInset, int topInset, int rightInset, int bottomInset, int opacity);
// The dotted keyboard-focus outline, drawn by inverting: drawing it twice
// restores the pixels. With a colour the dots take that colour on white.
bool DrawFocusBox(MemSurface *dc, int left, int top, int width, int height, std::optional<Colour> colour = {});
// Draws the text in the rectangle with the surface's font, text colour and
// background mode; returns the height of the drawn text.
int DrawTextBox(MemSurface *dc, const QString &text, int left, int top, int width, int height, int format);
// RGB values unchanged; system colour codes become the theme's current colour.
Colour TranslateColor(Colour colour);

} // namespace ui
