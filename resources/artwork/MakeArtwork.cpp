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
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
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

// A ridge line across [x0, x1]: peaks at the given heights, joined by smooth
// curves, closed down to the bottom.
QPainterPath ridge(double x0, double x1, double bottom, const QList<QPointF> &peaks)
{
    QPainterPath path;
    path.moveTo(x0, bottom);
    QPointF prev(x0, peaks.first().y() + 8);
    path.lineTo(prev);
    for (const QPointF &p : peaks) {
        const double dx = (p.x() - prev.x()) / 2;
        path.cubicTo(prev.x() + dx, prev.y(), p.x() - dx, p.y(), p.x(), p.y());
        prev = p;
    }
    const QPointF end(x1, prev.y() + 6);
    path.cubicTo(prev.x() + (end.x() - prev.x()) / 2, prev.y(), end.x() - 4, end.y(), end.x(), end.y());
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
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

QImage drawBanner()
{
    const int W = 337, H = 74;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor(17, 28, 58));
    sky.setColorAt(0.55, QColor(44, 66, 108));
    sky.setColorAt(1.0, QColor(104, 128, 166));
    p.fillRect(img.rect(), sky);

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
        QList<QPointF> peaks;
    };
    const Range ranges[] = {
        {QColor(124, 146, 182), QColor(92, 112, 150),
         {{30, 44}, {78, 36}, {120, 46}, {175, 34}, {228, 45}, {290, 38}, {330, 46}}},
        {QColor(70, 90, 128), QColor(44, 58, 90), {{10, 56}, {52, 46}, {104, 58}, {150, 49}, {214, 60}, {268, 50}, {320, 58}}},
        {QColor(34, 44, 70), QColor(20, 26, 44), {{0, 66}, {60, 60}, {128, 69}, {196, 63}, {262, 70}, {318, 64}}},
    };
    for (const Range &r : ranges) {
        const QPainterPath path = ridge(-2, W + 2, H + 2, r.peaks);
        QLinearGradient g(0, path.boundingRect().top(), 0, H);
        g.setColorAt(0, r.top);
        g.setColorAt(1, r.bottom);
        p.setBrush(g);
        p.drawPath(path);
        // Snow along the crest.
        p.save();
        p.setClipPath(path);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(236, 242, 252, 120), 1.6));
        p.translate(0, 0.6);
        p.drawPath(ridge(-2, W + 2, H + 40, r.peaks));
        p.restore();
        p.setPen(Qt::NoPen);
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
    p.setFont(small);
    p.setPen(QColor(226, 232, 244, 230));
    p.drawText(QPointF(19, 57), QStringLiteral("一轮霁月 · 万里侠踪"));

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

// A wanderer seen from behind, cloak blowing to the left, sword across the back;
// feet at (0, 0), about 44 units tall.
QPainterPath wanderer()
{
    QPainterPath body;
    // Cloak: shoulders to hem, the hem blown out to the left.
    body.moveTo(-5.5, -31);
    body.cubicTo(-8, -28, -9, -18, -11, -8);
    body.cubicTo(-13, -4, -19, -2, -24, -3);
    body.cubicTo(-18, 0, -10, 0.5, -4, 0);
    body.lineTo(-2.8, 0);
    body.lineTo(-2.6, -3);
    body.lineTo(-0.8, -3);
    body.lineTo(-0.6, 0);
    body.lineTo(1.4, 0);
    body.lineTo(1.6, -3);
    body.lineTo(3.4, -3);
    body.lineTo(3.6, 0);
    body.lineTo(6, 0);
    body.cubicTo(6.5, -10, 7, -22, 5.5, -31);
    body.cubicTo(3, -33, -3, -33, -5.5, -31);
    body.closeSubpath();
    // Head and the knot of hair.
    body.addEllipse(QPointF(0, -35.5), 3.6, 4.1);
    body.addEllipse(QPointF(0.2, -40.4), 1.9, 1.7);
    return body;
}

