// Draws the toolbox's own artwork into resources/images/: the tab image "XP",
// the banner on the 人物 page, the scroll picture on the 技能 page and the icon.
// The pictures are committed; run this only to change them:
//   cmake -B build -DTOOLBOX_ARTWORK_TOOL=ON && cmake --build build --target make-artwork
//   build/bin/make-artwork resources/images
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <tuple>

namespace {

// A small fixed random sequence, so every run draws the same pictures.
class Dice
{
public:
    explicit Dice(std::uint32_t seed)
        : m_state(seed)
    {
    }
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t m_state;
};

QColor mix(const QColor &a, const QColor &b, double t)
{
    auto channel = [t](float from, float to) { return float(from + (to - from) * t); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()));
}

QFont titleFont(int pixels, int weight = QFont::Bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("Droid Sans Fallback")});
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ---- the tab image: three 7 × 20 frames (normal, hover, selected) ----

const QColor Magenta(255, 0, 255);
const QColor PanelFrame(145, 155, 156);
const QColor PanelFill(252, 252, 254);
const QColor CapDark(238, 159, 49);
const QColor CapBright(255, 200, 60);

// The fill of an unselected tab: near-white at the top to grey-beige at the
// bottom, a shade darker toward the right.
QColor tabFill(int row, int column)
{
    const double t = (row - 3) / 15.0;
    QColor c = mix(QColor(253, 253, 252), QColor(236, 235, 230), std::clamp(t, 0.0, 1.0));
    const int shade = column >= 4 ? column - 3 : 0;
    return QColor(c.red() - shade, c.green() - shade, c.blue() - shade);
}

QImage drawTabImage()
{
    QImage img(21, 20, QImage::Format_RGB888);
    img.fill(Magenta);
    const QColor white(255, 255, 255);

    // Normal (columns 0–6) and hover (7–13) share their shape: two rows lower
    // than the selected tab, corners cut round over rows 2–4.
    for (int frame = 0; frame < 2; ++frame) {
        const int x0 = frame * 7;
        const bool hover = frame == 1;
        const QColor side = hover ? QColor(157, 177, 186) : QColor(145, 167, 180);
        const QColor top = hover ? CapDark : side;
        const QColor edge = mix(top, white, 0.55);
        auto put = [&](int col, int row, const QColor &c) { img.setPixelColor(x0 + col, row, c); };
        for (int col = 0; col < 7; ++col)
            put(col, 19, PanelFrame);
        // Row 2: the top line, rounding into the sides.
        put(1, 2, edge);
        put(5, 2, edge);
        for (int col = 2; col <= 4; ++col)
            put(col, 2, top);
        // Row 3.
        put(0, 3, edge);
        put(6, 3, edge);
        put(1, 3, top);
        put(5, 3, top);
        for (int col = 2; col <= 4; ++col)
            put(col, 3, hover ? CapBright : tabFill(3, col));
        // Row 4.
        put(0, 4, top);
        put(6, 4, top);
        for (int col = 1; col <= 5; ++col)
            put(col, 4, hover ? mix(CapBright, white, 0.45) : tabFill(4, col));
        // Rows 5–18: side borders round the fill.
        for (int row = 5; row <= 18; ++row) {
            put(0, row, side);
            put(6, row, side);
            for (int col = 1; col <= 5; ++col)
                put(col, row, tabFill(row, col));
        }
    }

    // Selected (columns 14–20): full height, the orange cap on top, opening
    // into the panel below (no bottom line).
    auto put = [&](int col, int row, const QColor &c) { img.setPixelColor(14 + col, row, c); };
    for (int col = 1; col <= 5; ++col)
        put(col, 0, CapDark);
    for (int col = 0; col < 7; ++col) {
        const bool side = col == 0 || col == 6;
        put(col, 1, side ? CapDark : CapBright);
        put(col, 2, side ? mix(CapDark, PanelFrame, 0.5) : mix(CapBright, white, 0.55));
        for (int row = 3; row <= 19; ++row)
            put(col, row, side ? PanelFrame : PanelFill);
    }
    return img;
}

