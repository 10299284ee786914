/*
 * Unit tests for the MemDC drawing layer. They cover surface creation, nine-grid stretching with
 * an optional key colour, alpha fills and frames, system colour translation, font cell heights,
 * the dotted focus box and clipped centred text, each also on surfaces with more than one device
 * pixel per logical pixel. Most tests draw onto a surface from plainSurface or numberedSurface and
 * compare single pixels through at(). The _data functions carry the probes and the expected
 * results. Tests that depend on the CJK face are guarded by REQUIRE_CJK_FACE.
 */
#include "TestSupport.h"

#include "InkSharpness.h"
#include "ui/MemDC.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QTest>

#include <algorithm>

using namespace ui;

// Lets std::optional<Colour> serve as a QTest data column in focusBoxDots.
Q_DECLARE_METATYPE(std::optional<ui::Colour>)

namespace {

// A surface whose every pixel has its own colour, so a copied pixel tells
// where it came from.
MemDCHandle numberedSurface(int width, int height)
{
    MemDCHandle dc = CreateMemDC(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dc->pixels.setPixel(x, y, toPixel(rgb(10 + x * 3, 10 + y * 5, 99)));
    return dc;
}

MemDCHandle plainSurface(int width, int height, Colour colour)
{
    MemDCHandle dc = CreateMemDC(width, height);
    dc->pixels.fill(toPixel(colour));
    return dc;
}

Colour at(const MemSurface *dc, int x, int y)
{
    // Coordinates are device pixels, which differ from logical pixels on scaled surfaces.
    return fromPixel(dc->pixels.pixel(x, y));
}

const QString CjkFace = testsupport::cjkFace();
using testsupport::cjkFaceProblem;

} // namespace

class TestMemDC : public QObject
{
    Q_OBJECT

private slots:
    void nineGridMapsPixels_data();
    void nineGridMapsPixels();
    void nineGridDrawsNothingForEmptySizes_data();
    void nineGridDrawsNothingForEmptySizes();
    void transparentColourLeavesBackground_data();
    void transparentColourLeavesBackground();
    void fillAlphaBlends_data();
    void fillAlphaBlends();
    void frameAlphaFramesAndFills_data();
    void frameAlphaFramesAndFills();
    void translateColor_data();
    void translateColor();
    void fontCellHeight_data();
    void fontCellHeight();
    void fontAttributes();
    void focusBoxDots_data();
    void focusBoxDots();
    void focusBoxTwiceRestores();
    void textBoxHeightAndClip();
    void backModeReturnsPrevious();
    void handlesEmptyAndReleased();

