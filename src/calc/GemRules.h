#pragma once

#include <QString>

#include <optional>

// Gem synthesis: two gems of one level make one of the next, so a gem of
// level L takes 2^(L-1) level-1 gems, 2^(L-2) level-2 and 2^(L-3) level-3.
namespace calc {

inline constexpr int HighestGemLevel = 15;

// The texts the window shows: counts with " 颗", the total with "万".
struct GemNeeds
{
    QString level1;
    QString level2;
    QString level3;
    QString total;
};

struct GemOutcome
{
    std::optional<GemNeeds> value;
    QString message; // the "提示" that stopped the calculation
};

// targetLevel: 1 to 15; price: of one level-1 gem, in 万.
GemOutcome gemNeeds(const QString &targetLevel, const QString &price);

} // namespace calc
