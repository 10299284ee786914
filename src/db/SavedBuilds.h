#pragma once

#include "db/Statements.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The character builds a player keeps under a name in their own database.
namespace db {

inline constexpr int BuildAttributeCount = 5; // 体质, 内力, 力量, 耐力, 敏捷
inline constexpr int BuildAcupointCount = 7; // 命门, 璇玑, 百会, 曲池, 承山, 血海, 阳谷

// One planned character: everything the simulator needs to show it again.
struct Build
{
    int role = 0; // 物攻, 法功, 封系, 治疗
    QString sect; // empty until a sect is chosen
    int level = 10;
    // Points spent on each attribute above what the sect and level give.
    std::array<int, BuildAttributeCount> points{};
    // An acupoint whose field holds no number has no level.
    std::array<std::optional<int>, BuildAcupointCount> acupoints{0, 0, 0, 0, 0, 0, 0};
    QString note;
    bool operator==(const Build &) const = default;
};

struct NamedBuild
{
    QString name;
    Build build;
};

// Every saved build, by name. A player who saved none (or whose database
// predates saved builds) has an empty list.
DbResult<QList<NamedBuild>> savedBuilds();
// Saves under name, replacing a build of that name; in one transaction.
DbResult<bool> saveBuild(const QString &name, const Build &build);
// value is false when no build had that name.
DbResult<bool> deleteBuild(const QString &name);

} // namespace db