    // Surfaces for screens of more than one device pixel per logical pixel.
    void scaledSurfaceSize_data();
    void scaledSurfaceSize();
    void scaledRectanglesTouch_data();
    void scaledRectanglesTouch();
    void scaledNineGridMapsPixels_data();
    void scaledNineGridMapsPixels();
    void scaledFocusBoxDots_data();
    void scaledFocusBoxDots();
    void scaledTextDrawnAtScreenResolution();
};

// Each row probes one destination pixel of one nine-grid drawing and names the
// source pixel it must hold.
void TestMemDC::nineGridMapsPixels_data()
{
    QTest::addColumn<QSize>("destSize");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QList<int>>("borders"); // left, top, right, bottom
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QPoint>("expected");

    // The tab image: a 7 × 20 frame drawn into an 80 × 20 tab, borders 3, 3, 3, 0.
    const QSize tab(80, 20);
    const QRect frame(7, 0, 7, 20);
    const QList<int> tabBorders{3, 3, 3, 0};
    QTest::newRow("tab: top-left corner copied") << tab << frame << tabBorders << QPoint(0, 0) << QPoint(7, 0);
    QTest::newRow("tab: top-left corner inner pixel") << tab << frame << tabBorders << QPoint(2, 2) << QPoint(9, 2);
    QTest::newRow("tab: top-right corner copied") << tab << frame << tabBorders << QPoint(77, 0) << QPoint(11, 0);
    QTest::newRow("tab: top-right corner last pixel") << tab << frame << tabBorders << QPoint(79, 2) << QPoint(13, 2);
    QTest::newRow("tab: top edge stretched, start") << tab << frame << tabBorders << QPoint(3, 1) << QPoint(10, 1);
    QTest::newRow("tab: top edge stretched, end") << tab << frame << tabBorders << QPoint(76, 1) << QPoint(10, 1);
    QTest::newRow("tab: left edge keeps width") << tab << frame << tabBorders << QPoint(2, 10) << QPoint(9, 10);
    QTest::newRow("tab: right edge keeps width") << tab << frame << tabBorders << QPoint(77, 10) << QPoint(11, 10);
    QTest::newRow("tab: middle column over 74 pixels") << tab << frame << tabBorders << QPoint(40, 10)
                                                       << QPoint(10, 10);
    QTest::newRow("tab: no bottom border, left edge reaches last row")
        << tab << frame << tabBorders << QPoint(0, 19) << QPoint(7, 19);
    QTest::newRow("tab: no bottom border, centre reaches last row")
        << tab << frame << tabBorders << QPoint(60, 19) << QPoint(10, 19);
    QTest::newRow("tab: no bottom border, right edge reaches last row")
        << tab << frame << tabBorders << QPoint(79, 19) << QPoint(13, 19);

    // All borders 0: the whole source stretched over the whole destination.
    const QList<int> none{0, 0, 0, 0};
    // Enlarging 2 × 2 to 4 × 4 doubles every source pixel: destination (2, 0) falls in the second
    // source column, which is source (4, 4).
    const QRect twoByTwo(3, 4, 2, 2);
    QTest::newRow("no borders: 2x2 doubled, top-left") << QSize(4, 4) << twoByTwo << none << QPoint(1, 1)
                                                       << QPoint(3, 4);
    QTest::newRow("no borders: 2x2 doubled, top-right") << QSize(4, 4) << twoByTwo << none << QPoint(2, 0)
                                                        << QPoint(4, 4);
    QTest::newRow("no borders: 2x2 doubled, bottom-right") << QSize(4, 4) << twoByTwo << none << QPoint(3, 3)
                                                           << QPoint(4, 5);
    // Shrinking samples at pixel centres: destination x 0.5 maps to source 1.0 and x 1.5 maps to
    // 3.0, so source columns 1 and 3 survive.
    QTest::newRow("no borders: 4 columns shrunk to 2, first kept")
        << QSize(2, 1) << QRect(0, 0, 4, 1) << none << QPoint(0, 0) << QPoint(1, 0);
    QTest::newRow("no borders: 4 columns shrunk to 2, second kept")
        << QSize(2, 1) << QRect(0, 0, 4, 1) << none << QPoint(1, 0) << QPoint(3, 0);
}

void TestMemDC::nineGridMapsPixels()
{
    QFETCH(QSize, destSize);
    QFETCH(QRect, source);
    QFETCH(QList<int>, borders);
    QFETCH(QPoint, probe);
    QFETCH(QPoint, expected);

    MemDCHandle src = numberedSurface(21, 20);
    // The destination sits at (5, 5) on a surface 10 pixels larger each way, leaving a background
    // ring to prove nothing is drawn past the rectangle.
    MemDCHandle dest = plainSurface(destSize.width() + 10, destSize.height() + 10, rgb(1, 2, 3));
    const int result = DrawNineGrid(dest.get(), 5, 5, destSize.width(), destSize.height(), src.get(), source.x(),
                                    source.y(), source.width(), source.height(), borders[0], borders[1], borders[2],
                                    borders[3]);
    // 1 reports a drawing; nineGridDrawsNothingForEmptySizes shows 0 for none.
    QCOMPARE(result, 1);
    QCOMPARE(at(dest.get(), probe.x() + 5, probe.y() + 5), at(src.get(), expected.x(), expected.y()));
    // Nothing outside the destination rectangle.
    QCOMPARE(at(dest.get(), 4, 4), rgb(1, 2, 3));
    QCOMPARE(at(dest.get(), destSize.width() + 5, destSize.height() + 5), rgb(1, 2, 3));
}

void TestMemDC::nineGridDrawsNothingForEmptySizes_data()
{
    QTest::addColumn<QSize>("destSize");
    QTest::addColumn<QSize>("sourceSize");

    // Any zero width or height, on either side, returns 0 and leaves every pixel as it was.
    QTest::newRow("no width") << QSize(0, 20) << QSize(7, 20);
    QTest::newRow("no height") << QSize(80, 0) << QSize(7, 20);
    QTest::newRow("no source width") << QSize(80, 20) << QSize(0, 20);
    QTest::newRow("no source height") << QSize(80, 20) << QSize(7, 0);
}

void TestMemDC::nineGridDrawsNothingForEmptySizes()
{
    QFETCH(QSize, destSize);
    QFETCH(QSize, sourceSize);

    MemDCHandle src = numberedSurface(21, 20);
    MemDCHandle dest = plainSurface(90, 30, rgb(1, 2, 3));
    const QImage before = dest->pixels;
    QCOMPARE(DrawNineGrid(dest.get(), 0, 0, destSize.width(), destSize.height(), src.get(), 0, 0,
                          sourceSize.width(), sourceSize.height(), 3, 3, 3, 0),
             0);
    QCOMPARE(dest->pixels, before);
}

void TestMemDC::transparentColourLeavesBackground_data()
{
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<bool>("background");

    // Source 7 × 20: magenta corners in row 0, magenta centre column in row 5.
    QTest::newRow("magenta top-left corner") << QPoint(0, 0) << true;
    QTest::newRow("magenta top-right corner") << QPoint(79, 0) << true;
    QTest::newRow("magenta stretched middle") << QPoint(40, 5) << true;
    QTest::newRow("coloured top edge") << QPoint(40, 0) << false;
    QTest::newRow("coloured edge beside magenta") << QPoint(2, 5) << false;
    QTest::newRow("near-magenta is drawn") << QPoint(40, 6) << false;
}

void TestMemDC::transparentColourLeavesBackground()
{
    QFETCH(QPoint, probe);
    QFETCH(bool, background);

    constexpr Colour Magenta = rgb(255, 0, 255);
    MemDCHandle src = plainSurface(7, 20, rgb(90, 120, 150));
    src->pixels.setPixel(0, 0, toPixel(Magenta));
    src->pixels.setPixel(6, 0, toPixel(Magenta));
    src->pixels.setPixel(3, 5, toPixel(Magenta));
    // Only an exact match with the key colour is skipped: one unit off in green is drawn as it is.
    src->pixels.setPixel(3, 6, toPixel(rgb(255, 1, 255)));
    MemDCHandle dest = plainSurface(80, 20, rgb(20, 200, 40));

    QCOMPARE(DrawNineGrid(dest.get(), 0, 0, 80, 20, src.get(), 0, 0, 7, 20, 3, 3, 3, 0, Magenta), 1);
    const Colour expected = background                  ? rgb(20, 200, 40)
                            : probe == QPoint(40, 6) ? rgb(255, 1, 255)
                                                     : rgb(90, 120, 150);
    QCOMPARE(at(dest.get(), probe.x(), probe.y()), expected);
}

void TestMemDC::fillAlphaBlends_data()
{
    QTest::addColumn<Colour>("destination");
    QTest::addColumn<Colour>("colour");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<Colour>("expected");

    QTest::newRow("opacity 255 paints the colour") << rgb(200, 100, 50) << rgb(0, 0, 255) << 255 << rgb(0, 0, 255);
    QTest::newRow("opacity 300 counts as 255") << rgb(200, 100, 50) << rgb(0, 0, 255) << 300 << rgb(0, 0, 255);
    QTest::newRow("opacity 0 leaves the destination") << rgb(200, 100, 50) << rgb(0, 0, 255) << 0 << rgb(200, 100, 50);
    QTest::newRow("opacity -5 counts as 0") << rgb(200, 100, 50) << rgb(0, 0, 255) << -5 << rgb(200, 100, 50);
    // 200 × 204/255 = 160, 100 × 204/255 = 80, 50 × 204/255 + 255 × 51/255 = 40 + 51.
    QTest::newRow("opacity 51 blends a fifth") << rgb(200, 100, 50) << rgb(0, 0, 255) << 51 << rgb(160, 80, 91);
    // 255 × 128/255 = 128 exactly; black under white.
    QTest::newRow("opacity 128 white over black") << rgb(0, 0, 0) << rgb(255, 255, 255) << 128 << rgb(128, 128, 128);
}

void TestMemDC::fillAlphaBlends()
{
    QFETCH(Colour, destination);
    QFETCH(Colour, colour);
    QFETCH(int, opacity);
    QFETCH(Colour, expected);

    MemDCHandle dc = plainSurface(12, 12, destination);
    // The rectangle at (2, 3), 8 × 6, covers x 2..9 and y 3..8; the probes take two of its corners
    // and the pixels just past three of its sides.
    QVERIFY(FillAlpha(dc.get(), 2, 3, 8, 6, colour, opacity));
    QCOMPARE(at(dc.get(), 2, 3), expected);
    QCOMPARE(at(dc.get(), 9, 8), expected);
    // Only the rectangle.
    QCOMPARE(at(dc.get(), 1, 3), destination);
    QCOMPARE(at(dc.get(), 10, 8), destination);
    QCOMPARE(at(dc.get(), 2, 9), destination);
}

void TestMemDC::frameAlphaFramesAndFills_data()
{
    QTest::addColumn<QList<int>>("insets"); // left, top, right, bottom
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QString>("part");

    // A 10 × 10 box at (1, 1) on a 12 × 12 surface.
    const QList<int> one{1, 1, 1, 1};
    QTest::newRow("insets 1: top-left frame pixel") << one << QPoint(1, 1) << "frame";
    QTest::newRow("insets 1: bottom-right frame pixel") << one << QPoint(10, 10) << "frame";
    QTest::newRow("insets 1: left side") << one << QPoint(1, 5) << "frame";
    QTest::newRow("insets 1: top side") << one << QPoint(5, 1) << "frame";
    QTest::newRow("insets 1: first inside pixel") << one << QPoint(2, 2) << "fill";
    QTest::newRow("insets 1: last inside pixel") << one << QPoint(9, 9) << "fill";
    QTest::newRow("insets 1: outside the box") << one << QPoint(0, 0) << "outside";
    QTest::newRow("insets 1: outside the box, far corner") << one << QPoint(11, 11) << "outside";

    // Each side its own width; the right side has none.
    const QList<int> mixed{2, 1, 0, 3};
    QTest::newRow("mixed: left side 2 wide") << mixed << QPoint(2, 5) << "frame";
    QTest::newRow("mixed: inside after left side") << mixed << QPoint(3, 5) << "fill";
    QTest::newRow("mixed: no right side") << mixed << QPoint(10, 5) << "fill";
    QTest::newRow("mixed: bottom side 3 high") << mixed << QPoint(5, 8) << "frame";
    QTest::newRow("mixed: inside above bottom side") << mixed << QPoint(5, 7) << "fill";
}

void TestMemDC::frameAlphaFramesAndFills()
{
    QFETCH(QList<int>, insets);
    QFETCH(QPoint, probe);
    QFETCH(QString, part);

    const Colour background = rgb(7, 7, 7), frame = rgb(145, 155, 156), fill = rgb(252, 252, 254);
    MemDCHandle dc = plainSurface(12, 12, background);
    // FrameAlpha reports 0 here, unlike FillAlpha's true.
    QCOMPARE(FrameAlpha(dc.get(), 1, 1, 10, 10, frame, fill, insets[0], insets[1], insets[2], insets[3], 255), 0);
    const Colour expected = part == QLatin1String("frame") ? frame : part == QLatin1String("fill") ? fill : background;
    QCOMPARE(at(dc.get(), probe.x(), probe.y()), expected);
}

void TestMemDC::translateColor_data()
{
    QTest::addColumn<Colour>("colour");
    QTest::addColumn<Colour>("expected");

    QTest::newRow("RGB value unchanged") << rgb(12, 34, 56) << rgb(12, 34, 56);
    QTest::newRow("white unchanged") << rgb(255, 255, 255) << rgb(255, 255, 255);
    // The row names give each index's meaning; translateColor sets matching palette roles so each
    // index has a known result.
    QTest::newRow("system 8: window text") << Colour(0x80000008u) << rgb(1, 2, 3);
    QTest::newRow("system 9: caption text") << Colour(0x80000009u) << rgb(250, 251, 252);
    QTest::newRow("system 15: button face") << Colour(0x8000000Fu) << rgb(40, 50, 60);
    QTest::newRow("unknown system index: black") << Colour(0x800000FFu) << rgb(0, 0, 0);
}

void TestMemDC::translateColor()
{
    QFETCH(Colour, colour);
    QFETCH(Colour, expected);

    const QPalette saved = QGuiApplication::palette();
    QPalette theme = saved;
    theme.setColor(QPalette::Text, QColor(1, 2, 3));
    theme.setColor(QPalette::HighlightedText, QColor(250, 251, 252));
    theme.setColor(QPalette::Button, QColor(40, 50, 60));
    QGuiApplication::setPalette(theme);
    const Colour got = TranslateColor(colour);
    // The palette is restored before the comparison, so a failing row cannot leave the changed
    // theme for later tests.
    QGuiApplication::setPalette(saved);
    QCOMPARE(got, expected);
}

void TestMemDC::fontCellHeight_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");