// ---- shared scenery ----

// A mountain range: points alternate valley, peak, valley, ... Each slope
// leaves its valley flat and climbs steeply to a narrow, rounded top, as in
// ink landscapes; the shape is closed down to bottom.
QPainterPath mountains(double bottom, const QList<QPointF> &points)
{
    QPainterPath path;
    path.moveTo(points.first().x(), bottom);
    path.lineTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1], b = points[i];
        const double dx = b.x() - a.x();
        if (b.y() < a.y()) // climbing to a peak
            path.cubicTo(QPointF(a.x() + dx * 0.45, a.y()), QPointF(b.x() - dx * 0.22, b.y() + 1.5), b);
        else // down into a valley
            path.cubicTo(QPointF(a.x() + dx * 0.22, a.y() + 1.5), QPointF(b.x() - dx * 0.45, b.y()), b);
    }
    path.lineTo(points.last().x(), bottom);
    path.closeSubpath();
    return path;
}

// The peaks of a range: its points higher than both neighbours.
QList<QPointF> peaksOf(const QList<QPointF> &points)
{
    QList<QPointF> peaks;
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        if (points[i].y() < points[i - 1].y() && points[i].y() < points[i + 1].y())
            peaks << points[i];
    return peaks;
}

// Snow lying on each peak of a range, fading down the slopes.
void drawSnowCaps(QPainter &p, const QPainterPath &range, const QList<QPointF> &peaks, double depth, int alpha)
{
    p.save();
    p.setClipPath(range);
    p.setPen(Qt::NoPen);
    for (const QPointF &peak : peaks) {
        QLinearGradient snow(peak, peak + QPointF(0, depth));
        snow.setColorAt(0, QColor(246, 249, 255, alpha));
        snow.setColorAt(1, QColor(246, 249, 255, 0));
        p.setBrush(snow);
        p.drawEllipse(QPointF(peak.x(), peak.y() + depth * 0.4), depth * 2.2, depth);
    }
    p.restore();
}

void drawMoon(QPainter &p, QPointF centre, double radius, double glow)
{
    QRadialGradient halo(centre, radius * glow);
    halo.setColorAt(0.0, QColor(255, 248, 222, 150));
    halo.setColorAt(radius / (radius * glow), QColor(255, 244, 210, 70));
    halo.setColorAt(1.0, QColor(255, 244, 210, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * glow, radius * glow);

    QRadialGradient face(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    face.setColorAt(0.0, QColor(255, 252, 238));
    face.setColorAt(1.0, QColor(240, 228, 196));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);
    // Faint seas on the moon's face.
    p.setBrush(QColor(214, 204, 176, 70));
    p.drawEllipse(centre + QPointF(radius * 0.25, -radius * 0.2), radius * 0.32, radius * 0.26);
    p.drawEllipse(centre + QPointF(-radius * 0.3, radius * 0.3), radius * 0.22, radius * 0.18);
    p.drawEllipse(centre + QPointF(radius * 0.1, radius * 0.45), radius * 0.14, radius * 0.1);
}

// A plum branch with a few blossoms, growing from start along the given bends.
void drawPlumBranch(QPainter &p, const QPointF &start, const QList<QPointF> &bends, double width,
                    const QList<QPointF> &blossoms, double petal)
{
    QPainterPath branch(start);
    QPointF prev = start;
    for (const QPointF &b : bends) {
        branch.quadTo(QPointF((prev.x() + b.x()) / 2 + (b.y() - prev.y()) * 0.15, (prev.y() + b.y()) / 2), b);
        prev = b;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(48, 34, 30), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(branch);
    for (const QPointF &c : blossoms) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 58, 72));
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 + c.x();
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * petal * 0.75, petal * 0.62, petal * 0.62);
        }
        p.setBrush(QColor(255, 214, 120));
        p.drawEllipse(c, petal * 0.32, petal * 0.32);
    }
}

