/*
 * Holds the forging table as fixed data: six equipment kinds with their attribute names, seven
 * equipment levels, and a grid of lower bounds with one row per level and one column per
 * attribute. The columns follow the kinds in order, each kind over its own attributes. A cell's
 * text is built by looking up its lower bound, deriving the upper bound from it, and joining the
 * two with a tilde.
 */
#include "knowledge/ForgingTable.h"

#include "calc/NumberText.h"

#include <QtGlobal>

namespace {

// Must equal the number of entries in levels(), which is seven.
constexpr int Rows = 7;
// The total number of attributes over all kinds: 3+2+2+3+2+4 = 16.
constexpr int Columns = 16;

// Lower bounds, one row per level of ForgingTable::levels(), columns in the
// order of ForgingTable::kinds().
constexpr int Lower[Rows][Columns] = {
    {20, 20, 6, 20, 5, 33, 4, 6, 13, 10, 16, 3, 4, 2, 4, 10},
    {80, 80, 30, 90, 19, 72, 12, 30, 28, 30, 48, 12, 8, 4, 6, 16},
    {140, 140, 53, 160, 32, 112, 20, 53, 44, 50, 80, 20, 13, 6, 8, 22},
    {200, 200, 76, 230, 45, 151, 28, 76, 59, 70, 112, 29, 18, 8, 10, 28},
    {260, 260, 100, 300, 59, 191, 36, 100, 75, 90, 144, 38, 23, 10, 12, 34},
    {320, 320, 123, 370, 72, 231, 44, 123, 91, 110, 176, 46, 28, 12, 14, 40},
    {380, 380, 146, 440, 86, 270, 52, 146, 106, 130, 208, 55, 32, 14, 16, 46},
};

} // namespace

const QList<ForgingTable::Kind> &ForgingTable::kinds()
{
    // A function-local static is built on the first call only, so callers can keep the returned
    // reference.
    static const QList<Kind> kinds = {
        {QStringLiteral("武器"), {QStringLiteral("外功伤害"), QStringLiteral("内功伤害"), QStringLiteral("加强封印")}},
        {QStringLiteral("项链"), {QStringLiteral("命中"), QStringLiteral("内功伤害")}},
        {QStringLiteral("衣服"), {QStringLiteral("外功防御"), QStringLiteral("生命值")}},
        {QStringLiteral("护腕"), {QStringLiteral("封印抗性"), QStringLiteral("内功防御"), QStringLiteral("真气")}},
        {QStringLiteral("腰带"), {QStringLiteral("生命"), QStringLiteral("内功防御")}},
        {QStringLiteral("鞋子"),
         {QStringLiteral("内功防御"), QStringLiteral("外功防御"), QStringLiteral("速度"), QStringLiteral("躲闪")}},
    };
    return kinds;
}

const QList<int> &ForgingTable::levels()
{
    static const QList<int> levels = {1, 10, 20, 30, 40, 50, 60};
    return levels;
}

int ForgingTable::columnCount()
{
    return Columns;
}

// Row must lie in 0..6 and column in 0..15; only the assertion checks this, and only in debug
// builds.
int ForgingTable::lower(int row, int column)
{
    Q_ASSERT(row >= 0 && row < Rows && column >= 0 && column < Columns);
    return Lower[row][column];
}

// The integer division truncates the result. For example, a lower bound of 33 gives 429 / 10 = 42,
// not 42.9, and 20 gives 26.
int ForgingTable::upper(int lower)
{
    // In whole numbers, so that no binary fraction of 1.3 can round a bound down.
    return lower * 13 / 10;
}

// For row 0, column 5, the lower bound is 33 and the upper bound is 42, joined as "33~42".
QString ForgingTable::range(int row, int column)
{
    const int low = lower(row, column);
    return calc::numberText(low) + u'~' + calc::numberText(upper(low));
}