    QTest::newRow("Arial 14 (the tab captions)") << "Arial" << 14;
    QTest::newRow("default face 14") << QString() << 14;
    // WenQuanYi Micro Hei: ascent 1918, descent 483 of 2048 units; 14 px gives 13.1 + 3.3 -> 13 + 3 = 16
    // (15 px would give 14 + 4 = 18).
    QTest::newRow("CJK face 16") << CjkFace << 16;
    // 18 px gives 16.9 + 4.2 -> 17 + 4 = 21 (19 px would give 18 + 4 = 22).
    QTest::newRow("CJK face 21") << CjkFace << 21;
}

void TestMemDC::fontCellHeight()
{
    QFETCH(QString, face);
    QFETCH(int, size);

    // Without the CJK face the rows would measure a fallback font instead.
    if (face == CjkFace)
        REQUIRE_CJK_FACE(QString());
    MemDCHandle dc = CreateMemDC(10, 10);
    const QFont *font
        = face.isEmpty() ? SetMemDCFont(dc.get(), std::nullopt, size) : SetMemDCFont(dc.get(), face, size);
    QVERIFY(font);
    QCOMPARE(QFontMetrics(*font).height(), size);
    QCOMPARE(QFontMetrics(dc->currentFont()).height(), size);
}

void TestMemDC::fontAttributes()
{
    MemDCHandle dc = CreateMemDC(10, 10);
    const QFont *plain = SetMemDCFont(dc.get(), QStringLiteral("Arial"), 14);
    QCOMPARE(plain->weight(), QFont::Normal);
    QVERIFY(!plain->italic());

    const QFont *styled = SetMemDCFont(dc.get(), QStringLiteral("Arial"), 14, true, true, true, true);
    // The returned pointer is the font the surface holds in font.
    QCOMPARE(dc->font.get(), styled);
    QCOMPARE(styled->weight(), QFont::Bold);
    QVERIFY(styled->italic());
    QVERIFY(styled->strikeOut());
    QVERIFY(styled->underline());
    // Bold given as false leaves the normal weight.
    QCOMPARE(SetMemDCFont(dc.get(), QStringLiteral("Arial"), 14, false)->weight(), QFont::Normal);
    // With no surface there is no font to set, and nullptr is returned.
    QCOMPARE(SetMemDCFont(nullptr, QStringLiteral("Arial")), nullptr);
}

