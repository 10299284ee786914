/*
 * Works out the experience, money and third cost of learning a life skill between two levels. It
 * checks the target level and the NPC limit first, then queries the database.
 */
#include "calc/LifeSkillRules.h"

#include "calc/LevelRules.h"
#include "calc/NumberText.h"
#include "db/Connection.h"

namespace calc {

LifeSkillFigures lifeSkillFigures(db::Teacher teacher, const QString &fromText, const QString &toText)
{
    LifeSkillFigures figures;
    const auto to = wholeNumber(toText);
    if (!to) {
        figures.message = wrongLevelMessage();
        return figures;
    }
    if (teacher == db::Teacher::Npc && *to > NpcLevelLimit) {
        figures.message = QStringLiteral("向NPC学习等级不能超过40级!");
        return figures;
    }
    // Only the leading number of the from text counts, and the range ends at to - 1.
    const auto cost = db::lifeSkillCost(teacher, leadingValue(fromText), *to - 1);
    if (!cost.ok()) {
        figures.message = db::readFailure(QStringLiteral("生活技能数据"), cost.error);
        return figures;
    }
    // An empty result leaves all three figures unset, while a missing column counts as 0.
    if (cost.value) {
        figures.experience = cost.value->experience.value_or(0);
        figures.money = cost.value->money.value_or(0);
        figures.third = cost.value->third.value_or(0);
    }
    return figures;
}

} // namespace calc
