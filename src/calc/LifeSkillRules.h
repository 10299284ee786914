#pragma once

#include "db/Statements.h"

#include <QString>

// The life-skill calculator of page "技能": experience, money and guild
// contribution (guild) or popularity (NPC) to train a life skill from one
// level to another, summed from the game database's table 生活技能.
namespace calc {

// An NPC teaches up to level 40.
inline constexpr double NpcLevelLimit = 40;

struct LifeSkillFigures
{
    QString message; // not empty: show it, the fields keep their text
    double experience = 0;
    double money = 0;
    double third = 0; // guild contribution or popularity
};

// Sums the rows of the levels from .. to - 1 (a row holds the cost from its
// level to the next). from is the leading value of its text; to must be a
// number. A range without rows costs 0.
LifeSkillFigures lifeSkillFigures(db::Teacher teacher, const QString &fromText, const QString &toText);

} // namespace calc