void TestMemDC::focusBoxDots_data()
{
    QTest::addColumn<std::optional<Colour>>("colour");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<Colour>("expected");

    // A 6 × 4 box at (2, 2) on white; dots where x + y is even.
    const std::optional<Colour> none;
    QTest::newRow("no colour: corner dot inverted") << none << QPoint(2, 2) << rgb(0, 0, 0);
    QTest::newRow("no colour: gap between dots") << none << QPoint(3, 2) << rgb(255, 255, 255);
    QTest::newRow("no colour: right side dot") << none << QPoint(7, 3) << rgb(0, 0, 0);
    QTest::newRow("no colour: bottom side gap") << none << QPoint(4, 5) << rgb(255, 255, 255);
    QTest::newRow("no colour: bottom side dot") << none << QPoint(3, 5) << rgb(0, 0, 0);
    QTest::newRow("no colour: inside untouched") << none << QPoint(4, 4) << rgb(255, 255, 255);
    QTest::newRow("no colour: outside untouched") << none << QPoint(8, 2) << rgb(255, 255, 255);
    QTest::newRow("red: the dots are red on white") << std::optional<Colour>(rgb(255, 0, 0)) << QPoint(2, 2)
                                                    << rgb(255, 0, 0);
    QTest::newRow("system window text (black)") << std::optional<Colour>(0x80000008u) << QPoint(2, 2)
                                                << rgb(0, 0, 0);
}

