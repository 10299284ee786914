#pragma once

#include <array>
#include <optional>

// The game's growth tables, built into the toolbox. They are not smooth and
// are used exactly as listed; read-only, shared by every window.
namespace calc {

// Experience to rise from character level L to L + 1, for L = 1..69.
inline constexpr int FirstLevel = 1;
inline constexpr int LastLevelEntry = 69;
// Experience and money to raise an acupoint from level k to k + 1, k = 0..68.
inline constexpr int LastMeridianEntry = 68;

extern const std::array<int, 69> LevelExperienceTable;    // index L - 1
extern const std::array<int, 69> MeridianExperienceTable; // index k
extern const std::array<int, 69> MeridianMoneyTable;      // index k

// Entry lookups; no value outside the table.
std::optional<double> levelExperience(int level);
std::optional<double> meridianExperience(int level);
std::optional<double> meridianMoney(int level);

// Sums of the entries first..last, both included (0 when first > last);
// none when any of those entries lies outside the table.
std::optional<double> levelExperienceSum(int first, int last);
std::optional<double> meridianExperienceSum(int first, int last);
std::optional<double> meridianMoneySum(int first, int last);

} // namespace calc