// ---- banner for the 人物 page ----

// A W x H picture drawn at ratio device pixels per pixel, for screens scaled up.
QImage pictureAt(int W, int H, qreal ratio)
{
    QImage img(qRound(W * ratio), qRound(H * ratio), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    return img;
}

QImage drawBanner(qreal ratio = 1)
{
    const int W = 337, H = 74;
    QImage img = pictureAt(W, H, ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor(17, 28, 58));
    sky.setColorAt(0.55, QColor(44, 66, 108));
    sky.setColorAt(1.0, QColor(104, 128, 166));
    p.fillRect(QRect(0, 0, W, H), sky);

    Dice dice(9);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const QPointF star(dice.between(0, W), dice.between(0, H * 0.6));
        const double r = dice.between(0.3, 0.9);
        p.setBrush(QColor(255, 255, 240, int(dice.between(60, 200))));
        p.drawEllipse(star, r, r);
    }

    drawMoon(p, QPointF(262, 27), 17, 2.3);

    // Thin clouds drifting past the moon.
    for (const auto &[c, rx, ry, a] : {std::tuple{QPointF(240, 34), 38.0, 3.0, 60}, {QPointF(290, 22), 30.0, 2.2, 50},
                                       {QPointF(205, 18), 26.0, 1.8, 35}}) {
        QRadialGradient g(c, rx);
        g.setColorAt(0, QColor(210, 220, 240, a));
        g.setColorAt(1, QColor(210, 220, 240, 0));
        p.setBrush(g);
        p.save();
        p.translate(c);
        p.scale(1.0, ry / rx);
        p.translate(-c);
        p.drawEllipse(c, rx, rx);
        p.restore();
    }

    // Three ranges of snowy mountains, paler with distance.
    struct Range
    {
        QColor top, bottom;
        int snow;
        QList<QPointF> points;
    };
    const Range ranges[] = {
        {QColor(118, 140, 178), QColor(90, 110, 150), 150,
         {{-2, 47}, {30, 34}, {58, 45}, {96, 27}, {134, 46}, {172, 33}, {206, 47}, {236, 31}, {274, 45}, {312, 32},
          {339, 42}}},
        {QColor(64, 84, 122), QColor(44, 58, 92), 110,
         {{-2, 62}, {26, 53}, {62, 63}, {104, 50}, {150, 64}, {196, 48}, {232, 61}, {270, 51}, {306, 62}, {339, 49}}},
        {QColor(30, 40, 66), QColor(18, 24, 42), 70,
         {{-2, 70}, {44, 63}, {92, 71}, {140, 66}, {184, 73}, {230, 65}, {278, 72}, {322, 64}, {339, 68}}},
    };
    for (const Range &r : ranges) {
        const QPainterPath path = mountains(H + 2, r.points);
        QLinearGradient g(0, path.boundingRect().top(), 0, H);
        g.setColorAt(0, r.top);
        g.setColorAt(1, r.bottom);
        p.setBrush(g);
        p.drawPath(path);
        drawSnowCaps(p, path, peaksOf(r.points), 5, r.snow);
    }
    // Mist over the valley.
    QLinearGradient mist(0, H - 18, 0, H);
    mist.setColorAt(0, QColor(200, 214, 236, 0));
    mist.setColorAt(1, QColor(200, 214, 236, 70));
    p.fillRect(QRectF(0, H - 18, W, 18), mist);

    drawPlumBranch(p, QPointF(W + 2, 6), {{318, 12}, {300, 10}, {288, 17}}, 1.6,
                   {{320, 9}, {304, 8}, {292, 16}, {311, 15}}, 2.3);

    // The title with a gold face and a dark edge, and the motto below it.
    const QString title = QStringLiteral("霁月寻踪");
    QFont big = titleFont(30, QFont::Black);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QPainterPath text;
    text.addText(QPointF(16, 38), big, title);
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(QColor(10, 16, 34, 40), i * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
    }
    QLinearGradient gold(0, 12, 0, 40);
    gold.setColorAt(0.0, QColor(255, 246, 204));
    gold.setColorAt(0.5, QColor(236, 196, 108));
    gold.setColorAt(1.0, QColor(184, 128, 52));
    p.setPen(QPen(QColor(66, 40, 14), 0.9));
    p.setBrush(gold);
    p.drawPath(text);

    QFont small = titleFont(11, QFont::Normal);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    QPainterPath motto;
    motto.addText(QPointF(19, 58), small, QStringLiteral("一轮霁月 · 万里侠踪"));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(12, 18, 38, 150), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(motto);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 236, 246));
    p.drawPath(motto);

    // A red seal after the title.
    const QRectF seal(150, 16, 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 34, 38));
    p.drawRoundedRect(seal, 2, 2);
    p.setFont(titleFont(12, QFont::Bold));
    p.setPen(QColor(255, 236, 224));
    p.drawText(seal, Qt::AlignCenter, QStringLiteral("踪"));

    // A thin frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(12, 18, 36), 1));
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    p.setPen(QPen(QColor(216, 184, 120, 110), 1));
    p.drawRect(QRectF(2.5, 2.5, W - 5, H - 5));
    return img;
}

