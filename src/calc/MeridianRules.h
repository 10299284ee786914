#pragma once

#include <QString>

#include <array>
#include <optional>

// The seven-acupoint meridian calculator: range keeping of the levels and
// the sums of the meridian tables per acupoint and in total.
namespace calc {

inline constexpr int AcupointRows = 7;
using AcupointTexts = std::array<QString, AcupointRows>;

// A write that brings one row's level field back into range.
struct LevelFix
{
    int row = 0;
    QString text;
};

// From-levels lie between 0 and J - 1, J being the maximum meridian level.
// The first row (scanning from row 0) that does not, with the text it gets;
// nothing when all rows are in range. With J unknown only 0 bounds them.
std::optional<LevelFix> fromLevelFix(const AcupointTexts &from, std::optional<int> maxMeridian);

// To-levels lie between 1 and J, or the field is empty: a value below 1
// empties the field, a value above J becomes J.
std::optional<LevelFix> toLevelFix(const AcupointTexts &to, std::optional<int> maxMeridian);

struct AcupointCost
{
    double experience = 0;
    double money = 0;
};

// Experience and money to train one acupoint: the table entries of every
// level from the from-level to the to-level, both included. Nothing when no
// entry is added: a from-level above the to-level, levels beyond the tables
// only, texts that are not (whole) numbers.
std::optional<AcupointCost> acupointCost(const QString &from, const QString &to);

// What the window shows after a calculation.
struct MeridianSheet
{
    AcupointTexts experience; // per acupoint
    AcupointTexts money;      // per acupoint
    QString totalExperience;
    QString totalMoney;
};

// Rows with an empty from- or to-level are skipped. Every other row counts
// towards the totals, with 0 when it has no cost, so the totals stay empty
// only when every row was skipped.
MeridianSheet meridianSheet(const AcupointTexts &from, const AcupointTexts &to);

} // namespace calc