void TestMemDC::focusBoxDots()
{
    QFETCH(std::optional<Colour>, colour);
    QFETCH(QPoint, probe);
    QFETCH(Colour, expected);

    MemDCHandle dc = plainSurface(10, 8, rgb(255, 255, 255));
    dc->textColour = rgb(0, 0, 0);
    // An empty colour inverts each dot: white becomes black. A given colour paints the dots in
    // that colour instead, and a system index is translated first.
    QVERIFY(DrawFocusBox(dc.get(), 2, 2, 6, 4, colour));
    QCOMPARE(at(dc.get(), probe.x(), probe.y()), expected);
    // The colour was for this drawing only.
    QCOMPARE(dc->textColour, rgb(0, 0, 0));
}

void TestMemDC::focusBoxTwiceRestores()
{
    MemDCHandle dc = numberedSurface(20, 12);
    const QImage before = dc->pixels;
    DrawFocusBox(dc.get(), 3, 2, 11, 7);
    // Drawing twice restores every pixel, so each dot is an inversion that undoes itself, here
    // checked on a surface where every pixel differs.
    QVERIFY(dc->pixels != before);
    DrawFocusBox(dc.get(), 3, 2, 11, 7);
    QCOMPARE(dc->pixels, before);
}

void TestMemDC::textBoxHeightAndClip()
{
    // A tab caption of Han and Latin letters, all in one face: a fallback
    // face for some of them would change the line's height.
    const QString caption = QStringLiteral("人物 Tab");
    REQUIRE_CJK_FACE(caption);

    MemDCHandle dc = plainSurface(120, 40, rgb(255, 255, 255));
    const QFont *font = SetMemDCFont(dc.get(), CjkFace, 14);
    // Cell 14: 12 px gives 1918 * 12 / 2048 = 11.24 -> 11 plus 483 * 12 / 2048 = 2.83 -> 3; 13 px would give 15.
    QCOMPARE(font->pixelSize(), 12);
    SetMemDCBackMode(dc.get(), BackTransparent);
    // The line is (1918 + 483) * 12 / 2048 = 14.07 px; centred in 20 it spans y 12.97 to 27.03, rows 12 to 27.
    QCOMPARE(DrawTextBox(dc.get(), caption, 10, 10, 80, 20, TextCentred), 16);

    // Whether there is ink inside box, and whether outside it.
    struct Ink
    {
        bool inside = false;
        bool outside = false;
    };
    // Scans the whole surface; any pixel that is not white counts as ink, either inside box or
    // outside it.
    auto inkAround = [&dc](const QRect &box) {
        Ink ink;
        for (int y = 0; y < dc->pixels.height(); ++y)
            for (int x = 0; x < dc->pixels.width(); ++x)
                if (at(dc.get(), x, y) != rgb(255, 255, 255))
                    (box.contains(x, y) ? ink.inside : ink.outside) = true;
        return ink;
    };
    // Something was drawn inside the box and nothing outside it.
    Ink ink = inkAround(QRect(10, 10, 80, 20));
    QVERIFY(ink.inside);
    QVERIFY(!ink.outside);

    // A box smaller than the caption (about 50 × 14 px) shows only the part inside it...
    const QRect small(40, 15, 20, 8);
    dc->pixels.fill(toPixel(rgb(255, 255, 255)));
    DrawTextBox(dc.get(), caption, small.x(), small.y(), small.width(), small.height(), TextCentred);
    ink = inkAround(small);
    QVERIFY(ink.inside);
    QVERIFY2(!ink.outside, "text drawn outside its box");
    // ...although the caption, centred on the same point in a roomy box, runs over it.
    dc->pixels.fill(toPixel(rgb(255, 255, 255)));
    // Box (0, 0, 100, 38) has the same centre (50, 19) as the small box, so the caption falls
    // where it did, now unclipped.
    DrawTextBox(dc.get(), caption, 0, 0, 100, 38, TextCentred);
    QVERIFY(inkAround(small).outside);
}

