#include "calc/LevelRules.h"

#include "calc/ExperienceTables.h"
#include "calc/NumberText.h"

namespace calc {

QString wrongLevelMessage()
{
    return QStringLiteral("您输入的等级有误！");
}

LevelToExperience levelToExperience(const QString &fromText, const QString &toText, int maxLevel)
{
    // Pasted texts such as "5abc" are not levels.
    const auto from = wholeLevel(fromText);
    const auto to = wholeLevel(toText);
    if (!from || !to || *from < 1 || *from > maxLevel - 1 || *to < 2 || *to > maxLevel)
        return {wrongLevelMessage(), {}};
    if (*from >= *to)
        return {};
    // Entry L takes level L to L + 1: the range needs entries from .. to - 1.
    const auto sum = levelExperienceSum(*from, *to - 1);
    if (!sum)
        return {wrongLevelMessage(), {}};
    return {{}, sum};
}

QString experienceEntryProblem(const QString &experienceText)
{
    if (!wholeNumber(experienceText))
        return QStringLiteral("请您输入现有经验值！");
    return {};
}

ExperienceToLevel experienceToLevel(const QString &experienceText, const QString &startText, int maxLevel)
{
    ExperienceToLevel result;
    const auto start = wholeLevel(startText);
    if (!start || *start < 1) {
        result.message = wrongLevelMessage();
        return result;
    }
    // The level table ends with the entry of level 69: a character can reach
    // level 70 at most, and a start above it has no entry to read.
    const int topLevel = LastLevelEntry + 1;
    if (*start > topLevel && *start <= maxLevel) {
        result.message = wrongLevelMessage();
        return result;
    }

    double have = leadingValue(experienceText);
    for (int level = *start;; ++level) {
        if (level > maxLevel)
            return result; // past the highest level: no next level to show
        if (level == topLevel) {
            result.levelReached = topLevel;
            return result;
        }
        const double need = *levelExperience(level);
        if (need > have) {
            // Experience exactly used up still shows the next level's need.
            result.levelReached = level;
            result.stillNeeded = need - have;
            result.nextLevel = level + 1;
            return result;
        }
        have -= need;
        result.leftOver = have;
        result.levelReached = level;
    }
}

double moneyCap(double level)
{
    return level * level * 2000 + 10000;
}

std::optional<double> moneyCapOf(const QString &levelText)
{
    if (const auto level = wholeNumber(levelText))
        return moneyCap(*level);
    return std::nullopt;
}

bool aboveTypedLevelLimit(const QString &levelText)
{
    return leadingValue(levelText) > TypedLevelLimit;
}

bool aboveMoneyCeiling(const QString &capText)
{
    return leadingValue(capText) > MoneyCeiling;
}

} // namespace calc
