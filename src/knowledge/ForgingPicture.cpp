/*
 * Paints the forging table as a fixed-size grid. The top row holds each kind's name spanning its
 * attributes, and the second row holds the attribute names. Below come one row per level, with the
 * level number and one range per attribute column. paintEvent() first collects every text to pick
 * three fonts that fit their columns. It then paints in a fixed order: shading, then texts, then
 * rules. The rules come last so that no fill covers them.
 */
#include "knowledge/ForgingPicture.h"

#include "calc/NumberText.h"
#include "knowledge/ForgingTable.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The grid: a narrow level column, then one column per attribute; the
// widths and heights add up to the picture exactly.
constexpr int LevelColumnWidth = 37;
constexpr int AttributeColumnWidth = 53;
constexpr int KindRowHeight = 20;
constexpr int AttributeRowHeight = 19;
constexpr int LevelRowHeight = 20;
constexpr int HeaderHeight = KindRowHeight + AttributeRowHeight;
// 37 + 16 × 53 = 885 and 39 + 7 × 20 = 179. These asserts tie the picture size to a grid of 16
// attribute columns and 7 level rows.
static_assert(LevelColumnWidth + 16 * AttributeColumnWidth == ForgingPicture::PictureWidth);
static_assert(HeaderHeight + 7 * LevelRowHeight == ForgingPicture::PictureHeight);

const QColor Paper(255, 255, 255);
const QColor KindShade(200, 210, 226);
const QColor AttributeShade(224, 230, 240);
const QColor LevelShade(240, 243, 248);
const QColor Ink(28, 36, 52);
const QColor Rule(150, 162, 182);
const QColor GroupRule(78, 92, 118);

// Rows of levels 20, 40 and 60 stand out: green, blue and pink.
QColor levelTint(int level)
{
    switch (level) {
    case 20:
        return QColor(214, 239, 208);
    case 40:
        return QColor(208, 226, 248);
    case 60:
        return QColor(248, 214, 228);
    default:
        return Paper;
    }
}

int columnLeft(int column) // column 0 is the level column
{
    // Column 1 starts at 37, and column 3 at 37 + 2 × 53 = 143.
    return column == 0 ? 0 : LevelColumnWidth + (column - 1) * AttributeColumnWidth;
}

int rowTop(int row) // data rows
{
    // Row 0 starts at 39, right under both header rows, and row 2 at 39 + 2 × 20 = 79.
    return HeaderHeight + row * LevelRowHeight;
}

// The largest size, at most 12 pixels, at which every text fits into room
// pixels, so that no range runs into its neighbour whatever font is at hand.
QFont fittedFont(QFont font, bool bold, const QStringList &texts, int room)
{
    font.setBold(bold);
    // The loop tries 12, 11, 10 and 9 pixels. When none of them fits, the font is left at 9
    // pixels.
    for (int pixels = 12; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (std::all_of(texts.cbegin(), texts.cend(),
                        [&](const QString &text) { return metrics.horizontalAdvance(text) <= room; }))
            break;
    }
    return font;
}

} // namespace

ForgingPicture::ForgingPicture(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(PictureWidth, PictureHeight);
}

void ForgingPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QList<ForgingTable::Kind> &kinds = ForgingTable::kinds();
    const QList<int> &levels = ForgingTable::levels();
    // One more than the table's attribute columns, to include the level column.
    const int columns = ForgingTable::columnCount() + 1;
    // These are the last pixel inside the widget, so lines and the border drawn to them stay
    // visible.
    const int right = PictureWidth - 1;
    const int bottom = PictureHeight - 1;
    // A cell's inside, between its rules.
    auto cell = [](int left, int top, int width, int height) { return QRect(left + 1, top + 1, width - 1, height - 1); };

    // Every text drawn in the bold name font goes into this list: the corner caption, the kind
    // names and the level numbers. All of them are fitted to the level column's 33 pixels, even
    // kind names that get a wider span.
    QStringList names = {QStringLiteral("等级")};
    QStringList attributes;
    QStringList ranges;
    for (const ForgingTable::Kind &kind : kinds) {
        names << kind.name;
        attributes << kind.attributes;
    }
    for (int row = 0; row < levels.size(); ++row) {
        names << calc::numberText(levels[row]);
        for (int c = 0; c < ForgingTable::columnCount(); ++c)
            ranges << ForgingTable::range(row, c);
    }
    // 53 − 4 = 49 pixels for a range. Attribute names get 47.
    const int room = AttributeColumnWidth - 4;
    const QFont nameFont = fittedFont(font(), true, names, LevelColumnWidth - 4);
    // Four-character names would otherwise touch the rules.
    const QFont attributeFont = fittedFont(font(), false, attributes, room - 2);
    const QFont rangeFont = fittedFont(font(), false, ranges, room);

    // Shading.
    p.fillRect(rect(), Paper);
    p.fillRect(0, 0, PictureWidth, KindRowHeight, KindShade);
    p.fillRect(LevelColumnWidth, KindRowHeight, PictureWidth - LevelColumnWidth, AttributeRowHeight, AttributeShade);
    // Paints the corner that spans both header rows in the kind colour.
    p.fillRect(0, 0, LevelColumnWidth, HeaderHeight, KindShade);
    for (int row = 0; row < levels.size(); ++row) {
        const QColor tint = levelTint(levels[row]);
        p.fillRect(0, rowTop(row), PictureWidth, LevelRowHeight, tint);
        // An untinted row still gets the pale shade in its level column.
        if (tint == Paper)
            p.fillRect(0, rowTop(row), LevelColumnWidth, LevelRowHeight, LevelShade);
    }

    // Texts.
    p.setPen(Ink);
    p.setFont(nameFont);
    p.drawText(cell(0, 0, LevelColumnWidth, HeaderHeight), Qt::AlignCenter, QStringLiteral("等级"));
    int column = 1;
    for (const ForgingTable::Kind &kind : kinds) {
        // A kind's header cell spans its attribute columns. For example, 3 attributes give 3 × 53
        // = 159 pixels.
        const int span = int(kind.attributes.size());
        p.setFont(nameFont);
        p.drawText(cell(columnLeft(column), 0, span * AttributeColumnWidth, KindRowHeight), Qt::AlignCenter,
                   kind.name);
        p.setFont(attributeFont);
        for (int a = 0; a < span; ++a)
            p.drawText(cell(columnLeft(column + a), KindRowHeight, AttributeColumnWidth, AttributeRowHeight),
                       Qt::AlignCenter, kind.attributes[a]);
        column += span;
    }
    for (int row = 0; row < levels.size(); ++row) {
        p.setFont(nameFont);
        p.drawText(cell(0, rowTop(row), LevelColumnWidth, LevelRowHeight), Qt::AlignCenter,
                   calc::numberText(levels[row]));
        p.setFont(rangeFont);
        // Picture column c shows the table's column c − 1, because picture column 0 holds the
        // level.
        for (int c = 1; c < columns; ++c)
            p.drawText(cell(columnLeft(c), rowTop(row), AttributeColumnWidth, LevelRowHeight), Qt::AlignCenter,
                       ForgingTable::range(row, c - 1));
    }

    // Rules: thin between cells, darker around each kind and under the headers.
    p.setPen(Rule);
    // Starts at row 1 because the line above row 0 is the darker header rule drawn below.
    for (int row = 1; row < levels.size(); ++row)
        p.drawLine(0, rowTop(row), right, rowTop(row));
    p.drawLine(LevelColumnWidth, KindRowHeight, right, KindRowHeight);
    // Starts at column 2 and below the kind row. Column 1's left edge is a kind boundary, and
    // lines there would split the kind names.
    for (int c = 2; c < columns; ++c)
        p.drawLine(columnLeft(c), KindRowHeight, columnLeft(c), bottom);
    p.setPen(GroupRule);
    p.drawLine(0, HeaderHeight, right, HeaderHeight);
    column = 1;
    for (const ForgingTable::Kind &kind : kinds) {
        // Each kind's left edge runs the full height. The first such edge, at 37, also separates
        // the level column.
        p.drawLine(columnLeft(column), 0, columnLeft(column), bottom);
        column += int(kind.attributes.size());
    }
    // Drawn last, so the outer border lies over every cell's edge.
    p.drawRect(0, 0, right, bottom);
}
