#pragma once

#include <QString>

#include <optional>

// The one-acupoint meridian calculator of page "技能" (the to-level's own
// entry is not included, unlike the seven-acupoint window).
namespace calc {

// Experience and money to train an acupoint from level from to level to.
// The pickers must hold whole numbers with 0 <= from <= M - 1 and
// 1 <= to <= M (M the maximum character level), and the range must lie
// inside the meridian tables; otherwise message says so and nothing changes.
struct MeridianCost
{
    QString message;
    // Both none (empty fields) when from is not below to.
    std::optional<double> experience;
    std::optional<double> money;
};
MeridianCost meridianCost(const QString &fromText, const QString &toText, int maxLevel);

} // namespace calc