QImage drawScroll()
{
    const int W = 153, H = 313;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Mounting: dark silk round a paper panel, wooden rods at top and bottom.
    QLinearGradient silk(0, 0, W, 0);
    silk.setColorAt(0, QColor(52, 64, 86));
    silk.setColorAt(0.5, QColor(72, 86, 112));
    silk.setColorAt(1, QColor(52, 64, 86));
    p.fillRect(img.rect(), silk);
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

    drawMoon(p, QPointF(92, 86), 27, 1.9);

    // Ink-wash mountains fading into the mist.
    struct Range
    {
        QColor ink;
        double base;
        QList<QPointF> peaks;
    };
    const Range ranges[] = {
        {QColor(150, 158, 168, 120), 200, {{20, 150}, {52, 128}, {84, 154}, {118, 136}, {150, 158}}},
        {QColor(98, 108, 122, 150), 226, {{10, 186}, {40, 168}, {70, 190}, {104, 174}, {146, 192}}},
    };
    for (const Range &r : ranges) {
        const QPainterPath path = ridge(paper.left() - 2, paper.right() + 2, r.base + 40, r.peaks);
        QLinearGradient g(0, path.boundingRect().top(), 0, r.base + 30);
        g.setColorAt(0, r.ink);
        QColor faded = r.ink;
        faded.setAlpha(0);
        g.setColorAt(1, faded);
        p.setBrush(g);
        p.drawPath(path);
    }

    // The cliff in front, with a pine leaning out over the drop.
    QPainterPath cliff;
    cliff.moveTo(paper.left() - 2, paper.bottom() + 2);
    cliff.lineTo(paper.left() - 2, 236);
    cliff.cubicTo(20, 232, 40, 228, 62, 231);
    cliff.cubicTo(70, 232, 76, 236, 78, 242);
    cliff.cubicTo(74, 252, 80, 262, 72, 272);
    cliff.cubicTo(66, 280, 70, 288, 64, paper.bottom() + 2);
    cliff.closeSubpath();
    QLinearGradient rock(0, 228, 0, paper.bottom());
    rock.setColorAt(0, QColor(40, 42, 48));
    rock.setColorAt(1, QColor(92, 90, 90, 200));
    p.setBrush(rock);
    p.drawPath(cliff);
    p.setBrush(QColor(250, 250, 252, 200));
    QPainterPath snow;
    snow.moveTo(paper.left() - 2, 236);
    snow.cubicTo(20, 232, 40, 228, 62, 231);
    snow.cubicTo(70, 232, 76, 236, 78, 242);
    snow.cubicTo(60, 236, 36, 236, paper.left() - 2, 240);
    snow.closeSubpath();
    p.drawPath(snow);

    // Pine: a bent trunk and layered needle clouds.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(44, 34, 28), 3.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath trunk(QPointF(22, 234));
    trunk.cubicTo(18, 214, 34, 204, 30, 186);
    p.drawPath(trunk);
    p.setPen(QPen(QColor(44, 34, 28), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(27, 206), QPointF(46, 198));
    p.drawLine(QPointF(30, 192), QPointF(14, 182));
    p.setPen(Qt::NoPen);
    for (const auto &[c, rx, ry] : {std::tuple{QPointF(48, 196), 13.0, 4.2}, {QPointF(14, 180), 11.0, 3.8},
                                    {QPointF(32, 184), 12.0, 4.0}, {QPointF(36, 201), 9.0, 3.2}}) {
        p.setBrush(QColor(38, 62, 52, 235));
        p.drawEllipse(c, rx, ry);
        p.setBrush(QColor(245, 247, 250, 190));
        p.drawEllipse(c - QPointF(0, ry * 0.55), rx * 0.8, ry * 0.45);
    }

    // The wanderer at the cliff edge, facing the moon.
    p.save();
    p.translate(56, 231.5);
    p.setBrush(QColor(30, 30, 38));
    p.drawPath(wanderer());
    // Sword across the back, hilt over the right shoulder.
    p.setPen(QPen(QColor(30, 30, 38), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-6, -12), QPointF(8, -38));
    p.setPen(QPen(QColor(168, 40, 40), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, -36), QPointF(10, -34));
    // Hair ribbon streaming in the wind.
    QPainterPath ribbon(QPointF(-1, -40));
    ribbon.cubicTo(-7, -41, -10, -37, -17, -39);
    p.setPen(QPen(QColor(178, 34, 38), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ribbon);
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
    const QPainterPath far = ridge(-2, 66, 70, {{8, 44}, {24, 34}, {42, 46}, {58, 38}});
    p.setBrush(QColor(96, 118, 160));
    p.drawPath(far);
    QPainterPath peak;
    peak.moveTo(-2, 66);
    peak.lineTo(-2, 56);
    peak.lineTo(20, 30);
    peak.lineTo(30, 40);
    peak.lineTo(36, 35);
    peak.lineTo(66, 60);
    peak.lineTo(66, 66);
    peak.closeSubpath();
    p.setBrush(QColor(26, 34, 56));
    p.drawPath(peak);
    QPainterPath cap;
    cap.moveTo(12.5, 39);
    cap.lineTo(20, 30);
    cap.lineTo(30, 40);
    cap.lineTo(36, 35);
    cap.lineTo(43, 41);
    cap.lineTo(37, 39);
    cap.lineTo(31, 44);
    cap.lineTo(24, 37);
    cap.lineTo(19, 41);
    cap.closeSubpath();
    p.setBrush(QColor(240, 244, 252));
    p.drawPath(cap);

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
    for (const int size : {16, 24, 32, 48, 64, 256})
        ok = save(drawIcon(size), dir, QStringLiteral("icon-%1.png").arg(size)) && ok;
    return ok ? 0 : 1;
}