// ---- hanging scroll for the 技能 page ----

// A wanderer seen from behind, cloak blowing to the left; feet at (0, 0),
// about 42 units tall.
QPainterPath wanderer()
{
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    // Cloak from the shoulders to the hem, its tail streaming out to the left.
    body.moveTo(-4.8, -30.5);
    body.cubicTo(-7.5, -27, -8.2, -18, -9.5, -9);
    body.cubicTo(-12, -6.5, -16, -7.5, -21, -5.5);
    body.cubicTo(-18.5, -4.2, -17.5, -3.2, -19.5, -1.5);
    body.cubicTo(-14, -1.8, -10, 0.2, -5, 0);
    body.lineTo(6.2, 0);
    body.cubicTo(6.8, -9, 7.2, -21, 5.2, -30.5);
    body.cubicTo(3, -32.5, -2.6, -32.5, -4.8, -30.5);
    body.closeSubpath();
    // Head, the knot of hair and the hair down the back.
    body.addEllipse(QPointF(0, -34.6), 3.3, 3.9);
    body.addEllipse(QPointF(0.1, -39.3), 1.8, 1.6);
    QPainterPath hair(QPointF(-2.6, -35));
    hair.cubicTo(-3.4, -31, -2.4, -27, -1.2, -25);
    hair.lineTo(1.4, -25);
    hair.cubicTo(2.4, -28, 3.2, -31, 2.6, -35);
    hair.closeSubpath();
    body.addPath(hair);
    return body;
}

// Fills a shape with a light edge on one side: the light colour shows where
// the shape, shifted by offset, no longer covers itself.
void fillLitShape(QPainter &p, const QPainterPath &shape, const QColor &dark, const QColor &light, QPointF offset)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(shape);
    p.setClipPath(shape);
    p.setBrush(dark);
    p.drawPath(shape.translated(offset));
    p.restore();
}

// A cushion of pine needles: overlapping blobs along a flat cloud.
QPainterPath needlePad(QPointF centre, double width, double height)
{
    QPainterPath pad;
    pad.setFillRule(Qt::WindingFill);
    const int blobs = 5;
    for (int i = 0; i < blobs; ++i) {
        const double t = (i + 0.5) / blobs - 0.5;
        const double rx = width * (0.26 - std::abs(t) * 0.12);
        const double ry = height * (0.62 - std::abs(t) * 0.5);
        pad.addEllipse(centre + QPointF(t * width * 0.8, std::abs(t) * height * 0.6), rx, ry);
    }
    return pad.simplified();
}

