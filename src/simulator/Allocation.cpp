/*
 * Each step reads its numbers from field texts with calc::leadingValue or calc::wholeNumber and
 * writes results back with calc::numberText, returning a new Points or nothing. Inputs are taken
 * by const reference and left unchanged, so a refused step leaves the fields as they were.
 */
#include "simulator/Allocation.h"

#include "calc/NumberText.h"

#include <cmath>

namespace simulator {

Points startingPoints(const SectRow &sect)
{
    Points points;
    for (int i = 0; i < AttributeCount; ++i)
        points.attributes[i] = calc::numberText(sect.start[i]);
    points.potential = QStringLiteral("0");
    return points;
}

std::optional<Points> levelStep(const SectRow &sect, const QString &levelText)
{
    const auto level = calc::wholeNumber(levelText);
    if (!level)
        return std::nullopt;
    // No lower bound: below level 10 the potential is negative.
    const double gained = calc::round15(*level - 10);
    Points points;
    points.potential = calc::numberText(gained * 5);
    for (int i = 0; i < AttributeCount; ++i)
        points.attributes[i] = calc::numberText(sect.start[i] + gained);
    return points;
}

std::optional<QString> cappedLevel(const QString &text, const MaxLevel &maxLevel)
{
    if (calc::leadingValue(text) > maxLevel.value)
        return maxLevel.text;
    return std::nullopt;
}

std::optional<Points> raise(const Points &points, int index, int step)
{
    const double potential = calc::leadingValue(points.potential);
    // +1 asks only for some potential left; +5 for all five points.
    const bool enough = step == 1 ? potential > 0 : potential - step >= 0;
    if (!enough)
        return std::nullopt;
    Points raised = points;
    raised.attributes[index] = calc::numberText(calc::leadingValue(points.attributes[index]) + step);
    raised.potential = calc::numberText(potential - step);
    return raised;
}

std::optional<Points> lower(const Points &points, const AttributeTexts &floors, int index, int step)
{
    const auto floor = calc::wholeNumber(floors[index]);
    const double lowered = calc::round15(calc::leadingValue(points.attributes[index]) - step);
    // Refused when the floor text is no whole number or the lowered value would pass the floor:
    // attribute 35 with floor 32 allows −1 (34) but not −5 (30).
    if (!floor || *floor > lowered)
        return std::nullopt;
    Points result = points;
    result.attributes[index] = calc::numberText(lowered);
    result.potential = calc::numberText(calc::leadingValue(points.potential) + step);
    return result;
}

std::optional<double> batchAmount(const QString &text)
{
    // Points are spent whole; a negative amount would take points back
    // below what the sect and level gave, and make potential from nothing.
    const auto amount = calc::wholeNumber(text);
    // Rejects fractional amounts such as 2.5 as well as negatives.
    if (!amount || *amount < 0 || *amount != std::floor(*amount))
        return std::nullopt;
    return amount;
}

double batchSum(const AttributeTexts &amounts)
{
    double sum = 0;
    for (const QString &amount : amounts) {
        if (const auto v = batchAmount(amount))
            sum = calc::round15(sum + *v);
    }
    return sum;
}

std::optional<Points> batch(const Points &points, const AttributeTexts &amounts)
{
    const double sum = batchSum(amounts);
    const double potential = calc::leadingValue(points.potential);
    // Checked before any attribute changes, so a batch is applied whole or not at all. The sum
    // skips amounts that do not count, just as the loop below does.
    if (potential < sum)
        return std::nullopt;
    Points result = points;
    for (int i = 0; i < AttributeCount; ++i) {
        if (const auto v = batchAmount(amounts[i]))
            result.attributes[i] = calc::numberText(calc::leadingValue(points.attributes[i]) + *v);
    }
    result.potential = calc::numberText(potential - sum);
    return result;
}

} // namespace simulator