void TestMemDC::backModeReturnsPrevious()
{
    MemDCHandle dc = CreateMemDC(4, 4);
    QCOMPARE(SetMemDCBackMode(dc.get(), BackTransparent), BackOpaque);
    QCOMPARE(SetMemDCBackMode(dc.get(), BackOpaque), BackTransparent);
    // An unknown mode returns 0 and leaves the mode opaque.
    QCOMPARE(SetMemDCBackMode(dc.get(), 7), 0);
    QCOMPARE(dc->backMode, BackOpaque);
}

void TestMemDC::handlesEmptyAndReleased()
{
    // A zero or negative dimension gives no surface, and so does a missing or null image.
    QVERIFY(!CreateMemDC(0, 5));
    QVERIFY(!CreateMemDC(5, -1));
    QVERIFY(!MemDCFromBitmap(nullptr));
    QVERIFY(!MemDCFromBitmap(std::make_unique<QImage>()));

    MemDCHandle fromImage = MemDCFromBitmap(std::make_unique<QImage>(3, 2, QImage::Format_RGB888));
    QVERIFY(fromImage);
    QCOMPARE(fromImage->pixels.size(), QSize(3, 2));
    // A surface made from an image starts with black text and the opaque back mode.
    QCOMPARE(fromImage->textColour, rgb(0, 0, 0));
    QCOMPARE(fromImage->backMode, BackOpaque);

    QVERIFY(DeleteGdiObject(fromImage));
    // Deleting clears the handle, so a second delete finds nothing and returns false.
    QVERIFY(!fromImage);
    QVERIFY(!DeleteGdiObject(fromImage));

    FontHandle font = FontFromDesc({QStringLiteral("Arial"), 14});
    QVERIFY(DeleteGdiObject(font));
    QVERIFY(!DeleteGdiObject(font));

    // Drawing into no surface does nothing and says so.
    MemDCHandle src = CreateMemDC(4, 4);
    QVERIFY(!FillAlpha(nullptr, 0, 0, 4, 4, rgb(1, 1, 1), 255));
    QVERIFY(!BlitMemDC(nullptr, 0, 0, 4, 4, src.get(), 0, 0));
    // With a null destination, each drawing call returns its failure value and nothing is drawn.
    QCOMPARE(DrawNineGrid(nullptr, 0, 0, 4, 4, src.get(), 0, 0, 4, 4, 1, 1, 1, 1), 0);
}

void TestMemDC::scaledSurfaceSize_data()
{
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("device");

    QTest::newRow("1x: one pixel each") << QSize(21, 20) << 1.0 << QSize(21, 20);
    QTest::newRow("2x: the tab strip's 80 x 20 tab") << QSize(80, 20) << 2.0 << QSize(160, 40);
    // Each device dimension is rounded up: 7 × 1.25 = 8.75 gives 9 and 3 × 1.25 = 3.75 gives 4.
    QTest::newRow("1.5x: 3 x 3 is 4.5, rounded up") << QSize(3, 3) << 1.5 << QSize(5, 5);
    QTest::newRow("1.25x: 80 x 20") << QSize(80, 20) << 1.25 << QSize(100, 25);
    QTest::newRow("1.25x: 7 x 3 is 8.75 x 3.75") << QSize(7, 3) << 1.25 << QSize(9, 4);
}

