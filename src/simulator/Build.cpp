/*
 * A Build stores only choices: role, sect, level, the points spent on each attribute, acupoint
 * levels and a note. buildValues replays these through Allocation's level step and adds the spent
 * points to get the texts and derived stats, and the other functions work from those values. The
 * with functions and raised, lowered and batched return a changed copy. The last three first
 * recompute the values and ask Allocation whether the step is allowed, then change only the spent
 * counts, so shown texts are rebuilt from the counts.
 */
#include "simulator/Build.h"

#include "calc/NumberText.h"
#include "simulator/SectTable.h"

#include <limits>
#include <numeric>

namespace simulator {
namespace {

bool isLevel(qint64 value)
{
    // A level must fit a 16-bit signed integer, −32768 to 32767.
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

} // namespace

BuildValues buildValues(const Build &build)
{
    BuildValues values;
    const SectRow *sect = findSect(build.sect);
    // Unknown or empty sect: hasSect stays false and points and stats keep their defaults.
    if (!sect)
        return values;
    values.hasSect = true;
    // The level step, then every spent point as the +1 button adds it.
    values.points = *levelStep(*sect, calc::numberText(build.level));
    double spent = 0;
    for (int i = 0; i < AttributeCount; ++i) {
        values.points.attributes[i]
            = calc::numberText(calc::leadingValue(values.points.attributes[i]) + build.points[i]);
        spent += build.points[i];
    }
    // Level 40 with 10 and 5 points spent: potential 150 − 15 = 135.
    values.points.potential = calc::numberText(calc::leadingValue(values.points.potential) - spent);

    std::array<QString, AcupointCount> acupoints;
    for (int j = 0; j < AcupointCount; ++j)
        acupoints[j] = build.acupoints[j] ? calc::numberText(*build.acupoints[j]) : QString();
    const StatInputs inputs = readStatInputs(values.points.attributes, acupoints);
    for (int k = 0; k < StatCount; ++k)
        values.stats[k] = shownStat(static_cast<Stat>(k), inputs);
    return values;
}

AttributeTexts floors(const Build &build)
{
    const SectRow *sect = findSect(build.sect);
    if (!sect)
        return {};
    // The floors are the attributes of the level step alone, before any spent point.
    return levelStep(*sect, calc::numberText(build.level))->attributes;
}

Build withRole(Build build, int role)
{
    build.role = role;
    return build;
}

Build withSect(Build build, const QString &sect)
{
    build.sect = sect;
    // Level 10 gives no gain, so this matches startingPoints: the sect's start values and
    // potential 0.
    build.level = 10;
    build.points = {};
    return build;
}

Build withLevel(Build build, int level)
{
    build.level = level;
    build.points = {};
    return build;
}

Build withAcupoint(Build build, int acupoint, std::optional<int> level)
{
    build.acupoints[acupoint] = level;
    return build;
}

std::optional<Build> raised(const Build &build, int index, int step)
{
    const BuildValues values = buildValues(build);
    // raise is called only as the check; its result is dropped since the build keeps counts, not
    // texts.
    if (!values.hasSect || !raise(values.points, index, step))
        return std::nullopt;
    Build result = build;
    result.points[index] += step;
    return result;
}

std::optional<Build> lowered(const Build &build, int index, int step)
{
    const BuildValues values = buildValues(build);
    if (!values.hasSect || !lower(values.points, floors(build), index, step))
        return std::nullopt;
    Build result = build;
    result.points[index] -= step;
    return result;
}

std::optional<Build> batched(const Build &build, const AttributeTexts &amounts)
{
    const BuildValues values = buildValues(build);
    if (!values.hasSect || !batch(values.points, amounts))
        return std::nullopt;
    Build result = build;
    for (int i = 0; i < AttributeCount; ++i) {
        // An amount that counts is at most the potential, a level's worth.
        if (const auto amount = batchAmount(amounts[i]))
            result.points[i] += static_cast<int>(*amount);
    }
    return result;
}

QList<BuildLine> buildLines(const Build &build)
{
    const BuildValues values = buildValues(build);
    QList<BuildLine> lines{{QStringLiteral("职业"), roleName(build.role)},
                           {QStringLiteral("门派"), build.sect},
                           {QStringLiteral("人物等级"), calc::numberText(build.level)}};
    for (int i = 0; i < AttributeCount; ++i)
        lines.append({QString::fromUtf8(AttributeNames[i]), values.points.attributes[i]});
    lines.append({QStringLiteral("潜力"), values.points.potential});
    for (int k = 0; k < StatCount; ++k)
        lines.append(
            {QString::fromUtf8(StatNames[k]), values.stats[k] ? calc::numberText(*values.stats[k]) : QString()});
    for (int j = 0; j < AcupointCount; ++j) {
        const auto &level = build.acupoints[j];
        lines.append({QString::fromUtf8(AcupointNames[j]), level ? calc::numberText(*level) : QString()});
    }
    lines.append({QStringLiteral("备注"), build.note});
    return lines;
}

QString buildProblem(const Build &build)
{
    if (build.role < 0 || build.role >= RoleCount)
        return QStringLiteral("职业不明");
    // An empty sect is allowed; only a named sect must be known.
    if (!build.sect.isEmpty() && !findSect(build.sect))
        return QStringLiteral("没有“%1”这个门派").arg(build.sect);
    if (!isLevel(build.level))
        return QStringLiteral("人物等级 %1 超出范围").arg(build.level);
    for (const auto &level : build.acupoints) {
        if (level && !isLevel(*level))
            return QStringLiteral("经脉等级 %1 超出范围").arg(*level);
    }
    // Summed in 64 bits, so adding the int counts cannot wrap before the comparison.
    qint64 spent = 0;
    for (int points : build.points) {
        if (points < 0)
            return QStringLiteral("属性点不能为负数");
        spent += points;
    }
    // Level 12 allows 10 points, so 11 is refused. Below level 10, or with no sect, any spent
    // point is refused.
    if (spent > 0 && (build.sect.isEmpty() || spent > (qint64(build.level) - 10) * 5))
        return QStringLiteral("加的属性点多于这个等级的潜力");
    return {};
}

} // namespace simulator
