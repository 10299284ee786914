#pragma once

#include "simulator/MaxLevel.h"
#include "simulator/SectTable.h"

#include <QString>

#include <array>
#include <optional>

// Spending and taking back potential points (潜力) on the five attributes,
// and the points a character has at a level. Each step takes the field
// texts and gives the texts to write, or nothing when the step is refused.
namespace simulator {

using AttributeTexts = std::array<QString, AttributeCount>;

struct Points {
    AttributeTexts attributes;
    QString potential;
    bool operator==(const Points &) const = default;
};

// A sect choice: the sect's starting attributes and no potential.
Points startingPoints(const SectRow &sect);

// The level step: the sect's starting attributes plus (level − 10) each and
// (level − 10) × 5 potential. Nothing while the level text is not a number.
std::optional<Points> levelStep(const SectRow &sect, const QString &levelText);

// A typed level (character or acupoint) above the maximum becomes the
// maximum; nothing when the text may stay.
std::optional<QString> cappedLevel(const QString &text, const MaxLevel &maxLevel);

// +1 (step 1) needs a potential above 0, +5 (step 5) a potential of 5.
std::optional<Points> raise(const Points &points, int index, int step);

// −1 / −5 give the points back, down to the attribute's floor (the value
// the last sect choice or level step wrote) and no further.
std::optional<Points> lower(const Points &points, const AttributeTexts &floors, int index, int step);

// 批量加点 counts a field only when its whole text is a whole number of at
// least 0; any other text counts as no amount.
std::optional<double> batchAmount(const QString &text);
// The amounts that count, summed.
double batchSum(const AttributeTexts &amounts);
// Adds every amount that counts to its attribute at once; nothing when the
// potential does not cover the sum.
std::optional<Points> batch(const Points &points, const AttributeTexts &amounts);

} // namespace simulator