void TestMemDC::scaledSurfaceSize()
{
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);
    QFETCH(QSize, device);

    MemDCHandle dc = CreateMemDC(logical.width(), logical.height(), ratio);
    QVERIFY(dc);
    QCOMPARE(dc->pixels.size(), device);
    QCOMPARE(dc->ratio(), ratio);
    // Painting it on a widget of that ratio takes its logical size.
    QCOMPARE(dc->pixels.deviceIndependentSize(), QSizeF(device) / ratio);
}

// Four one-pixel columns in four colours side by side: every device pixel
// belongs to exactly one, in order. Column i spans the device pixels from
// round(i x ratio) to round((i + 1) x ratio), halves rounded up.
void TestMemDC::scaledRectanglesTouch_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<int>>("widths"); // device pixels of each column

    QTest::newRow("1x") << 1.0 << QList<int>{1, 1, 1, 1};
    // Edges 0, 1.25 -> 1, 2.5 -> 3, 3.75 -> 4, 5.
    QTest::newRow("1.25x") << 1.25 << QList<int>{1, 2, 1, 1};
    // Edges 0, 1.5 -> 2, 3, 4.5 -> 5, 6.
    QTest::newRow("1.5x") << 1.5 << QList<int>{2, 1, 2, 1};
    QTest::newRow("2x") << 2.0 << QList<int>{2, 2, 2, 2};
}

void TestMemDC::scaledRectanglesTouch()
{
    QFETCH(qreal, ratio);
    QFETCH(QList<int>, widths);

    const Colour colours[] = {rgb(200, 0, 0), rgb(0, 200, 0), rgb(0, 0, 200), rgb(200, 200, 0)};
    for (const char *operation : {"FillAlpha", "FrameAlpha"}) {
        MemDCHandle dc = CreateMemDC(4, 1, ratio);
        dc->pixels.fill(toPixel(rgb(1, 1, 1)));
        for (int i = 0; i < 4; ++i) {
            // A frame with insets of 1 on a 1 × 1 rectangle is all frame, so both operations
            // should cover a column with its colour alone.
            if (QByteArray(operation) == "FillAlpha")
                FillAlpha(dc.get(), i, 0, 1, 1, colours[i], 255);
            else
                FrameAlpha(dc.get(), i, 0, 1, 1, colours[i], rgb(9, 9, 9), 1, 1, 1, 1, 255);
        }
        QList<int> got(4, 0);
        int previous = 0;
        for (int x = 0; x < dc->pixels.width(); ++x) {
            const Colour c = at(dc.get(), x, 0);
            // A colour outside the four gives 4, which marks the pixel as unpainted.
            const int which = int(std::find(std::begin(colours), std::end(colours), c) - std::begin(colours));
            QVERIFY2(which < 4, qPrintable(QStringLiteral("%1: device pixel %2 left unpainted")
                                               .arg(QLatin1String(operation))
                                               .arg(x)));
            // In order: no column's pixels after those of the column to its right.
            QVERIFY2(which >= previous, operation);
            previous = which;
            ++got[which];
        }
        // The counts must match the rounded edges in the data, for both operations.
        QCOMPARE(got, widths);
    }
}

// The tab image's 7 x 20 frame drawn as an 80 x 20 tab at (5, 5) of a 2x
// surface, from a 1x source: every logical pixel of the tab is a 2 x 2 block
// of the source pixel the 1x drawing would take. Probes are device pixels.
void TestMemDC::scaledNineGridMapsPixels_data()
{
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QPoint>("expected"); // source pixel; (-1, -1): the background stays

    QTest::newRow("top-left corner: logical (0, 0) at device (10, 10)") << QPoint(10, 10) << QPoint(7, 0);
    QTest::newRow("top-left corner: its 2 x 2 block") << QPoint(11, 11) << QPoint(7, 0);
    QTest::newRow("top-left corner: logical (2.5, 2.5)") << QPoint(15, 15) << QPoint(9, 2);
    QTest::newRow("top edge starts at logical x 3") << QPoint(16, 10) << QPoint(10, 0);
    // Right edge: tab x 77 .. 79 is device 154 .. 159, so 157 is logical 78.5,
    // source column 12; device row 30 is logical 10, source row 10.
    QTest::newRow("right edge keeps its 3 logical pixels") << QPoint(167, 30) << QPoint(12, 10);
    // Centre: device row 49 is the 34th of 34 rows from source rows 3 .. 19.
    QTest::newRow("centre reaches the last row") << QPoint(90, 49) << QPoint(10, 19);
    // The tab covers device x 10..169 and y 10..49: (5 + 80) × 2 = 170 and (5 + 20) × 2 = 50, so
    // these probes lie just before and just after it.
    QTest::newRow("nothing before the tab") << QPoint(9, 9) << QPoint(-1, -1);
    QTest::newRow("nothing after the tab") << QPoint(170, 50) << QPoint(-1, -1);
}

