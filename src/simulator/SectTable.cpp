/*
 * Holds the fixed table of nine sects, with their starting attributes and the game's figures for a
 * fresh character, and maps each of the four roles to its sects. Lookups go by name. sectNames
 * gives the table's order, which share codes store as an index, so the rows must keep their
 * places.
 */
#include "simulator/SectTable.h"

namespace simulator {
namespace {

// Sects of one role start alike, except the two healing sects.
const SectRow &sectRow(int index)
{
    // A function-local static, built on the first call; callers keep index within 0 to SectCount −
    // 1.
    static const SectRow rows[] = {
        { QStringLiteral("丐帮"), { 30, 20, 60, 20, 20 }, 480, 270, { 156, 60, 102, 102, 134, 58, 25 } },
        { QStringLiteral("西域密宗"), { 30, 20, 60, 20, 20 }, 480, 270, { 156, 60, 102, 102, 134, 58, 25 } },
        { QStringLiteral("古墓"), { 30, 60, 20, 20, 20 }, 480, 510, { 104, 60, 126, 126, 134, 58, 21 } },
        { QStringLiteral("白驼山庄"), { 30, 60, 20, 20, 20 }, 480, 510, { 104, 60, 126, 126, 134, 58, 21 } },
        { QStringLiteral("绝情谷"), { 40, 30, 20, 30, 30 }, 580, 330, { 104, 90, 94, 94, 134, 78, 30 } },
        { QStringLiteral("桃花岛"), { 40, 30, 20, 30, 30 }, 580, 330, { 104, 90, 94, 94, 134, 78, 30 } },
        { QStringLiteral("百花谷"), { 40, 30, 20, 30, 30 }, 580, 330, { 104, 90, 94, 94, 134, 78, 30 } },
        { QStringLiteral("全真教"), { 40, 30, 20, 40, 20 }, 580, 330, { 104, 120, 98, 98, 134, 58, 24 } },
        { QStringLiteral("大理段氏"), { 30, 40, 20, 40, 20 }, 480, 390, { 104, 120, 106, 106, 134, 58, 23 } },
    };
    return rows[index];
}
// Must equal the number of rows above, since every loop below walks the table by this count.
constexpr int SectCount = 9;

} // namespace

QStringList sectNames()
{
    QStringList names;
    for (int i = 0; i < SectCount; ++i)
        names << sectRow(i).name;
    return names;
}

// Returns the address of the static row, which lasts for the whole run; an empty or unknown name
// gives null.
const SectRow *findSect(const QString &name)
{
    for (int i = 0; i < SectCount; ++i) {
        if (sectRow(i).name == name)
            return &sectRow(i);
    }
    return nullptr;
}

// Role 2 is the only role whose third button, 百花谷, is shown; role 0 and any value outside 1 to 3
// fall to the default.
RoleSects roleSects(int role)
{
    switch (role) {
    case 1:
        return { QStringLiteral("古墓"), QStringLiteral("白驼山庄"), false };
    case 2:
        return { QStringLiteral("绝情谷"), QStringLiteral("桃花岛"), true };
    case 3:
        return { QStringLiteral("全真教"), QStringLiteral("大理段氏"), false };
    default:
        return { QStringLiteral("丐帮"), QStringLiteral("西域密宗"), false };
    }
}

QString roleName(int role)
{
    static const char *const names[RoleCount] = {"物攻", "法功", "封系", "治疗"};
    // A role outside 0 to RoleCount − 1 gives an empty name.
    return role >= 0 && role < RoleCount ? QString::fromUtf8(names[role]) : QString();
}

QString thirdSectName()
{
    return QStringLiteral("百花谷");
}

} // namespace simulator
