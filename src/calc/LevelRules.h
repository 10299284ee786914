#pragma once

#include <QString>

#include <optional>

// The character calculators of page "人物": experience between two levels,
// the level a given experience reaches, and the money a character may carry.
namespace calc {

// The message for a level the bounds or the experience table do not allow.
QString wrongLevelMessage();

// Level to experience. The pickers must hold whole numbers with
// 1 <= from <= M - 1 and 2 <= to <= M, and the range must lie inside the
// level table; otherwise message says so and nothing changes.
struct LevelToExperience
{
    QString message;
    // Experience from level from to level to; none (empty field) when from is
    // not below to.
    std::optional<double> experience;
};
LevelToExperience levelToExperience(const QString &fromText, const QString &toText, int maxLevel);

// Experience to level: the message when the experience text is empty or not
// a number, and empty text when it can be used.
QString experienceEntryProblem(const QString &experienceText);

// The character starts at level start with the experience of experienceText
// and passes level after level while the experience lasts.
struct ExperienceToLevel
{
    QString message;                   // start not a whole level, below 1 or beyond the table
    std::optional<int> levelReached;   // none: the field keeps its text
    std::optional<double> leftOver;    // none: the experience is left whole
    std::optional<double> stillNeeded; // none: the field is emptied
    std::optional<int> nextLevel;      // none: the field is emptied
};
ExperienceToLevel experienceToLevel(const QString &experienceText, const QString &startText, int maxLevel);

// Money cap: a character of level L may carry L × L × 2000 + 10000.
double moneyCap(double level);
// The cap of a level text that is a number as a whole; none otherwise.
std::optional<double> moneyCapOf(const QString &levelText);
// A typed level above 69 is brought down to it; a level chosen from the list
// is not.
inline constexpr int TypedLevelLimit = 69;
bool aboveTypedLevelLimit(const QString &levelText);
// No character carries more than 30,000,000.
inline constexpr double MoneyCeiling = 30000000;
bool aboveMoneyCeiling(const QString &capText);

} // namespace calc
