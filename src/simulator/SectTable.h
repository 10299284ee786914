#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The sects a new character can join and what each one starts with.
namespace simulator {

inline constexpr int AttributeCount = 5; // 体质, 内力, 力量, 耐力, 敏捷
inline constexpr int DerivedCount = 7; // 外功伤害 … 速度

using Attributes = std::array<double, AttributeCount>;

struct SectRow {
    QString name;
    Attributes start;
    // What the game shows for a fresh character of the sect: 生命, 真气 and
    // the seven derived values in the order 外功伤害 … 速度.
    double life;
    double energy;
    std::array<double, DerivedCount> derived;
};

// Every sect's name, in the table's lasting order.
QStringList sectNames();

// The row of a sect by its name, or null for a name that is no sect.
const SectRow *findSect(const QString &name);

// The four roles (物攻, 法功, 封系, 治疗) each offer two sects; 封系 has a
// third, 百花谷.
struct RoleSects {
    QString first;
    QString second;
    bool thirdShown;
};
RoleSects roleSects(int role);
QString roleName(int role);
inline constexpr int RoleCount = 4;
QString thirdSectName();

} // namespace simulator
