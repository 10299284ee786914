#pragma once

#include "db/SavedBuilds.h"
#include "simulator/Allocation.h"
#include "simulator/StatRules.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// A planned character as a value: the steps of the simulator as functions
// from one build to the next, and the values a build shows.
namespace simulator {

using Build = db::Build;

// What the simulator shows for a build.
struct BuildValues
{
    bool hasSect = false;
    // The attributes and potential as the window writes them.
    Points points;
    // The nine outputs in Stat order; none where an input is no number.
    std::array<std::optional<double>, StatCount> stats;
};
BuildValues buildValues(const Build &build);

// The sect's starting attributes plus (level − 10): what −1 and −5 stop at.
AttributeTexts floors(const Build &build);

// Choosing a role only changes which sects are offered.
Build withRole(Build build, int role);
// A sect choice starts the sect afresh at level 10.
Build withSect(Build build, const QString &sect);
// A new level gives its points again: every spent point comes back.
Build withLevel(Build build, int level);
Build withAcupoint(Build build, int acupoint, std::optional<int> level);

// +1/+5 and −1/−5 on attribute index, and 批量加点, by the rules of
// Allocation; nothing when the step is refused. The batch amounts that are
// no whole number of at least 0 add nothing.
std::optional<Build> raised(const Build &build, int index, int step);
std::optional<Build> lowered(const Build &build, int index, int step);
std::optional<Build> batched(const Build &build, const AttributeTexts &amounts);

// Whether a build could come from the simulator's own steps: a known sect
// (or none with nothing spent), no negative points, and no more spent than
// the level gives. The reason in Chinese otherwise.
QString buildProblem(const Build &build);

// A build and its values as lines of name and text, in the simulator's
// reading order: role, sect, level, attributes, potential, derived values,
// acupoints and the note.
struct BuildLine
{
    QString name;
    QString text;
};
QList<BuildLine> buildLines(const Build &build);

} // namespace simulator