QImage drawScroll(qreal ratio = 1)
{
    const int W = 153, H = 313;
    QImage img = pictureAt(W, H, ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Mounting: dark silk round a paper panel, wooden rods at top and bottom.
    QLinearGradient silk(0, 0, W, 0);
    silk.setColorAt(0, QColor(52, 64, 86));
    silk.setColorAt(0.5, QColor(72, 86, 112));
    silk.setColorAt(1, QColor(52, 64, 86));
    p.fillRect(QRect(0, 0, W, H), silk);
    const QRectF paper(9, 22, W - 18, H - 44);

    QLinearGradient paperTone(0, paper.top(), 0, paper.bottom());
    paperTone.setColorAt(0, QColor(244, 238, 222));
    paperTone.setColorAt(1, QColor(230, 220, 196));
    p.fillRect(paper, paperTone);
    p.save();
    p.setClipRect(paper);

    Dice dice(23);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        p.setBrush(QColor(150, 120, 80, int(dice.between(6, 22))));
        p.drawEllipse(QPointF(dice.between(paper.left(), paper.right()), dice.between(paper.top(), paper.bottom())),
                      0.6, 0.6);
    }

    // A cool wash of night sky round the moon lets it shine on the pale paper.
    QRadialGradient wash(QPointF(92, 86), 78);
    wash.setColorAt(0.3, QColor(120, 134, 156, 90));
    wash.setColorAt(1.0, QColor(120, 134, 156, 0));
    p.setBrush(wash);
    p.drawEllipse(QPointF(92, 86), 78, 78);
    drawMoon(p, QPointF(92, 86), 27, 1.9);

    // Ink-wash mountains fading into the mist.
    struct Range
    {
        QColor ink;
        double fadeTo;
        QList<QPointF> points;
    };
    const Range ranges[] = {
        {QColor(146, 154, 166, 150), 214,
         {{7, 170}, {32, 141}, {58, 161}, {88, 124}, {118, 158}, {140, 137}, {148, 145}}},
        {QColor(96, 106, 122, 190), 238, {{7, 198}, {36, 176}, {64, 197}, {98, 167}, {130, 195}, {148, 184}}},
    };
    for (const Range &r : ranges) {
        const QPainterPath path = mountains(r.fadeTo + 20, r.points);
        QLinearGradient g(0, path.boundingRect().top(), 0, r.fadeTo);
        g.setColorAt(0, r.ink);
        QColor faded = r.ink;
        faded.setAlpha(0);
        g.setColorAt(1, faded);
        p.setBrush(g);
        p.drawPath(path);
        drawSnowCaps(p, path, peaksOf(r.points), 6, 150);
    }

    // The cliff in front, snow on its top, a few ink strokes on its face.
    QPainterPath cliff;
    cliff.moveTo(paper.left() - 2, paper.bottom() + 2);
    cliff.lineTo(paper.left() - 2, 236);
    cliff.cubicTo(20, 232, 40, 228, 62, 231);
    cliff.cubicTo(70, 232, 76, 236, 78, 242);
    cliff.cubicTo(74, 252, 80, 262, 72, 272);
    cliff.cubicTo(66, 280, 70, 288, 64, paper.bottom() + 2);
    cliff.closeSubpath();
    QLinearGradient rock(0, 228, 0, paper.bottom());
    rock.setColorAt(0, QColor(44, 46, 52));
    rock.setColorAt(1, QColor(104, 102, 100, 210));
    p.setBrush(rock);
    p.drawPath(cliff);
    p.save();
    p.setClipPath(cliff);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 20, 24, 150), 1.1, Qt::SolidLine, Qt::RoundCap));
    for (const auto &[from, c, to] : {std::tuple{QPointF(70, 244), QPointF(60, 256), QPointF(66, 270)},
                                      {QPointF(40, 240), QPointF(48, 252), QPointF(40, 266)},
                                      {QPointF(20, 246), QPointF(14, 262), QPointF(24, 280)},
                                      {QPointF(56, 276), QPointF(50, 284), QPointF(56, 292)}}) {
        QPainterPath stroke(from);
        stroke.quadTo(c, to);
        p.drawPath(stroke);
    }
    p.restore();
    QPainterPath snow;
    snow.moveTo(paper.left() - 2, 236);
    snow.cubicTo(20, 232, 40, 228, 62, 231);
    snow.cubicTo(70, 232, 76, 236, 78, 242);
    snow.cubicTo(62, 237, 40, 236.5, 24, 239.5);
    snow.cubicTo(18, 240.5, 12, 238.5, paper.left() - 2, 240);
    snow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 248, 252, 235));
    p.drawPath(snow);

    // A pine growing from the cliff: a bent trunk and snowy needle cushions.
    const QColor bark(46, 36, 30);
    p.setBrush(Qt::NoBrush);
    QPainterPath trunk(QPointF(21, 236));
    trunk.cubicTo(15, 220, 30, 208, 26, 192);
    trunk.cubicTo(24, 184, 30, 178, 34, 174);
    p.setPen(QPen(bark, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trunk);
    p.setPen(QPen(bark, 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bough(QPointF(24, 205));
    bough.quadTo(QPointF(36, 206), QPointF(50, 198));
    p.drawPath(bough);
    QPainterPath twig(QPointF(27, 190));
    twig.quadTo(QPointF(20, 186), QPointF(12, 186));
    p.drawPath(twig);
    for (const auto &[c, w, h] : {std::tuple{QPointF(50, 196), 26.0, 7.0}, {QPointF(14, 184), 20.0, 6.0},
                                  {QPointF(35, 173), 22.0, 6.5}, {QPointF(33, 203), 14.0, 4.5}}) {
        fillLitShape(p, needlePad(c, w, h), QColor(36, 60, 50), QColor(244, 247, 252), QPointF(0, 1.8));
    }

    // The wanderer at the cliff edge, facing the moon, lit from the right.
    p.save();
    p.translate(57, 232.5);
    p.scale(1.12, 1.12);
    const QColor cloth(30, 30, 40);
    // Sword on the back, hilt over the right shoulder.
    p.setPen(QPen(cloth, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-5, -14), QPointF(7.5, -40));
    p.drawLine(QPointF(4.2, -35.2), QPointF(7.6, -33.6));
    p.setPen(QPen(QColor(176, 36, 40), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7.5, -40), QPointF(9.2, -36.5));
    fillLitShape(p, wanderer(), cloth, QColor(150, 156, 176), QPointF(-0.9, 0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawRoundedRect(QRectF(-3.6, -1.2, 2.9, 1.9), 0.8, 0.8);
    p.drawRoundedRect(QRectF(1.2, -1.2, 2.9, 1.9), 0.8, 0.8);
    // Hair ribbons streaming in the wind.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(182, 36, 42), 0.9, Qt::SolidLine, Qt::RoundCap));
    QPainterPath ribbon(QPointF(-1, -39.5));
    ribbon.cubicTo(-6, -41.5, -9, -36.5, -16, -38.5);
    p.drawPath(ribbon);
    QPainterPath ribbon2(QPointF(-1, -39));
    ribbon2.cubicTo(-5, -38, -9, -35, -13, -35.5);
    p.drawPath(ribbon2);
    p.restore();

    // Falling snow.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(255, 255, 255, int(dice.between(120, 220))));
        const double r = dice.between(0.5, 1.3);
        p.drawEllipse(QPointF(dice.between(paper.left(), paper.right()), dice.between(paper.top(), paper.bottom())), r,
                      r);
    }

    drawPlumBranch(p, QPointF(paper.right() + 2, 150), {{128, 160}, {116, 156}, {104, 166}}, 2.0,
                   {{129, 156}, {116, 153}, {106, 163}, {122, 164}}, 2.6);

    // Inscription down the right edge, and a seal.
    QFont ink = titleFont(15, QFont::Bold);
    p.setFont(ink);
    p.setPen(QColor(36, 30, 28));
    const QString words = QStringLiteral("霁月寻踪");
    for (int i = 0; i < words.size(); ++i)
        p.drawText(QRectF(118, 30 + i * 18, 18, 18), Qt::AlignCenter, words.mid(i, 1));
    const QRectF seal(120, 106, 14, 14);
    p.setBrush(QColor(178, 34, 38));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(seal, 1.5, 1.5);
    p.setFont(titleFont(10, QFont::Bold));
    p.setPen(QColor(255, 236, 224));
    p.drawText(seal, Qt::AlignCenter, QStringLiteral("侠"));
    p.restore();

    // Paper edge and the two rods.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 170, 116), 1));
    p.drawRect(paper.adjusted(-1.5, -1.5, 1.5, 1.5));
    for (const double y : {3.0, double(H - 13)}) {
        QLinearGradient wood(0, y, 0, y + 10);
        wood.setColorAt(0, QColor(132, 86, 52));
        wood.setColorAt(0.45, QColor(92, 56, 32));
        wood.setColorAt(1, QColor(58, 34, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(wood);
        p.drawRoundedRect(QRectF(1, y, W - 2, 10), 4, 4);
        p.setBrush(QColor(214, 178, 96));
        p.drawEllipse(QRectF(1, y + 1, 6, 8));
        p.drawEllipse(QRectF(W - 7, y + 1, 6, 8));
    }
    return img;
}

// ---- the icon: a clear moon over a snowy peak ----

QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    const bool tiny = size < 32;

    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 62, 62), 13, 13);
    QLinearGradient night(0, 0, 0, 64);
    night.setColorAt(0, QColor(22, 34, 70));
    night.setColorAt(1, QColor(58, 86, 134));
    p.setPen(tiny ? Qt::NoPen : QPen(QColor(200, 170, 104), 1.6));
    p.setBrush(night);
    p.drawPath(tile);
    p.setClipPath(tile);

    drawMoon(p, QPointF(40, 22), tiny ? 12 : 11, tiny ? 1.0 : 1.7);

    p.setPen(Qt::NoPen);
    const QPainterPath far = mountains(70, {{-2, 48}, {10, 42}, {22, 47}, {48, 33}, {66, 44}});
    p.setBrush(QColor(96, 118, 160));
    p.drawPath(far);
    // The peak, and the snow on its two summits.
    p.setBrush(QColor(26, 34, 56));
    p.drawPolygon(QPolygonF({{-2, 66}, {-2, 56}, {20, 30}, {30, 40}, {36, 35}, {66, 60}, {66, 66}}));
    p.setBrush(QColor(240, 244, 252));
    p.drawPolygon(
        QPolygonF({{12.5, 39}, {20, 30}, {30, 40}, {36, 35}, {43, 41}, {37, 39}, {31, 44}, {24, 37}, {19, 41}}));

    if (!tiny) {
        // A trail of footprints across the snow.
        p.setBrush(QColor(232, 238, 250, 210));
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(46 + i * 4.5, 56 - i * 1.6 + (i % 2) * 2), 1.1, 0.8);
    }
    return img;
}

bool save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-artwork <folder for the pictures>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = save(drawTabImage(), dir, QStringLiteral("XP.png"));
    ok = save(drawBanner(), dir, QStringLiteral("banner.png")) && ok;
    ok = save(drawScroll(), dir, QStringLiteral("scroll.png")) && ok;
    // Twice the pixels, for screens scaled to 1.5 or 2.
    ok = save(drawBanner(2), dir, QStringLiteral("banner@2x.png")) && ok;
    ok = save(drawScroll(2), dir, QStringLiteral("scroll@2x.png")) && ok;
    for (const int size : {16, 24, 32, 48, 64, 256})
        ok = save(drawIcon(size), dir, QStringLiteral("icon-%1.png").arg(size)) && ok;
    return ok ? 0 : 1;
}
