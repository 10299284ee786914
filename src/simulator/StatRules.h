#pragma once

#include "simulator/SectTable.h"

#include <QString>

#include <array>
#include <optional>

// The character's derived values: fixed linear formulas of the five base
// attributes and seven acupoint levels, with the game's constants.
namespace simulator {

inline constexpr int AcupointCount = 7; // 命门, 璇玑, 百会, 曲池, 承山, 血海, 阳谷

enum class Stat {
    OuterAttack, // 外功伤害
    OuterDefence, // 外功防御
    InnerAttack, // 内功伤害
    InnerDefence, // 内功防御
    Accuracy, // 命中
    Dodge, // 躲闪
    Speed, // 速度
    Life, // 生命
    Energy, // 真气
};
inline constexpr int StatCount = 9;

// The names the game shows, in index order.
inline constexpr const char *AttributeNames[AttributeCount] = {"体质", "内力", "力量", "耐力", "敏捷"};
inline constexpr const char *StatNames[StatCount]
    = {"外功伤害", "外功防御", "内功伤害", "内功防御", "命中", "躲闪", "速度", "生命", "真气"};
inline constexpr const char *AcupointNames[AcupointCount] = {"命门", "璇玑", "百会", "曲池", "承山", "血海", "阳谷"};

// Each input as a number, or nothing when its field does not hold one.
struct StatInputs {
    std::array<std::optional<double>, AttributeCount> attributes;
    std::array<std::optional<double>, AcupointCount> acupoints;
};

// Reads every field as a whole number (anything else is no number).
StatInputs readStatInputs(
    const std::array<QString, AttributeCount> &attributes, const std::array<QString, AcupointCount> &acupoints);

// The exact total of one value: every term and the sum kept to 15
// significant digits as the game keeps them. Nothing when one of the
// value's own inputs is not a number.
std::optional<double> statTotal(Stat stat, const StatInputs &inputs);

// The total as the game shows it: the nearest whole number, halves away
// from zero.
std::optional<double> shownStat(Stat stat, const StatInputs &inputs);

// "生命  490/490": the name, two blanks, the value, a slash, the value again.
QString lifeCaption(double life);
QString energyCaption(double energy);

// The texts of all nine outputs in Stat order: the seven derived fields,
// then the 生命 and 真气 captions. An output that cannot be computed is
// empty, so its field keeps what it showed.
std::array<std::optional<QString>, StatCount> recalcStats(const StatInputs &inputs);

} // namespace simulator
