#include "calc/MeridianCost.h"

#include "calc/ExperienceTables.h"
#include "calc/LevelRules.h"
#include "calc/NumberText.h"

namespace calc {

MeridianCost meridianCost(const QString &fromText, const QString &toText, int maxLevel)
{
    const auto from = wholeLevel(fromText);
    const auto to = wholeLevel(toText);
    // The bounds come from the maximum character level, as the game checks.
    if (!from || !to || *from < 0 || *from > maxLevel - 1 || *to < 1 || *to > maxLevel)
        return {wrongLevelMessage(), {}, {}};
    if (*from >= *to)
        return {};
    // Entry k takes the acupoint from level k to k + 1.
    const auto experience = meridianExperienceSum(*from, *to - 1);
    const auto money = meridianMoneySum(*from, *to - 1);
    if (!experience || !money)
        return {wrongLevelMessage(), {}, {}};
    return {{}, experience, money};
}

} // namespace calc