void TestMemDC::scaledNineGridMapsPixels()
{
    QFETCH(QPoint, probe);
    QFETCH(QPoint, expected);

    MemDCHandle src = numberedSurface(21, 20);
    // A 90 × 30 logical surface at ratio 2 has 180 × 60 device pixels.
    MemDCHandle dest = CreateMemDC(90, 30, 2.0);
    dest->pixels.fill(toPixel(rgb(1, 2, 3)));
    QCOMPARE(DrawNineGrid(dest.get(), 5, 5, 80, 20, src.get(), 7, 0, 7, 20, 3, 3, 3, 0), 1);
    const Colour want = expected.x() < 0 ? rgb(1, 2, 3) : at(src.get(), expected.x(), expected.y());
    QCOMPARE(at(dest.get(), probe.x(), probe.y()), want);
}

void TestMemDC::scaledFocusBoxDots_data()
{
    QTest::addColumn<QPoint>("probe"); // device pixel
    QTest::addColumn<Colour>("expected");

    // The 6 x 4 box at (2, 2) of focusBoxDots, on a 2x surface: a dot is a 2 x 2 block.
    QTest::newRow("corner dot (2, 2): device (4, 4)") << QPoint(4, 4) << rgb(0, 0, 0);
    QTest::newRow("corner dot (2, 2): device (5, 5)") << QPoint(5, 5) << rgb(0, 0, 0);
    QTest::newRow("gap (3, 2): device (6, 4)") << QPoint(6, 4) << rgb(255, 255, 255);
    QTest::newRow("gap (3, 2): device (7, 5)") << QPoint(7, 5) << rgb(255, 255, 255);
    // Logical x 7 and y 3 are device columns 14..15 and rows 6..7, so (15, 7) is that dot's last
    // device pixel.
    QTest::newRow("right side dot (7, 3): device (15, 7)") << QPoint(15, 7) << rgb(0, 0, 0);
    QTest::newRow("inside untouched (4, 4)") << QPoint(8, 8) << rgb(255, 255, 255);
}

void TestMemDC::scaledFocusBoxDots()
{
    QFETCH(QPoint, probe);
    QFETCH(Colour, expected);

    MemDCHandle dc = CreateMemDC(10, 8, 2.0);
    dc->pixels.fill(toPixel(rgb(255, 255, 255)));
    dc->textColour = rgb(0, 0, 0);
    // No colour is given, so the dots invert the white, as they do at 1x.
    QVERIFY(DrawFocusBox(dc.get(), 2, 2, 6, 4));
    QCOMPARE(at(dc.get(), probe.x(), probe.y()), expected);
}

void TestMemDC::scaledTextDrawnAtScreenResolution()
{
    const QString caption = QStringLiteral("人物");
    REQUIRE_CJK_FACE(caption);

    MemDCHandle dc = CreateMemDC(80, 20, 2.0);
    dc->pixels.fill(toPixel(rgb(252, 252, 254)));
    SetMemDCFont(dc.get(), CjkFace, 14);
    SetMemDCBackMode(dc.get(), BackTransparent);
    // Logical box and height as on a 1x surface.
    QCOMPARE(DrawTextBox(dc.get(), caption, 0, 0, 80, 20, TextCentred), 16);

    // The caption lies inside (26, 3) .. (54, 17) logical: two 12-pixel
    // characters centred in 80 x 20. Read the device pixels of a box round it.
    const QRect box(40, 2, 80, 36);
    // The box (40, 2, 80, 36) in device pixels is logical x 20..59, y 1..18, around the caption.
    // The third argument is the fill's level.
    const inksharpness::Reading drawn = inksharpness::read(dc->pixels, box, 252);
    QVERIFY2(inksharpness::sharp(drawn), qPrintable(QStringLiteral("caption not sharp at 2x: %1 of %2 inked blocks "
                                                                  "uneven, %3 of %4 ink pixels at full strength")
                                                        .arg(drawn.unevenBlocks)
                                                        .arg(drawn.inkedBlocks)
                                                        .arg(drawn.fullInkPixels)
                                                        .arg(drawn.inkPixels)));
    // The same caption blown up from 1x fails the reading, either way.
    for (const bool smooth : {false, true}) {
        const inksharpness::Reading blown
            = inksharpness::read(inksharpness::blownUpFrom1x(dc->pixels, smooth), box, 252);
        QVERIFY2(!inksharpness::sharp(blown), smooth ? "smoothly blown-up 1x text reads as sharp"
                                                     : "pixel-doubled 1x text reads as sharp");
    }
}

QTEST_MAIN(TestMemDC)
#include "TestMemDC.moc"
